// The mark and size around each block after a whole work form.
#include "editor/model/work_blocks.h"

#include <cstdint>
#include <cstring>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/form.h"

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
    const size_t seen = cur.Left() < EDIT_BLOCK_MARK ? cur.Left() : EDIT_BLOCK_MARK;
    if (seen == 0 || std::memcmp(cur.pos, mark, seen) != 0) return true;
    if (!cur.Skip(EDIT_BLOCK_MARK)) return false;
    int32_t size = cur.Count(1);
    if (size < 0) return false;
    KESTRO_CURSOR block = cur.Sub(static_cast<size_t>(size));
    return read(block) && block.Ok() && block.Left() == 0;
}
