// Graphics items in the host's hands: bitmaps made from PNG data or pixel buffers, their size
// and id names. Items are opaque pointers; the host deletes those it made with
// KESTRO_ReleaseHLGitem unless a container or skin took them over.
#pragma once

#include "kestro/export.h"

// An alpha bitmap loaded from a PNG file; NULL when the file does not open.
KESTRO_CAPI void* KESTRO_CreatePNGItem(const char* path);
// An alpha bitmap decoded from PNG bytes; returned even when the data gave no pixels.
KESTRO_CAPI void* KESTRO_CreatePNGItemFromMem(const unsigned char* data, int length);
// An alpha bitmap copied from a host buffer of 3 (B,G,R) or 4 (B,G,R,A) bytes per pixel;
// a negative height reads the rows bottom-up.
KESTRO_CAPI void* KESTRO_Create24BMPBUFItem(const unsigned char* pixels, int bytesPerPixel,
                                            int pitch, int width, int height);
// Decodes PNG bytes into R,G,B,A pixels (4 bytes each) and gives their size and row pitch.
// The block belongs to the caller (release with free); NULL when the PNG gives no colour
// pixels.
KESTRO_CAPI unsigned char* KESTRO_ReadPNGFromMem(const unsigned char* data, int length, int* width,
                                                 int* height, int* bytesPerPixel, int* pitch);
KESTRO_CAPI void KESTRO_GetGItemWH(void* item, int* width, int* height);
KESTRO_CAPI void KESTRO_ReleaseHLGitem(void* item);
// Names longer than 31 bytes are cut to 31.
KESTRO_CAPI void KESTRO_SetGITEMIDName(void* item, const char* name);
KESTRO_CAPI char* KESTRO_GetGITEMIDName(void* item);
// Do nothing; return 0.
KESTRO_CAPI int KESTRO_CopyGITEM();
KESTRO_CAPI int KESTRO_CreateFromIcon();

struct VX_RECT_INT;

// A SWF drawing loaded from a file, playing one movie frame per draw when playFlag is
// non-zero (its size is then the movie's stage); returned whether or not the file loaded.
KESTRO_CAPI void* KESTRO_CreateSwfItem(const char* path, int playFlag);
// Gives a SWF drawing its scale-9 grid (left, top, right, bottom in pixels of the drawing);
// any other item is left alone. The drawing keeps the grid as given and leaves the caller's
// rectangle multiplied by 256.
KESTRO_CAPI void KESTRO_GITEMCreateScale9(void* item, VX_RECT_INT* grid);
