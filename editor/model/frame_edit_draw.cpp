// KESTRO_FRAME_EDIT: the prepare pass, the overlay (outline and links), updates, input and
// double-click editing.
#include <algorithm>

#include "core/library.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "editor/model/edit_draw.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_overlay.h"
#include "editor/model/frame_edit.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "render/graphics.h"

namespace {

// Overlay points left of the work area or above it, held just inside it.
void ClampToWorkArea(const VX_RECT_INT& area, int64_t& x, int64_t& y) {
    if (x < area.left) x = area.left + 1;
    if (y < area.top) y = area.top + 1;
}

// A pixel coordinate as the 32-bit rectangles hold it: far beyond any canvas, held where sums on
// it cannot overflow.
int32_t Held(int64_t v) {
    constexpr int64_t far = int64_t{1} << 30;
    return static_cast<int32_t>(std::clamp(v, -far, far));
}

void MatrixOrigin(const QVX_MATRIX_FIXED& m, int64_t& x, int64_t& y) {
    x = (m.is3d ? m.m[12] : m.m[8]) >> 16;
    y = (m.is3d ? m.m[13] : m.m[9]) >> 16;
}

bool SpriteDead(KESTRO_FRAME* f) {
    return f->ownSprite && f->ownSprite->life <= 0;
}

} // namespace

int KESTRO_FRAME_EDIT::PrepareDraw(int force, int* changed) {
    KESTRO_BFRAME* c = Ctl();
    if (c && c != this) {
        if (c->GetIsTransform()) SetIsTransform(1);
        // The control is the authority; copy only what differs, so a still frame stays clean.
        if (c->oriX != oriX || c->oriY != oriY || c->oriZ != oriZ)
            KESTRO_BFRAME::SetOri(c->oriX, c->oriY, c->oriZ);
        int64_t w = c->frameRect.right >> 16, h = c->frameRect.bottom >> 16;
        if ((frameRect.right >> 16) != w || (frameRect.bottom >> 16) != h ||
            (frameRect.right & 0xFFFF) || (frameRect.bottom & 0xFFFF))
            KESTRO_BFRAME::SetFrameSize(static_cast<float>(w), static_cast<float>(h));
        if (c->mode3D != mode3D)
            KESTRO_BFRAME::SetIs3D(c->mode3D, static_cast<float>(z) / 65536.0f);
        if (c->effectKind != effectKind || c->effectBlur != effectBlur || c->effectDx != effectDx ||
            c->effectDy != effectDy || c->effectColor.r != effectColor.r ||
            c->effectColor.g != effectColor.g || c->effectColor.b != effectColor.b ||
            c->effectColor.a != effectColor.a)
            KESTRO_BFRAME::SetBmpEffect(c->effectKind, c->effectBlur, c->effectDx, c->effectDy,
                                        c->effectColor.r, c->effectColor.g, c->effectColor.b,
                                        c->effectColor.a);
    }
    return KESTRO_BFRAME::PrepareDraw(force, changed);
}

void KESTRO_FRAME_EDIT::ChildPrepareDraw(int force) {
    if (force) {
        int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
        for (const VX_POINT_FIXED& p : corners) {
            x0 = std::min(x0, p.x >> 16);
            y0 = std::min(y0, p.y >> 16);
            x1 = std::max(x1, p.x >> 16);
            y1 = std::max(y1, p.y >> 16);
        }
        dirtyRect = VX_RECT_INT(Held(x0), Held(y0), Held(x1), Held(y1));
        TakeInOverlay();
    }
    // A form's own frame items (an editable frame has none of its own).
    PushParentMaskThreshold();
    PrepareAndRenderItems(force);
    if (KESTRO_BFRAME* c = Ctl()) c->PrepareDraw(force, nullptr);
    children.PrepareDraw(force);
}

// The outline and the link to the parent's origin are cut at the work area's left and top edges,
// and the link may lie outside the corners. The frame's area takes them in, their ends held just
// inside those edges, and is posted at once: the overlay is drawn there in this tick, and a frame
// with no pixels of its own posts nothing else where it now lies.
void KESTRO_FRAME_EDIT::TakeInOverlay() {
    const VX_RECT_INT area = Edit_Host()->WorkAreaRect(surface);
    auto takeIn = [this, &area](int64_t x, int64_t y) {
        ClampToWorkArea(area, x, y);
        dirtyRect.left = std::min(dirtyRect.left, Held(x));
        dirtyRect.top = std::min(dirtyRect.top, Held(y));
        dirtyRect.right = std::max(dirtyRect.right, Held(x) + 1);
        dirtyRect.bottom = std::max(dirtyRect.bottom, Held(y) + 1);
    };
    for (const VX_POINT_FIXED& p : corners) takeIn(p.x >> 16, p.y >> 16);
    if (dynamic_cast<KESTRO_FRAME_EDIT*>(parent)) {
        int64_t x, y;
        MatrixOrigin(worldMatrix, x, y);
        takeIn(x, y);
        MatrixOrigin(parent->worldMatrix, x, y);
        takeIn(x, y);
    }
    if (surface) surface->AddDirtyArea(dirtyRect);
}

void KESTRO_FRAME_EDIT::DrawBorder() {
    if (SpriteDead(this) || !Edit_Host()->ShowBorders()) return;
    KESTRO_EditOverlay overlay(surface);
    if (overlay.Empty()) return;
    overlay.SetPen(AsAnimationObject() ? EDIT_BLUE : EDIT_RED, 1);
    VX_RECT_INT area = Edit_Host()->WorkAreaRect(surface);
    for (int i = 0; i < 4; i++) {
        const VX_POINT_FIXED& a = corners[i];
        const VX_POINT_FIXED& b = corners[(i + 1) % 4];
        Edit_DrawWorkAreaLine(&overlay, area, a.x >> 16, a.y >> 16, b.x >> 16, b.y >> 16);
    }
}

void KESTRO_FRAME_EDIT::Draw() {
    if (SpriteDead(this)) return;
    if (frozen) {
        DrawBorder();
        return;
    }
    if (KESTRO_BFRAME* c = Ctl()) c->Draw();
    KESTRO_BFRAME::Draw();
    DrawBorder();
    KESTRO_EditOverlay overlay(surface);
    if (overlay.Empty()) return;
    overlay.SetPen(EDIT_RED, 1);
    VX_RECT_INT area = Edit_Host()->WorkAreaRect(surface);
    int64_t ox, oy;
    MatrixOrigin(worldMatrix, ox, oy);
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAME* child = GetChildByIndex(i);
        if (!child) continue;
        int64_t cx, cy;
        MatrixOrigin(child->worldMatrix, cx, cy);
        Edit_DrawWorkAreaLine(&overlay, area, cx, cy, ox, oy);
    }
}

void KESTRO_FRAME_EDIT::Update() {
    KESTRO_BFRAME::Update();
    if (KESTRO_BFRAME* c = Ctl()) c->Update();
}

int KESTRO_FRAME_EDIT::OnLButtonUP(int px, int py, int mode) {
    Ctl();
    if (KESTRO_TTEXT* text = TextChild()) text->OnLButtonUP(px, py, mode);
    return KESTRO_BFRAME::OnLButtonUP(px, py, mode);
}

int KESTRO_FRAME_EDIT::OnMouseMove(int px, int py, int mode) {
    Ctl();
    if (KESTRO_TTEXT* text = TextChild()) text->OnMouseMove(px, py, mode);
    return KESTRO_BFRAME::OnMouseMove(px, py, mode);
}

int KESTRO_FRAME_EDIT::OnLButtonDown(int px, int py, int mode) {
    Ctl();
    if (KESTRO_TTEXT* text = TextChild()) {
        text->OnLButtonDown(px, py, mode);
        text->ResetCursorFlash(); // the caret shows at once
    }
    return KESTRO_BFRAME::OnLButtonDown(px, py, mode);
}

void KESTRO_FRAME_EDIT::GetInfoFromSender(void* source) {
    Ctl();
    KESTRO_TTEXT* text = TextChild();
    if (!text || !source) return;
    auto* info = static_cast<KESTRO_INFO_SOURCE*>(source);
    if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(info)) {
        if (ime->text) text->Text_Add(ime->text);
        return;
    }
    auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(info);
    if (!key) return;
    switch (key->key) {
    case 8:
        text->Text_BackSpace();
        break;
    case 37:
        text->CursorPre();
        break;
    case 38:
        text->CursorUp(1);
        break;
    case 39:
        text->CursorNext();
        break;
    case 40:
        text->CursorDown(1);
        break;
    case 46:
        text->Text_Delete();
        break;
    default:
        break;
    }
}

// The surface-level tracker of the root above the frame, when that root is registered.
static void ResetSurfaceTracker(KESTRO_FRAME* frame) {
    KESTRO_FRAME* top = frame;
    while (top->parent) top = top->parent;
    auto* root = dynamic_cast<KESTRO_BFRAME*>(top);
    KESTRO_ROOTRECORD* record = root ? KESTRO_FindRootRecord(root) : nullptr;
    if (record && record->tracker) record->tracker->Reset();
}

int KESTRO_FRAME_EDIT::OnEdit(int x, int y) {
    for (int i = children.used - 1; i >= 0; i--) {
        auto* child = dynamic_cast<KESTRO_FRAME_EDIT*>(GetChildByIndex(i));
        QVXUI_AFRAME_EDIT* object = child ? child->AsAnimationObject() : nullptr;
        if (!object || !child->OnEdit(x, y)) continue;
        Edit_Host()->EditAnimationObjectDialog(object);
        return 1;
    }
    if (!PtInFramerect(x, y)) return 0;
    ResetSurfaceTracker(this);
    Edit_Host()->ResetEditTool();
    Edit_Host()->EditFrameDialog(this, &editSkin, &frozen);
    return 1;
}
