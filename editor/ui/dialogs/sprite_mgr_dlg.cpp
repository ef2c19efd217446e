// The list manager: the list, adding and deleting entries.
#include "editor/ui/dialogs/sprite_mgr_dlg.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/gitem_edit.h"
#include "editor/ui/dialogs/dialog_names.h"
#include "editor/ui/dialogs/dialog_tools.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "editor/ui/widgets/edit_env.h"
#include "editor/model/edit_host.h"
#include "kestro/frame_item.h"

// Shown by DeleteGraphic when a frame item still uses the graphic; the header declares it extern,
// so other code can refer to the same text.
const char kGraphicInUse[] = "此图形正被FRAMEITEM使用,不能删除";

namespace {

// Every frame item at or under f: its own, its control's (a mirror's control belongs to another
// frame), its pages' and its children's. Each item is visited once.
template <class Fn> void EachItem(KESTRO_FRAME* f, Fn& fn, std::set<KESTRO_FRAME_ITEM*>& seen) {
    // A null frame ends the walk quietly. This happens when DeleteGraphic has no form and passes a
    // null root.
    if (!f) return;
    for (int i = 0; i < f->items.used; i++) {
        auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(f->items.GetSprite(i));
        // The set's insert reports false for an item already seen, so an item reached through two
        // frames calls fn only once; frames themselves are not deduplicated.
        if (sp && sp->item && seen.insert(sp->item).second) fn(sp->item);
    }
    if (auto* edit = dynamic_cast<KESTRO_FRAME_EDIT*>(f))
        if (edit->control && !edit->mirror) EachItem(edit->control, fn, seen);
    if (auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(f))
        for (int p = 0; p < form->GetSubfunCount(); p++) EachItem(form->GetSubfun(p), fn, seen);
    if (auto* c = dynamic_cast<KESTRO_BFRAME*>(f))
        for (int i = 0; i < c->children.used; i++) EachItem(c->GetChildByIndex(i), fn, seen);
}

// Each call starts with its own empty set, so two walks in a row, as in DeleteGraphic, each visit
// every item again.
template <class Fn> void EachItem(KESTRO_FRAME* root, Fn fn) {
    std::set<KESTRO_FRAME_ITEM*> seen;
    EachItem(root, fn, seen);
}

} // namespace

// Only the work area is set here. Edit_RunSpriteMgrDialog fills in list, owner, form and mode
// before DoModal, and OnInit reads them.
CSpriteMgrDlg::CSpriteMgrDlg(CEditEnvWorkArea* area) : workArea(area) {}

const char* CSpriteMgrDlg::TitleFor(int m) {
    switch (m) {
    case SPRITEMGR_GRAPHICS:
        return "编辑图形";
    case SPRITEMGR_FRAMEITEMS:
        return "编辑FRAMEITEM";
    default:
        return "编辑FRAME";
    }
}

EditDialogSpec CSpriteMgrDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 132;
    spec.title = TitleFor(mode);
    spec.w = 220;
    spec.h = 180;
    // The scale9 and FRAMEITEM buttons are enabled only for the frame items list; OnCommand checks
    // the mode again before acting on them.
    const int itemsOnly = mode == SPRITEMGR_FRAMEITEMS ? 0 : EDIT_CTL_DISABLED;
    spec.controls = {
        {0, EditCtl::Label, "名称", 8, 6, 60, 10},
        {SPRITEMGR_ID_LIST, EditCtl::ListBox, "", 8, 18, 140, 154},
        {SPRITEMGR_ID_ADD, EditCtl::Button, "ADD", 156, 18, 56, 16},
        {SPRITEMGR_ID_DELETE, EditCtl::Button, "DELETE", 156, 40, 56, 16},
        {SPRITEMGR_ID_SCALE9, EditCtl::Button, "scale9", 156, 62, 56, 16, itemsOnly},
        {SPRITEMGR_ID_FRAMEITEM, EditCtl::Button, "FRAMEITEM", 156, 84, 56, 16, itemsOnly},
        {EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 156, 156, 56, 16},
    };
    return spec;
}

// A slot with no sprite or the wrong wrapper type gives an empty string, so the list keeps one row
// per slot and row numbers stay equal to slot numbers.
std::string CSpriteMgrDlg::EntryText(int slot) const {
    CSprite* sprite = list ? list->GetSprite(slot) : nullptr;
    if (!sprite) return std::string();
    if (mode == SPRITEMGR_GRAPHICS) {
        auto* sp = dynamic_cast<QVX_Graphics_ItemSP*>(sprite);
        return sp && sp->item ? Dlg_TextFromName(sp->item->name) : std::string();
    }
    // Frame items have no name to show, so each row is just its slot index, e.g. "0", "1".
    if (mode == SPRITEMGR_FRAMEITEMS) return std::to_string(slot);
    auto* sp = dynamic_cast<KESTRO_FRAMESP*>(sprite);
    if (!sp || !sp->frame) return std::string();
    std::string text = Dlg_TextFromName(sp->frame->idName);
    // In the frames list the name is followed by two spaces and the frame ID: idName "btn" with
    // frameId 5 gives "btn  5". Child forms show the name only, and mirrors of either kind get the
    // suffix below.
    if (mode == SPRITEMGR_FRAMES) {
        char id[16];
        std::snprintf(id, sizeof(id), "  %d", static_cast<int>(sp->frame->frameId));
        text += id;
    }
    auto* edit = dynamic_cast<KESTRO_FRAME_EDIT*>(sp->frame);
    if (edit && edit->mirror) text += "镜像";
    return text;
}

// The list is rebuilt from scratch rather than patched, because deletions collapse every slot
// after the removed one.
void CSpriteMgrDlg::Refill(CEditDialogCtx& ctx) {
    ctx.ItemsClear(SPRITEMGR_ID_LIST);
    for (int i = 0; list && i < list->used; i++) ctx.ItemAdd(SPRITEMGR_ID_LIST, EntryText(i));
}

void CSpriteMgrDlg::OnInit(CEditDialogCtx& ctx) {
    ctx.SetTitle(TitleFor(mode));
    Refill(ctx);
}

void CSpriteMgrDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    // The selection is read before acting, since Add and Delete change the list and the same index
    // would afterwards name a different slot.
    const int sel = ctx.Sel(SPRITEMGR_ID_LIST);
    switch (id) {
    case SPRITEMGR_ID_ADD:
        Add();
        break;
    case SPRITEMGR_ID_DELETE:
        if (sel < 0) return;
        Delete(sel);
        break;
    case SPRITEMGR_ID_SCALE9:
        if (sel < 0 || mode != SPRITEMGR_FRAMEITEMS) return;
        EditScale9(sel);
        break;
    case SPRITEMGR_ID_FRAMEITEM:
        if (sel < 0 || mode != SPRITEMGR_FRAMEITEMS) return;
        EditItem(sel);
        break;
    default:
        return;
    }
    // Every handled command ends here; unknown ids return earlier and leave the list as it is.
    Refill(ctx);
}

CSpriteManager* CSpriteMgrDlg::Graphics() const {
    if (!form) return nullptr;
    // Graphics live on the form's resource owner when one is set, otherwise on the form itself;
    // Add and DeleteGraphic pick the owner the same way.
    KESTRO_BFRAME* resources = form->resourceOwner ? form->resourceOwner : form;
    return &resources->graphicsItems;
}

void CSpriteMgrDlg::Add() {
    switch (mode) {
    case SPRITEMGR_GRAPHICS: {
        if (!form) return;
        KESTRO_BFRAME* resources = form->resourceOwner ? form->resourceOwner : form;
        if (QVX_GITEM_EDIT* graphic = Edit_AddGraphicFromFile(resources))
            resources->AddGraphicsItem(graphic);
        break;
    }
    case SPRITEMGR_FRAMES:
    case SPRITEMGR_CHILDFORMS:
        // The second argument is 1 for child forms and 0 for plain frames.
        if (form) Edit_AddFrameFromInfo(form, mode == SPRITEMGR_CHILDFORMS ? 1 : 0);
        break;
    case SPRITEMGR_FRAMEITEMS:
        AddItem();
        break;
    default:
        break;
    }
}

void CSpriteMgrDlg::Delete(int slot) {
    // An empty or out-of-range slot does nothing. The default branch covers both the frames list
    // and the child forms list.
    if (!list || !list->GetSprite(slot)) return;
    switch (mode) {
    case SPRITEMGR_GRAPHICS:
        DeleteGraphic(slot);
        break;
    case SPRITEMGR_FRAMEITEMS:
        DeleteItem(slot);
        break;
    default:
        DeleteFrame(slot);
        break;
    }
}

// Frame items never own their graphic, and those bound by index find it by its place in the
// list: a graphic that an item shows is kept, and the index bindings behind a deleted one move
// up with it.
void CSpriteMgrDlg::DeleteGraphic(int slot) {
    auto* sp = dynamic_cast<QVX_Graphics_ItemSP*>(list->GetSprite(slot));
    QVX_Graphics_Item* graphic = sp ? sp->item : nullptr;
    KESTRO_FRAME* root = form ? (form->resourceOwner ? form->resourceOwner : form) : nullptr;
    bool used = false;
    // The walk starts from the resource owner, so the items of its pages, child frames and
    // controls are all checked. An item blocks the deletion if it points at the graphic itself or,
    // with skinMode 0, names this slot by index.
    EachItem(root, [&](KESTRO_FRAME_ITEM* fi) {
        if ((graphic && fi->item == graphic) || (fi->skinMode == 0 && fi->skinSlot == slot))
            used = true;
    });
    if (used) {
        Edit_Host()->Message(kGraphicInUse, false);
        return;
    }
    // Example: deleting slot 2 moves slot 3 down to 2, so an index binding of 3 is lowered to 2;
    // bindings below 2 are left untouched.
    list->DeleteSprite_Collapse(slot);
    EachItem(root, [&](KESTRO_FRAME_ITEM* fi) {
        if (fi->skinMode == 0 && fi->skinSlot > slot) fi->skinSlot--;
    });
}

void CSpriteMgrDlg::DeleteItem(int slot) {
    auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(list->GetSprite(slot));
    // The work area's tool is told first, so it does not keep pointing at the item once its slot
    // is gone.
    if (sp && sp->item) Dlg_ToolForget(workArea, sp->item);
    list->DeleteSprite_Collapse(slot);
    Edit_Done(nullptr, owner);
}

// A frame of its own takes the frames of its name in the other pages along (its mirrors hold
// its control without owning it), after the designer agreed; a mirror goes alone.
void CSpriteMgrDlg::DeleteFrame(int slot) {
    auto* sp = dynamic_cast<KESTRO_FRAMESP*>(list->GetSprite(slot));
    auto* frame = sp ? dynamic_cast<KESTRO_FRAME_EDIT*>(sp->frame) : nullptr;
    // A frame that is not an editor frame, or a dialog with no form, is removed straight away with
    // no mirror handling.
    if (!frame || !form) {
        if (sp && sp->frame) Dlg_ToolForget(workArea, sp->frame);
        list->DeleteSprite_Collapse(slot);
        return;
    }
    if (!Edit_RemoveMirrorsFirst(form, frame,
                                 [this](KESTRO_FRAME_EDIT* f) { Dlg_ToolForget(workArea, f); }))
        return;
    Dlg_ToolForget(workArea, frame);
    // The parent is read before the frame's slot is deleted, because the page is reported as
    // changed afterwards.
    KESTRO_BFRAME* page = frame->parent;
    // Mirrors of an own frame's control are removed across the whole form; deleting a mirror
    // leaves the control alone.
    if (!frame->mirror && frame->control) form->DeleteMirrorsOf(frame->control);
    // The mirrors gone, the frame's slot is looked up again.
    for (int i = 0; i < list->used; i++)
        if (auto* s = dynamic_cast<KESTRO_FRAMESP*>(list->GetSprite(i)); s && s->frame == frame) {
            list->DeleteSprite_Collapse(i);
            break;
        }
    Edit_Done(nullptr, page);
    // A tool that held one of the mirrors deleted with the control lets go of it too.
    Dlg_ToolForget(workArea, static_cast<KESTRO_FRAME*>(nullptr));
}

// Returns whatever DoModal returns. Every button acts at once, so this result does not tell
// whether the model changed.
int Edit_RunSpriteMgrDialog(CSpriteManager* list, KESTRO_FRAME* owner, KESTRO_BFRAME_EDIT* form,
                            int mode, CEditEnvWorkArea* area) {
    CSpriteMgrDlg dialog(area);
    dialog.list = list;
    dialog.owner = owner;
    dialog.form = form;
    dialog.mode = mode;
    return dialog.DoModal();
}
