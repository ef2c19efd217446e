/*
 * Keeps a path's screen points and scale-9 region codes alongside its source points.
 */
#include "render/flash_path.h"

void FLASH_PATH::CopyPoints() {
    transformed = points;
}

void FLASH_PATH::AllocRegionCodes() {
    // Regions are allocated only once, zeroed, one per point.
    if (regionCodes.empty()) regionCodes.assign(points.size(), 0);
}
