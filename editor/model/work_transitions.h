// The transitions of a work file: each form's transitions with their states, and the durations of
// its pages' transitions. A work form body has no place for either, so a whole work form (a
// .qvxwork file, a layout's stored bytes) is followed by one block (the first of work_blocks.h)
// that holds them for every form body in it, written only when there is something to keep:
//
//   char[8] mark "KXTRANS1"; i32 size of what follows; then
//   i32 F, F x {i32 form, i32 T, T x {char[72] transition name, i32 S,
//       S x {char[32] state name, i32 P,
//           P x {char[32] frame name, i32 top, bottom, left, right, f32 alpha, i32 angle}}}};
//   i32 D, D x {i32 form, i32 page, i32 transition of the page, i32 duration in ms}
//
// A form is named by the place of its body in the file: 0 the root, then the child forms in the
// order their bodies come. F lists the forms that hold transitions, in that order; D the page
// transitions whose duration is not 0. A reader that knows nothing of the block reads the body
// and stops before it.
#pragma once

#include <vector>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class KESTRO_TRANSITY_ANIM;

// The form's transitions, in the order of its animation list.
std::vector<KESTRO_TRANSITY_ANIM*> Edit_FormTransitions(KESTRO_BFRAME* form);

// The block for the form bodies written, in file order; nothing when none of them holds a
// transition and every page transition's duration is 0.
void Edit_WriteTransitionBlock(const std::vector<KESTRO_BFRAME_EDIT*>& bodies, KESTRO_MEMBUF* buf);
// Reads the block after the bodies read, in file order, and gives the forms and pages what it
// holds. Bytes that do not begin like the block's mark are left as they are (true). False when the
// block is cut short or does not read whole, or names a form, page or transition that is not
// there; the forms may then hold part of it, and the caller drops them.
bool Edit_ReadTransitionBlock(KESTRO_CURSOR& cur, const std::vector<KESTRO_BFRAME_EDIT*>& bodies);
