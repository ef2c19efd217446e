/*
 * Checks how pz_string stores its bytes in a 16-byte object: up to 15 bytes inline, longer text in
 * a heap block. Storage moves in both directions as lengths cross that limit through assignment,
 * resize, insert, erase and append. It also checks byte-wise comparison and the UTF-8 helpers: the
 * decoder, the encoder, counting and indexing by code point, substrings, ASCII-only case changes
 * and building from wide units. Helpers inspect the raw object to tell inline from heap.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kestro/pz_string.h"

namespace {

// Copies the first 16 bytes of the object and returns the last one, which the tests treat as the
// storage marker.
unsigned char StorageByte(const pz_string& s) {
    unsigned char raw[16];
    std::memcpy(raw, static_cast<const void*>(&s), sizeof(raw));
    return raw[15];
}

// Inline text lives inside the object itself, so c_str() then points into the object's own 16
// bytes.
bool IsInline(const pz_string& s) {
    const char* self = reinterpret_cast<const char*>(&s);
    return s.c_str() >= self && s.c_str() < self + 16;
}

// Appends one char at a time, so embedded zero bytes are kept instead of ending the text as a C
// string would.
pz_string Make(const std::string& text) {
    pz_string s;
    for (char c : text) s += c;
    return s;
}

TEST(PzStringStorage, InlineUpTo15BytesHeapBeyond) {
    struct Case {
        int length;
        bool inlined;
        unsigned char byte15;
    };
    // For the inline lengths checked, byte 15 holds 15 minus the length. At 15 bytes it is 0 and
    // also serves as the terminator. Heap strings show 0xFF there.
    const Case cases[] = {
        {0, true, 15},     {1, true, 14},     {15, true, 0},      {16, false, 0xFF},
        {31, false, 0xFF}, {32, false, 0xFF}, {200, false, 0xFF},
    };
    for (const Case& c : cases) {
        const std::string text(static_cast<size_t>(c.length), 'x');
        pz_string s;
        s = text.c_str();
        EXPECT_EQ(s.length(), c.length);
        EXPECT_EQ(s.size(), c.length);
        EXPECT_EQ(IsInline(s), c.inlined) << c.length;
        EXPECT_EQ(StorageByte(s), c.byte15) << c.length;
        EXPECT_EQ(std::string(s.c_str()), text);
    }
}

TEST(PzStringStorage, ResizeMovesBetweenInlineAndHeap) {
    pz_string s;
    // The 26 letters go to the heap, and resizing to 31 must reuse the same block.
    s = "abcdefghijklmnopqrstuvwxyz";
    const char* block = s.c_str();
    s.resize(31); // same 32-byte block
    EXPECT_EQ(s.c_str(), block);
    EXPECT_EQ(s.c_str()[31], '\0');

    s.resize(10);
    EXPECT_TRUE(IsInline(s));
    EXPECT_STREQ(s.c_str(), "abcdefghij");
    // Ten bytes inline leave 15 - 10 = 5 in the marker byte.
    EXPECT_EQ(StorageByte(s), 5);

    s.resize(20); // a new block is zero-filled past the kept bytes
    EXPECT_FALSE(IsInline(s));
    EXPECT_STREQ(s.c_str(), "abcdefghij");
    EXPECT_EQ(s.length(), 20);

    s.clear();
    EXPECT_TRUE(IsInline(s));
    EXPECT_EQ(s.length(), 0);
    EXPECT_STREQ(s.c_str(), "");

    // A negative size yields an empty string.
    s.resize(-1);
    EXPECT_EQ(s.length(), 0);
}

TEST(PzStringStorage, EditsAcrossTheInlineLimit) {
    pz_string s;
    s = "0123456789abcde"; // 15 bytes, inline
    // The insert grows the text to 16 bytes, one past the inline limit, so it moves to the heap;
    // erasing four bytes brings it back to 12 and inline.
    s.insert(3, '#');
    EXPECT_STREQ(s.c_str(), "012#3456789abcde");
    EXPECT_FALSE(IsInline(s));
    s.erase(0, 4);
    EXPECT_STREQ(s.c_str(), "3456789abcde");
    EXPECT_TRUE(IsInline(s));
    s.insert(12, '!'); // at the end
    EXPECT_STREQ(s.c_str(), "3456789abcde!");
    s[0] = 'X';
    EXPECT_STREQ(s.c_str(), "X456789abcde!");

    pz_string t;
    t = "head";
    t += "-0123456789";
    t += '-';
    pz_string tail;
    tail = "tail";
    t += tail;
    EXPECT_STREQ(t.c_str(), "head-0123456789-tail");
    EXPECT_STREQ((t + "!").c_str(), "head-0123456789-tail!");
    EXPECT_STREQ((tail + t).c_str(), "tailhead-0123456789-tail");
    EXPECT_STREQ(t.c_str(), "head-0123456789-tail");
}

TEST(PzStringStorage, AssignmentFromItselfAndCopies) {
    pz_string s;
    s = "a string long enough for the heap";
    const pz_string& same = s; // through a reference: a plain s = s is refused as a typo
    s = same;
    EXPECT_STREQ(s.c_str(), "a string long enough for the heap");
    // Appending the string to itself must double it, even though the source is the very block
    // being grown.
    s += s;
    EXPECT_STREQ(s.c_str(), "a string long enough for the heapa string long enough for the heap");
    s = s.c_str() + 60; // a tail of its own block
    EXPECT_STREQ(s.c_str(), "e heap");
    // Assigning a null pointer leaves the contents as they were.
    s = static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.c_str(), "e heap");

    // The copy gets its own storage, so writing to it leaves the original unchanged.
    pz_string copy(s);
    copy[0] = 'E';
    EXPECT_STREQ(s.c_str(), "e heap");
    EXPECT_STREQ(copy.c_str(), "E heap");
}

TEST(PzStringCompare, UnsignedBytesShorterFirst) {
    struct Case {
        std::string a, b;
        int order; // sign of a versus b
    };
    const std::vector<Case> cases = {
        {"abc", "abd", -1},
        {"abd", "abc", 1},
        {"ab", "abc", -1},
        {"abc", "abc", 0},
        {"", "a", -1},
        {"\xC3\xA9", "z", 1},
        {"same-long-prefix-0123", "same-long-prefix-0124", -1},
    };
    // Bytes compare as unsigned, so 0xC3 sorts after 'z'. A string that is a prefix of the other
    // sorts first.
    for (const Case& c : cases) {
        const pz_string a = Make(c.a);
        const pz_string b = Make(c.b);
        EXPECT_EQ(a < b, c.order < 0) << c.a << " / " << c.b;
        EXPECT_EQ(a > b, c.order > 0) << c.a << " / " << c.b;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " / " << c.b;
        EXPECT_EQ(a != b, c.order != 0) << c.a << " / " << c.b;
        EXPECT_EQ(a < c.b.c_str(), c.order < 0) << c.a << " / " << c.b;
        EXPECT_EQ(a > c.b.c_str(), c.order > 0) << c.a << " / " << c.b;
        EXPECT_EQ(a == c.b.c_str(), c.order == 0) << c.a << " / " << c.b;
    }
}

TEST(PzStringCompare, EmbeddedZeroCountsForStringsNotForCStrings) {
    // Comparing two pz_strings uses their full lengths, so the bytes after the zero decide.
    // Comparing with a C string stops at that zero, so "ab\0c" equals "ab".
    const pz_string a = Make(std::string("ab\0c", 4));
    const pz_string b = Make(std::string("ab\0d", 4));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a == "ab");
}

TEST(PzStringCompare, CaseInsensitiveView) {
    pz_string s;
    s = "Hello";
    // The case-insensitive view supports ==, !=, < and > against C strings.
    EXPECT_TRUE(s.to_pz_stringi() == "hELLO");
    EXPECT_FALSE(s.to_pz_stringi() != "HELLO");
    EXPECT_TRUE(s.to_pz_stringi() < "help");
    EXPECT_TRUE(s.to_pz_stringi() > "HELL");
    EXPECT_EQ(pz_string::stricmp("ABC", "abc"), 0);
    EXPECT_LT(pz_string::stricmp("abc", "ABD"), 0);
}

TEST(PzStringUtf8, Decoder) {
    struct Case {
        std::string bytes;
        unsigned int cp;
        int consumed;
    };
    const std::vector<Case> cases = {
        {"A", 'A', 1},
        {"", 0, 0},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF8\x88\x80\x80\x80", 0x200000, 5},
        {"\xFC\x84\x80\x80\x80\x80", 0x4000000, 6},
        {"\xC0\x80", 0xFFFD, 2},           // overlong
        {"\xE0\x9F\xBF", 0xFFFD, 3},       // overlong three bytes
        {"\xF0\x8F\xBF\xBF", 0xFFFD, 4},   // overlong four bytes
        {"\xED\xA0\x80", 0xFFFD, 3},       // surrogate
        {"\xEF\xBF\xBF", 0xFFFD, 3},       // U+FFFF
        {"\xEF\xBF\xBE", 0xFFFD, 3},       // U+FFFE
        {"\xF4\x90\x80\x80", 0x110000, 4}, // four bytes are not range-checked
        {"\xE2\x28", 0xFFFD, 1},           // cursor stays on the bad byte
        {"\x80", 0xFFFD, 1},               // stray continuation byte
        {"\xFE", 0xFFFD, 1},
        {"\xFF", 0xFFFD, 1},
        {std::string("\xE2\x82\0", 3), 0, 2}, // text ends inside the sequence
    };
    // A complete but invalid sequence (overlong, surrogate, U+FFFE, U+FFFF) yields U+FFFD and
    // consumes all of its bytes. A bad continuation consumes only the lead byte. A terminator
    // inside a sequence returns 0 and leaves the cursor on the terminator.
    for (const Case& c : cases) {
        const std::string text = c.bytes + std::string(1, '\0');
        const char* cursor = text.c_str();
        EXPECT_EQ(pz_string::decode_utf8_char(&cursor), c.cp) << testing::PrintToString(c.bytes);
        EXPECT_EQ(cursor - text.c_str(), c.consumed) << testing::PrintToString(c.bytes);
    }
}

TEST(PzStringUtf8, Encoder) {
    struct Case {
        unsigned int cp;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"}, // surrogates are not checked
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {0x80000000u, ""},
    };
    for (const Case& c : cases) {
        char buffer[8] = {};
        // Starting at 1 shows the encoder writes at buffer + pos and advances pos by the bytes
        // written. Values above 31 bits write nothing.
        int pos = 1;
        pz_string::encode_utf8_char(buffer, &pos, c.cp);
        EXPECT_EQ(pos - 1, static_cast<int>(c.bytes.size())) << std::hex << c.cp;
        EXPECT_EQ(std::string(buffer + 1, static_cast<size_t>(pos - 1)), c.bytes)
            << std::hex << c.cp;
    }
}

TEST(PzStringUtf8, CountIndexAndSubstring) {
    pz_string s;
    s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    EXPECT_EQ(s.utf8_length(), 5);
    EXPECT_EQ(s.utf8_char_at(0), 'a');
    EXPECT_EQ(s.utf8_char_at(2), 0x20ACu);
    EXPECT_EQ(s.utf8_char_at(4), 'z');
    EXPECT_EQ(s.utf8_char_at(5), 0u);
    EXPECT_EQ(s.utf8_char_at(-1), 0u);

    struct Range {
        int start, end;
        std::string expect;
    };
    const std::vector<Range> ranges = {
        {0, 5, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"},
        {1, 3, "\xC3\xA9\xE2\x82\xAC"},
        {3, 99, "\xF0\x9F\x98\x80z"}, // end clamped
        {2, 2, ""},
        {4, 2, ""},  // end below start
        {5, 9, ""},  // start past the last code point
        {-1, 2, ""}, // negative start
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(std::string(s.utf8_substring(r.start, r.end).c_str()), r.expect)
            << r.start << ".." << r.end;
    }

    // The count stops once the given number of bytes has been consumed.
    EXPECT_EQ(pz_string::utf8_char_count(s.c_str(), 0), 0);
    EXPECT_EQ(pz_string::utf8_char_count(s.c_str(), 1), 1);
    EXPECT_EQ(pz_string::utf8_char_count(s.c_str(), 2), 2);
    // With a limit of 2, é starts at byte 1 and is counted whole. A limit of 3 ends just after it,
    // so the count is still 2.
    EXPECT_EQ(pz_string::utf8_char_count(s.c_str(), 3), 2);
    EXPECT_EQ(pz_string::utf8_char_count(s.c_str(), 1000), 5);
    EXPECT_EQ(pz_string::utf8_char_count("\xE2\x28", 2), 2); // replacement, then '('
}

TEST(PzStringUtf8, CaseChangesAsciiLettersOnly) {
    struct Case {
        std::string text, upper, lower;
    };
    const std::vector<Case> cases = {
        {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // é (U+00E9)
        {"\xC7\x85x\xD0\xB4", "\xC7\x85X\xD0\xB4", "\xC7\x85x\xD0\xB4"}, // ǅ, д
        {"a\xF0\x9F\x98\x80"
         "b",
         "A\xF0\x9F\x98\x80"
         "B",
         "a\xF0\x9F\x98\x80"
         "b"},
        {"\xC0\x80q", "\xEF\xBF\xBDQ", "\xEF\xBF\xBDq"}, // malformed input decodes to U+FFFD
    };
    for (const Case& c : cases) {
        const pz_string s = Make(c.text);
        EXPECT_EQ(std::string(s.utf8_to_upper().c_str()), c.upper) << c.text;
        EXPECT_EQ(std::string(s.utf8_to_lower().c_str()), c.lower) << c.text;
    }
}

TEST(PzStringUtf8, WideInput) {
    pz_string s;
    s.append_wide_char(static_cast<unsigned short>(0xE9));
    s.append_wide_char(static_cast<unsigned short>(0xD83D)); // a lone surrogate is encoded as is
    s.append_wide_char(0x1F600u);
    s.append_wide_char(0x80000000u); // writes nothing
    EXPECT_EQ(std::string(s.c_str()), "\xC3\xA9\xED\xA0\xBD\xF0\x9F\x98\x80");

    const unsigned short units[] = {233, 0};
    // Encoding from wide units replaces the previous contents: the 9 bytes become the 2 bytes of
    // é.
    pz_string::encode_utf8_from_wchar(&s, units);
    EXPECT_EQ(s.length(), 2);
    EXPECT_EQ(std::string(s.c_str()), "\xC3\xA9");

    // Thirty-two-bit units are accepted too: 1 + 3 + 4 + 6 single-byte letters gives 14 bytes.
    const unsigned int points[] = {'k', 0x4E2D, 0x10348, 'k', 'k', 'k', 'k', 'k', 'k', 0};
    pz_string::encode_utf8_from_wchar(&s, points);
    EXPECT_EQ(std::string(s.c_str()), "k\xE4\xB8\xAD\xF0\x90\x8D\x88kkkkkk");
    EXPECT_EQ(s.length(), 14);

    const unsigned short empty[] = {0};
    pz_string::encode_utf8_from_wchar(&s, empty);
    EXPECT_EQ(s.length(), 0);
    EXPECT_STREQ(s.c_str(), "");
}

} // namespace
