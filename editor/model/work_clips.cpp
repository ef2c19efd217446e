// The block of clips that are off over a rectangle of their own, after a whole work form.
#include "editor/model/work_clips.h"

#include <array>
#include <cstdint>

#include "base/cursor.h"
#include "base/membuf.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_blocks.h"

namespace {

constexpr char kMark[EDIT_BLOCK_MARK] = {'K', 'X', 'C', 'L', 'I', 'P', 'S', '1'};
constexpr size_t kEntry = 28;

struct Entry {
    EditWorkPlace at;
    VX_RECT_INT clip;
};

// The frame that holds the clip of a form or frame that owns it; null for a mirror.
KESTRO_FRAME* OwnClip(KESTRO_FRAME_EDIT* f) {
    return f->mirror ? nullptr : f->ClipHolder();
}

// Whether a clip that is off covers anything but the whole frame, as a body read back gives it.
bool KeepsOwnRectangle(KESTRO_FRAME* holder, VX_RECT_INT* clip) {
    if (holder->clipOn) return false;
    holder->GetClipRect(clip);
    return clip->left != 0 || clip->top != 0 || clip->right != (holder->frameRect.right >> 16) ||
           clip->bottom != (holder->frameRect.bottom >> 16);
}

std::vector<Entry> ClipEntries(const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    std::vector<Entry> list;
    Edit_ForEachWorkFrame(bodies, [&list](KESTRO_FRAME_EDIT* f, const EditWorkPlace& at) {
        KESTRO_FRAME* holder = OwnClip(f);
        VX_RECT_INT clip;
        if (holder && KeepsOwnRectangle(holder, &clip)) list.push_back({at, clip});
    });
    return list;
}

bool ReadEntries(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    int32_t count = cur.Count(kEntry);
    EditWorkFinder finder(bodies);
    EditWorkPlace last = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (int32_t i = 0; i < count; i++) {
        const EditWorkPlace at = {cur.I32(), cur.I32(), cur.I32()};
        VX_RECT_INT clip;
        clip.left = cur.I32();
        clip.top = cur.I32();
        clip.right = cur.I32();
        clip.bottom = cur.I32();
        if (!cur.Ok() || !(last < at)) return false;
        KESTRO_FRAME_EDIT* f = finder.Find(at);
        KESTRO_FRAME* holder = f ? OwnClip(f) : nullptr;
        if (!holder || holder->clipOn) return false;
        holder->clipRect = clip;
        holder->clipRectSet = clip;
        last = at;
    }
    return cur.Ok();
}

} // namespace

void Edit_WriteClipBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf) {
    const std::vector<Entry> list = ClipEntries(bodies);
    if (list.empty()) return;
    Edit_WriteMarkedBlock(kMark, buf, [&](KESTRO_MEMBUF* out) {
        KESTRO_AppendI32(static_cast<int32_t>(list.size()), out);
        for (const Entry& e : list) {
            for (int32_t v : e.at) KESTRO_AppendI32(v, out);
            for (int32_t v : {e.clip.left, e.clip.top, e.clip.right, e.clip.bottom})
                KESTRO_AppendI32(v, out);
        }
    });
}

bool Edit_ReadClipBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies) {
    return Edit_ReadMarkedBlock(cur, kMark,
                                [&](KESTRO_CURSOR& block) { return ReadEntries(block, bodies); });
}
