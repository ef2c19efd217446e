// What the frame-item dialog's values do to a frame item: a new item, an existing item's values
// and their application.
#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_shown.h"
#include "editor/ui/dialogs/frame_item_info_dlg.h"
#include "kestro/frame_item.h"
#include "render/gitem.h"

namespace {

// The colour transform, multipliers in percent; with the item it goes to, a term that comes
// back as the item shows it keeps the item's own.
void SetColours(KESTRO_FRAME_ITEM* item, const FRAMEITEM_VALUES& v, bool kept = false) {
    // In the item's order: alpha, red, green, blue, each multiplier then offset.
    int FRAMEITEM_VALUES::*const terms[8] = {&FRAMEITEM_VALUES::mulA, &FRAMEITEM_VALUES::offA,
                                             &FRAMEITEM_VALUES::mulR, &FRAMEITEM_VALUES::offR,
                                             &FRAMEITEM_VALUES::mulG, &FRAMEITEM_VALUES::offG,
                                             &FRAMEITEM_VALUES::mulB, &FRAMEITEM_VALUES::offB};
    int64_t c[8];
    for (int i = 0; i < 8; i++) {
        const int got = v.*terms[i];
        if (i % 2 == 0)
            c[i] = kept ? Edit_TakePercent(got, item->cxform[i]) : FX_FromPercent(got);
        else
            c[i] = kept ? Edit_TakeWhole(got, item->cxform[i]) : int64_t{got} * FX_ONE;
    }
    item->SetColorTrans_Fixed(c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
}

void SetBinding(KESTRO_FRAME_ITEM* item, const FRAMEITEM_VALUES& v) {
    item->SetSkinInfo(v.skinOn, v.skinOn ? v.skinSlot : v.graphicIndex, v.graphicName.c_str());
}

} // namespace

KESTRO_FRAME_ITEM* Edit_AddFrameItemFromInfo(KESTRO_FRAME* owner, const FRAMEITEM_VALUES& v) {
    // Without a picture the item would draw nothing and bind to nothing.
    if (!owner || !owner->surface || !v.chosen) return nullptr;
    auto* ext = new GRAPHICS_EXTINFO;
    ext->Set(v.srcX, v.srcY, v.srcWidth, v.srcHeight);
    float alpha = static_cast<float>(v.mulA) / 100.0f;
    KESTRO_FRAME_ITEM* item = nullptr;
    auto* frame = dynamic_cast<KESTRO_FRAME_EDIT*>(owner);
    if (frame && !dynamic_cast<KESTRO_BFRAME_EDIT*>(owner))
        item = frame->AddFrameItem(v.graphic, ext, v.x, v.y, v.angle, v.scaleX, v.scaleY, alpha);
    else
        item = owner->KESTRO_FRAME::AddFrameItem(v.graphic, ext, v.x, v.y, v.angle, v.scaleX,
                                                 v.scaleY, alpha);
    if (!item) {
        delete ext;
        return nullptr;
    }
    item->SetParClip(static_cast<short>(v.parentClip));
    item->SetUseScale9(v.scale9);
    SetColours(item, v);
    SetBinding(item, v);
    if (v.skinOn) {
        // A skin rectangle's picture is found through the editor's skins.
        EditAppScope scope;
        item->UpdateSkin();
    }
    owner->SetFrameSize(static_cast<float>(v.srcWidth), static_cast<float>(v.srcHeight));
    item->SetFixToFrame(static_cast<short>(v.fixToFrame));
    item->ReFixToFrameSize();
    return item;
}

void Edit_FrameItemValues(KESTRO_FRAME_ITEM* item, FRAMEITEM_VALUES* v) {
    if (!item || !v) return;
    v->x = Edit_ShownWhole(item->x);
    v->y = Edit_ShownWhole(item->y);
    v->angle = Edit_ShownWhole(item->angle);
    v->scaleX = Edit_ShownUnits(item->scaleX);
    v->scaleY = Edit_ShownUnits(item->scaleY);
    // The item's colour transform is alpha, red, green, blue: multiplier then offset.
    int* mul[4] = {&v->mulA, &v->mulR, &v->mulG, &v->mulB};
    int* off[4] = {&v->offA, &v->offR, &v->offG, &v->offB};
    for (int i = 0; i < 4; i++) {
        *mul[i] = Edit_ShownPercent(item->cxform[2 * i]);
        *off[i] = Edit_ShownWhole(item->cxform[2 * i + 1]);
    }
    v->srcX = v->srcY = v->srcWidth = v->srcHeight = 0;
    if (item->source) {
        v->srcWidth = item->source->width;
        v->srcHeight = item->source->height;
        if (item->source->source) {
            v->srcX = item->source->source->x;
            v->srcY = item->source->source->y;
        }
    }
    v->scale9 = item->useScale9;
    v->fixToFrame = item->fixToFrame;
    v->parentClip = item->parentClip;
    v->skinOn = item->skinMode != 0 ? 1 : 0;
    v->skinSlot = v->skinOn ? item->skinSlot : 0;
    v->graphicIndex = v->skinOn ? -1 : item->skinSlot;
    v->graphic = v->skinOn ? nullptr : item->item;
    if (v->skinOn)
        v->graphicName = item->skinName;
    else
        v->graphicName = item->item ? item->item->name : "";
}

void Edit_ApplyFrameItemValues(KESTRO_FRAME_ITEM* item, KESTRO_FRAME* owner,
                               const FRAMEITEM_VALUES& v) {
    if (!item) return;
    FRAMEITEM_VALUES shown;
    Edit_FrameItemValues(item, &shown);
    const bool sourceChanged = v.srcX != shown.srcX || v.srcY != shown.srcY ||
                               v.srcWidth != shown.srcWidth || v.srcHeight != shown.srcHeight;
    if (sourceChanged) {
        if (!item->source) item->source = new GRAPHICS_EXTINFO;
        item->source->width = v.srcWidth;
        item->source->height = v.srcHeight;
        // A record without a source point shows the picture from its corner: it keeps none
        // until one is asked for.
        if (item->source->source || v.srcX || v.srcY)
            item->source->Set(v.srcX, v.srcY, v.srcWidth, v.srcHeight);
    }
    // A value that comes back as the item shows it keeps what the item holds.
    item->SetFrameItemInfo_fixed(
        Edit_TakeWhole(v.x, item->x), Edit_TakeWhole(v.y, item->y),
        Edit_TakeWhole(v.angle, item->angle), Edit_TakeUnits(v.scaleX, item->scaleX),
        Edit_TakeUnits(v.scaleY, item->scaleY), Edit_TakePercent(v.mulA, item->cxform[0]));
    item->SetUseScale9(v.scale9);
    SetColours(item, v, true);
    const int binding = v.skinOn ? v.skinSlot : v.graphicIndex;
    const bool rebound = v.skinOn != shown.skinOn || v.graphicName != shown.graphicName ||
                         binding != (shown.skinOn ? shown.skinSlot : shown.graphicIndex);
    Edit_BindItemSkin(item, v.skinOn, binding, v.graphicName.c_str());
    item->SetFixToFrame(static_cast<short>(v.fixToFrame));
    // The size the item follows is worked out again from its scale only when something it comes
    // from changed: working it out rounds.
    if (sourceChanged || rebound || v.fixToFrame != shown.fixToFrame || v.scale9 != shown.scale9 ||
        v.scaleX != shown.scaleX || v.scaleY != shown.scaleY)
        item->ReFixToFrameSize();
    Edit_Done(nullptr, owner);
}
