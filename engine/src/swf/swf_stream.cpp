/*
 * Holds a movie's bytes and reads them through a KESTRO_CURSOR, with a bit reader that pulls
 * further bytes from whichever stream it is given. Each reposition rebuilds the cursor. The tag
 * loop uses this to narrow reads to one tag and then widen them again.
 */
#include "swf/swf_stream.h"

#include <algorithm>

bool CMySFile::Read(void* dst, size_t n) {
    return cur.Read(dst, n);
}

void CMySFile::Skip(size_t n) {
    if (!cur.Skip(n)) cur.Fail();
}

bool CMySFile::Peek(void* dst, size_t n) const {
    // Reading through a copy of the cursor leaves this stream's position and state untouched.
    KESTRO_CURSOR copy = cur;
    return copy.Read(dst, n);
}

void CMySFile::SetBytes(const uint8_t* bytes, size_t n) {
    data.assign(bytes, bytes + n);
    SetPosition(0);
}

void CMySFile::TakeBytes(std::vector<uint8_t>&& bytes) {
    data = std::move(bytes);
    SetPosition(0);
}

void CMySFile::LoadFromStream(CMySFile& other, size_t n) {
    // n is first cut to what other has left, so the copy and the skip cover the same bytes.
    n = std::min(n, other.Left());
    const uint8_t* p = other.Here();
    data.assign(p, p + n);
    other.Skip(n);
    SetPosition(0);
}

uint8_t CMySFile::U8() {
    return cur.U8();
}
uint16_t CMySFile::U16() {
    return cur.U16();
}
uint32_t CMySFile::U32() {
    return cur.U32();
}

void CMySFile::SetPosition(size_t pos) {
    // The rebuilt cursor runs from pos to the end of the data, which drops any limit and overrun
    // state.
    pos = std::min(pos, data.size());
    cur = KESTRO_CURSOR(Begin() + pos, data.size() - pos);
}

void CMySFile::SetLimit(size_t end) {
    // An overrun stream keeps its exhausted cursor. Example: at position 100 of 150 bytes, an end
    // of 1000 gives a 50-byte window.
    if (cur.overrun) return;
    size_t pos = GetPosition();
    end = std::clamp(end, pos, data.size());
    cur = KESTRO_CURSOR(Begin() + pos, end - pos);
}

// The bits of the current byte are taken as many at a time as the field still needs; like a bit
// at a time, a field longer than 32 bits keeps its last 32.
uint32_t CFlashFileReader::ReadUB(int n, CMySFile& s) {
    uint32_t v = 0;
    while (n > 0) {
        if (bitsLeft == 0) {
            current = s.U8();
            bitsLeft = 8;
        }
        // Example: 5 bits from a fresh byte 10110xxx give take = 5, bitsLeft = 3, v = 10110 = 22.
        const int take = std::min(n, static_cast<int>(bitsLeft));
        bitsLeft = static_cast<uint8_t>(bitsLeft - take);
        v = (v << take) | ((current >> bitsLeft) & ((1u << take) - 1));
        n -= take;
    }
    return v;
}

int32_t CFlashFileReader::ReadSB(int n, CMySFile& s) {
    uint32_t v = ReadUB(n, s);
    // Example: n = 3 with bits 101 gives v = 5; bit 2 is set, so all higher bits are filled and
    // the result is -3.
    if (n > 0 && n < 32 && (v >> (n - 1)) & 1u) v |= ~0u << n;
    return static_cast<int32_t>(v);
}

uint16_t CFlashFileReader::ReadUI16(CMySFile& s) {
    // A UI16 following bit fields starts at the next whole byte.
    Align();
    return s.U16();
}

int CFlashFileReader::ReadTagHeader(CMySFile& s, uint32_t& length) {
    uint16_t v = ReadUI16(s);
    // The low 6 bits hold the short length and the high 10 the code; 0x0040 is code 1 (ShowFrame)
    // with length 0.
    length = v & 0x3Fu;
    if (length == 0x3F) length = s.U32();
    return v >> 6;
}
