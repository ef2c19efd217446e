// A page's action stream: block 1 creates the page's graphics and frames, block 2 starts the
// animation objects' animations, block 3 sends transitions to their states.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/cursor.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/runtime_export.h"
#include "editor/model/runtime_export_internal.h"
#include "kestro/transity.h"

namespace {

QVX_GITEM_EDIT* WrapperAt(KESTRO_BFRAME_EDIT* form, int slot) {
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(form->graphicsItems.GetSprite(slot));
    return sp ? dynamic_cast<QVX_GITEM_EDIT*>(sp->item) : nullptr;
}

// The plain records of the exported graphics, written over the wrapper records of the form's
// graphics block. The plain records are the shorter ones, so they stay inside the block.
void WriteInlineGraphics(EDIT_RUNTIME_EXPORT* ex, const std::vector<int32_t>& pageMarks,
                         KESTRO_MEMBUF* stream) {
    KESTRO_BFRAME_EDIT* root = ex->root;
    KESTRO_MEMBUF plain;
    int32_t written = 0;
    uint32_t blockAt = ex->start + KESTRO_FORM_HEADER_SIZE;
    auto put = [&](QVX_GITEM_EDIT* w) {
        uint32_t at = plain.used;
        w->WriteWrappedRecord(&plain);
        w->index = written++;
        w->recordOffset = static_cast<int32_t>(blockAt - ex->start + at);
        w->recordSize = static_cast<int32_t>(plain.used - at);
        ex->numbers.Set(w, w->index);
    };
    int count = root->graphicsItems.used;
    for (int i = 0; i < count && i < static_cast<int>(pageMarks.size()); i++)
        if (QVX_GITEM_EDIT* w = WrapperAt(root, i); w && pageMarks[i]) put(w);
    for (int i = 0; i < count; i++) {
        QVX_GITEM_EDIT* w = WrapperAt(root, i);
        bool done = i < static_cast<int>(pageMarks.size()) && pageMarks[i];
        if (w && w->exported && !done) put(w);
    }
    int32_t blockSize = static_cast<int32_t>(
        LE_GetU32(reinterpret_cast<const uint8_t*>(ex->buf->data) + ex->start + 8));
    uint32_t room = blockSize > 0 ? static_cast<uint32_t>(blockSize) : 0;
    if (plain.used <= room) std::memcpy(ex->buf->data + blockAt, plain.data, plain.used);
    KESTRO_AppendI32(1, stream);
    KESTRO_AppendI32(written, stream);
    KESTRO_AppendI32(static_cast<int32_t>(plain.used), stream);
}

// Graphics listed by where the inline block holds them; `marked` says whether any is.
void WriteGraphicList(KESTRO_BFRAME_EDIT* root, const std::vector<int32_t>& pageMarks, int marked,
                      KESTRO_MEMBUF* stream) {
    std::vector<QVX_GITEM_EDIT*> listed;
    for (int i = 0;
         marked && root && i < root->graphicsItems.used && i < static_cast<int>(pageMarks.size());
         i++)
        if (pageMarks[i])
            if (QVX_GITEM_EDIT* w = WrapperAt(root, i)) listed.push_back(w);
    KESTRO_AppendI32(0, stream);
    KESTRO_AppendI32(static_cast<int32_t>(listed.size()), stream);
    for (QVX_GITEM_EDIT* w : listed) {
        KESTRO_AppendI32(w->recordOffset, stream);
        KESTRO_AppendI32(w->recordSize, stream);
        KESTRO_AppendI32(w->index, stream);
    }
}

// False for a page whose frames the export's first walk found without part lists, which then mark
// no graphics.
bool MayHaveParts(const EDIT_RUNTIME_EXPORT* ex, const CBFRAME_EDIT_SUBFUN* page) {
    if (!ex) return true;
    auto it = ex->pageParts.find(page);
    return it == ex->pageParts.end() || it->second;
}

// Frame type of a child record: the control kind, but a container with neither layout nor
// embedded content is a plain frame at run time.
int32_t ChildType(KESTRO_FRAME_EDIT* f) {
    int kind = f->controlKind;
    if ((kind == 0 || kind == 1) && !f->embedded && !f->layoutFlag) return 0;
    return kind;
}

// A child form travels as a container that carries a whole runtime form of its own.
void WriteChildForm(KESTRO_BFRAME_EDIT* child, KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* stream) {
    KESTRO_AppendI32(1, stream);
    KESTRO_AppendName(child->idName, stream);
    KESTRO_MEMBUF nested;
    Edit_WriteRuntimeForm(child, &nested);
    KESTRO_AppendI32(1, stream);
    KESTRO_AppendI32(static_cast<int32_t>(nested.used), stream);
    KESTRO_AppendBytes(nested.data, nested.used, stream);
    KESTRO_AppendI32(0, stream); // no layout
    KESTRO_WriteFrameRecord(child, stream, form, 1);
    KESTRO_AppendI32(0, stream); // frame type and block size
    KESTRO_AppendI32(0, stream);
}

void WriteChild(KESTRO_FRAME_EDIT* f, KESTRO_BFRAME_EDIT* form, KESTRO_MEMBUF* stream) {
    KESTRO_AppendI32(ChildType(f), stream);
    KESTRO_AppendName(f->idName, stream);
    bool embedded = f->embedded && f->embeddedBytes;
    KESTRO_AppendI32(embedded ? 1 : 0, stream);
    if (embedded) {
        // The loader takes a whole runtime form here; the editor keeps a form body.
        uint32_t sizeAt = Edit_ReserveI32(stream);
        Edit_WriteBodyAsRuntimeForm(f->embeddedBytes.get(), f->embeddedSize, stream);
        KESTRO_PatchI32(stream, sizeAt, Edit_BytesSince(stream, sizeAt));
    }
    KESTRO_AppendI32(f->layoutFlag, stream);
    if (f->layoutFlag) {
        KESTRO_AppendI32(f->layoutSlot, stream);
        KESTRO_AppendName(f->layoutName, stream);
    }
    f->WriteRuntime(stream, form);
}

// The first transition animation of that name in the form's animations.
KESTRO_TRANSITY_ANIM* FindTransition(KESTRO_BFRAME* form, const char* name) {
    for (int i = 0; form && i < form->animations.used; i++) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(form->animations.GetSprite(i));
        auto* t = sp ? dynamic_cast<KESTRO_TRANSITY_ANIM*>(sp->animation) : nullptr;
        if (t && std::strcmp(t->GetidnamePointer(), name) == 0) return t;
    }
    return nullptr;
}

// Each record is written whole with the names it stores, so the stream always parses; the
// runtime looks transitions and states up by name. Names the form lacks are reported.
void WriteTransitions(CBFRAME_EDIT_SUBFUN* page, KESTRO_MEMBUF* stream) {
    KESTRO_AppendI32(static_cast<int32_t>(page->transitions.size()), stream);
    KESTRO_BFRAME_EDIT* form = page->Form();
    for (const ANIM_TRANSITYINFO& t : page->transitions) {
        char name[33] = {}, from[33] = {}, to[33] = {};
        std::memcpy(name, t.name, 32);
        std::memcpy(from, t.fromState, 32);
        std::memcpy(to, t.toState, 32);
        KESTRO_TRANSITY_ANIM* anim = FindTransition(form, name);
        if (!anim) Edit_ShowMessage("%s找不到对应的TRANSITY", name);
        if (anim && t.hasFrom && !anim->FindState(from))
            Edit_ShowMessage("%s找不到对应的state", from);
        if (anim && !anim->FindState(to)) Edit_ShowMessage("%s找不到对应的state", to);
        KESTRO_AppendI32(t.duration, stream);
        KESTRO_AppendName(name, stream);
        KESTRO_AppendI32(t.hasFrom, stream);
        if (t.hasFrom) KESTRO_AppendName(from, stream);
        KESTRO_AppendName(to, stream);
    }
}

} // namespace

int CBFRAME_EDIT_SUBFUN::MarkUsedGraphics(int32_t* formMarks, int32_t* pageMarks, int count) {
    KESTRO_BFRAME_EDIT* form = Form();
    KESTRO_BFRAME_EDIT* root = form ? Edit_RootFormOf(form) : nullptr;
    if (!root || !pageMarks) return 0;
    // The slots of each wrapper, so that a part finds its graphic without a walk of the list.
    // Made at the first part: most pages have none, and a form may have many pages.
    std::unordered_map<const QVX_Graphics_Item*, std::vector<int>> slots;
    bool listed = false;
    int marked = 0;
    // Only the frames' part lists count here; graphics that frame items show are all loaded
    // with the INIT page.
    for (int c = 0; c < children.used; c++) {
        KESTRO_FRAME_EDIT* f = Edit_FrameAt(this, c);
        for (int s = 0; f && s < f->partList.used; s++) {
            auto* sp = dynamic_cast<KESTRO_FRAME_ITEMSP*>(f->partList.GetSprite(s));
            if (!sp || !sp->item || sp->item->skinMode) continue;
            if (!listed) {
                for (int g = 0; g < count && g < root->graphicsItems.used; g++)
                    if (QVX_GITEM_EDIT* w = WrapperAt(root, g)) slots[w].push_back(g);
                listed = true;
            }
            auto it = slots.find(sp->item->item);
            if (it == slots.end()) continue;
            for (int g : it->second)
                if (!(formMarks && formMarks[g]) && !pageMarks[g]) {
                    pageMarks[g] = 1;
                    marked++;
                }
        }
    }
    return marked;
}

void CBFRAME_EDIT_SUBFUN::WriteRuntime(KESTRO_MEMBUF* stream, KESTRO_BFRAME_EDIT* form) {
    EDIT_RUNTIME_EXPORT* ex = Edit_CurrentExport();
    KESTRO_BFRAME_EDIT* owner = Form();
    KESTRO_BFRAME_EDIT* root = ex ? ex->root : (owner ? Edit_RootFormOf(owner) : nullptr);
    int count = root ? root->graphicsItems.used : 0;
    std::vector<int32_t> ownMarks;
    std::vector<int32_t>& pageMarks = ex ? ex->pageMarks : ownMarks;
    pageMarks.resize(static_cast<size_t>(count) + 1, 0);
    int32_t* formMarks = owner ? owner->usedMarks.get() : nullptr;
    int marked = MayHaveParts(ex, this) ? MarkUsedGraphics(formMarks, pageMarks.data(), count) : 0;
    bool init = ex && owner == ex->top && owner->GetSubfun(0) == this;
    if (init && formMarks && marked)
        for (int i = 0; i < count; i++) formMarks[i] |= pageMarks[i];

    KESTRO_AppendI32(1, stream); // create flag
    if (init)
        WriteInlineGraphics(ex, pageMarks, stream);
    else if (root)
        WriteGraphicList(root, pageMarks, marked, stream);
    else
        WriteGraphicList(nullptr, pageMarks, marked, stream);
    if (marked) std::fill(pageMarks.begin(), pageMarks.end(), 0);

    uint32_t childrenAt = Edit_ReserveI32(stream);
    int32_t written = 0;
    // The frames with animation objects, mirrors included, noted while the page's frames are at
    // hand: their targets follow the child records.
    std::vector<KESTRO_FRAME_EDIT*> animated;
    Edit_ChildPrefetch ahead(this);
    for (int c = 0; c < children.used; c++) {
        ahead.Before(c);
        KESTRO_FRAME_EDIT* f = Edit_FrameAt(this, c);
        if (!f) continue;
        if (f->AnimationObjectCount() > 0) animated.push_back(f);
        if (f->ownFlag != 1) continue;
        if (auto* child = dynamic_cast<KESTRO_BFRAME_EDIT*>(f))
            WriteChildForm(child, form, stream);
        else
            WriteChild(f, form, stream);
        written++;
    }
    KESTRO_PatchI32(stream, childrenAt, written);

    uint32_t targetsAt = Edit_ReserveI32(stream);
    int32_t targets = 0;
    for (KESTRO_FRAME_EDIT* f : animated) {
        for (int a = 0; a < f->AnimationObjectCount(); a++) {
            if (QVXUI_AFRAME_EDIT* obj = f->AnimationObjectAt(a)) {
                obj->WriteRuntime(stream, form);
                targets++;
            }
        }
    }
    KESTRO_PatchI32(stream, targetsAt, targets);
    WriteTransitions(this, stream);
}
