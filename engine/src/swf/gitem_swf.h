// The SWF drawing: a graphics item (type 5) that shows a SWF movie, as a still picture or
// playing one movie frame per draw, optionally as a scale-9 picture whose corners keep their
// size.
#pragma once

#include <cstdint>
#include <vector>

#include "base/flash_matrix.h"
#include "kestro/types.h"
#include "render/gitem.h"
#include "swf/swf_parser.h"

class QVX_Graphics_SwfItem : public QVX_Graphics_Item {
public:
    // The movie as given; a file's bytes are padded with a zero to an even count.
    std::vector<uint8_t> bytes;
    CFlashScene scene;
    // Whole pixels from the origin to the drawn extent's far edge.
    int width = 0;
    int height = 0;
    int64_t centreX = 0; // 16.16 movie pixels
    int64_t centreY = 0;
    int64_t extentW = 0; // 16.16
    int64_t extentH = 0;
    // The movie's top-left corner (16.16 movie pixels, on the 24.8 grid its points are drawn
    // on), which lands on the item's origin.
    int64_t originX = 0;
    int64_t originY = 0;
    // Pixels from the movie's left and top edge, as given.
    int gridLeft = 0, gridTop = 0, gridRight = 0, gridBottom = 0;
    int hasScale9 = 0;

    QVX_Graphics_SwfItem() { type = QVX_GITEM_TYPE_SWF; }
    ~QVX_Graphics_SwfItem() override = default;

    void Draw(QVX_Graphics* device, QVX_DRAWITEM* entry) override;
    int GetDataSize() override { return static_cast<int>(bytes.size()); }
    int GetHeight() override { return height; }
    int GetWidth() override { return width; }
    void WriteToStream(KESTRO_MEMBUF* buf) override;
    // Reads a SWF file; 0 when the file does not open, and nothing changes then.
    int LoadFromFile(const char* path) override;

    // The record body after its kind. False when the record is cut short; the cursor is then
    // exhausted.
    bool ReadFromStream(KESTRO_CURSOR& cur);
    // Loads the movie held in bytes: plays its first frame for its size and centre. A movie
    // that draws nothing has size, extents and centre 0.
    void LoadBytes();
    // Applies a scale-9 grid {left, top, right, bottom} in pixels. The grid is kept as given
    // and the caller's rectangle is left multiplied by 256 (24.8), as callers expect.
    void CreateScale9(VX_RECT_INT* grid);
    // The nine patch matrices (movie twips x 256 to screen 24.8) for the entry, into the
    // device raster's patch set; false when the entry cannot be drawn as scale-9 (an empty
    // movie, a 3D item seen edge-on or reaching behind the eye), which then draws plainly.
    bool DrawScale9(QVX_Graphics* device, QVX_DRAWITEM* entry);

private:
    void Measure();
    bool DrawScale9_2d(const QVX_MATRIX_FIXED& m, FLASH_MATRIX nine[9]) const;
    bool DrawScale9_3d(const QVX_MATRIX_FIXED& m, FLASH_MATRIX nine[9]) const;
};
