// QVXUI_AFRAME_EDIT: the animation object, its defaults, its world transform and its link area.
#include "editor/model/aframe_edit.h"

#include <algorithm>

#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_names.h"

namespace {

AFRAME_DEFAULTS animDefaults;

} // namespace

void Edit_ResetAnimDefaults() {
    AFRAME_DEFAULTS fresh;
    fresh.reuse = animDefaults.reuse;
    animDefaults = fresh;
}

AFRAME_DEFAULTS* Edit_GetAnimDefaults() {
    return &animDefaults;
}

QVXUI_AFRAME_EDIT::QVXUI_AFRAME_EDIT() {
    frameType = EDIT_KIND_ANIM;
}

void QVXUI_AFRAME_EDIT::SetIsTransform(int t) {
    // The object is drawn through the animated frame's control: the frame redraws.
    if (parent)
        parent->SetIsTransform(t);
    else
        KESTRO_FRAME_EDIT::SetIsTransform(t);
    transformDirty = t;
}

void QVXUI_AFRAME_EDIT::compute_matrix() {
    // The object sits in the space of the frame it animates: composed with that frame's parent
    // (the page), not with the frame.
    KESTRO_BFRAME* animated = parent;
    parent = animated ? animated->parent : nullptr;
    KESTRO_FRAME_EDIT::compute_matrix();
    parent = animated;
    if (!control) return;
    control->worldMatrix = worldMatrix;
    control->worldAlpha = worldAlpha;
    for (int i = 0; i < 7; i++) control->worldCx[i] = worldCx[i];
}

void QVXUI_AFRAME_EDIT::CalRectInfo() {
    KESTRO_FRAME_EDIT::CalRectInfo();
    if (!parent) return;
    // Whole pixels held far beyond any canvas, where the sums below cannot overflow, as the
    // frame's own area is held: origins from a file may lie anywhere.
    auto origin = [](const QVX_MATRIX_FIXED& m, int32_t& x, int32_t& y) {
        constexpr int64_t far = int64_t{1} << 30;
        x = static_cast<int32_t>(std::clamp((m.is3d ? m.m[12] : m.m[8]) >> 16, -far, far));
        y = static_cast<int32_t>(std::clamp((m.is3d ? m.m[13] : m.m[9]) >> 16, -far, far));
    };
    int32_t x0, y0, x1, y1;
    origin(worldMatrix, x0, y0);
    origin(parent->worldMatrix, x1, y1);
    VX_RECT_INT link(std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 1,
                     std::max(y0, y1) + 1);
    KESTRO_BFRAME* page = parent->parent;
    if (page && page->clipActive) {
        const VX_RECT_INT& c = page->clipBounds;
        link = VX_RECT_INT(std::max(link.left, c.left), std::max(link.top, c.top),
                           std::min(link.right, c.right), std::min(link.bottom, c.bottom));
    }
    dirtyRect = link;
}

void QVXUI_AFRAME_EDIT::Update() {
    KESTRO_BFRAME::Update();
}

int QVXUI_AFRAME_EDIT::OnLButtonUP(int, int, int) {
    return 0;
}

int QVXUI_AFRAME_EDIT::OnMouseMove(int, int, int) {
    return 0;
}

int QVXUI_AFRAME_EDIT::OnLButtonDown(int, int, int) {
    return 0;
}

int QVXUI_AFRAME_EDIT::OnRButtonUP(int, int, int) {
    return 0;
}

int QVXUI_AFRAME_EDIT::OnRButtonDown(int, int, int) {
    return 0;
}

int QVXUI_AFRAME_EDIT::OnEdit(int x, int y) {
    return PtInFramerect(x, y) ? 1 : 0;
}

QVXUI_AFRAME_EDIT* KESTRO_FRAME_EDIT::AddAnimationObject(int reuseFlag, const char* name, float sx,
                                                         float sy, float angle, float alpha,
                                                         int waitMs, int fromToFlag) {
    auto* a = new QVXUI_AFRAME_EDIT;
    a->resourceOwner = resourceOwner;
    a->timedLife = 0;
    a->Init(this, surface, 0);
    a->frameId = nextFrameId++;
    char fixed[32];
    Edit_JoinName(fixed, name, "");
    a->SetIdname(fixed);
    a->KESTRO_BFRAME::SetFrameSize_fixed(frameRect.right, frameRect.bottom);
    a->SetControl(control, 1);
    a->reuse = reuseFlag;
    a->wait = waitMs;
    a->fromTo = fromToFlag;
    a->SetFrameTransForm(FX_FromUnits(sx), FX_FromUnits(sy), FX_FromUnits(angle),
                         FX_FromUnits(alpha), x, y);
    // The frame's origin with the frame's position, so that the object stands on the frame.
    // Taking the origin through SetOri would keep the object's picture where an origin of 0 put
    // it and move its position by the origin: the run would send the frame that far.
    a->oriX = oriX;
    a->oriY = oriY;
    a->oriZ = oriZ;
    auto* sp = new KESTRO_FRAMESP(a);
    sp->loaded = 0;
    children.AddSprite(Edit_ChildLife(100), sp);
    SetIsTransform(1);
    return a;
}

int KESTRO_FRAME_EDIT::AnimationObjectCount() {
    int n = 0;
    for (int i = 0; i < children.used; i++)
        if (dynamic_cast<QVXUI_AFRAME_EDIT*>(GetChildByIndex(i))) n++;
    return n;
}

QVXUI_AFRAME_EDIT* KESTRO_FRAME_EDIT::AnimationObjectAt(int index) {
    for (int i = 0; i < children.used; i++) {
        auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(GetChildByIndex(i));
        if (a && index-- == 0) return a;
    }
    return nullptr;
}

int KESTRO_FRAME_EDIT::HasFromToObject() {
    for (int i = 0; i < children.used; i++) {
        auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(GetChildByIndex(i));
        if (a && a->fromTo) return 1;
    }
    return 0;
}

QVXUI_AFRAME_EDIT* Edit_CreateAnimationObject(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return nullptr;
    char name[32];
    // Under one frame every object keeps a name of its own.
    Edit_FreeName(name, frame->idName, "ai", -1,
                  [frame](const char* n) { return frame->GetChildFrame(n) != nullptr; });
    QVXUI_AFRAME_EDIT* a = frame->AddAnimationObject(1, name, 1.0f, 1.0f, 0.0f, 1.0f, 0, 0);
    a->KESTRO_BFRAME::SetIs3D(frame->mode3D, static_cast<float>(frame->z) / 65536.0f);
    a->z = frame->z;
    a->MoveTo_Fixed(frame->x, frame->y, frame->z);
    const AFRAME_DEFAULTS& d = *Edit_GetAnimDefaults();
    a->duration = d.duration;
    a->skipMove = d.skipMove;
    a->skipRotate = d.skipRotate;
    a->skipScale = d.skipScale;
    a->skipAlpha = d.skipAlpha;
    for (int i = 0; i < 4; i++) {
        a->type[i] = d.type[i];
        a->ease[i] = d.ease[i];
    }
    a->scaleOriginSet = a->rotateOriginSet = 0;
    a->scaleOriginX = a->scaleOriginY = a->rotateOriginX = a->rotateOriginY = 0;
    a->SetColorTrans_Fixed(FX_ONE, FX_ONE, FX_ONE, FX_ONE, 0, 0, 0, 0);
    return a;
}
