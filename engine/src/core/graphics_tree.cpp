// The tree's side of the graphics device and of graphics items: the tick that runs the attached
// root, pointer input relayed to it, and the draw-list entries built from frames and frame items.
// The device itself (render/) knows frames only by name.
#include "base/fixed.h"
#include "base/profile.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "core/mouse_action.h"
#include "kestro/bframe.h"
#include "render/drawlist.h"
#include "render/gitem.h"
#include "render/graphics.h"
#include "render/raster.h"

void QVX_Graphics::Draw() {
    // Drawing is not re-entrant: what the tick has to tell waits until it is over.
    KESTRO_MessageHold hold;
    bool editor = KESTRO_IsEditorProfile();
    ResetDrawList();
    if (root) {
        root->Update();
        root->PrepareDraw(0, nullptr);
    }
    // The editor reports an empty rectangle after a tick that drew nothing.
    if (editor) keptDirty = VX_RECT_INT();
    if (dirty && ClipDirtyRect()) {
        ClearRect(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        if (editor && root) root->Draw();
        ExecuteDrawList();
    }
    SetDirty(0);
}

void QVX_Graphics::Reset() {
    if (mouseAction) mouseAction->Reset();
    if (raster) {
        raster->paintMatrix.Identity();
        raster->paintMatrix.projective = 0;
    }
}

void QVX_Graphics::ForgetFrame(KESTRO_FRAME* frame) {
    if (root) KESTRO_HL_ForgetFrame(root, frame);
}

void QVX_Graphics::SetLButtonDownFrame(KESTRO_FRAME* f) {
    if (mouseAction) mouseAction->SetLButtonDownFrame(f);
}

void QVX_Graphics::SetRButtonDownFrame(KESTRO_FRAME* f) {
    if (mouseAction) mouseAction->SetRButtonDownFrame(f);
}

void QVX_Graphics::SetLButtonUpFrame(KESTRO_FRAME* f) {
    if (mouseAction) mouseAction->SetLButtonUpFrame(f);
}

void QVX_Graphics::SetRButtonUpFrame(KESTRO_FRAME* f) {
    if (mouseAction) mouseAction->SetRButtonUpFrame(f);
}

void QVX_Graphics::SetMouseMoveFrame(KESTRO_FRAME* f) {
    if (mouseAction) mouseAction->SetHitFrame(f);
}

// Each relay clears the tracker's record for the event, lets the root hit-test in the top-level
// mode (frames record themselves through the device), then runs the tracker's own step.

void QVX_Graphics::OnLButtonDown(int x, int y) {
    if (!root || !mouseAction) return;
    mouseAction->SetLButtonDownFrame(nullptr);
    root->OnLButtonDown(x, y, 1);
    mouseAction->OnLButtonDown(x, y);
}

void QVX_Graphics::OnLButtonUp(int x, int y) {
    if (!root || !mouseAction) return;
    mouseAction->SetLButtonUpFrame(nullptr);
    root->OnLButtonUP(x, y, 1);
    mouseAction->OnLButtonUp(x, y);
}

void QVX_Graphics::OnRButtonDown(int x, int y) {
    if (!root || !mouseAction) return;
    mouseAction->SetRButtonDownFrame(nullptr);
    root->OnRButtonDown(x, y, 1);
    mouseAction->OnRButtonDown(x, y);
}

void QVX_Graphics::OnRButtonUp(int x, int y) {
    if (!root || !mouseAction) return;
    mouseAction->SetRButtonUpFrame(nullptr);
    root->OnRButtonUP(x, y, 1);
    mouseAction->OnRButtonUp(x, y);
}

void QVX_Graphics::OnMouseMove(int x, int y) {
    if (!root || !mouseAction) return;
    mouseAction->SetHitFrame(nullptr);
    root->OnMouseMove(x, y, 1);
    mouseAction->OnMouseMove(x, y);
}

void QVX_Graphics::OnMouseWheel(unsigned int keys, short delta, int x, int y) {
    if (!root) return;
    root->OnMouseWheel(keys, delta, x, y, 1);
}

void QVX_Graphics::PushDrawItem(QVX_Graphics_Item* item, KESTRO_FRAME_ITEM* frameItem) {
    QVX_DRAWITEM* e = NewDrawItem();
    drawList.push_back(e);
    e->Reset();
    e->drawMode = item ? item->GetDrawMode() : 0;
    e->clip = frameItem->GetIsClip();
    e->matrix = frameItem->matrix;
    if (maskBuilding) {
        e->maskId = maskIdCounter;
        e->maskBuilding = 1;
    }
    int64_t terms[8];
    frameItem->GetWorldColorTrans(terms);
    KESTRO_CxformFromFixed(terms, &e->cxform);
    frameItem->GetBoundRect(&e->bound, &e->effectBound);
    e->CopySource(frameItem->source);
    e->useScale9 = frameItem->useScale9;
    e->scale9 = frameItem->scale9;
    e->item = item;

    KESTRO_FRAME* owner = frameItem->frame;
    e->effectKind = owner ? owner->effectKind : 0;
    if (e->effectKind == 1) {
        // The shadow pass draws the item moved by the shadow's offset.
        int dx = owner->effectDx, dy = owner->effectDy;
        e->matrix.m[8] = FX_Add(e->matrix.m[8], FX_Mul(dx, 65536));
        e->matrix.m[9] = FX_Add(e->matrix.m[9], FX_Mul(dy, 65536));
        e->bound.left += dx;
        e->bound.right += dx;
        e->bound.top += dy;
        e->bound.bottom += dy;
    }
}

void QVX_Graphics::PushShadowCommand(KESTRO_FRAME* frame) {
    KESTRO_DRAW_COMMAND* c = NewDrawCommand();
    drawList.push_back(c);
    c->subType = KESTRO_DRAWCMD_SHADOW;
    c->blurRadius = frame->effectBlur;
    c->shadowColor = frame->effectColor;
    if (maskBuilding) {
        c->maskId = maskIdCounter;
        c->maskBuilding = 1;
    } else {
        c->maskBuilding = 0;
    }
    if (forceMasked > 0)
        c->masked = 1;
    else
        c->masked = frame->parent ? static_cast<int16_t>(frame->parent->clipNeedsMask) : 0;
}

void QVX_Graphics_Item::PrepareDraw(int64_t, int64_t, KESTRO_FRAME_ITEM* frameItem) {
    // An item scaled to nothing on either axis is not queued.
    if (!frameItem || !frameItem->surface || frameItem->scaleX == 0 || frameItem->scaleY == 0)
        return;
    frameItem->surface->PushDrawItem(this, frameItem);
}
