// Names in the editor's fixed 32-byte fields: at most 31 bytes, zero-padded, never cut inside a
// multibyte character of the active code page.
#pragma once

#include <cstddef>
#include <functional>

constexpr size_t EDIT_NAME_FIELD = 32;

// The length of the longest prefix of s, at most max bytes, that ends on a character boundary.
size_t Edit_NamePrefix(const char* s, size_t max);
// out[32] = base followed by suffix; when too long the base is shortened (at a character
// boundary) so that the suffix stays whole, and a suffix longer than the field is itself cut.
void Edit_JoinName(char* out, const char* base, const char* suffix);
// A name no `taken` test refuses: base + suffix first when firstNumber is -1, then
// base + "_<n>" + suffix for n = firstNumber (or 1), n + 1, ... The numbered part always stays
// whole, so every candidate differs and the search ends once the taken names run out.
void Edit_FreeName(char* out, const char* base, const char* suffix, int firstNumber,
                   const std::function<bool(const char*)>& taken);
