// What the runtime export's writers share while one runtime form buffer is written.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "editor/model/frame_record_edit.h"

struct KESTRO_MEMBUF;
class CSpriteManager;
class CBFRAME_EDIT_SUBFUN;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

// One runtime form being written. A child form inside a page is written as a form of its own,
// in a buffer of its own, so exports nest.
struct EDIT_RUNTIME_EXPORT {
    KESTRO_BFRAME_EDIT* top = nullptr;  // the form this buffer holds
    KESTRO_BFRAME_EDIT* root = nullptr; // whose graphics list frame items refer to
    KESTRO_MEMBUF* buf = nullptr;
    uint32_t start = 0;          // where the form's header lies in buf
    Edit_GraphicNumbers numbers; // wrapper -> index of the inline graphics
    // One mark per graphic of root, for the page being written; all 0 between pages, so that a
    // form of many pages does not clear a list of every graphic per page.
    std::vector<int32_t> pageMarks;
    // Whether any frame of a page has a part list, as the walk that marked the graphics found:
    // a page without one needs no second walk over its frames for their parts.
    std::unordered_map<const CBFRAME_EDIT_SUBFUN*, bool> pageParts;
};

// The export in progress, null outside one.
EDIT_RUNTIME_EXPORT* Edit_CurrentExport();

// Reserves an i32 for a size or count, filled in later with KESTRO_PatchI32.
uint32_t Edit_ReserveI32(KESTRO_MEMBUF* buf);
// The bytes written after the reserved field at `at`.
int32_t Edit_BytesSince(KESTRO_MEMBUF* buf, uint32_t at);

// A walk over the children of a page too large for the cache waits for memory at every link of
// each child: its sprite, the frame, the frame's control, the control's item list and the items.
// Asking for those a few children ahead, one link deeper at each place, lets the waits overlap.
// It changes nothing that is read.
class Edit_ChildPrefetch {
public:
    explicit Edit_ChildPrefetch(KESTRO_BFRAME* page);
    // Before child `slot` is read, for slot = 0, 1, 2, ... in turn.
    void Before(int slot);

private:
    // The editable frame in the slot, looked up once while the walk passes it.
    KESTRO_FRAME_EDIT* FrameAt(int slot);
    KESTRO_BFRAME* ControlAt(int slot);

    const CSpriteManager& list;
    static constexpr int kKept = 4;
    KESTRO_FRAME_EDIT* frames[kKept] = {};
    int slots[kKept] = {-1, -1, -1, -1};
};
