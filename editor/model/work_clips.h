// The clips of a work file that are off over a rectangle of their own. A form body keeps a clip
// rectangle only while the clip is on, and one that is off reads back over the whole frame; a
// clip turned off keeps its rectangle for when it is turned on again, and so does one typed while
// it is off. So a whole work form is followed, after the frozen block, by one block
// (work_blocks.h) that names every form and frame whose clip is off over another rectangle than
// its whole frame, written only when there is one:
//
//   char[8] mark "KXCLIPS1"; i32 size of what follows; then
//   i32 N, N x {i32 form, i32 page, i32 child, i32 left, i32 top, i32 right, i32 bottom}
//
// Form, page and child name the form or frame (EditWorkPlace, work_blocks.h); the rectangle is
// in the frame's pixels. A mirror clips as its source does and is not named. Entries come in
// ascending order of the three numbers, each once.
#pragma once

#include <vector>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_BFRAME_EDIT;

// The block for the form bodies written, in file order; nothing when every clip that is off
// covers its whole frame.
void Edit_WriteClipBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf);
// Reads the block after the bodies read and gives the clips it names their rectangles. Bytes
// that do not begin like the block's mark are left as they are (true). False when the block is
// cut short or does not read whole, or an entry names what is not there, a mirror or a clip that
// is on, or breaks the order; the forms may then hold part of it, and the caller drops them.
bool Edit_ReadClipBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies);
