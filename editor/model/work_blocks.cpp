// The mark and size around each block after a whole work form.
#include "editor/model/work_blocks.h"

#include <cstdint>
#include <cstring>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/form.h"
#include "editor/model/bframe_edit.h"

// size holds the offset of the placeholder; e.g. used 100 after the mark and 20 bytes written
// leaves used 124, and 124 - 100 - 4 = 20 is patched in.
void Edit_WriteMarkedBlock(const char (&mark)[EDIT_BLOCK_MARK], KESTRO_MEMBUF* buf,
                           const std::function<void(KESTRO_MEMBUF*)>& write) {
    KESTRO_AppendBytes(mark, EDIT_BLOCK_MARK, buf);
    const uint32_t size = buf->used;
    KESTRO_AppendI32(0, buf);
    write(buf);
    KESTRO_PatchI32(buf, size, static_cast<int32_t>(buf->used - size - 4));
}

bool Edit_ReadMarkedBlock(KESTRO_CURSOR& cur, const char (&mark)[EDIT_BLOCK_MARK],
                          const std::function<bool(KESTRO_CURSOR&)>& read) {
    // Only as many mark bytes as remain are compared: a mark cut off by the end matches and then
    // fails Skip, while no bytes or a different start leave the cursor alone and succeed.
    const size_t seen = cur.Left() < EDIT_BLOCK_MARK ? cur.Left() : EDIT_BLOCK_MARK;
    if (seen == 0 || std::memcmp(cur.pos, mark, seen) != 0) return true;
    if (!cur.Skip(EDIT_BLOCK_MARK)) return false;
    int32_t size = cur.Count(1);
    // A negative size is refused before it becomes a size_t length.
    if (size < 0) return false;
    KESTRO_CURSOR block = cur.Sub(static_cast<size_t>(size));
    return read(block) && block.Ok() && block.Left() == 0;
}

void Edit_ForEachWorkFrame(
    const std::vector<KESTRO_BFRAME_EDIT*>& bodies,
    const std::function<void(KESTRO_FRAME_EDIT*, const EditWorkPlace&)>& visit) {
    // Each form comes first as {f, -1, -1}, then its pages' frames; a child form is skipped but
    // still counts, so child numbers match positions in Frames().
    for (size_t f = 0; f < bodies.size(); f++) {
        const auto form = static_cast<int32_t>(f);
        visit(bodies[f], {form, -1, -1});
        for (int p = 0; p < bodies[f]->GetSubfunCount(); p++) {
            CBFRAME_EDIT_SUBFUN* page = bodies[f]->GetSubfun(p);
            const std::vector<KESTRO_FRAME_EDIT*> frames =
                page ? page->Frames() : std::vector<KESTRO_FRAME_EDIT*>();
            for (size_t c = 0; c < frames.size(); c++)
                if (!dynamic_cast<KESTRO_BFRAME_EDIT*>(frames[c]))
                    visit(frames[c], {form, p, static_cast<int32_t>(c)});
        }
    }
}

KESTRO_FRAME_EDIT* EditWorkFinder::Find(const EditWorkPlace& at) {
    if (at[0] < 0 || at[0] >= static_cast<int32_t>(bodies.size())) return nullptr;
    KESTRO_BFRAME_EDIT* form = bodies[at[0]];
    // Page -1 names the form only together with child -1.
    if (at[1] == -1) return at[2] == -1 ? form : nullptr;
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(at[1]);
    if (!page) return nullptr;
    // The frames of the last page asked are kept, so places in one page list it once.
    if (page != framesOf) {
        framesOf = page;
        frames = page->Frames();
    }
    if (at[2] < 0 || at[2] >= static_cast<int32_t>(frames.size())) return nullptr;
    KESTRO_FRAME_EDIT* frame = frames[at[2]];
    // A child form at that position is null here, as the visit skips it.
    return dynamic_cast<KESTRO_BFRAME_EDIT*>(frame) ? nullptr : frame;
}
