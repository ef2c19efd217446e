// Bounded reading of input the engine did not make (forms, skins, layouts, graphic records,
// SWF movies, PNG and zip data).
//
// Every loader reads through a KESTRO_CURSOR {position, end}. A read that does not fit in what
// is left reads nothing, fills its output with zeros, marks the cursor overrun and returns false;
// after an overrun every further read fails too, so a loader may check once at the end of a
// record. Multi-byte fields are little-endian and read one by one, never by casting a structure
// over the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

// Little-endian field access on buffers whose size the caller has checked.
inline uint16_t LE_GetU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LE_GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t LE_GetU64(const uint8_t* p) {
    return static_cast<uint64_t>(LE_GetU32(p)) | (static_cast<uint64_t>(LE_GetU32(p + 4)) << 32);
}
inline void LE_PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void LE_PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void LE_PutU64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; i++) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

struct KESTRO_CURSOR {
    const uint8_t* pos = nullptr;
    const uint8_t* end = nullptr;
    bool overrun = false;

    KESTRO_CURSOR() = default;
    KESTRO_CURSOR(const void* data, size_t size)
        : pos(static_cast<const uint8_t*>(data)), end(pos ? pos + size : nullptr) {}

    size_t Left() const { return overrun ? 0 : static_cast<size_t>(end - pos); }
    bool Has(size_t n) const { return !overrun && n <= static_cast<size_t>(end - pos); }
    bool Ok() const { return !overrun; }

    // Marks the cursor exhausted: nothing more can be read from it.
    void Fail() {
        overrun = true;
        pos = end;
    }

    bool Skip(size_t n) {
        if (!Has(n)) {
            Fail();
            return false;
        }
        pos += n;
        return true;
    }

    bool Read(void* out, size_t n) {
        if (!Has(n)) {
            if (n) std::memset(out, 0, n);
            Fail();
            return false;
        }
        if (n) std::memcpy(out, pos, n);
        pos += n;
        return true;
    }

    // Points at the next n bytes and steps over them; NULL (and overrun) when they are not there.
    const uint8_t* Take(size_t n) {
        if (!Has(n)) {
            Fail();
            return nullptr;
        }
        const uint8_t* p = pos;
        pos += n;
        return p;
    }

    // A cursor over the next n bytes; this one steps over them. Too few bytes: both overrun.
    KESTRO_CURSOR Sub(size_t n) {
        KESTRO_CURSOR sub;
        const uint8_t* p = Take(n);
        if (p)
            sub = KESTRO_CURSOR(p, n);
        else
            sub.overrun = true;
        return sub;
    }

    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? LE_GetU16(p) : 0;
    }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p ? LE_GetU32(p) : 0;
    }
    uint64_t U64() {
        const uint8_t* p = Take(8);
        return p ? LE_GetU64(p) : 0;
    }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    double F64() {
        uint64_t bits = U64();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }

    // A fixed name field of `field` bytes, copied into out[outSize] with at most outSize - 1
    // bytes and always terminated, whether or not the field holds a zero. A name longer than that
    // is cut between characters of the active code page; one that fits is copied as it stands.
    bool Name(char* out, size_t outSize, size_t field = 32) {
        const uint8_t* p = Take(field);
        if (outSize == 0) return p != nullptr;
        size_t n = 0;
        if (p) {
            const size_t room = field < outSize - 1 ? field : outSize - 1;
            while (n < room && p[n]) n++;
            if (n == room && n < field && p[n])
                n = CP_FitBytes(CP_ACP, reinterpret_cast<const char*>(p), room);
        }
        if (n) std::memcpy(out, p, n);
        out[n] = 0;
        return p != nullptr;
    }

    // A count that must not be negative and must leave room for `count` items of at least
    // `minItemSize` bytes each; anything else marks the cursor overrun and gives -1.
    int32_t Count(size_t minItemSize = 1) {
        int32_t n = I32();
        if (overrun || n < 0 || (minItemSize && static_cast<uint64_t>(n) * minItemSize > Left())) {
            Fail();
            return -1;
        }
        return n;
    }
};
