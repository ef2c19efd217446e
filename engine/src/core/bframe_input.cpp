// KESTRO_BFRAME: pointer and key events. Dispatch to the children through the container's
// tracker, and key routing, come with the input routing; until then a container is hit like a
// plain frame.
#include "kestro/bframe.h"

int KESTRO_BFRAME::OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) {
    return KESTRO_FRAME::OnKeyDown(key, flags, down);
}

int KESTRO_BFRAME::OnLButtonUP(int px, int py, int mode) {
    return KESTRO_FRAME::OnLButtonUP(px, py, mode);
}

int KESTRO_BFRAME::OnRButtonUP(int px, int py, int mode) {
    return KESTRO_FRAME::OnRButtonUP(px, py, mode);
}

int KESTRO_BFRAME::OnMouseWheel(unsigned int keys, short delta, int px, int py, int mode) {
    return KESTRO_FRAME::OnMouseWheel(keys, delta, px, py, mode);
}

int KESTRO_BFRAME::OnMouseMove(int px, int py, int mode) {
    return KESTRO_FRAME::OnMouseMove(px, py, mode);
}

int KESTRO_BFRAME::OnLButtonDown(int px, int py, int mode) {
    return KESTRO_FRAME::OnLButtonDown(px, py, mode);
}

int KESTRO_BFRAME::OnRButtonDown(int px, int py, int mode) {
    return KESTRO_FRAME::OnRButtonDown(px, py, mode);
}
