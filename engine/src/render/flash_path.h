// A path of an SWF shape, a device polygon set or a glyph outline, as the rasteriser reads it.
#pragma once

#include <cstdint>
#include <vector>

// 16 bytes as in the shape records: x, y in 24.8 (twips x 256 before the transform); a non-zero
// flag starts a line to the next point, 0 a quadratic curve whose control point is the next one.
struct FLASH_PATHPOINT {
    int32_t x = 0;
    int32_t y = 0;
    int32_t flag = 0;
    int32_t spare = 0;
};

struct FLASH_PATH {
    std::vector<FLASH_PATHPOINT> points;
    // Screen points in 24.8 with every y a multiple of 64: what the rasteriser and the stroker
    // read.
    std::vector<FLASH_PATHPOINT> transformed;
    std::vector<int32_t> regionCodes; // scale-9 region per point, empty until allocated
    int32_t fillStyle = 0;
    int32_t lineStyle = 0;

    void CopyPoints();
    void AllocRegionCodes();
};
