// The flat API: library set-up, surfaces, the tick and roots.
//
// A host calls, in this order: KESTRO_Set3DLookat, KESTRO_Init, KESTRO_CreateGraphics,
// KESTRO_HLG_SetClearColor, KESTRO_SetDefaultTextName, builds its root container (InitBFrame with
// itself as resource owner, no parent and the surface), KESTRO_HL_RegisterRootBFrame and
// KESTRO_HLG_AttachToRootBFrame. Each tick: KESTRO_HLG_Draw, then KESTRO_HL_GetDirtyRect tells
// what to copy to the screen. Shut-down: KESTRO_HL_ReleaseRootBFrame, KESTRO_ReleaseGraphics,
// KESTRO_Release.
//
// Every function must be called from the one thread that drives the engine. Functions given a
// NULL surface or frame do nothing and return NULL or 0.
#pragma once

#include <cstdint>

#include "kestro/export.h"

class KESTRO_BFRAME;
class QVX_Graphics;

// Clears the surface slots, builds the text engines and makes the library's own application
// object application 0 and current. Returns 1.
KESTRO_CAPI int KESTRO_Init();
// Frees everything KESTRO_Init and the surfaces built; KESTRO_Init may be called again.
KESTRO_CAPI void KESTRO_Release();
// Stores a host value in application object `app`; returns it (0 for no such application).
KESTRO_CAPI intptr_t KESTRO_AppInit(int app, intptr_t value);
// The font file that text frames copy when they are constructed; NULL or "" keeps the old one.
KESTRO_CAPI void KESTRO_SetDefaultTextName(const char* path);
KESTRO_CAPI char* KESTRO_GetDefaultTextName();

// A device over the host's pixels (B, G, R, A, 4 bytes per pixel, rows top-down at `pitch`
// bytes), or over an own buffer when pixels is NULL, in surface slot 0-4. A slot already in use
// returns its device unchanged. NULL for a slot outside 0-4, sizes <= 0, bytes per pixel other
// than 4 or a pitch below 4 x width.
KESTRO_CAPI QVX_Graphics* KESTRO_CreateGraphics(void* pixels, int width, int height,
                                                int bytesPerPixel, int pitch, int slot);
// Changes the drawn size. An own buffer grows as needed; a host buffer cannot grow beyond the
// rows and pitch it was created with, and such a size is refused. Returns the surface.
KESTRO_CAPI QVX_Graphics* KESTRO_ResizeGraphics(QVX_Graphics* surface, int width, int height);
KESTRO_CAPI void KESTRO_ResetGraphics(QVX_Graphics* surface);
KESTRO_CAPI void KESTRO_ReleaseGraphics(QVX_Graphics* surface);
KESTRO_CAPI void KESTRO_HLG_SetClearColor(QVX_Graphics* surface, int r, int g, int b, int a);
// An opaque host handle, stored and returned, never used.
KESTRO_CAPI QVX_Graphics* KESTRO_HLG_SetHDC(QVX_Graphics* surface, intptr_t handle);
KESTRO_CAPI intptr_t KESTRO_HLG_GetHDC(QVX_Graphics* surface);
// Only for a registered root.
KESTRO_CAPI void KESTRO_HLG_AttachToRootBFrame(KESTRO_BFRAME* root, QVX_Graphics* surface);
// One tick: update and prepare the root's tree, redraw the dirty area.
KESTRO_CAPI void KESTRO_HLG_Draw(QVX_Graphics* surface);
// The area the last drawing tick redrew.
KESTRO_CAPI void KESTRO_HL_GetDirtyRect(QVX_Graphics* surface, int* x, int* y, int* w, int* h);
KESTRO_CAPI void KESTRO_HL_SetDirtyRect(QVX_Graphics* surface, int x, int y, int w, int h);

KESTRO_CAPI void KESTRO_HL_RegisterRootBFrame(KESTRO_BFRAME* root);
// Forgets the root and deletes it with its whole tree; a surface it was attached to no longer
// refers to it.
KESTRO_CAPI int KESTRO_HL_ReleaseRootBFrame(KESTRO_BFRAME* root);
