// The list manager's frame items: adding one, its nine-patch margins and its values.
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/ui/dialogs/dialog_names.h"
#include "editor/ui/dialogs/ltrb_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "kestro/frame_item.h"
#include "render/gitem.h"
#include "swf/gitem_swf.h"

namespace {

int64_t PercentToFixed(int percent) {
    return static_cast<int64_t>(percent) * 65536 / 100;
}

// A 16.16 multiplier as whole percent, rounded down.
int FixedToPercent(int64_t m) {
    const int64_t scaled = m * 100;
    int64_t q = scaled / 65536;
    if (scaled % 65536 != 0 && scaled < 0) q--;
    return static_cast<int>(q);
}

void SetColours(KESTRO_FRAME_ITEM* item, const EDIT_FRAMEITEM_VALUES& v) {
    item->SetColorTrans_Fixed(PercentToFixed(v.mult[0]), PercentToFixed(v.mult[1]),
                              PercentToFixed(v.mult[2]), PercentToFixed(v.mult[3]),
                              int64_t{v.offset[0]} * 65536, int64_t{v.offset[1]} * 65536,
                              int64_t{v.offset[2]} * 65536, int64_t{v.offset[3]} * 65536);
}

// The SWF drawing an item shows, directly or through the editor's wrapper.
QVX_Graphics_SwfItem* SwfOf(KESTRO_FRAME_ITEM* item) {
    QVX_Graphics_Item* shown = item && item->item ? item->item->GetShownItem() : nullptr;
    return shown && shown->type == QVX_GITEM_TYPE_SWF ? dynamic_cast<QVX_Graphics_SwfItem*>(shown)
                                                      : nullptr;
}

} // namespace

void Edit_FrameItemValues(KESTRO_FRAME_ITEM* item, EDIT_FRAMEITEM_VALUES* v) {
    if (!item || !v) return;
    v->x = static_cast<int>(item->x / 65536);
    v->y = static_cast<int>(item->y / 65536);
    v->angle = static_cast<int>(item->angle / 65536);
    v->scaleX = static_cast<float>(item->scaleX) / 65536.0f;
    v->scaleY = static_cast<float>(item->scaleY) / 65536.0f;
    for (int i = 0; i < 4; i++) {
        v->mult[i] = FixedToPercent(item->cxform[2 * i]);
        v->offset[i] = static_cast<int>(item->cxform[2 * i + 1] / 65536);
    }
    v->srcX = v->srcY = v->srcW = v->srcH = 0;
    if (item->source) {
        v->srcW = item->source->width;
        v->srcH = item->source->height;
        if (item->source->source) {
            v->srcX = item->source->source->x;
            v->srcY = item->source->source->y;
        }
    }
    v->useScale9 = item->useScale9;
    v->fixToFrame = item->fixToFrame;
    v->parentClip = item->parentClip;
    v->skin = item->skinMode != 0 ? 1 : 0;
    v->slotOrIndex = item->skinSlot;
    v->graphic = v->skin ? nullptr : item->item;
    if (v->skin)
        v->name = item->skinName;
    else
        v->name = item->item ? item->item->name : "";
}

void Edit_ApplyFrameItemValues(KESTRO_FRAME_ITEM* item, KESTRO_FRAME* owner,
                               const EDIT_FRAMEITEM_VALUES& v) {
    if (!item) return;
    if (!item->source) item->source = new GRAPHICS_EXTINFO;
    item->source->width = v.srcW;
    item->source->height = v.srcH;
    // A record without a source point shows the picture from its corner: it keeps none until
    // one is asked for.
    if (item->source->source || v.srcX || v.srcY) item->source->Set(v.srcX, v.srcY, v.srcW, v.srcH);
    item->SetFrameItemInfo(v.x, v.y, v.angle, v.scaleX, v.scaleY,
                           static_cast<float>(v.mult[0]) / 100.0f);
    item->SetUseScale9(v.useScale9);
    SetColours(item, v);
    item->SetSkinInfo(v.skin, v.slotOrIndex, v.name.c_str());
    {
        EditAppScope editApp;
        item->UpdateSkin();
    }
    item->SetFixToFrame(static_cast<short>(v.fixToFrame));
    item->ReFixToFrameSize();
    if (owner) owner->SetIsTransform(1);
}

KESTRO_FRAME_ITEM* Edit_AddFrameItemFromValues(KESTRO_FRAME* owner,
                                               const EDIT_FRAMEITEM_VALUES& v) {
    // Nothing chosen in the dialog: no item.
    if (!owner || (v.skin ? v.name.empty() : v.graphic == nullptr)) return nullptr;
    auto* ext = new GRAPHICS_EXTINFO;
    ext->Set(v.srcX, v.srcY, v.srcW, v.srcH);
    const float alpha = static_cast<float>(v.mult[0]) / 100.0f;
    KESTRO_FRAME_ITEM* item = nullptr;
    auto* frame = dynamic_cast<KESTRO_FRAME_EDIT*>(owner);
    if (frame && !dynamic_cast<KESTRO_BFRAME_EDIT*>(owner))
        item = frame->AddFrameItem(v.graphic, ext, v.x, v.y, v.angle, v.scaleX, v.scaleY, alpha);
    else
        item = owner->AddFrameItem(v.graphic, ext, v.x, v.y, v.angle, v.scaleX, v.scaleY, alpha);
    if (!item || item->source != ext) delete ext;
    if (!item) return nullptr;
    item->SetParClip(static_cast<short>(v.parentClip));
    item->SetUseScale9(v.useScale9);
    SetColours(item, v);
    item->SetSkinInfo(v.skin, v.slotOrIndex, v.name.c_str());
    owner->SetFrameSize(static_cast<float>(v.srcW), static_cast<float>(v.srcH));
    item->SetFixToFrame(static_cast<short>(v.fixToFrame));
    item->ReFixToFrameSize();
    return item;
}

KESTRO_FRAME_ITEM* CSpriteMgrDlg::ItemAt(int slot) const {
    auto* sp = list ? dynamic_cast<KESTRO_FRAME_ITEMSP*>(list->GetSprite(slot)) : nullptr;
    return sp ? sp->item : nullptr;
}

void CSpriteMgrDlg::AddItem() {
    CSpriteMgrHooks& hooks = Edit_SpriteMgrHooks();
    if (!owner || !hooks.frameItem) return;
    EDIT_FRAMEITEM_VALUES values;
    if (!hooks.frameItem(Graphics(), &values)) return;
    Edit_AddFrameItemFromValues(owner, values);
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
    if (owner) owner->SetIsTransform(1);
}

void CSpriteMgrDlg::EditItem(int slot) {
    KESTRO_FRAME_ITEM* item = ItemAt(slot);
    CSpriteMgrHooks& hooks = Edit_SpriteMgrHooks();
    if (!item || !hooks.frameItem) return;
    EDIT_FRAMEITEM_VALUES values;
    Edit_FrameItemValues(item, &values);
    if (!hooks.frameItem(Graphics(), &values)) return;
    Edit_ApplyFrameItemValues(item, owner, values);
}
