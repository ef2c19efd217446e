// pz_string: a small byte string for hosts, with members that treat the bytes as UTF-8.
//
// The object is 16 bytes. Byte 15 tells the storage:
// - inline (byte 15 != 0xFF): up to 15 characters in bytes 0-14 and a terminating zero;
//   byte 15 = 15 - length, so a 15-byte string's byte 15 is also its terminator;
// - heap (byte 15 == 0xFF): bytes 0-7 hold the pointer to a malloc'ed block (the characters and a
//   terminating zero), bytes 8-11 the length. The block's capacity is always the smallest
//   multiple of 16 above the length, so it is derived rather than stored. This layout lives only
//   in memory; no file carries it.
// Indexes, positions and counts must lie within the string; that is the caller's limit.
#pragma once

#include <cstdint>

#include "kestro/export.h"

class pz_stringi;

class KESTRO_API pz_string {
public:
    pz_string();
    pz_string(const pz_string& other);
    ~pz_string();

    const char* c_str() const;
    operator const char*() const { return c_str(); }
    int length() const;
    int size() const { return length(); }

    // The only place where storage changes. Bytes between the old and the new length keep
    // whatever they held (zero in a new block). A negative n does nothing.
    void resize(int n);
    void clear() { resize(0); }

    pz_string& operator=(const char* s);
    pz_string& operator=(const pz_string& other);

    bool operator==(const char* s) const;
    bool operator!=(const char* s) const { return !(*this == s); }
    bool operator==(const pz_string& other) const;
    bool operator!=(const pz_string& other) const { return !(*this == other); }
    bool operator<(const char* s) const;
    bool operator>(const char* s) const;
    bool operator<(const pz_string& other) const;
    bool operator>(const pz_string& other) const;

    char& operator[](int i) { return data()[i]; }

    void erase(int start, int count);
    void insert(int pos, char c);

    pz_string& operator+=(const char* s);
    pz_string& operator+=(char c);
    pz_string& operator+=(const pz_string& other);
    pz_string operator+(const char* s) const;
    pz_string operator+(const pz_string& other) const;

    // UTF-8 members.
    int utf8_length() const;
    unsigned int utf8_char_at(int n) const;
    // Code points start to end - 1; end is clamped to the end of the string. A range that does
    // not lie in the string (negative start, end below start, start past the last code point)
    // gives an empty string.
    pz_string utf8_substring(int start, int end) const;
    // ASCII letters change case; every other code point is kept as it is, re-encoded.
    pz_string utf8_to_upper() const;
    pz_string utf8_to_lower() const;
    void append_wide_char(unsigned short unit);
    void append_wide_char(unsigned int code_point);

    static void encode_utf8_from_wchar(pz_string* out, const unsigned short* units);
    static void encode_utf8_from_wchar(pz_string* out, const unsigned int* code_points);
    static int utf8_char_count(const char* s, int bytes);
    static int stricmp(const char* a, const char* b);

    // Decodes the code point at *cursor and advances it. A zero byte gives 0 without advancing;
    // malformed, overlong and (for three bytes) surrogate or non-character sequences give 0xFFFD,
    // leaving the cursor on the first byte that does not belong.
    static unsigned int decode_utf8_char(const char** cursor);
    // Writes the UTF-8 form of the code point at buffer + *position and advances *position by 1
    // to 6 bytes; a code point with the top bit set writes nothing.
    static void encode_utf8_char(char* buffer, int* position, unsigned int code_point);

    pz_stringi to_pz_stringi() const;

private:
    bool on_heap() const { return m_bytes[15] == 0xFF; }
    char* data();
    char* heap_block() const;
    void set_heap(char* block, int n);
    void assign(const char* s, int n);
    void append(const char* s, int n);
    pz_string case_mapped(bool upper) const;

    alignas(8) unsigned char m_bytes[16];
};

// The case-insensitive view of a pz_string: comparisons ignore the case of ASCII letters.
class KESTRO_API pz_stringi {
public:
    explicit pz_stringi(const pz_string& s) : m_string(&s) {}

    const char* c_str() const { return m_string->c_str(); }
    bool operator==(const char* s) const;
    bool operator!=(const char* s) const { return !(*this == s); }
    bool operator<(const char* s) const;
    bool operator>(const char* s) const;

private:
    const pz_string* m_string;
};
