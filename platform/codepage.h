// Conversions between multibyte strings and UTF-16, standing in for the system's code-page
// conversion calls.
//
// Code pages: CP_ACP is the active code page, the charset of the process locale's LC_CTYPE
// (UTF-8 when the locale is C/POSIX, whose charset is plain ASCII); CP_GBK (936) is the charset
// of the editor's own texts; CP_UTF8 is UTF-8.
//
// Lengths count units of the source and destination (bytes, char16_t). A source length below 0
// means the source is zero-terminated, and the terminator is converted and counted too. A
// destination size of 0 asks for the number of units the result needs; otherwise the result is
// written only when it fits, and 0 is returned when it does not (nothing beyond dstSize is ever
// written).
//
// Invalid input never fails the call: a byte sequence that does not decode in the source code
// page becomes U+FFFD, and a character the target code page cannot hold (an unpaired surrogate
// included) becomes '?'.
#pragma once

#include <string>
#include <string_view>

enum : unsigned { CP_ACP = 0, CP_GBK = 936, CP_UTF8 = 65001 };

int CP_MultiByteToWide(unsigned codePage, const char* src, int srcLen, char16_t* dst, int dstSize);
int CP_WideToMultiByte(unsigned codePage, const char16_t* src, int srcLen, char* dst, int dstSize);

// Whole-string forms (no terminator in the input or the result).
std::u16string CP_ToWide(unsigned codePage, std::string_view src);
std::string CP_ToMultiByte(unsigned codePage, std::u16string_view src);

// Length of a zero-terminated UTF-16 string.
size_t CP_WideLen(const char16_t* s);

// The iconv name of a code page ("UTF-8", "GBK", or the locale's charset for CP_ACP).
const char* CP_CharsetName(unsigned codePage);

// How many of the first `limit` bytes of a multibyte string (stopping at its terminator) can be
// kept without cutting a character of the code page in two.
size_t CP_FitBytes(unsigned codePage, const char* src, size_t limit);
// Copies a name into a fixed field of fieldSize bytes: zero-filled, at most fieldSize - 1 bytes
// of the name, cut only between characters of the active code page. NULL gives an empty field.
void CP_CopyName(char* field, size_t fieldSize, const char* src);
