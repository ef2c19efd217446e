/*
 * Creates an engine surface over a zeroed buffer of four bytes per pixel. It binds the overlay
 * painter to the same bytes and stores the painter's address as the surface's host value. Release
 * undoes these steps. The mouse, draw, colour and root calls forward to the engine with the
 * current surface.
 */
#include "editor/ui/widgets/presenter.h"

#include <cstring>

#include "core/library.h"
#include "kestro/api.h"
#include "kestro/input.h"

CMFC_GRAPHICS::~CMFC_GRAPHICS() {
    Release();
}

bool CMFC_GRAPHICS::Create(int w, int h, int slot) {
    // A presenter that already holds a surface refuses a second Create.
    if (surface || w <= 0 || h <= 0 || KESTRO_GetSurface(slot)) return false;
    // The size is computed in size_t. For example, 1920 x 1080 gives 1920 * 4 * 1080 = 8,294,400
    // bytes.
    size_t bytes = static_cast<size_t>(w) * 4 * static_cast<size_t>(h);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[bytes]);
    std::memset(buffer.get(), 0, bytes);
    QVX_Graphics* s = KESTRO_CreateGraphics(buffer.get(), w, h, 4, w * 4, slot);
    // On refusal the buffer frees itself and no member has changed, so the presenter stays closed.
    if (!s) return false;
    pixels = std::move(buffer);
    surface = s;
    width = w;
    height = h;
    pitch = w * 4;
    // The painter's address becomes the host value next, so it must stay valid while the surface
    // lives.
    painter.Bind(pixels.get(), w, h, pitch);
    // The host value of the surface is the overlay painter, as the memory DC was.
    KESTRO_HLG_SetHDC(surface, reinterpret_cast<intptr_t>(&painter));
    return true;
}

// The surface goes before the painter is unbound and the pixels are freed, since it was created
// over those pixels.
void CMFC_GRAPHICS::Release() {
    if (surface) KESTRO_ReleaseGraphics(surface);
    surface = nullptr;
    painter.Bind(nullptr, 0, 0, 0);
    pixels.reset();
}

void CMFC_GRAPHICS::OnLButtonDown(int x, int y) {
    KESTRO_HL_ONLButtonDown(surface, x, y);
}

void CMFC_GRAPHICS::OnLButtonUp(int x, int y) {
    KESTRO_HL_ONLButtonUp(surface, x, y);
}

void CMFC_GRAPHICS::OnMouseMove(int x, int y) {
    KESTRO_HL_ONMouseMove(surface, x, y);
}

void CMFC_GRAPHICS::OnRButtonDown(int x, int y) {
    KESTRO_HL_ONRButtonDown(surface, x, y);
}

void CMFC_GRAPHICS::OnRButtonUp(int x, int y) {
    KESTRO_HL_ONRButtonUp(surface, x, y);
}

void CMFC_GRAPHICS::Draw() {
    KESTRO_HLG_Draw(surface);
}

void CMFC_GRAPHICS::SetClearColor(int r, int g, int b, int a) {
    KESTRO_HLG_SetClearColor(surface, r, g, b, a);
}

void CMFC_GRAPHICS::AttachRoot(KESTRO_BFRAME* root) {
    KESTRO_HLG_AttachToRootBFrame(root, surface);
}
