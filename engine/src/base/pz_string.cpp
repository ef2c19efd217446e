/*
 * A 16-byte string that keeps up to 15 bytes inline and longer text in a heap block. Inline, byte
 * 15 holds 15 minus the length, so a full 15-byte string ends on that zero byte; on the heap, the
 * first bytes hold the block pointer, byte 8 starts the int length, and byte 15 holds kHeapMark.
 * resize is the one step that moves text between the two forms, and assign, append and insert
 * check length() afterwards to detect a failed allocation. The UTF-8 helpers decode and encode
 * sequences of up to six bytes, and count, index, slice and ASCII case-map by code point;
 * pz_stringi compares without regard to case through strcasecmp.
 */
#include "kestro/pz_string.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

// The two forms fit only in 16 bytes: 15 text bytes plus the byte 15 that marks the form.
static_assert(sizeof(pz_string) == 16, "pz_string must stay a 16-byte object");

namespace {

// An inline string keeps 15 minus its length in byte 15, at most 15, so that value never equals
// this mark.
constexpr unsigned char kHeapMark = 0xFF;

// A heap block for n bytes: the smallest multiple of 16 above n.
size_t BlockCapacity(int n) {
    // The block always exceeds n, leaving room for the terminator: n = 16 gives 32, n = 31 gives
    // 32, n = 32 gives 48.
    return (static_cast<size_t>(n) + 16) & ~static_cast<size_t>(15);
}

// Bytes needed for one value in the six-byte UTF-8 form; 0 takes one byte, and values above
// 0x7FFFFFFF give 0 and are skipped.
int EncodedSize(unsigned int cp) {
    if (cp < 0x80) return 1;
    if (cp < 0x800) return 2;
    if (cp <= 0xFFFF) return 3;
    if (cp <= 0x1FFFFF) return 4;
    if (cp <= 0x3FFFFFF) return 5;
    if (cp <= 0x7FFFFFFF) return 6;
    return 0;
}

// Only ASCII letters change; callers pass values below 0x80.
char AsciiUpper(unsigned int cp) {
    return static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
}
char AsciiLower(unsigned int cp) {
    return static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
}

// Both sequence encoders measure first, then write, so the string is sized once.
template <typename Unit> void EncodeSequence(pz_string* out, const Unit* units) {
    // The count includes the terminator's one byte, hence bytes - 1. A failed resize leaves
    // another length and nothing is written; the second pass also writes the terminator's zero.
    int bytes = 0;
    const Unit* u = units;
    for (;; ++u) {
        bytes += EncodedSize(*u);
        if (*u == 0) break;
    }
    out->resize(bytes - 1);
    if (out->length() != bytes - 1) return;
    char* buffer = &(*out)[0];
    int pos = 0;
    for (u = units;; ++u) {
        pz_string::encode_utf8_char(buffer, &pos, *u);
        if (*u == 0) break;
    }
}

} // namespace

// Empty inline: byte 15 = 15 gives length 15 - 15 = 0.
pz_string::pz_string() {
    std::memset(m_bytes, 0, sizeof(m_bytes));
    m_bytes[15] = 15;
}

// Built empty first, so assign starts from the inline form.
pz_string::pz_string(const pz_string& other) : pz_string() {
    assign(other.c_str(), other.length());
}

pz_string::~pz_string() {
    if (on_heap()) std::free(heap_block());
}

// A heap string keeps its pointer in the first bytes; memcpy reads it whatever the alignment of
// m_bytes.
char* pz_string::heap_block() const {
    char* block;
    std::memcpy(&block, m_bytes, sizeof(block));
    return block;
}

// Pointer first, the int length from byte 8, the mark in byte 15.
void pz_string::set_heap(char* block, int n) {
    std::memcpy(m_bytes, &block, sizeof(block));
    std::memcpy(m_bytes + 8, &n, sizeof(n));
    m_bytes[15] = kHeapMark;
}

char* pz_string::data() {
    return on_heap() ? heap_block() : reinterpret_cast<char*>(m_bytes);
}

const char* pz_string::c_str() const {
    return on_heap() ? heap_block() : reinterpret_cast<const char*>(m_bytes);
}

int pz_string::length() const {
    // "abc" stores 12 in byte 15, and a 15-byte string stores 0, which also ends its text.
    if (!on_heap()) return 15 - m_bytes[15];
    int n;
    std::memcpy(&n, m_bytes + 8, sizeof(n));
    return n;
}

// Keeps the first min(old, n) bytes and puts a zero at n; a failed allocation leaves the string as
// it was, which callers see by checking length(). Negative n is ignored.
void pz_string::resize(int n) {
    const int old = length();
    if (n < 0 || n == old) return;
    if (on_heap()) {
        char* block = heap_block();
        if (n > 15) {
            const size_t cap = BlockCapacity(n);
            const size_t oldCap = BlockCapacity(old);
            // Capacity changes only across a multiple of 16, so most heap resizes skip realloc;
            // new tail bytes are zeroed.
            if (cap != oldCap) {
                char* grown = static_cast<char*>(std::realloc(block, cap));
                if (grown == nullptr) return; // the string stays as it was
                if (cap > oldCap) std::memset(grown + oldCap, 0, cap - oldCap);
                block = grown;
            }
            block[n] = 0;
            set_heap(block, n);
        } else {
            // Back to inline: block was read before m_bytes is overwritten with the text, and is
            // freed after.
            std::memcpy(m_bytes, block, static_cast<size_t>(n));
            m_bytes[15] = static_cast<unsigned char>(15 - n);
            m_bytes[n] = 0;
            std::free(block);
        }
        return;
    }
    if (n > 15) {
        // calloc supplies the zeros after the copied text, the terminator included.
        char* block = static_cast<char*>(std::calloc(BlockCapacity(n), 1));
        if (block == nullptr) return;
        std::memcpy(block, m_bytes, static_cast<size_t>(old));
        set_heap(block, n);
    } else {
        // An inline grow leaves the new bytes as they were; assign, append and insert fill them.
        m_bytes[15] = static_cast<unsigned char>(15 - n);
        m_bytes[n] = 0;
    }
}

// Copies n bytes from s, which may point into this string's own storage.
void pz_string::assign(const char* s, int n) {
    const char* mine = c_str();
    // Text inside this string may be moved or freed by resize, so it goes through a temporary copy
    // first.
    if (s >= mine && s <= mine + length()) {
        pz_string copy;
        copy.assign(s, n);
        assign(copy.c_str(), n);
        return;
    }
    resize(n);
    if (length() != n) return;
    char* p = data();
    std::memcpy(p, s, static_cast<size_t>(n));
    p[n] = 0;
}

void pz_string::append(const char* s, int n) {
    const char* mine = c_str();
    if (s >= mine && s <= mine + length()) {
        pz_string copy;
        copy.assign(s, n);
        append(copy.c_str(), n);
        return;
    }
    const int old = length();
    resize(old + n);
    if (length() != old + n) return;
    // No terminator is written here: resize already put one at old + n.
    std::memcpy(data() + old, s, static_cast<size_t>(n));
}

pz_string& pz_string::operator=(const char* s) {
    if (s != nullptr) assign(s, static_cast<int>(std::strlen(s)));
    return *this;
}

pz_string& pz_string::operator=(const pz_string& other) {
    if (this != &other) assign(other.c_str(), other.length());
    return *this;
}

// The char* forms stop at the first zero byte; the pz_string forms compare lengths and use memcmp,
// so embedded zero bytes count.
bool pz_string::operator==(const char* s) const {
    return std::strcmp(c_str(), s) == 0;
}

bool pz_string::operator==(const pz_string& other) const {
    const int n = length();
    return n == other.length() && std::memcmp(c_str(), other.c_str(), static_cast<size_t>(n)) == 0;
}

// strcmp compares bytes as unsigned char.
bool pz_string::operator<(const char* s) const {
    return std::strcmp(c_str(), s) < 0;
}

bool pz_string::operator>(const char* s) const {
    return std::strcmp(c_str(), s) > 0;
}

bool pz_string::operator<(const pz_string& other) const {
    const int a = length();
    const int b = other.length();
    const int r = std::memcmp(c_str(), other.c_str(), static_cast<size_t>(a < b ? a : b));
    // On a common prefix the shorter string is less: "ab" < "abc".
    return r < 0 || (r == 0 && a < b);
}

bool pz_string::operator>(const pz_string& other) const {
    return other < *this;
}

void pz_string::erase(int start, int count) {
    const int n = length();
    char* p = data();
    // The tail moves down before resize, so a shrink back to inline copies bytes already in place;
    // resize writes the new terminator.
    std::memmove(p + start, p + start + count, static_cast<size_t>(n - start - count));
    resize(n - count);
}

void pz_string::insert(int pos, char c) {
    const int n = length();
    resize(n + 1);
    if (length() != n + 1) return;
    char* p = data();
    // Moves n - pos + 1 bytes, terminator included: inserting 'x' at 0 in "ab" shifts "ab" and its
    // zero up one, then p[0] = 'x' gives "xab".
    std::memmove(p + pos + 1, p + pos, static_cast<size_t>(n - pos + 1));
    p[pos] = c;
}

pz_string& pz_string::operator+=(const char* s) {
    if (s != nullptr) append(s, static_cast<int>(std::strlen(s)));
    return *this;
}

pz_string& pz_string::operator+=(char c) {
    append(&c, 1);
    return *this;
}

pz_string& pz_string::operator+=(const pz_string& other) {
    append(other.c_str(), other.length());
    return *this;
}

pz_string pz_string::operator+(const char* s) const {
    pz_string result(*this);
    result += s;
    return result;
}

pz_string pz_string::operator+(const pz_string& other) const {
    pz_string result(*this);
    result += other;
    return result;
}

unsigned int pz_string::decode_utf8_char(const char** cursor) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
    const unsigned char lead = *p;
    // A zero byte ends the text and leaves the cursor on it, so callers' loops stop there.
    if (lead == 0) return 0;
    ++p;
    *cursor = reinterpret_cast<const char*>(p);
    if (lead < 0x80) return lead;

    int follow;
    unsigned int cp;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
        cp = lead & 0x07;
    } else if ((lead & 0xFC) == 0xF8) {
        follow = 4;
        cp = lead & 0x03;
    } else if ((lead & 0xFE) == 0xFC) {
        follow = 5;
        cp = lead & 0x01;
    } else {
        // A stray continuation byte, or 0xFE or 0xFF, gives 0xFFFD after consuming one byte.
        return 0xFFFD;
    }

    for (int i = 0; i < follow; ++i) {
        const unsigned char b = *p;
        // A zero inside a sequence reads as the end; a byte that is not a continuation gives
        // 0xFFFD with the cursor on it, so it is read next as a lead byte.
        if (b == 0) return 0;
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++p;
        *cursor = reinterpret_cast<const char*>(p);
    }

    // Smallest value that needs 1 + follow bytes; anything below is overlong.
    static const unsigned int kMinimum[] = {0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    // C0 80 decodes to 0, below 0x80, and gives 0xFFFD; E2 82 AC gives 0x20AC. Surrogates, 0xFFFE
    // and 0xFFFF are refused only in three-byte form.
    if (cp < kMinimum[follow]) return 0xFFFD;
    if (follow == 2 && ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)) {
        return 0xFFFD;
    }
    return cp;
}

void pz_string::encode_utf8_char(char* buffer, int* position, unsigned int cp) {
    const int n = EncodedSize(cp);
    if (n == 0) return;
    unsigned char* out = reinterpret_cast<unsigned char*>(buffer + *position);
    if (n == 1) {
        out[0] = static_cast<unsigned char>(cp);
    } else {
        // Lead byte: n high bits set, then the top bits of the value.
        static const unsigned char kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
        // Continuation bytes fill from the end, six bits each: for 0x20AC, out[2] = AC and out[1]
        // = 82, leaving 2 for the lead E0 | 2 = E2. buffer needs room for up to six bytes.
        for (int i = n - 1; i > 0; --i) {
            out[i] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            cp >>= 6;
        }
        out[0] = static_cast<unsigned char>(kLeadMark[n] | cp);
    }
    *position += n;
}

int pz_string::utf8_char_count(const char* s, int bytes) {
    if (bytes <= 0) return 0;
    const char* p = s;
    int count = 0;
    // Each decoded value counts once, a malformed sequence as one 0xFFFD; counting stops at a zero
    // byte or once bytes have been consumed.
    while (decode_utf8_char(&p) != 0) {
        ++count;
        if (p - s >= bytes) break;
    }
    return count;
}

int pz_string::utf8_length() const {
    return utf8_char_count(c_str(), length());
}

unsigned int pz_string::utf8_char_at(int n) const {
    if (n < 0) return 0;
    const char* p = c_str();
    for (int i = 0;; ++i) {
        const unsigned int cp = decode_utf8_char(&p);
        // Decodes from the start to the n-th code point, counting from 0; past the end it returns
        // 0.
        if (cp == 0 || i == n) return cp;
    }
}

pz_string pz_string::utf8_substring(int start, int end) const {
    pz_string result;
    if (start < 0 || end <= start) return result;
    const char* base = c_str();
    const char* p = base;
    const char* from = nullptr;
    // Code points [start, end): from is set before code point start is decoded, and p ends after
    // code point end - 1. In "héllo" with 1 and 3, from sits at é and the result is "él", three
    // bytes.
    for (int i = 0; i < end; ++i) {
        if (i == start) from = p;
        if (decode_utf8_char(&p) == 0) break;
    }
    // A start past the last code point leaves from unset.
    if (from != nullptr && p > from) result.assign(from, static_cast<int>(p - from));
    return result;
}

pz_string pz_string::case_mapped(bool upper) const {
    pz_string result;
    const char* p = c_str();
    char encoded[6];
    for (;;) {
        const unsigned int cp = decode_utf8_char(&p);
        if (cp == 0) break;
        if (cp < 0x80) {
            result += upper ? AsciiUpper(cp) : AsciiLower(cp);
            continue;
        }
        // Values from 0x80 up are re-encoded unchanged, so a malformed sequence comes out as the
        // three-byte form of 0xFFFD.
        int n = 0;
        encode_utf8_char(encoded, &n, cp);
        result.append(encoded, n);
    }
    return result;
}

pz_string pz_string::utf8_to_upper() const {
    return case_mapped(true);
}

pz_string pz_string::utf8_to_lower() const {
    return case_mapped(false);
}

void pz_string::append_wide_char(unsigned short unit) {
    // Each unit is encoded on its own; surrogate pairs are not joined.
    append_wide_char(static_cast<unsigned int>(unit));
}

void pz_string::append_wide_char(unsigned int code_point) {
    char encoded[6];
    int n = 0;
    encode_utf8_char(encoded, &n, code_point);
    // Values above 0x7FFFFFFF encode to nothing and append nothing.
    if (n > 0) append(encoded, n);
}

void pz_string::encode_utf8_from_wchar(pz_string* out, const unsigned short* units) {
    // units ends with a zero unit; out is resized to the encoded length.
    EncodeSequence(out, units);
}

void pz_string::encode_utf8_from_wchar(pz_string* out, const unsigned int* code_points) {
    EncodeSequence(out, code_points);
}

int pz_string::stricmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}

pz_stringi pz_string::to_pz_stringi() const {
    return pz_stringi(*this);
}

// pz_stringi comparisons ignore case as strcasecmp does and stop at the first zero byte.
bool pz_stringi::operator==(const char* s) const {
    return strcasecmp(c_str(), s) == 0;
}

bool pz_stringi::operator<(const char* s) const {
    return strcasecmp(c_str(), s) < 0;
}

bool pz_stringi::operator>(const char* s) const {
    return strcasecmp(c_str(), s) > 0;
}
