// Action mode: a named sprite drives the owner's child frame of the same name.
#include "base/fixed.h"
#include "kestro/bframe.h"
#include "swf/flash_sprite.h"

namespace {

// An 8.8 multiplier in percent: the whole part of v x 100 / 256.
int Percent(int16_t v) {
    return static_cast<int>(v * 0.390625);
}

void DriveFrame(KESTRO_FRAME* frame, const CPlaceObject2& placement) {
    std::optional<FLASH_MATRIX> m = placement.matrix;
    std::optional<FLASH_CXFORM> cx = placement.cxform;
    placement.GetWorldTransform(m, cx, nullptr, nullptr);
    if (m) {
        double x = static_cast<double>(FX_Div(m->tx, 20)) / 256.0;
        double y = static_cast<double>(FX_Div(m->ty, 20)) / 256.0;
        frame->MoveTo(x, y, 0);
        int64_t angle, sx, sy;
        m->GetScaleRotate(angle, sx, sy);
        frame->RotateTo_Fixed(0, 0, angle);
        frame->ScaleTo_Fixed(sx, sy, 1);
    }
    if (cx) {
        if (!SWF_KeepsColour(*cx))
            frame->SetColorTrans(Percent(cx->multA), Percent(cx->multR), Percent(cx->multG),
                                 Percent(cx->multB), cx->addA, cx->addR, cx->addG, cx->addB);
        else
            frame->AlphaTo(Percent(cx->multA));
    }
}

} // namespace

void CFlashSprite::BindToFrame(CPlaceObject2* placement, KESTRO_BFRAME* owner) {
    if (!placement) return;
    if (hasBoundName && owner) {
        if (KESTRO_FRAME* frame = owner->GetChildFrame(boundName.c_str()))
            DriveFrame(frame, *placement);
    }
    // The first name the sprite is placed with is the one it drives, from the next frame on.
    if (!hasBoundName && placement->name) {
        boundName = *placement->name;
        hasBoundName = true;
    }
    SetParentPlacement(placement);
}
