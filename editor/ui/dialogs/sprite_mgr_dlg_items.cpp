// The list manager's frame items: adding one, its nine-patch margins and its values.
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/ui/dialogs/frame_item_info_dlg.h"
#include "editor/ui/dialogs/ltrb_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "kestro/frame_item.h"
#include "render/gitem.h"
#include "swf/gitem_swf.h"

namespace {

// The SWF drawing an item shows, directly or through the editor's wrapper.
QVX_Graphics_SwfItem* SwfOf(KESTRO_FRAME_ITEM* item) {
    QVX_Graphics_Item* shown = item && item->item ? item->item->GetShownItem() : nullptr;
    return shown && shown->type == QVX_GITEM_TYPE_SWF ? dynamic_cast<QVX_Graphics_SwfItem*>(shown)
                                                      : nullptr;
}

} // namespace

KESTRO_FRAME_ITEM* CSpriteMgrDlg::ItemAt(int slot) const {
    auto* sp = list ? dynamic_cast<KESTRO_FRAME_ITEMSP*>(list->GetSprite(slot)) : nullptr;
    return sp ? sp->item : nullptr;
}

void CSpriteMgrDlg::AddItem() {
    if (!owner) return;
    FRAMEITEM_VALUES values;
    // The new item's frame takes its source size.
    if (!Edit_RunFrameItemDialog(Graphics(), &values, owner, true)) return;
    // Nothing chosen in the dialog: no item.
    Edit_AddFrameItemFromInfo(owner, values);
}

void CSpriteMgrDlg::EditScale9(int slot) {
    KESTRO_FRAME_ITEM* item = ItemAt(slot);
    if (!item || !item->item) return;
    CLTRBDlg dialog;
    QVX_Graphics_SwfItem* swf = SwfOf(item);
    if (swf && swf->hasScale9) {
        dialog.left = swf->gridLeft;
        dialog.top = swf->gridTop;
        dialog.right = swf->gridRight;
        dialog.bottom = swf->gridBottom;
    } else if (!swf) {
        dialog.left = item->scale9.left;
        dialog.top = item->scale9.top;
        dialog.right = item->scale9.right;
        dialog.bottom = item->scale9.bottom;
    }
    if (dialog.DoModal() != EDIT_DLG_OK) return;
    VX_RECT_INT grid(dialog.left, dialog.top, dialog.right, dialog.bottom);
    item->SetScale9Rect(&grid);
    if (swf) {
        // The drawing's call leaves its argument scaled: it gets a copy.
        VX_RECT_INT copy = grid;
        swf->CreateScale9(&copy);
    }
    Edit_Done(nullptr, owner);
}

void CSpriteMgrDlg::EditItem(int slot) {
    KESTRO_FRAME_ITEM* item = ItemAt(slot);
    if (!item) return;
    FRAMEITEM_VALUES values;
    Edit_FrameItemValues(item, &values);
    if (!Edit_RunFrameItemDialog(Graphics(), &values, item->frame ? item->frame : owner)) return;
    Edit_ApplyFrameItemValues(item, owner, values);
}
