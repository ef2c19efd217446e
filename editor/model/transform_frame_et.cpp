// CTransformFrame_ET: keys, presses and the search for what a press selects.
#include "editor/model/transform_frame_et.h"

#include "base/fixed.h"
#include "core/frame_item.h"
#include "base/geometry.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_ops.h"
#include "render/gitem.h"

namespace {

// Inclusive on all four edges, so a press on the last right or bottom pixel of the work area still
// counts as inside.
bool Holds(const VX_RECT_INT& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The item's source rectangle carried to the surface by its matrix.
void ItemQuad(const KESTRO_FRAME_ITEM* item, VX_POINT_FIXED corners[4]) {
    VX_RECT_FIXED r;
    if (item->source) {
        // Only right and bottom are set, so the rectangle runs from the item's own (0, 0) to its
        // source size, the same box its handles use.
        r.right = FX_Mul(item->source->width, 65536);
        r.bottom = FX_Mul(item->source->height, 65536);
    }
    KESTRO_TransformRectCorners(item->matrix, r, corners);
}

} // namespace

CTransformFrame_ET::CTransformFrame_ET(QVX_Graphics* device) : CET_UIEDIT(device) {
    overlay = VX_RECT_INT(0, 0, 0, 0);
}

void CTransformFrame_ET::Attach(KESTRO_BFRAME* target) {
    container = target;
}

// Clears only what is selected; the drag state and the held keys are left to the button and key
// handlers.
void CTransformFrame_ET::Reset() {
    selected = nullptr;
    selectedItem = nullptr;
    selectedForm = nullptr;
    shownPage = nullptr;
}

// Shift and Ctrl are only noted here, for the drag that follows; Delete acts at once.
void CTransformFrame_ET::OnKeyDown(int key) {
    if (key == EDIT_VK_SHIFT) shiftHeld = 1;
    if (key == EDIT_VK_CONTROL) ctrlHeld = 1;
    if (key == EDIT_VK_DELETE) DeleteSelection();
}

void CTransformFrame_ET::OnKeyUp(int key) {
    if (key == EDIT_VK_SHIFT) shiftHeld = 0;
    if (key == EDIT_VK_CONTROL) ctrlHeld = 0;
}

void CTransformFrame_ET::OnLButtonUp(int x, int y) {
    (void)x;
    (void)y;
    // Ending the drag also forgets the object or copy this drag made and whether it asked for one,
    // so the next Shift- or Ctrl-drag makes a fresh one. The selection itself stays.
    dragging = 0;
    dragCopy = nullptr;
    dragAnimation = nullptr;
    animationAsked = copyAsked = 0;
}

void CTransformFrame_ET::OnLButtonDown(int x, int y) {
    // A press outside the work area is ignored and leaves the drag state as it was.
    if (!Holds(Edit_Host()->WorkAreaRect(surface), x, y)) return;
    // The stale selection is dropped first, so PressOnSelection never reads a frame or item that
    // has gone.
    DropStaleSelection();
    // The last and press positions both start at the press, so the movement since the last event
    // and since the press both start at zero.
    pressX = lastX = x;
    pressY = lastY = y;
    activeHandle = -1;
    dragging = 1;
    animationAsked = copyAsked = 0;
    // A handle of the current selection wins over whatever lies under the point. A corner that
    // overlaps another frame still resizes.
    if (PressOnSelection(x, y)) return;
    SelectAt(x, y);
}

// A press on a handle of the current selection keeps it and grabs the handle.
bool CTransformFrame_ET::PressOnSelection(int x, int y) {
    if (selectedItem) {
        pressPosX = selectedItem->x;
        pressPosY = selectedItem->y;
        VX_POINT_FIXED points[5];
        ItemHandles(points);
        // Only handles 0-4 are tried. A press inside the item but off its handles falls through to
        // SelectAt, which finds the item again with the body handle.
        activeHandle = ET_HitHandle(points, 5, x, y);
        if (activeHandle < 0) return false;
        Edit_Host()->ShowFrameItemProperties(selectedItem);
        return true;
    }
    if (selected) {
        pressPosX = selected->x;
        pressPosY = selected->y;
        VX_POINT_FIXED points[10];
        FrameHandles(points);
        activeHandle = ET_HitFrameHandle(points, OriginOffered(points), x, y);
        if (activeHandle < 0) return false;
        Edit_Host()->ShowProperties(selected, 0);
        return true;
    }
    return false;
}

// The selection is cleared before the search, so a press that hits nothing leaves nothing
// selected.
void CTransformFrame_ET::SelectAt(int x, int y) {
    Reset();
    Edit_Done(this, nullptr);
    if (!container) return;
    // Forms are tried from the last child down, topmost first.
    for (int i = container->children.used - 1; i >= 0; i--) {
        auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(Edit_FrameAt(container, i));
        if (form && Edit_FrameAlive(form) && SelectInForm(form, x, y)) return;
    }
}

bool CTransformFrame_ET::SelectInForm(KESTRO_BFRAME_EDIT* form, int x, int y) {
    // For each child the order is its animation objects, then its control's items (in skin
    // editing), then the frame itself. Only after all children come the form's own items and its
    // body.
    if (CBFRAME_EDIT_SUBFUN* page = form->GetCurSubfun()) {
        for (int i = page->children.used - 1; i >= 0; i--) {
            KESTRO_FRAME_EDIT* child = Edit_FrameAt(page, i);
            if (!child || !Edit_FrameAlive(child)) continue;
            if (!child->frozen) {
                for (int k = child->AnimationObjectCount() - 1; k >= 0; k--) {
                    QVXUI_AFRAME_EDIT* object = child->AnimationObjectAt(k);
                    if (object && Edit_FrameAlive(object) && object->PtInFramerect(x, y)) {
                        SelectFrame(object, form);
                        return true;
                    }
                }
            }
            // Frozen children are not checked here, so a frozen frame's items can still be picked.
            // A mirror never offers its items.
            if (child->editSkin && child->control && !child->mirror &&
                SelectItemOf(child->control, form, x, y))
                return true;
            if (!child->frozen && child->PtInFramerect(x, y)) {
                SelectFrame(child, form);
                return true;
            }
        }
    }
    if (form->editSkin && SelectItemOf(form, form, x, y)) return true;
    if (form->PtInFramerect(x, y)) {
        SelectFrame(form, form);
        return true;
    }
    return false;
}

// The holder's frame items, topmost first: the first whose quadrilateral holds the point.
bool CTransformFrame_ET::SelectItemOf(KESTRO_FRAME* holder, KESTRO_BFRAME_EDIT* form, int x,
                                      int y) {
    for (int i = holder->items.used - 1; i >= 0; i--) {
        auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(holder->items.GetSprite(i));
        if (!sp || !sp->item) continue;
        VX_POINT_FIXED quad[4];
        ItemQuad(sp->item, quad);
        if (!KESTRO_PtInQuad(x, y, quad)) continue;
        // Reset left selected null, so from now on PressOnSelection treats this as an item
        // selection.
        selectedItem = sp->item;
        selectedForm = form;
        // The page is recorded so that DropStaleSelection can tell when the form shows another
        // one.
        shownPage = form->GetCurSubfun();
        pressPosX = sp->item->x;
        pressPosY = sp->item->y;
        activeHandle = ET_HANDLE_BODY;
        Edit_Host()->ShowFrameItemProperties(sp->item);
        return true;
    }
    return false;
}

void CTransformFrame_ET::SelectFrame(KESTRO_FRAME_EDIT* frame, KESTRO_BFRAME_EDIT* form) {
    selected = frame;
    selectedForm = form;
    shownPage = form->GetCurSubfun();
    Edit_Done(this, frame);
    Edit_Host()->ShowProperties(frame, 0);
    pressPosX = frame->x;
    pressPosY = frame->y;
    activeHandle = ET_HANDLE_BODY;
}

void CTransformFrame_ET::FrameHandles(VX_POINT_FIXED out[10]) const {
    // The right and bottom of frameRect serve as the width and height, since the handles lie on
    // (0, 0)-(w, h).
    ET_FrameHandlePoints(selected->worldMatrix, selected->frameRect.right,
                         selected->frameRect.bottom, selected->oriX, selected->oriY, out);
}

// An animation object's origin is its frame's: the object shares the frame's control, whose
// origin both follow, and the run moves the frame to the object's place about the frame's own
// origin. An object offers none, and a press there moves the object.
bool CTransformFrame_ET::OriginOffered(const VX_POINT_FIXED points[10]) const {
    // An animation object never offers its origin, however much clearance it has.
    return !dynamic_cast<const QVXUI_AFRAME_EDIT*>(selected) && ET_OriginClear(points);
}

void CTransformFrame_ET::ItemHandles(VX_POINT_FIXED out[5]) const {
    // Without a source the handles are computed for a zero size.
    int64_t w = 0, h = 0;
    if (selectedItem->source) {
        w = FX_Mul(selectedItem->source->width, 65536);
        h = FX_Mul(selectedItem->source->height, 65536);
    }
    ET_ItemHandlePoints(selectedItem->matrix, w, h, out);
}
