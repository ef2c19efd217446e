/*
 * Checks KESTRO_CURSOR, a bounds-checked reader over a byte buffer. It covers little-endian reads,
 * a failure flag that sticks after any overrun, fixed 32-byte name fields, counts checked against
 * the bytes left, and sub-cursors. Every read advances the position, so each test reads its array
 * in order.
 */
#include "base/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/codepage.h"

TEST(Cursor, ReadsLittleEndianFields) {
    // The bytes are 1, then 0x1234 and 0x12345678 stored low byte first, then four 0xFF that read
    // as -1 signed; 1 + 2 + 4 + 4 = 11 bytes leaves nothing.
    const uint8_t data[] = {1, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};
    KESTRO_CURSOR c(data, sizeof data);
    EXPECT_EQ(c.U8(), 1);
    EXPECT_EQ(c.U16(), 0x1234);
    EXPECT_EQ(c.U32(), 0x12345678u);
    EXPECT_EQ(c.I32(), -1);
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.Left(), 0u);
}

TEST(Cursor, OverrunReadsNothingAndSticks) {
    const uint8_t data[] = {1, 2, 3};
    KESTRO_CURSOR c(data, sizeof data);
    // Four bytes are asked for with three left, so the read returns 0 and fails the cursor instead
    // of reading part of a value.
    EXPECT_EQ(c.U32(), 0u);
    EXPECT_FALSE(c.Ok());
    EXPECT_EQ(c.U8(), 0); // later reads fail although a byte was left
    EXPECT_EQ(c.Take(0), nullptr);
}

TEST(Cursor, NamesAreAlwaysTerminated) {
    uint8_t field[32];
    for (uint8_t& b : field) b = 'a';
    KESTRO_CURSOR c(field, sizeof field);
    char name[33];
    // The name field is 32 bytes, so a 33-byte output holds all of it plus the terminator.
    EXPECT_TRUE(c.Name(name, sizeof name));
    EXPECT_EQ(std::string(name), std::string(32, 'a'));

    KESTRO_CURSOR d(field, sizeof field);
    char small[8];
    EXPECT_TRUE(d.Name(small, sizeof small));
    EXPECT_STREQ(small, "aaaaaaa");

    // Only 10 of the 32 bytes exist, so the read fails and the output is set to an empty string.
    KESTRO_CURSOR e(field, 10); // field cut short
    EXPECT_FALSE(e.Name(name, sizeof name));
    EXPECT_STREQ(name, "");
}

// A name is cut only where the output is smaller than what the field holds, and then between
// characters; a field copied whole keeps its bytes as they stand.
TEST(Cursor, NamesAreCutBetweenCharacters) {
    // Character boundaries are judged by the active code page, so the cases below assume UTF-8.
    ASSERT_STREQ(CP_CharsetName(CP_ACP), "UTF-8");
    const std::string a30(30, 'a');
    struct Case {
        std::string field;
        size_t outSize;
        std::string read;
    };
    // An output of size n holds n - 1 bytes. A size of 32 holds 31, which would split the two
    // trailing bytes, so only the 30 'a's remain. A size of 8 holds 7: too few for five 'a's plus
    // the three-byte 中, but enough for four plus it.
    const Case cases[] = {
        {a30 + "\xE4\xB8", 33, a30 + "\xE4\xB8"}, // the whole field fits
        {a30 + "\xE4\xB8", 32, a30},
        {"aaaaa中", 8, "aaaaa"},
        {"aaaa中", 8, "aaaa中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " into " + std::to_string(c.outSize));
        uint8_t field[32] = {};
        std::copy(c.field.begin(), c.field.end(), field);
        KESTRO_CURSOR cur(field, sizeof field);
        char out[33];
        EXPECT_TRUE(cur.Name(out, c.outSize));
        EXPECT_EQ(std::string(out), c.read);
        // The whole 32-byte field is consumed whatever the output size.
        EXPECT_EQ(cur.Left(), 0u);
    }
}

TEST(Cursor, CountsAreCheckedAgainstWhatIsLeft) {
    const uint8_t ok[] = {2, 0, 0, 0, 1, 1, 2, 2};
    KESTRO_CURSOR a(ok, sizeof ok);
    // Count(2) weighs each element at 2 bytes: 2 x 2 = 4 fits the 4 bytes left, while 3 x 2 = 6
    // below does not and fails the cursor.
    EXPECT_EQ(a.Count(2), 2);

    const uint8_t big[] = {3, 0, 0, 0, 1, 1, 2, 2};
    KESTRO_CURSOR b(big, sizeof big);
    EXPECT_EQ(b.Count(2), -1);
    EXPECT_FALSE(b.Ok());

    const uint8_t neg[] = {0xFF, 0xFF, 0xFF, 0xFF};
    KESTRO_CURSOR c(neg, sizeof neg);
    // 0xFFFFFFFF reads as -1, and a negative count is refused.
    EXPECT_EQ(c.Count(), -1);
}

TEST(Cursor, SubCursorIsBounded) {
    const uint8_t data[] = {1, 2, 3, 4, 5};
    KESTRO_CURSOR c(data, sizeof data);
    // Sub(2) gives the next two bytes their own cursor and moves the parent past them; reading
    // beyond them fails only the sub-cursor.
    KESTRO_CURSOR s = c.Sub(2);
    EXPECT_EQ(s.U16(), 0x0201);
    EXPECT_EQ(s.U8(), 0);
    EXPECT_FALSE(s.Ok());
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.U8(), 3);
    // Asking for 5 with 2 left fails both the new cursor and the parent.
    KESTRO_CURSOR t = c.Sub(5);
    EXPECT_FALSE(t.Ok());
    EXPECT_FALSE(c.Ok());
}
