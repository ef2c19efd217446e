// Blocks that follow a whole work form (a .qvxwork file, a layout's stored bytes) and keep what
// the form body has no place for. Each is
//
//   char[8] mark; i32 size of what follows; size bytes
//
// written only when it holds something, in a fixed order after the body. A reader that knows
// nothing of the blocks reads the body and stops before them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class CBFRAME_EDIT_SUBFUN;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

constexpr size_t EDIT_BLOCK_MARK = 8;

// Appends the mark, the size and what `write` appends, then fills the size in.
void Edit_WriteMarkedBlock(const char (&mark)[EDIT_BLOCK_MARK], KESTRO_MEMBUF* buf,
                           const std::function<void(KESTRO_MEMBUF*)>& write);
// Reads the block when the bytes at the cursor begin like its mark (a piece of the mark cut off
// by the end counts too): `read` gets a cursor over the size bytes, and must read them all. Other
// bytes are left as they are (true). False when the block is cut short, its size does not fit,
// or `read` refuses it or leaves part of it unread.
bool Edit_ReadMarkedBlock(KESTRO_CURSOR& cur, const char (&mark)[EDIT_BLOCK_MARK],
                          const std::function<bool(KESTRO_CURSOR&)>& read);

// A form or frame of a whole work form as the blocks name it: {form, page, child}. The form is
// named by the place of its body in the file (the root's first, then each child form's where it
// lies). Page and child -1 stand for the form itself; otherwise the frame is `child` of page
// `page` in the order of the page record (a child form is named by its own body, not here).
using EditWorkPlace = std::array<int32_t, 3>;

// Calls `visit` with every form and frame of the bodies and its place, in ascending order.
void Edit_ForEachWorkFrame(
    const std::vector<KESTRO_BFRAME_EDIT*>& bodies,
    const std::function<void(KESTRO_FRAME_EDIT*, const EditWorkPlace&)>& visit);

// Finds the form or frame at a place. Asked in ascending order, as the blocks list their
// entries, it lists the frames of a page once for all the places in it.
class EditWorkFinder {
public:
    explicit EditWorkFinder(const std::vector<KESTRO_BFRAME_EDIT*>& list) : bodies(list) {}

    // Null when the bodies hold nothing at the place.
    KESTRO_FRAME_EDIT* Find(const EditWorkPlace& at);

private:
    const std::vector<KESTRO_BFRAME_EDIT*>& bodies;
    CBFRAME_EDIT_SUBFUN* framesOf = nullptr;
    std::vector<KESTRO_FRAME_EDIT*> frames;
};
