// The flat API for input and focus: pointer, wheel, key and input-method events of the host,
// and the focus of a registered root.
//
// Pointer events go to the root attached to the surface: the root hit-tests its children
// topmost first, each container's tracker posts press (1/6), release (2/7), click (8/9), enter
// (3), leave (4) and focus (12/13) codes into its queue, and the surface-level tracker drags
// frames and keeps the global focus path (codes 14/15). The queues are handled at the next tick.
// Calls on a surface without an attached root, or with a root that is not registered, do
// nothing and return NULL.
#pragma once

#include "kestro/export.h"

class KESTRO_BFRAME;
class KESTRO_FRAME;
class QVX_Graphics;

KESTRO_CAPI void KESTRO_HL_ONLButtonDown(QVX_Graphics* surface, int x, int y);
KESTRO_CAPI void KESTRO_HL_ONLButtonUp(QVX_Graphics* surface, int x, int y);
KESTRO_CAPI void KESTRO_HL_ONRButtonDown(QVX_Graphics* surface, int x, int y);
KESTRO_CAPI void KESTRO_HL_ONRButtonUp(QVX_Graphics* surface, int x, int y);
KESTRO_CAPI void KESTRO_HL_ONMouseMove(QVX_Graphics* surface, int x, int y);
// Only to the root's OnMouseWheel: no tracker sees it and nothing is posted. The delta is
// passed on as a 16-bit value.
KESTRO_CAPI void KESTRO_HL_ONMouseWheel(QVX_Graphics* surface, unsigned int flags, int delta, int x,
                                        int y);
// The frame's OnKeyDown (down: 1 press, 0 release); containers with frame flag 1 pass the key to
// their children with flag 1. The engine's own frames do nothing else with it.
KESTRO_CAPI void KESTRO_HL_OnKeyDown(KESTRO_FRAME* frame, int key, int flags, int down);
// The low 16 bits of the key, as a keyboard record, to every container on the root's focus
// path, root first (GetInfoFromSender).
KESTRO_CAPI void KESTRO_HL_SendKeyboardinput(KESTRO_BFRAME* root, int key);
// UTF-16 text, as an input-method record, along the same path; receivers copy what they keep.
KESTRO_CAPI void KESTRO_HL_SendIMEStr(KESTRO_BFRAME* root, const char16_t* text);
KESTRO_CAPI void KESTRO_HL_SetFocusFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame);
// The frame after the given one on the root's focus path; NULL when it is the last or not on it.
KESTRO_CAPI KESTRO_FRAME* KESTRO_HL_GetFocusFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame);
// The frame the root's surface-level tracker holds as pressed with the left button.
KESTRO_CAPI KESTRO_FRAME* KESTRO_HL_GetLButtonDownFrame(KESTRO_BFRAME* root);
