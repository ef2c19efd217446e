// KESTRO_FRAME: construction, destruction and the plain setters and accessors.
#include "kestro/frame.h"

#include <cstring>

#include "core/animation.h"
#include "core/fixed.h"
#include "core/frame_item.h"
#include "core/message.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "platform/codepage.h"
#include "render/graphics.h"

KESTRO_FRAME::KESTRO_FRAME() = default;

// Release runs first. Animations that target this frame are then told through ForgetTarget, so
// none keeps a pointer to it.
KESTRO_FRAME::~KESTRO_FRAME() {
    Release();
    // A frame may go without Die (timed life, a cleared or shrunk list): its parent's tracker
    // must not keep it either.
    if (parent && parent->mouseAction) parent->mouseAction->ForgetDestroyedFrame(this);
    KESTRO_ANIMATION::ForgetTarget(animators);
}

// A frame with no own sprite never counts as dying. Die sets life to 0, after which Update returns
// at once.
bool KESTRO_FRAME::Dying() const {
    return ownSprite && ownSprite->life <= 0;
}

// Calling it a second time frees nothing twice, since triggers is nulled and receivers is cleared.
void KESTRO_FRAME::Release() {
    delete[] triggers;
    triggers = nullptr;
    triggerCount = 0;
    for (KESTRO_FRAME_PATH_ID* path : receivers) delete path;
    receivers.clear();
    if (surface) surface->ForgetFrame(this);
}

void KESTRO_FRAME::Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int) {
    surface = device;
    parent = parentFrame;
}

void KESTRO_FRAME::SetAlignType(uint32_t type) {
    alignType = type;
}

uint32_t KESTRO_FRAME::GetAlignType() {
    return alignType;
}

// Sizes are 16.16 fixed point. Example: with clipOn, right edge 100 px and clip right 90, resizing
// to 120 px moves the clip's right edge to 110.
void KESTRO_FRAME::SetFrameSize_fixed(int64_t w, int64_t h) {
    // The clip follows the size by whole pixels; the clip as set stays as given.
    if (clipOn) {
        // 32-bit pixel fields wrap instead of overflowing.
        auto grow = [](int32_t& edge, int64_t by) {
            edge = static_cast<int32_t>(static_cast<uint32_t>(edge) + static_cast<uint32_t>(by));
        };
        grow(clipRect.right, (w >> 16) - (frameRect.right >> 16));
        grow(clipRect.bottom, (h >> 16) - (frameRect.bottom >> 16));
    }
    frameRect.right = w;
    frameRect.bottom = h;
    SetIsTransform(1);
}

void KESTRO_FRAME::SetFrameSize(float w, float h) {
    SetFrameSize_fixed(FX_FromUnits(w), FX_FromUnits(h));
}

void KESTRO_FRAME::SetBmpEffect(short kind, short blur, short dx, short dy, short red, short green,
                                short blue, short alpha) {
    effectKind = kind;
    effectBlur = blur;
    effectDx = dx;
    effectDy = dy;
    effectColor = KESTRO_COLOR(red, green, blue, alpha);
    SetIsTransform(1);
}

int KESTRO_FRAME::IsEnable() {
    return enabled;
}

void KESTRO_FRAME::GetFrameValue(KESTRO_VARIANT*) {}
void KESTRO_FRAME::UpdateLayout() {}
void KESTRO_FRAME::SetLayout(int, int, char*) {}
void KESTRO_FRAME::Draw() {}

void KESTRO_FRAME::UpdateSkin() {
    for (int i = 0; i < items.used; i++)
        if (KESTRO_FRAME_ITEM* item = GetFrameItemByIndex(i)) item->UpdateSkin();
}

void KESTRO_FRAME::Clear() {
    items.DeleteAllSprite();
}

// Only an actual change posts a message (code 10, with the frame id) to the parent. Setting the
// same value, or a frame with no parent, posts nothing.
void KESTRO_FRAME::Enable(int on) {
    int old = enabled;
    enabled = on;
    if (old == on || !parent) return;
    KESTRO_MSG* msg = new KESTRO_MSG;
    msg->code = 10;
    msg->info = new KESTRO_MSGINFO_FRAME(frameId);
    parent->AddMsg_unity(msg);
}

// animatedContent is set when a playing SWF graphic is added; after that, each tick marks the
// frame for as long as any item still plays.
void KESTRO_FRAME::Update() {
    if (Dying() || !animatedContent) return;
    // A playing SWF drawing changes every tick: redraw the frame.
    for (int i = 0; i < items.used; i++) {
        KESTRO_FRAME_ITEM* item = GetFrameItemByIndex(i);
        QVX_Graphics_Item* g = item ? item->GetGraphicsItem() : nullptr;
        if (QVX_IsPlayingSwf(g)) SetIsTransform(1);
    }
}

// The area is marked dirty and life is set to 0, but the frame is not deleted here; the parent's
// mouse tracker forgets it at once.
void KESTRO_FRAME::Die() {
    Set_DirtyRect();
    if (ownSprite) ownSprite->life = 0;
    if (parent && parent->mouseAction) parent->mouseAction->ForgetFrame(this);
    SetIsTransform(1);
}

// The absolute ...To setters pass the difference to these relative ones, so every position change
// goes through Move_Fixed.
void KESTRO_FRAME::Move_Fixed(int64_t dx, int64_t dy, int64_t dz) {
    x = FX_Add(x, dx);
    y = FX_Add(y, dy);
    z = FX_Add(z, dz);
    SetIsTransform(1);
}

void KESTRO_FRAME::Rotate_Fixed(int64_t dx, int64_t dy, int64_t dz) {
    rotX = FX_Add(rotX, dx);
    rotY = FX_Add(rotY, dy);
    rotZ = FX_Add(rotZ, dz);
    SetIsTransform(1);
}

void KESTRO_FRAME::Scale_Fixed(int64_t dx, int64_t dy, int64_t dz) {
    scaleX = FX_Add(scaleX, dx);
    scaleY = FX_Add(scaleY, dy);
    scaleZ = FX_Add(scaleZ, dz);
    SetIsTransform(1);
}

void KESTRO_FRAME::Alpha_Fixed(int64_t d) {
    cxform[0] = FX_Add(cxform[0], d);
    SetIsTransform(1);
}

// Example: with x at 10.0, moving to 25.0 passes a dx of 15.0 to Move_Fixed.
void KESTRO_FRAME::MoveTo_Fixed(int64_t nx, int64_t ny, int64_t nz) {
    Move_Fixed(FX_Sub(nx, x), FX_Sub(ny, y), FX_Sub(nz, z));
}

void KESTRO_FRAME::RotateTo_Fixed(int64_t nx, int64_t ny, int64_t nz) {
    Rotate_Fixed(FX_Sub(nx, rotX), FX_Sub(ny, rotY), FX_Sub(nz, rotZ));
}

void KESTRO_FRAME::ScaleTo_Fixed(int64_t nx, int64_t ny, int64_t nz) {
    Scale_Fixed(FX_Sub(nx, scaleX), FX_Sub(ny, scaleY), FX_Sub(nz, scaleZ));
}

void KESTRO_FRAME::AlphaTo_Fixed(int64_t a) {
    Alpha_Fixed(FX_Sub(a, cxform[0]));
}

void KESTRO_FRAME::SetFrameTransForm(int64_t sx, int64_t sy, int64_t rz, int64_t alpha, int64_t px,
                                     int64_t py) {
    scaleX = sx;
    scaleY = sy;
    rotZ = rz;
    cxform[0] = alpha;
    x = px;
    y = py;
    SetIsTransform(1);
}

// The terms are interleaved as {m1, o1, m2, o2, ...}, so cxform[0] is m1, the value that
// AlphaTo_Fixed and the frame record treat as alpha.
void KESTRO_FRAME::SetColorTrans_Fixed(int64_t m1, int64_t m2, int64_t m3, int64_t m4, int64_t o1,
                                       int64_t o2, int64_t o3, int64_t o4) {
    const int64_t terms[8] = {m1, o1, m2, o2, m3, o3, m4, o4};
    std::memcpy(cxform, terms, sizeof(cxform));
    SetIsTransform(1);
}

void KESTRO_FRAME::SetIs3D(short mode, float pz) {
    mode3D = mode;
    z = FX_FromUnits(pz);
    SetIsTransform(1);
}

void KESTRO_FRAME::SetMatrix(QVX_MATRIX_FIXED* m) {
    externalMatrix = *m;
}

// Both clipRect and clipRectSet become (cx, cy, cx + w, cy + h); clipActive is reset and
// clippedByParent is forced on.
void KESTRO_FRAME::SetClip(int on, int cx, int cy, int w, int h) {
    clipOn = on;
    clipActive = 0;
    clippedByParent = 1;
    clipRect = VX_RECT_INT(cx, cy, cx + w, cy + h);
    clipRectSet = clipRect;
    SetIsTransform(1);
}

void KESTRO_FRAME::GetClipRect(VX_RECT_INT* r) {
    *r = (frameFlags & KESTRO_FF_CLIP_IN_PARENT) ? clipRectSet : clipRect;
}

void KESTRO_FRAME::SetFrameFlags(unsigned int bits, short on) {
    if (on)
        frameFlags |= bits;
    else
        frameFlags &= ~bits;
}

int KESTRO_FRAME::GetFrameFlags(unsigned int bits) {
    return (frameFlags & bits) ? 1 : 0;
}

void KESTRO_FRAME::SetIdname(const char* name) {
    CP_CopyName(idName, sizeof(idName), name);
}

// The parent files the id under the current idName, so the name must be set before the id; the
// record reader keeps that order.
void KESTRO_FRAME::SetFrameID(uint32_t id) {
    frameId = id;
    if (parent) parent->SetFrameIDByName(idName, id);
}

void KESTRO_FRAME::GetOri(int64_t& ox, int64_t& oy, int64_t& oz) {
    ox = oriX;
    oy = oriY;
    oz = oriZ;
}

void KESTRO_FRAME::GetFrameSize(float& w, float& h) {
    w = static_cast<float>(FX_ToDouble(frameRect.right));
    h = static_cast<float>(FX_ToDouble(frameRect.bottom));
}

void KESTRO_FRAME::GetTrans(double& px, double& py, double& pz) {
    px = FX_ToDouble(x);
    py = FX_ToDouble(y);
    pz = FX_ToDouble(z);
}

void KESTRO_FRAME::GetAngle(float& ax, float& ay, float& az) {
    ax = static_cast<float>(FX_ToDouble(rotX));
    ay = static_cast<float>(FX_ToDouble(rotY));
    az = static_cast<float>(FX_ToDouble(rotZ));
}

void KESTRO_FRAME::GetScale(float& sx, float& sy, float& sz) {
    sx = static_cast<float>(FX_ToDouble(scaleX));
    sy = static_cast<float>(FX_ToDouble(scaleY));
    sz = static_cast<float>(FX_ToDouble(scaleZ));
}

// Parent and transform are set before Init, and the item joins the list. A playing SWF graphic
// sets animatedContent, which Update checks on each tick.
KESTRO_FRAME_ITEM* KESTRO_FRAME::AddFrameItem_fixed(void* item, GRAPHICS_EXTINFO* ext, int64_t px,
                                                    int64_t py, int64_t angle, int64_t sx,
                                                    int64_t sy, int64_t alpha) {
    QVX_Graphics_Item* g = static_cast<QVX_Graphics_Item*>(item);
    KESTRO_FRAME_ITEM* fi = new KESTRO_FRAME_ITEM;
    fi->SetParentFrame(this);
    fi->SetFrameItemInfo_fixed(px, py, angle, sx, sy, alpha);
    fi->Init(surface, g, ext);
    items.AddSprite(100, new KESTRO_FRAME_ITEMSP(fi));
    if (QVX_IsPlayingSwf(g)) animatedContent = 1;
    SetIsTransform(1);
    return fi;
}

// Returns null when the list holds no sprite at that index; callers such as UpdateSkin and Update
// skip those.
KESTRO_FRAME_ITEM* KESTRO_FRAME::GetFrameItemByIndex(int index) {
    auto* sp = static_cast<KESTRO_FRAME_ITEMSP*>(items.GetSprite(index));
    return sp ? sp->item : nullptr;
}

void KESTRO_FRAME::MoveTo(double nx, double ny, double nz) {
    MoveTo_Fixed(FX_FromUnits(nx), FX_FromUnits(ny), FX_FromUnits(nz));
}

void KESTRO_FRAME::RotateTo(float nx, float ny, float nz) {
    RotateTo_Fixed(FX_FromUnits(nx), FX_FromUnits(ny), FX_FromUnits(nz));
}

void KESTRO_FRAME::ScaleTo(float nx, float ny, float nz) {
    ScaleTo_Fixed(FX_FromUnits(nx), FX_FromUnits(ny), FX_FromUnits(nz));
}

void KESTRO_FRAME::AlphaTo(int percent) {
    AlphaTo_Fixed(FX_FromPercent(percent));
}

void KESTRO_FRAME::SetColorTrans(int m1, int m2, int m3, int m4, int o1, int o2, int o3, int o4) {
    SetColorTrans_Fixed(FX_FromPercent(m1), FX_FromPercent(m2), FX_FromPercent(m3),
                        FX_FromPercent(m4), FX_Mul(o1, 65536), FX_Mul(o2, 65536), FX_Mul(o3, 65536),
                        FX_Mul(o4, 65536));
}

KESTRO_FRAME_ITEM* KESTRO_FRAME::AddFrameItem(void* item, GRAPHICS_EXTINFO* ext, int px, int py,
                                              int angle, float sx, float sy, float alpha) {
    return AddFrameItem_fixed(item, ext, FX_Mul(px, 65536), FX_Mul(py, 65536), FX_Mul(angle, 65536),
                              FX_FromUnits(sx), FX_FromUnits(sy), FX_FromUnits(alpha));
}
