#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "UTF-16LE is taken as char16_t");

const char* CP_CharsetName(unsigned codePage) {
    if (codePage == CP_GBK) return "GBK";
    if (codePage == CP_UTF8) return "UTF-8";
    const char* cs = nl_langinfo(CODESET);
    if (!cs || !*cs || !strcmp(cs, "ANSI_X3.4-1968") || !strcasecmp(cs, "ASCII") ||
        !strcmp(cs, "US-ASCII"))
        return "UTF-8";
    return cs;
}

size_t CP_WideLen(const char16_t* s) {
    size_t n = 0;
    if (s)
        while (s[n]) n++;
    return n;
}

namespace {

struct Iconv {
    iconv_t cd;
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd != (iconv_t)-1) iconv_close(cd);
    }
    bool ok() const { return cd != (iconv_t)-1; }
};

// Input bytes to drop at a position iconv refused: one byte of a multibyte string, one UTF-16
// unit, or two when they form a surrogate pair (one character, one replacement).
size_t SkipBytes(bool wideIn, const char* p, size_t left) {
    if (!wideIn) return 1;
    if (left >= 4) {
        char16_t hi, lo;
        std::memcpy(&hi, p, 2);
        std::memcpy(&lo, p + 2, 2);
        if (hi >= 0xD800 && hi < 0xDC00 && lo >= 0xDC00 && lo < 0xE000) return 4;
    }
    return 2;
}

// Runs iconv over the whole input, putting `repl` in place of whatever it cannot convert.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen, bool wideIn,
                    std::string_view repl) {
    std::string out;
    Iconv conv(to, from);
    if (!conv.ok()) return out;
    std::vector<char> buf(4 * inLen + 16);
    char* ip = const_cast<char*>(in);
    size_t il = inLen;
    while (il > 0) {
        char* op = buf.data();
        size_t ol = buf.size();
        size_t r = iconv(conv.cd, &ip, &il, &op, &ol);
        out.append(buf.data(), op - buf.data());
        if (r != (size_t)-1) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): replace and move on.
        out.append(repl);
        size_t skip = SkipBytes(wideIn, ip, il);
        size_t n = skip < il ? skip : il;
        ip += n;
        il -= n;
        iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state of stateful encodings.
    char* op = buf.data();
    size_t ol = buf.size();
    iconv(conv.cd, nullptr, nullptr, &op, &ol);
    out.append(buf.data(), op - buf.data());
    return out;
}

const char kWideRepl[2] = {static_cast<char>(0xFD), static_cast<char>(0xFF)};

} // namespace

std::u16string CP_ToWide(unsigned codePage, std::string_view src) {
    std::string bytes = Convert("UTF-16LE", CP_CharsetName(codePage), src.data(), src.size(), false,
                                std::string_view(kWideRepl, 2));
    std::u16string out(bytes.size() / 2, u'\0');
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string CP_ToMultiByte(unsigned codePage, std::u16string_view src) {
    return Convert(CP_CharsetName(codePage), "UTF-16LE", reinterpret_cast<const char*>(src.data()),
                   src.size() * 2, true, "?");
}

int CP_MultiByteToWide(unsigned codePage, const char* src, int srcLen, char16_t* dst, int dstSize) {
    if (!src || dstSize < 0) return 0;
    bool withTerminator = srcLen < 0;
    size_t n = withTerminator ? std::strlen(src) : static_cast<size_t>(srcLen);
    std::u16string w = CP_ToWide(codePage, std::string_view(src, n));
    if (withTerminator) w.push_back(u'\0');
    if (dstSize == 0) return static_cast<int>(w.size());
    if (!dst || w.size() > static_cast<size_t>(dstSize)) return 0;
    std::memcpy(dst, w.data(), w.size() * sizeof(char16_t));
    return static_cast<int>(w.size());
}

int CP_WideToMultiByte(unsigned codePage, const char16_t* src, int srcLen, char* dst, int dstSize) {
    if (!src || dstSize < 0) return 0;
    bool withTerminator = srcLen < 0;
    size_t n = withTerminator ? CP_WideLen(src) : static_cast<size_t>(srcLen);
    std::string m = CP_ToMultiByte(codePage, std::u16string_view(src, n));
    if (withTerminator) m.push_back('\0');
    if (dstSize == 0) return static_cast<int>(m.size());
    if (!dst || m.size() > static_cast<size_t>(dstSize)) return 0;
    std::memcpy(dst, m.data(), m.size());
    return static_cast<int>(m.size());
}

namespace {

// Bytes of the character that starts with these bytes (at most `left`); 0 when it is cut short.
size_t CharBytes(bool gbk, const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    size_t n = 1;
    if (gbk) {
        // GBK pairs; GB18030 adds four-byte sequences whose second byte is a digit.
        if (c >= 0x81 && c <= 0xFE) n = (left >= 2 && p[1] >= 0x30 && p[1] <= 0x39) ? 4 : 2;
    } else if (c >= 0xF0) {
        n = 4;
    } else if (c >= 0xE0) {
        n = 3;
    } else if (c >= 0xC0) {
        n = 2;
    }
    return n <= left ? n : 0;
}

} // namespace

size_t CP_FitBytes(unsigned codePage, const char* src, size_t limit) {
    if (!src) return 0;
    size_t len = strnlen(src, limit);
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    // A byte below 0x80 is a character of its own in every code page, so a plain ASCII name fits
    // whole without a look at the character set (names are cut for every record a form writes).
    if (std::all_of(p, p + len, [](unsigned char c) { return c < 0x80; })) return len;
    const char* cs = CP_CharsetName(codePage);
    bool utf8 = !strcasecmp(cs, "UTF-8") || !strcasecmp(cs, "UTF8");
    bool gbk = !strcasecmp(cs, "GBK") || !strcasecmp(cs, "GB18030") || !strcasecmp(cs, "CP936") ||
               !strcasecmp(cs, "GB2312") || !strcasecmp(cs, "EUC-CN");
    if (!utf8 && !gbk) return len;
    size_t at = 0;
    while (at < len) {
        size_t n = CharBytes(gbk, p + at, len - at);
        if (n == 0) break;
        at += n;
    }
    return at;
}

void CP_CopyName(char* field, size_t fieldSize, const char* src) {
    if (!field || fieldSize == 0) return;
    std::memset(field, 0, fieldSize);
    size_t n = CP_FitBytes(CP_ACP, src, fieldSize - 1);
    if (n) std::memcpy(field, src, n);
}
