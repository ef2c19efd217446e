// The frozen flags of a work file. A frozen form or frame is drawn as an outline only and the
// transform tool passes it by; designers lock frames on purpose, so the lock stays with the form.
// A work form body has no field for it, so a whole work form is followed, after the transition
// block, by one block (work_blocks.h) that names every editable object whose flag is set,
// written only when there is one:
//
//   char[8] mark "KXFROZN1"; i32 size of what follows; then
//   i32 N, N x {i32 form, i32 page, i32 child, i32 object}
//
// The form is named as the transition block names it, by the place of its body in the file. Page
// and child -1 stand for the form itself; otherwise the entry is about frame `child` of page
// `page` in the order of the page record (a child form is named by its own body, not here).
// Object -1 is that form or frame, any other its animation object of that number. Entries come in
// ascending order of the four numbers, each once; whatever no entry names is not frozen.
#pragma once

#include <vector>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_BFRAME_EDIT;

// The block for the form bodies written, in file order; nothing when nothing in them is frozen.
void Edit_WriteFrozenBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf);
// Reads the block after the bodies read and sets the flags it names, and only those. Bytes that
// do not begin like the block's mark are left as they are (true). False when the block is cut
// short or does not read whole, or an entry names something that is not there or breaks the
// order; the forms may then hold part of it, and the caller drops them.
bool Edit_ReadFrozenBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies);
