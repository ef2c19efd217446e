/*
 * Makes new[] copies of C strings and converts between UTF-16 and the active code page through the
 * codepage helpers; each returned block belongs to the caller, who frees it with delete[].
 */
#include "base/strings.h"

#include <cstring>

#include "platform/codepage.h"

int KESTRO_DupString(char** out, const char* s) {
    if (!s) return 0;
    size_t n = std::strlen(s) + 1;
    *out = new char[n]();
    std::memcpy(*out, s, n);
    return static_cast<int>(n);
}

char* KESTRO_WideToAnsi(const char16_t* s) {
    if (!s) return nullptr;
    // CP_WideLen gives the length, so the conversion stops at the first zero unit.
    std::string mb = CP_ToMultiByte(CP_ACP, std::u16string_view(s, CP_WideLen(s)));
    char* out = new char[mb.size() + 1];
    std::memcpy(out, mb.c_str(), mb.size() + 1);
    return out;
}

char16_t* KESTRO_AnsiToWide(const char* s) {
    if (!s) return nullptr;
    std::u16string w = CP_ToWide(CP_ACP, s);
    char16_t* out = new char16_t[w.size() + 1];
    std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(char16_t));
    return out;
}
