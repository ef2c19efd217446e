// The bitmap demo scene of the example host, built through the public interface only: an alpha
// PNG at half alpha, a turned and scaled bitmap, a nine-grid panel at several sizes, a
// colour-transformed item, a clipping container with a turned child, a frame with a shadow and
// a mask frame over the sibling after it. The benchmarks time its ticks.
#pragma once

#include "kestro/kestro.h"

struct KestroDemoScene {
    KESTRO_BFRAME* root = nullptr; // owns the scene's frames and pictures
    KESTRO_FRAME* card = nullptr;  // the shadowed frame, which the host may move
};

// Builds the scene for a surface of width x height pixels on a new root container, which the
// caller registers, attaches and releases.
KestroDemoScene KestroBuildDemoScene(QVX_Graphics* surface, int width, int height);
