// Copies of C strings, and conversions between UTF-16 and the active code page, in new[] blocks
// the caller deletes.
#pragma once

// A new zero-filled copy (new[]) of s in *out; returns its size with the terminator, 0 for NULL.
int KESTRO_DupString(char** out, const char* s);
// Copies (new[]) between UTF-16 and the active code page; NULL for NULL.
char* KESTRO_WideToAnsi(const char16_t* s);
char16_t* KESTRO_AnsiToWide(const char* s);
