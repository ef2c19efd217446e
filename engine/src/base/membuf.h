// The growable byte buffer that every record writer appends to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/cursor.h"

struct KESTRO_MEMBUF {
    char* data = nullptr;
    uint32_t capacity = 0;
    uint32_t used = 0;

    explicit KESTRO_MEMBUF(uint32_t initialCapacity = 1024)
        : data(static_cast<char*>(std::malloc(initialCapacity ? initialCapacity : 1))),
          capacity(initialCapacity) {}
    ~KESTRO_MEMBUF() { std::free(data); }
    KESTRO_MEMBUF(const KESTRO_MEMBUF&) = delete;
    KESTRO_MEMBUF& operator=(const KESTRO_MEMBUF&) = delete;
};

// Makes room for at least n bytes past those used: the capacity grows to at least used + n + 1024
// bytes, and at least twice what it was. It grows through realloc, which extends a block in place
// or remaps a large one where the allocator can.
inline void KESTRO_GrowBuffer(KESTRO_MEMBUF* buf, size_t n) {
    if (static_cast<size_t>(buf->used) + n <= buf->capacity) return;
    size_t cap = static_cast<size_t>(buf->used) + n + 1024;
    if (cap < 2 * static_cast<size_t>(buf->capacity)) cap = 2 * static_cast<size_t>(buf->capacity);
    if (cap > UINT32_MAX) cap = static_cast<size_t>(buf->used) + n;
    buf->data = static_cast<char*>(std::realloc(buf->data, cap));
    buf->capacity = static_cast<uint32_t>(cap);
}

// Appends n bytes, growing a full buffer as KESTRO_GrowBuffer does. A writer that knows roughly
// how much it will write grows the buffer once first: once the allocator has placed a large block
// in its heap, a later realloc of it may copy every earlier byte again.
inline void KESTRO_AppendBytes(const void* src, size_t n, KESTRO_MEMBUF* buf) {
    KESTRO_GrowBuffer(buf, n);
    if (n) std::memcpy(buf->data + buf->used, src, n);
    buf->used += static_cast<uint32_t>(n);
}

inline void KESTRO_AppendI32(int32_t v, KESTRO_MEMBUF* buf) {
    uint8_t b[4];
    LE_PutU32(b, static_cast<uint32_t>(v));
    KESTRO_AppendBytes(b, 4, buf);
}
