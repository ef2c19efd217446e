#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, Utf8RoundTrip) {
    std::string utf8 = "K\xC3\xA9 \xE4\xB8\xAD"; // "Ké 中"
    std::u16string w = CP_ToWide(CP_UTF8, utf8);
    EXPECT_EQ(w, u"K\u00e9 \u4e2d");
    EXPECT_EQ(CP_ToMultiByte(CP_UTF8, w), utf8);
}

TEST(CodePage, GbkByName) {
    std::u16string w = u"\u4e2d\u6587";
    std::string gbk = CP_ToMultiByte(CP_GBK, w);
    EXPECT_EQ(gbk, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(CP_ToWide(CP_GBK, gbk), w);
}

TEST(CodePage, InvalidInputIsReplaced) {
    EXPECT_EQ(CP_ToWide(CP_UTF8, "a\xFF"
                                 "b"),
              u"a\uFFFDb");
    EXPECT_EQ(CP_ToWide(CP_UTF8, "a\xE4\xB8"), u"a\uFFFD\uFFFD"); // cut-off sequence
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(CP_ToMultiByte(CP_UTF8, std::u16string_view(lone, 3)), "a?b");
    // one character GBK cannot hold is one '?', even as a surrogate pair
    EXPECT_EQ(CP_ToMultiByte(CP_GBK, u"x\U0001F600y"), "x?y");
}

TEST(CodePage, CountsAndBuffersLikeTheSystemCalls) {
    // Zero-terminated source: the terminator is counted.
    EXPECT_EQ(CP_MultiByteToWide(CP_UTF8, "abc", -1, nullptr, 0), 4);
    char16_t buf[4];
    EXPECT_EQ(CP_MultiByteToWide(CP_UTF8, "abc", -1, buf, 4), 4);
    EXPECT_EQ(buf[3], 0);
    char16_t small[3] = {1, 1, 1};
    EXPECT_EQ(CP_MultiByteToWide(CP_UTF8, "abc", -1, small, 3), 0);
    EXPECT_EQ(small[0], 1); // nothing written when it does not fit
    EXPECT_EQ(CP_MultiByteToWide(CP_UTF8, "abc", 2, buf, 4), 2);

    char out[8];
    EXPECT_EQ(CP_WideToMultiByte(CP_UTF8, u"\u00e9", -1, out, sizeof out), 3);
    EXPECT_STREQ(out, "\xC3\xA9");
    EXPECT_EQ(CP_WideToMultiByte(CP_GBK, u"\u4e2d", -1, nullptr, 0), 3);
}

TEST(CodePage, ActiveCodePageOfTheCLocaleIsUtf8) {
    // The tests run without setlocale, i.e. in the C locale.
    EXPECT_STREQ(CP_CharsetName(CP_ACP), "UTF-8");
}
