// A frame item places one graphics item inside a frame, with a placement, source part and colour
// transform of its own. So far it holds its placement and its source record; the transform,
// bounds, skin binding and draw entry come with the frame items.
#pragma once

#include <cstdint>

#include "kestro/export.h"
#include "kestro/matrix.h"
#include "kestro/types.h"

class KESTRO_FRAME;
class QVX_Graphics;
class QVX_Graphics_Item;
struct GRAPHICS_EXTINFO;

class KESTRO_API KESTRO_FRAME_ITEM {
public:
    VX_RECT_INT bounds;
    VX_RECT_INT effectBounds{-65536, 0, 0, 0}; // left -65536: none
    int16_t fixToFrame = 0;
    QVX_Graphics_Item* item = nullptr; // not owned
    KESTRO_FRAME* frame = nullptr;
    int16_t parentClip = 1;
    int64_t x = 0, y = 0;
    int64_t angle = 0;
    int64_t scaleX = 65536, scaleY = 65536;
    int64_t refX = 0, refY = 0;
    QVX_MATRIX_FIXED matrix;
    int64_t worldAlpha = 65536;
    // alpha multiplier, alpha offset, red multiplier, red offset, green ..., blue ...
    int64_t cxform[8] = {65536, 0, 65536, 0, 65536, 0, 65536, 0};
    int64_t worldCx[7] = {0, 65536, 0, 65536, 0, 65536, 0};
    QVX_Graphics* surface = nullptr;
    GRAPHICS_EXTINFO* source = nullptr; // owned
    int isClip = 0;
    int useScale9 = 0;
    VX_RECT_INT scale9;
    int skinMode = 0;
    int skinSlot = 0;
    char skinName[32] = {};
    int keptTop = 0, keptBottom = 0;

    KESTRO_FRAME_ITEM() = default;
    KESTRO_FRAME_ITEM(const KESTRO_FRAME_ITEM&) = delete;
    KESTRO_FRAME_ITEM& operator=(const KESTRO_FRAME_ITEM&) = delete;
    virtual ~KESTRO_FRAME_ITEM();

    void Init(QVX_Graphics* device, QVX_Graphics_Item* graphicsItem, GRAPHICS_EXTINFO* ext);
    // Takes the record over; NULL makes one of the whole graphics item.
    void SetGraphicsExtInfo(GRAPHICS_EXTINFO* ext);
    void SetParentFrame(KESTRO_FRAME* f) { frame = f; }
    void SetFrameItemInfo_fixed(int64_t px, int64_t py, int64_t a, int64_t sx, int64_t sy,
                                int64_t alpha);
    void PrepareDraw(short force);
    void Draw();
    void UpdateSkin();
    QVX_Graphics_Item* GetGraphicsItem() const { return item; }
};
