/*
 * Bridges editor frames and frame items to the engine's record writers and readers. Editor-class
 * frame records stop after the head, and only a non-mirror editable frame with a control appends
 * its own content; other frames go through the engine writer unchanged. Item records are written
 * with their slot temporarily replaced by a number from the innermost Edit_GraphicNumbers scope.
 * Item lists are written as a count that is patched in afterwards, followed by the records.
 */
#include "editor/model/frame_record_edit.h"

#include "base/cursor.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/frame_edit.h"
#include "editor/model/gitem_edit.h"
#include "kestro/bframe.h"

namespace {

// The dynamic casts also match subclasses, so anything derived from either class counts as an
// editor class.
bool IsEditorClass(KESTRO_FRAME* f) {
    return dynamic_cast<KESTRO_FRAME_EDIT*>(f) || dynamic_cast<CBFRAME_EDIT_SUBFUN*>(f);
}

// This is the innermost live scope. Each scope links through outer to the one it replaced, so
// scopes must end in the reverse order of their creation.
Edit_GraphicNumbers* g_numbers = nullptr;

// A frame showing a playing SWF drawing (or the editor's wrapper of one) redraws every tick.
bool ShowsPlayingSwf(QVX_Graphics_Item* g) {
    if (auto* w = dynamic_cast<QVX_GITEM_EDIT*>(g)) g = w->wrapped;
    return g && g->type == QVX_GITEM_TYPE_SWF && g->param;
}

} // namespace

void Edit_WriteFrameHead(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf) {
    KESTRO_WriteFrameRecord(frame, buf, 0);
}

bool Edit_ReadFrameHead(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner) {
    if (KESTRO_ReadFrameRecord(frame, cur, owner, 0)) return true;
    // Fails the cursor, so the caller's later reads fail too.
    cur.Fail();
    return false;
}

void KESTRO_WriteFrameRecord(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf, KESTRO_BFRAME_EDIT* form,
                             int withKindData) {
    (void)form;
    if (!IsEditorClass(frame)) {
        if (withKindData)
            KESTRO_WriteFrameRecord(frame, buf);
        else
            Edit_WriteFrameHead(frame, buf);
        return;
    }
    Edit_WriteFrameHead(frame, buf);
    auto* edit = dynamic_cast<KESTRO_FRAME_EDIT*>(frame);
    // Forms, pages and mirrors end after the head; content follows only for an editable frame of
    // the frame kind.
    if (!edit || edit->frameType != EDIT_KIND_FRAME || edit->mirror) return;
    if (!edit->control) {
        Edit_ShowMessage("SAVE FRAME INFO rframe == NULL?");
        return;
    }
    if (withKindData) edit->WriteContent(buf);
}

Edit_GraphicNumbers::Edit_GraphicNumbers() : outer(g_numbers) {
    g_numbers = this;
}

Edit_GraphicNumbers::~Edit_GraphicNumbers() {
    g_numbers = outer;
}

int32_t Edit_GraphicNumbers::Of(const QVX_Graphics_Item* item) {
    if (!g_numbers || !item) return -1;
    auto it = g_numbers->numbers.find(item);
    return it == g_numbers->numbers.end() ? -1 : it->second;
}

void KESTRO_WriteFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_MEMBUF* buf,
                                 KESTRO_BFRAME_EDIT* form) {
    (void)form;
    if (item->skinMode) {
        KESTRO_WriteFrameItemRecord(item, buf);
        return;
    }
    // The engine's writer takes the index from the slot field, which the item keeps as read.
    int kept = item->skinSlot;
    // A graphic numbered 3 in the innermost scope is written as slot 3, and the item's own slot is
    // restored afterwards. With no scope or no entry, -1 is written.
    item->skinSlot = Edit_GraphicNumbers::Of(item->item);
    KESTRO_WriteFrameItemRecord(item, buf);
    item->skinSlot = kept;
}

void Edit_WriteFrameItems(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf, KESTRO_BFRAME_EDIT* form) {
    // The count is filled in once the records are written: a list of the items first would take
    // an allocation for every frame of the form.
    uint32_t countAt = buf->used;
    KESTRO_AppendI32(0, buf);
    int32_t n = 0;
    for (int i = 0; i < frame->items.used; i++) {
        // Null items are skipped and not counted, so n can be less than items.used.
        if (KESTRO_FRAME_ITEM* item = frame->GetFrameItemByIndex(i)) {
            KESTRO_WriteFrameItemRecord(item, buf, form);
            n++;
        }
    }
    KESTRO_PatchI32(buf, countAt, n);
}

bool Edit_ReadFrameItems(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner) {
    // The smallest frame-item record is 128 bytes.
    int32_t n = cur.Count(128);
    for (int32_t i = 0; i < n; i++) {
        // The item joins the frame before it is read, so a failing record leaves a partly read
        // item in the frame's items.
        auto* item = new KESTRO_FRAME_ITEM;
        item->surface = frame->surface;
        item->SetParentFrame(frame);
        frame->items.AddSprite(100, new KESTRO_FRAME_ITEMSP(item));
        if (!KESTRO_ReadFrameItemRecord(item, cur, owner)) return false;
        // One playing SWF graphic is enough to set the flag, and nothing here clears it.
        if (ShowsPlayingSwf(item->item)) frame->animatedContent = 1;
    }
    return cur.Ok();
}
