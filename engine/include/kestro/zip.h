// Reading one entry of a zip archive.
#pragma once

#include "kestro/export.h"

// The entry of that exact name (case-sensitive), uncompressed into a new buffer that belongs to
// the caller (release it with free); *size receives its length. NULL, with *size not written,
// when the archive cannot be opened, has no such entry, or the entry cannot be read whole
// (damaged data, a size above INT_MAX).
KESTRO_CAPI unsigned char* KESTRO_ReadFileFromZip(const char* zipPath, const char* entryName,
                                                  int* size);
