// KESTRO_FRAME_ITEM: set-up, setters, fix-to-frame data and the skin binding.
#include "core/frame_item.h"

#include <cstring>

#include "core/app.h"
#include "core/fixed.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/gitem.h"

KESTRO_FRAME_ITEM::~KESTRO_FRAME_ITEM() {
    // The item owns source, so any GRAPHICS_EXTINFO handed to Init or SetGraphicsExtInfo is freed
    // here.
    delete source;
}

void KESTRO_FRAME_ITEM::Init(QVX_Graphics* device, QVX_Graphics_Item* graphicsItem,
                             GRAPHICS_EXTINFO* ext) {
    // surface is set before SetGraphicsExtInfo because that call does nothing while surface is
    // null.
    surface = device;
    item = graphicsItem;
    SetGraphicsExtInfo(ext);
}

void KESTRO_FRAME_ITEM::SetGraphicsExtInfo(GRAPHICS_EXTINFO* ext) {
    // With no surface, ext is neither stored nor freed and source stays as it was.
    if (!surface) return;
    if (ext) {
        // Passing the pointer already held must not free it before it is kept again.
        if (ext != source) delete source;
        source = ext;
        return;
    }
    if (!item) return;
    // With no ext, a new one is built covering the item's whole width and height; only a BMPA item
    // also gets a GRAPHICS_SRCPOINT.
    GRAPHICS_EXTINFO* whole = new GRAPHICS_EXTINFO;
    whole->width = item->GetWidth();
    whole->height = item->GetHeight();
    if (QVX_ShownType(item) == QVX_GITEM_TYPE_BMPA) whole->source = new GRAPHICS_SRCPOINT;
    delete source;
    source = whole;
}

void KESTRO_FRAME_ITEM::SetFrameItemInfo(int px, int py, int a, float sx, float sy, float alpha) {
    // Whole-unit position and angle are scaled by 65536 into the 16.16 form the _fixed setter
    // stores, while the float scales and alpha go through FX_FromUnits.
    SetFrameItemInfo_fixed(FX_Mul(px, 65536), FX_Mul(py, 65536), FX_Mul(a, 65536), FX_FromUnits(sx),
                           FX_FromUnits(sy), FX_FromUnits(alpha));
}

void KESTRO_FRAME_ITEM::SetFrameItemInfo_fixed(int64_t px, int64_t py, int64_t a, int64_t sx,
                                               int64_t sy, int64_t alpha) {
    x = px;
    y = py;
    angle = a;
    scaleX = sx;
    scaleY = sy;
    // Only the first colour term changes; the other seven keep their last values.
    cxform[0] = alpha;
}

void KESTRO_FRAME_ITEM::SetColorTrans_Fixed(int64_t m1, int64_t m2, int64_t m3, int64_t m4,
                                            int64_t o1, int64_t o2, int64_t o3, int64_t o4) {
    // Each multiplier is followed by its offset, so cxform[0] is m1, the same slot the alpha
    // setters write.
    const int64_t terms[8] = {m1, o1, m2, o2, m3, o3, m4, o4};
    std::memcpy(cxform, terms, sizeof(cxform));
}

void KESTRO_FRAME_ITEM::SetColorTrans(int m1, int m2, int m3, int m4, int o1, int o2, int o3,
                                      int o4) {
    // Multipliers arrive as percents, offsets as whole units scaled into 16.16.
    SetColorTrans_Fixed(FX_FromPercent(m1), FX_FromPercent(m2), FX_FromPercent(m3),
                        FX_FromPercent(m4), FX_Mul(o1, 65536), FX_Mul(o2, 65536), FX_Mul(o3, 65536),
                        FX_Mul(o4, 65536));
}

void KESTRO_FRAME_ITEM::SetScale9Rect(const VX_RECT_INT* grid) {
    // A null grid leaves scale9 as it was.
    if (grid) scale9 = *grid;
}

void KESTRO_FRAME_ITEM::SetSkinInfo(int mode, int slotOrIndex, const char* name) {
    skinMode = mode;
    skinSlot = slotOrIndex;
    std::memset(skinName, 0, sizeof(skinName));
    // Clearing first and copying one byte short keeps the name terminated; longer names are cut to
    // the buffer size minus one.
    if (name) std::strncpy(skinName, name, sizeof(skinName) - 1);
}

int KESTRO_FRAME_ITEM::GetSkinInfo(int* slotOrIndex, char** name) {
    if (slotOrIndex) *slotOrIndex = skinSlot;
    // The pointer is into the item's own buffer, so it is overwritten by the next SetSkinInfo and
    // is only good while the item lives.
    if (name) *name = skinName;
    return skinMode;
}

void KESTRO_FRAME_ITEM::GetBoundRect(VX_RECT_INT* outBounds, VX_RECT_INT* outEffectBounds) const {
    if (outBounds) *outBounds = bounds;
    if (outEffectBounds) *outEffectBounds = effectBounds;
}

void KESTRO_FRAME_ITEM::GetRelativeMatrix(QVX_MATRIX_FIXED* m) const {
    m->makeMatrix(x, y, scaleX, scaleY, angle);
}

void KESTRO_FRAME_ITEM::GetWorldColorTrans(int64_t out[8]) const {
    out[0] = worldAlpha;
    for (int i = 0; i < 7; i++) out[i + 1] = worldCx[i];
}

bool KESTRO_FRAME_ITEM::NaturalSize(int64_t& w, int64_t& h) const {
    // A SWF drawing keeps its margins against its own size, a bitmap against the shown part.
    if (QVX_ShownType(item) == QVX_GITEM_TYPE_SWF) {
        w = FX_Mul(item->GetWidth(), 65536);
        h = FX_Mul(item->GetHeight(), 65536);
        return true;
    }
    // A non-SWF item with no source has no size, and the fix-to-frame methods then leave their
    // values unchanged.
    if (!source) return false;
    w = FX_Mul(source->width, 65536);
    h = FX_Mul(source->height, 65536);
    return true;
}

// Divisions with a zero divisor (a reference size or scale of 0 read from a file, an item
// without a size) keep the value they would replace.
static void DivideOrKeep(int64_t& value, int64_t numerator, int64_t divisor) {
    if (divisor != 0) value = FX_Div(numerator, divisor);
}

// Records the reference size that FixScaleToFrame later turns back into a scale. Plain case: a
// frame 200 wide at scaleX 2 gives refX 100. Scale-9 case: with natural width 50, frame 200 and
// scale 2, refX = 200 - 100 + 50 = 150.
void KESTRO_FRAME_ITEM::ReFixToFrameSize() {
    if (!fixToFrame || !frame) return;
    int64_t pw = FX_Sub(frame->frameRect.right, frame->frameRect.left);
    int64_t ph = FX_Sub(frame->frameRect.bottom, frame->frameRect.top);
    if (!useScale9) {
        DivideOrKeep(refX, FX_Mul(pw, 65536), scaleX);
        DivideOrKeep(refY, FX_Mul(ph, 65536), scaleY);
        return;
    }
    int64_t nw, nh;
    if (!NaturalSize(nw, nh)) return;
    // The margin between the frame and the shown size: P - N x scale + N.
    refX = FX_Add(FX_Sub(pw, FX_MulShr(scaleX, nw)), nw);
    refY = FX_Add(FX_Sub(ph, FX_MulShr(scaleY, nh)), nh);
}

void KESTRO_FRAME_ITEM::FixScaleToFrame() {
    // There is no check of fixToFrame or frame here; ComputeTransform checks both before calling,
    // and frame must be non-null.
    int64_t pw = FX_Sub(frame->frameRect.right, frame->frameRect.left);
    int64_t ph = FX_Sub(frame->frameRect.bottom, frame->frameRect.top);
    if (!useScale9) {
        // Reverses ReFixToFrameSize: with refX 100, a frame widened to 300 gives scaleX 3.
        DivideOrKeep(scaleX, FX_Mul(pw, 65536), refX);
        DivideOrKeep(scaleY, FX_Mul(ph, 65536), refY);
        return;
    }
    int64_t nw, nh;
    if (!NaturalSize(nw, nh)) return;
    // Scale-9 inverse: (50 + 200 - 150) / 50 gives back scale 2 for the numbers above; a frame
    // grown to 260 gives 3.2.
    DivideOrKeep(scaleX, FX_Mul(FX_Sub(FX_Add(nw, pw), refX), 65536), nw);
    DivideOrKeep(scaleY, FX_Mul(FX_Sub(FX_Add(nh, ph), refY), 65536), nh);
}

void KESTRO_FRAME_ITEM::UpdateSkin() {
    if (skinMode != 0) {
        QVXUI_APP* app = KESTRO_GetCurrentApp();
        int sx = 0, sy = 0, sw = 0, sh = 0;
        // item becomes null when there is no app or the slot and name find nothing, and source is
        // then left as it was.
        item = app ? app->GetGitemFromSkinSlot(skinSlot, reinterpret_cast<unsigned char*>(skinName),
                                               &sx, &sy, &sw, &sh)
                   : nullptr;
        if (!item) return;
        if (!source) source = new GRAPHICS_EXTINFO;
        // source is reused when present and its rect replaced with the one the app returned.
        source->Set(sx, sy, sw, sh);
        // A skin that is a playing SWF marks the frame as holding animated content.
        if (frame && QVX_IsPlayingSwf(item)) frame->animatedContent = 1;
        return;
    }
    if (!frame) return;
    KESTRO_BFRAME* container = dynamic_cast<KESTRO_BFRAME*>(frame);
    // Mode 0 takes the slot as an index into the resource owner of the frame itself when it is a
    // KESTRO_BFRAME, otherwise of its parent.
    if (!container) container = frame->parent;
    KESTRO_BFRAME* owner = container ? container->resourceOwner : nullptr;
    // An out-of-range slot or missing owner leaves item unchanged, unlike the skin path above,
    // which clears it.
    if (!owner || skinSlot < 0 || skinSlot >= owner->graphicsItems.used) return;
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(owner->graphicsItems.GetSprite(skinSlot));
    item = sp ? sp->item : nullptr;
}
