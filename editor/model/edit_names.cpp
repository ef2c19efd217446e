// Bounded names for the 32-byte fields.
#include "editor/model/edit_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"

namespace {

// Double-byte code pages: a lead byte 0x81-0xFE takes the next byte (GB18030 four-byte
// sequences, lead + digit + lead + digit, are two such pairs).
bool DoubleByteCodePage() {
    const char* cs = CP_CharsetName(CP_ACP);
    if (!cs) return false;
    // This is a substring test on the charset name, so any name containing one of these marks
    // counts as double-byte.
    return std::strstr(cs, "GB") || std::strstr(cs, "gb") || std::strstr(cs, "936") ||
           std::strstr(cs, "BIG5") || std::strstr(cs, "SJIS") || std::strstr(cs, "949");
}

size_t CharLength(const unsigned char* s, bool doubleByte) {
    unsigned char c = s[0];
    if (doubleByte) {
        // A byte that is no lead, or a lead followed by the terminator, stands alone. s[2] is
        // tested before s[3], so reading never passes the end.
        if (c < 0x81 || c == 0xFF || !s[1]) return 1;
        if (s[1] >= 0x30 && s[1] <= 0x39 && s[2] && s[3]) return 4;
        return 2;
    }
    // UTF-8: the lead byte tells the length; stray bytes stand alone.
    size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
    for (size_t i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80) return 1;
    return n;
}

} // namespace

size_t Edit_NamePrefix(const char* s, size_t max) {
    if (!s) return 0;
    bool doubleByte = DoubleByteCodePage();
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    size_t at = 0;
    while (u[at]) {
        size_t n = CharLength(u + at, doubleByte);
        // A character that would cross max is left out whole. With max 31 and a 3-byte character
        // at offset 30, the result is 30.
        if (at + n > max) break;
        at += n;
    }
    return at;
}

void Edit_JoinName(char* out, const char* base, const char* suffix) {
    const size_t room = EDIT_NAME_FIELD - 1;
    if (!base) base = "";
    if (!suffix) suffix = "";
    // The suffix is measured first and the base gets what is left. A 30-byte ASCII base with a
    // 6-byte suffix keeps 25 bytes.
    size_t s = Edit_NamePrefix(suffix, room);
    size_t b = Edit_NamePrefix(base, room - s);
    // Since b + s ≤ 31, the zero fill always leaves a terminator.
    std::memset(out, 0, EDIT_NAME_FIELD);
    std::memcpy(out, base, b);
    std::memcpy(out + b, suffix, s);
}

void Edit_FreeName(char* out, const char* base, const char* suffix, int firstNumber,
                   const std::function<bool(const char*)>& taken) {
    if (!suffix) suffix = "";
    if (firstNumber < 0) {
        Edit_JoinName(out, base, suffix);
        if (!taken(out)) return;
        firstNumber = 1;
    }
    for (long long n = firstNumber;; n++) {
        char tail[EDIT_NAME_FIELD + 24];
        // The buffer holds "_" and any long long in decimal.
        std::snprintf(tail, sizeof(tail), "_%lld", n);
        std::string numbered = std::string(tail) + suffix;
        Edit_JoinName(out, base, numbered.c_str());
        if (!taken(out)) return;
    }
}
