// CModalCanvas: the engine side of a modal canvas, a host of its own beside the editor's view.
// It takes surface slot 1 (the view has slot 0) with a root of its own, and gives both back when
// it closes: the root and its tree first, then the surface.
#pragma once

#include <cstdint>

#include "editor/ui/widgets/presenter.h"
#include "editor/ui/widgets/root_wrapper.h"

class KESTRO_BFRAME;

constexpr int EDIT_MODAL_SLOT = 1;

class CModalCanvas {
public:
    CMFC_GRAPHICS presenter;
    KESTRO_RootFrame_Wrapper rootHolder;

    CModalCanvas() = default;
    CModalCanvas(const CModalCanvas&) = delete;
    CModalCanvas& operator=(const CModalCanvas&) = delete;
    ~CModalCanvas() { Close(); }

    // The surface on slot 1 with the clear colour; false when the slot is taken.
    bool Open(int w, int h, int r, int g, int b, int a);
    // Registers the root (now owned here) and attaches it to the surface.
    void SetRoot(KESTRO_BFRAME* root);
    void Close();
    bool IsOpen() const { return presenter.Surface() != nullptr; }
    // The canvas pixels (B, G, R, A, rows top-down) and their size; null while closed.
    const uint8_t* Pixels(int* w, int* h, int* pitch) const;
    KESTRO_BFRAME* Root() const { return rootHolder.Root(); }
};
