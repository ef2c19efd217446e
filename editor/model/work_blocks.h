// Blocks that follow a whole work form (a .qvxwork file, a layout's stored bytes) and keep what
// the form body has no place for. Each is
//
//   char[8] mark; i32 size of what follows; size bytes
//
// written only when it holds something, in a fixed order after the body. A reader that knows
// nothing of the blocks reads the body and stops before them.
#pragma once

#include <cstddef>
#include <functional>

struct KESTRO_CURSOR;
struct KESTRO_MEMBUF;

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
