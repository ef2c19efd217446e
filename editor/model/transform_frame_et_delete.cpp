// CTransformFrame_ET: the Delete key, and dropping a selection that went elsewhere or out of
// sight.

#include "core/frame_item.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"

namespace {

void ResetTracker(KESTRO_BFRAME* frame) {
    if (frame && frame->mouseAction) frame->mouseAction->Reset();
}

bool HasItem(const KESTRO_FRAME* f, const KESTRO_FRAME_ITEM* item) {
    for (int i = 0; i < f->items.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(f->items.GetSprite(i));
        if (sp && sp->item == item) return true;
    }
    return false;
}

// Whether the frame or the item lives at or under f: alive, in a live child, in a form's page,
// or among the items of a frame or of an editable frame's control. Nothing found is dereferenced.
bool Under(KESTRO_FRAME* f, const KESTRO_FRAME* frame, const KESTRO_FRAME_ITEM* item) {
    if (!f || !Edit_FrameAlive(f)) return false;
    if (frame && f == frame) return true;
    if (item && HasItem(f, item)) return true;
    if (auto* edit = dynamic_cast<KESTRO_FRAME_EDIT*>(f))
        if (item && edit->control && HasItem(edit->control, item)) return true;
    if (auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(f))
        for (int i = 0; i < form->GetSubfunCount(); i++)
            if (Under(form->GetSubfun(i), frame, item)) return true;
    if (auto* c = dynamic_cast<KESTRO_BFRAME*>(f))
        for (int i = 0; i < c->children.used; i++) {
            auto* sp = dynamic_cast<KESTRO_FRAMESP*>(c->children.GetSprite(i));
            if (sp && Under(sp->frame, frame, item)) return true;
        }
    return false;
}

// frame itself or one of its ancestors is `gone`.
bool Within(const KESTRO_FRAME* frame, const KESTRO_FRAME* gone) {
    for (const KESTRO_FRAME* f = frame; f; f = f->parent)
        if (f == gone) return true;
    return false;
}

} // namespace

void CTransformFrame_ET::DropStaleSelection() {
    if (!selected && !selectedItem) return;
    KESTRO_FRAME* root = container;
    bool alive = root && (selectedItem ? Under(root, nullptr, selectedItem)
                                       : Under(root, selected, nullptr));
    if (!alive) {
        Drop();
        return;
    }
    LeaveHiddenPage();
}

// The selection's form shows another page than when the selection was made (its page list, a
// dialog, a deleted page): a frame, animation object or item of a page no longer shown shows no
// handles and takes no drag. The form itself, still on show, becomes the selection, so that the
// panels go on working on that form, and a drag in progress holds no handle any more. What the
// page now shown holds stays selected.
void CTransformFrame_ET::LeaveHiddenPage() {
    const KESTRO_FRAME* holder = selectedItem ? selectedItem->frame : selected;
    if (!selectedForm || !Within(holder, selectedForm)) return;
    CBFRAME_EDIT_SUBFUN* page = selectedForm->GetCurSubfun();
    if (page == shownPage) return;
    shownPage = page;
    if (holder == selectedForm || Under(page, selectedItem ? nullptr : selected, selectedItem))
        return;
    GiveWayToForm();
}

// The form on show takes the selection, and a drag in progress holds no handle.
void CTransformFrame_ET::GiveWayToForm() {
    KESTRO_BFRAME_EDIT* form = selectedForm;
    Reset();
    selected = selectedForm = form;
    shownPage = form ? form->GetCurSubfun() : nullptr;
    activeHandle = -1;
    Edit_Done(this, nullptr);
}

// The overlay that showed the selection is redrawn away at the next tick.
void CTransformFrame_ET::Drop() {
    Reset();
    Edit_Done(this, nullptr);
}

void CTransformFrame_ET::Forget(KESTRO_FRAME* frame) {
    DropStaleSelection();
    if (!frame) return;
    if (selected && Within(selected, frame)) Drop();
    if (selectedItem && selectedItem->frame && Within(selectedItem->frame, frame)) Drop();
}

void CTransformFrame_ET::Forget(KESTRO_FRAME_ITEM* item) {
    if (item && item == selectedItem) Drop();
}

void CTransformFrame_ET::DeleteSelection() {
    DropStaleSelection();
    if (selectedItem) {
        KESTRO_FRAME* holder = selectedItem->frame;
        for (int i = 0; holder && i < holder->items.used; i++) {
            auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(holder->items.GetSprite(i));
            if (sp && sp->item == selectedItem) {
                holder->items.DeleteSprite_Collapse(i);
                break;
            }
        }
        Edit_Done(this, holder);
        Reset();
        return;
    }
    if (auto* object = dynamic_cast<QVXUI_AFRAME_EDIT*>(selected)) {
        Edit_Done(this, Edit_DeleteAnimationObject(object));
        Reset();
        return;
    }
    // A form is not deleted by the key.
    if (!selected || dynamic_cast<KESTRO_BFRAME_EDIT*>(selected)) return;
    DeleteFrame(selected);
}

void CTransformFrame_ET::DeleteFrame(KESTRO_FRAME_EDIT* frame) {
    KESTRO_BFRAME_EDIT* form = frame->OwningForm();
    // A frame that the mirror operation made (own flag 0) takes no namesakes along.
    if (frame->ownFlag == 1 && !Edit_RemoveMirrorsFirst(form, frame)) return;
    frame->Die();
    // The trackers that may hold the frame: its page's and its own.
    ResetTracker(frame->parent);
    ResetTracker(frame);
    Edit_Done(this, frame);
    Reset();
}
