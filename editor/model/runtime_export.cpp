// The runtime form of a form: header, graphics block and the form body with its pages.
#include "editor/model/runtime_export.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/cursor.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/frame_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export_internal.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"

namespace {

EDIT_RUNTIME_EXPORT* g_export = nullptr;

QVX_GITEM_EDIT* WrapperAt(KESTRO_BFRAME_EDIT* form, int slot) {
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(form->graphicsItems.GetSprite(slot));
    return sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr;
}

// The index and exported flag of every wrapper of a list, put back when a nested export that
// renumbered them ends.
class WrapperState {
public:
    explicit WrapperState(KESTRO_BFRAME_EDIT* form) {
        for (int i = 0; i < form->graphicsItems.used; i++)
            if (QVX_GITEM_EDIT* w = WrapperAt(form, i))
                kept_.push_back({w, w->index, w->exported, w->recordOffset, w->recordSize});
    }
    ~WrapperState() {
        for (const Kept& k : kept_) {
            k.wrapper->index = k.index;
            k.wrapper->exported = k.exported;
            k.wrapper->recordOffset = k.offset;
            k.wrapper->recordSize = k.size;
        }
    }

private:
    struct Kept {
        QVX_GITEM_EDIT* wrapper;
        int32_t index, exported, offset, size;
    };
    std::vector<Kept> kept_;
};

// Positions of the graphics in the root form's list.
std::unordered_map<const QVX_Graphics_Item*, int> Positions(KESTRO_BFRAME_EDIT* root) {
    std::unordered_map<const QVX_Graphics_Item*, int> at;
    for (int i = 0; i < root->graphicsItems.used; i++) {
        auto* sp = static_cast<QVX_Graphics_ItemSP*>(root->graphicsItems.GetSprite(i));
        if (sp && sp->item) at.emplace(sp->item, i);
    }
    return at;
}

void MarkItems(KESTRO_FRAME* frame, const std::unordered_map<const QVX_Graphics_Item*, int>& at,
               int32_t* marks, EDIT_RECORD_TALLY& tally) {
    if (!frame) return;
    tally.items += static_cast<size_t>(frame->items.used);
    for (int i = 0; i < frame->items.used; i++) {
        KESTRO_FRAME_ITEM* item = frame->GetFrameItemByIndex(i);
        if (!item || item->skinMode) continue;
        auto it = at.find(item->item);
        if (it != at.end()) marks[it->second] = 1;
    }
}

void MarkForm(KESTRO_BFRAME_EDIT* form, const std::unordered_map<const QVX_Graphics_Item*, int>& at,
              int32_t* marks, EDIT_RECORD_TALLY& tally) {
    MarkItems(form, at, marks, tally);
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (!page) continue;
        Edit_ChildPrefetch ahead(page);
        bool parts = false;
        for (int c = 0; c < page->children.used; c++) {
            ahead.Before(c);
            KESTRO_FRAME_EDIT* frame = Edit_FrameAt(page, c);
            if (frame) tally.frames++;
            parts = parts || (frame && frame->partList.used > 0);
            if (auto* child = dynamic_cast<KESTRO_BFRAME_EDIT*>(frame))
                MarkForm(child, at, marks, tally);
            else if (frame)
                MarkItems(frame->control, at, marks, tally);
        }
        tally.pageParts[page] = parts;
    }
}

// The live animations of a container.
int32_t AnimationCount(KESTRO_BFRAME* c) {
    int32_t n = 0;
    for (int i = 0; i < c->animations.used; i++)
        if (c->animations.GetSprite(i)) n++;
    return n;
}

// A page's action stream with its size before it; an extra i32 (the event code) may sit between
// them.
void WritePageStream(CBFRAME_EDIT_SUBFUN* page, KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf,
                     const int32_t* key) {
    uint32_t sizeAt = Edit_ReserveI32(buf);
    if (key) KESTRO_AppendI32(*key, buf);
    uint32_t streamAt = buf->used;
    page->WriteRuntime(buf, form);
    KESTRO_PatchI32(buf, sizeAt, static_cast<int32_t>(buf->used - streamAt));
}

// A stream that creates nothing and starts nothing: create flag, targets and transitions 0.
void WriteEmptyStream(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(12, buf);
    for (int i = 0; i < 3; i++) KESTRO_AppendI32(0, buf);
}

struct PageGroup {
    std::string name;
    std::vector<CBFRAME_EDIT_SUBFUN*> pages;
};

// Pages of child messages grouped by child name ("INIT" makes group 0, with an empty name);
// pages of the form's own, path and named messages go to the container's trigger table.
void GroupPages(KESTRO_BFRAME_EDIT* form, std::vector<PageGroup>& groups,
                std::vector<CBFRAME_EDIT_SUBFUN*>& table) {
    groups.push_back({});
    // Group of each name, so that a form with many pages groups them in linear time.
    std::unordered_map<std::string, size_t> byName{{std::string(), 0}};
    for (int p = 0; p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        if (!page) continue;
        if (p > 0 && page->sourceKind != EDIT_SOURCE_CHILD) {
            table.push_back(page);
            continue;
        }
        std::string name = p == 0 ? std::string() : std::string(page->sourceName);
        auto [at, added] = byName.emplace(name, groups.size());
        if (added) groups.push_back({name, {}});
        groups[at->second].pages.push_back(page);
    }
}

void WriteTriggerEntry(CBFRAME_EDIT_SUBFUN* page, KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf) {
    uint32_t sizeAt = Edit_ReserveI32(buf);
    KESTRO_AppendI32(page->eventCode, buf);
    KESTRO_AppendI32(page->sourceKind, buf);
    if (page->sourceKind == EDIT_SOURCE_PATH) {
        KESTRO_AppendI32(static_cast<int32_t>(page->path.size()), buf);
        for (int32_t id : page->path) KESTRO_AppendI32(id, buf);
    } else if (page->sourceKind == EDIT_SOURCE_NAMED) {
        KESTRO_AppendName(page->sourceName, buf);
    }
    uint32_t streamAt = buf->used;
    page->WriteRuntime(buf, form);
    KESTRO_PatchI32(buf, sizeAt, static_cast<int32_t>(buf->used - streamAt));
}

// Grows the buffer once for about what the form's records will take, so that a large form is not
// copied again at each doubling of the buffer. A frame record with its child header takes about
// 350 bytes, an item record about 130; the guess errs on the large side.
void ReserveForRecords(const EDIT_RECORD_TALLY& tally, KESTRO_MEMBUF* buf) {
    constexpr size_t kFrameBytes = 384, kItemBytes = 160, kMostReserved = size_t{1} << 30;
    size_t bytes = std::min(tally.frames * kFrameBytes + tally.items * kItemBytes, kMostReserved);
    if (size_t{buf->used} + bytes + 1024 <= UINT32_MAX) KESTRO_GrowBuffer(buf, bytes);
}

// Asks for the lines of an object; prefetches never fault, so a stale pointer costs nothing.
void Prefetch(const void* at, size_t size) {
    const char* p = static_cast<const char*>(at);
    for (size_t offset = 0; p && offset < size; offset += 64) __builtin_prefetch(p + offset);
}

// Items past these of a frame are read as they come.
constexpr int kPrefetchedItems = 4;

} // namespace

Edit_ChildPrefetch::Edit_ChildPrefetch(KESTRO_BFRAME* page) : list(page->children) {}

KESTRO_FRAME_EDIT* Edit_ChildPrefetch::FrameAt(int slot) {
    int at = slot % kKept;
    if (slots[at] != slot) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(list.GetSprite(slot));
        frames[at] = sp ? dynamic_cast<KESTRO_FRAME_EDIT*>(sp->frame) : nullptr;
        slots[at] = slot;
    }
    return frames[at];
}

KESTRO_BFRAME* Edit_ChildPrefetch::ControlAt(int slot) {
    KESTRO_FRAME_EDIT* f = FrameAt(slot);
    return f ? f->control : nullptr;
}

void Edit_ChildPrefetch::Before(int slot) {
    // The sprite five children ahead, the frame four ahead, its control three ahead, the
    // control's item list two ahead, the item sprites one ahead, and this child's items.
    Prefetch(list.GetSprite(slot + 5), sizeof(KESTRO_FRAMESP));
    if (auto* sp = static_cast<KESTRO_FRAMESP*>(list.GetSprite(slot + 4)))
        Prefetch(sp->frame, sizeof(KESTRO_FRAME_EDIT));
    Prefetch(ControlAt(slot + 3), sizeof(KESTRO_BFRAME));
    if (KESTRO_BFRAME* c = ControlAt(slot + 2))
        Prefetch(c->items.sprites, sizeof(CSprite*) * std::min(c->items.used, kPrefetchedItems));
    if (KESTRO_BFRAME* c = ControlAt(slot + 1))
        for (int i = 0; i < c->items.used && i < kPrefetchedItems; i++)
            Prefetch(c->items.sprites[i], sizeof(KESTRO_FRAME_ITEMSP));
    if (KESTRO_BFRAME* c = ControlAt(slot))
        for (int i = 0; i < c->items.used && i < kPrefetchedItems; i++)
            if (auto* sp = static_cast<KESTRO_FRAME_ITEMSP*>(c->items.sprites[i]))
                Prefetch(sp->item, sizeof(KESTRO_FRAME_ITEM));
}

EDIT_RUNTIME_EXPORT* Edit_CurrentExport() {
    return g_export;
}

uint32_t Edit_ReserveI32(KESTRO_MEMBUF* buf) {
    uint32_t at = buf->used;
    KESTRO_AppendI32(0, buf);
    return at;
}

int32_t Edit_BytesSince(KESTRO_MEMBUF* buf, uint32_t at) {
    return static_cast<int32_t>(buf->used - at - 4);
}

KESTRO_BFRAME_EDIT* Edit_RootFormOf(KESTRO_BFRAME_EDIT* form) {
    KESTRO_BFRAME_EDIT* root = form;
    // A child form sits in a page of its enclosing form; forms nest only a few deep.
    for (int depth = 0; root && depth < 64; depth++) {
        KESTRO_BFRAME_EDIT* outer = root->OwningForm();
        if (!outer || outer == root) break;
        root = outer;
    }
    return root;
}

void Edit_WriteBodyAsRuntimeForm(const uint8_t* body, uint32_t size, KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(0, buf);
    KESTRO_AppendI32(EDIT_RUNTIME_ID_FLOOR, buf);
    KESTRO_AppendI32(0, buf);
    if (body && size) KESTRO_AppendBytes(body, size, buf);
}

void Edit_WriteRuntimeForm(KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* buf) {
    if (!form || !buf) return;
    KESTRO_BFRAME_EDIT* root = Edit_RootFormOf(form);
    // A nested export renumbers the root's graphics; the enclosing export keeps its numbers.
    std::unique_ptr<WrapperState> kept;
    if (g_export) kept = std::make_unique<WrapperState>(root);
    EDIT_RUNTIME_EXPORT state;
    state.top = form;
    state.root = root;
    state.buf = buf;
    state.start = buf->used;
    EDIT_RUNTIME_EXPORT* outer = g_export;
    g_export = &state;

    int count = root->graphicsItems.used;
    std::vector<int32_t> marks(static_cast<size_t>(count) + 1, 0);
    EDIT_RECORD_TALLY tally = form->MarkUsedGraphics(marks.data());
    ReserveForRecords(tally, buf);
    state.pageParts = std::move(tally.pageParts);
    KESTRO_AppendI32(0, buf);
    KESTRO_AppendI32(EDIT_RUNTIME_ID_FLOOR, buf);
    KESTRO_AppendI32(0, buf);
    for (int i = 0; i < count; i++)
        if (QVX_GITEM_EDIT* w = WrapperAt(root, i)) w->exported = 0;
    int32_t exported = 0;
    for (int i = 0; i < count; i++) {
        QVX_GITEM_EDIT* w = WrapperAt(root, i);
        if (!w || !marks[i]) continue;
        // Numbered as the INIT page will place them, so that the stale tail of the block that
        // the plain records leave is the same at every export.
        w->exported = 1;
        w->index = exported++;
        w->WriteToStream(buf);
    }
    KESTRO_PatchI32(buf, state.start, exported);
    KESTRO_PatchI32(buf, state.start + 8,
                    static_cast<int32_t>(buf->used - state.start - KESTRO_FORM_HEADER_SIZE));
    form->WriteRuntime(buf, form);
    g_export = outer;
}

bool Edit_ConvertWorkToRuntime(KESTRO_CURSOR& work, KESTRO_MEMBUF* buf, QVX_Graphics* surface) {
    if (!buf) return false;
    std::unique_ptr<KESTRO_BFRAME_EDIT> form(Edit_LoadWorkForm(work, nullptr, surface));
    if (!form) return false;
    Edit_WriteRuntimeForm(form.get(), buf);
    return true;
}

bool Edit_ExportRuntimeFile(KESTRO_BFRAME_EDIT* form, const char* path, std::string* error) {
    KESTRO_MEMBUF buf;
    Edit_WriteRuntimeForm(form, &buf);
    return Edit_WriteFileSafely(path, buf.data, buf.used, error);
}

EDIT_RECORD_TALLY KESTRO_BFRAME_EDIT::MarkUsedGraphics(int32_t* marks) {
    EDIT_RECORD_TALLY tally;
    if (marks) MarkForm(this, Positions(Edit_RootFormOf(this)), marks, tally);
    return tally;
}

void KESTRO_BFRAME_EDIT::WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    (void)form;
    KESTRO_BFRAME_EDIT* root = Edit_RootFormOf(this);
    KESTRO_WriteFrameRecord(this, stream, this, 1);
    KESTRO_AppendI32(0, stream);
    KESTRO_AppendI32(0, stream);
    KESTRO_AppendI32(AnimationCount(this), stream);
    uint32_t afterAt = Edit_ReserveI32(stream);

    std::vector<PageGroup> groups;
    std::vector<CBFRAME_EDIT_SUBFUN*> table;
    GroupPages(this, groups, table);
    KESTRO_AppendI32(static_cast<int32_t>(groups.size()), stream);

    // The marks live while the pages write; a child form starts from its enclosing form's.
    int count = root->graphicsItems.used;
    usedMarks = std::make_unique<int32_t[]>(static_cast<size_t>(count) + 1);
    KESTRO_BFRAME_EDIT* outer = OwningForm();
    if (outer && outer != this && outer->usedMarks)
        for (int i = 0; i < count; i++) usedMarks[i] = outer->usedMarks[i];

    if (!groups[0].pages.empty())
        WritePageStream(groups[0].pages.front(), this, stream, nullptr);
    else
        WriteEmptyStream(stream);
    KESTRO_WriteFrameRecord(this, stream, this, 1);
    KESTRO_AppendI32(0, stream);
    KESTRO_AppendI32(0, stream);
    Edit_WriteFrameItems(this, stream, this);
    uint32_t restAt = stream->used;

    for (size_t g = 1; g < groups.size(); g++) {
        KESTRO_AppendName(groups[g].name.c_str(), stream);
        KESTRO_AppendI32(static_cast<int32_t>(groups[g].pages.size()), stream);
        for (CBFRAME_EDIT_SUBFUN* page : groups[g].pages)
            WritePageStream(page, this, stream, &page->eventCode);
    }
    KESTRO_AppendI32(static_cast<int32_t>(table.size()), stream);
    for (CBFRAME_EDIT_SUBFUN* page : table) WriteTriggerEntry(page, this, stream);
    KESTRO_PatchI32(stream, afterAt, static_cast<int32_t>(stream->used - restAt));
    usedMarks.reset();
}
