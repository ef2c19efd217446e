// Symbol visibility of the library. Everything is hidden by default; KESTRO_API marks the
// exported classes and the flat API, KESTRO_CAPI the flat functions, which keep C names.
#pragma once

#define KESTRO_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define KESTRO_CAPI extern "C" KESTRO_API
#else
#define KESTRO_CAPI KESTRO_API
#endif
