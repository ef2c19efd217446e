// Byte stream and bit reader of the SWF player.
//
// A movie is untrusted input: every read is bounded. A read that runs past the end (or past the
// limit of the tag being read) gives zeros and leaves the stream exhausted until it is
// repositioned, so a truncated record reads as zero-filled and a truncated tag loop meets a
// zero tag header, which is End.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/cursor.h"

class CMySFile {
public:
    CMySFile() = default; // holds nothing and reads as exhausted
    CMySFile(const CMySFile&) = delete;
    CMySFile& operator=(const CMySFile&) = delete;
    virtual ~CMySFile() = default;

    // Copies n bytes and advances. When fewer are left, dst is zero-filled, the stream is
    // exhausted and false is returned.
    bool Read(void* dst, size_t n);
    // Advances by n, stopping at the end (or limit).
    void Skip(size_t n);
    // Copies n bytes without advancing; zeros when fewer are left.
    bool Peek(void* dst, size_t n) const;
    // Replaces the contents by a copy of the n bytes; position 0.
    void SetBytes(const uint8_t* bytes, size_t n);
    // Replaces the contents by the buffer; position 0.
    void TakeBytes(std::vector<uint8_t>&& bytes);
    // Replaces the contents by a copy of the next n bytes of other (as many as it has),
    // advancing other past them; position 0. The version is not touched.
    void LoadFromStream(CMySFile& other, size_t n);

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();

    size_t GetPosition() const { return static_cast<size_t>(cur.pos - Begin()); }
    size_t GetLength() const { return data.size(); }
    // Moves to pos (at most the end), clears the exhausted state and any limit.
    void SetPosition(size_t pos);
    // Reads stop at end (at most the length) until the next SetPosition: one tag's body.
    void SetLimit(size_t end);
    bool Exhausted() const { return cur.overrun || cur.pos == cur.end; }
    // Bytes between the position and the limit.
    size_t Left() const { return cur.Left(); }
    // The unread bytes up to the limit, for handlers that hand them to zlib.
    const uint8_t* Here() const { return cur.pos; }

    int version = 0; // SWF version of the movie these bytes belong to

private:
    const uint8_t* Begin() const { return data.data(); }

    std::vector<uint8_t> data;
    KESTRO_CURSOR cur{nullptr, 0};
};

// MSB-first bit reader. It holds the unread bits of the current byte; every read names the
// stream to take further bytes from.
class CFlashFileReader {
public:
    virtual ~CFlashFileReader() = default;

    // n bits, most significant first; n <= 0 gives 0 and reads nothing. Only the low 32 bits of
    // a wider field are kept.
    uint32_t ReadUB(int n, CMySFile& s);
    // ReadUB sign-extended from bit n - 1.
    int32_t ReadSB(int n, CMySFile& s);
    // Drops the rest of the current byte.
    void Align() { bitsLeft = 0; }
    uint16_t ReadUI16(CMySFile& s);
    // Tag code (0..1023) and body length; a short length of 0x3F is followed by a UI32 length.
    int ReadTagHeader(CMySFile& s, uint32_t& length);

private:
    uint8_t bitsLeft = 0;
    uint8_t current = 0;
};
