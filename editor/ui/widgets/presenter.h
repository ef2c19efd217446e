// CMFC_GRAPHICS: the presenter of a canvas. It owns a 32-bit top-down pixel buffer whose bytes
// are an engine surface (B, G, R, A), so the engine draws straight into what the window shows,
// and an overlay painter over the same pixels. The main view uses slot 0; the modal canvases
// use slot 1.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/ui/widgets/canvas_painter.h"

class KESTRO_BFRAME;
class QVX_Graphics;

class CMFC_GRAPHICS {
public:
    CMFC_GRAPHICS() = default;
    CMFC_GRAPHICS(const CMFC_GRAPHICS&) = delete;
    CMFC_GRAPHICS& operator=(const CMFC_GRAPHICS&) = delete;
    // Releases the surface, then the pixels.
    ~CMFC_GRAPHICS();

    // False when the size is not positive, the slot is taken (the engine would hand back the
    // old device over other pixels) or the engine refuses the surface.
    bool Create(int w, int h, int slot);
    void Release();

    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    void Draw();
    void SetClearColor(int r, int g, int b, int a);
    void AttachRoot(KESTRO_BFRAME* root);

    QVX_Graphics* Surface() const { return surface; }
    uint8_t* Pixels() const { return pixels.get(); }
    int Pitch() const { return pitch; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The overlay painter: what the system's memory device context was to the old canvas.
    CCanvasPainter& Painter() { return painter; }

private:
    std::unique_ptr<uint8_t[]> pixels;
    QVX_Graphics* surface = nullptr;
    CCanvasPainter painter;
    int pitch = 0;
    int width = 0, height = 0;
};
