// Draw-list entries: reset, owned copies and the colour-transform conversion.
#include "render/drawlist.h"

#include <algorithm>
#include <cstring>

#include "base/strings.h"

QVX_DRAWINFO::~QVX_DRAWINFO() = default;

// Only these fields are reset. The matrix, cxform, bounds, scale9 rectangle, corners, source and
// mask ids keep the values of the entry's last use.
void QVX_DRAWITEM::Reset() {
    useScale9 = 0;
    clip = 0;
    item = nullptr;
    polygon = 0;
    effectKind = 0;
    drawMode = 0;
    maskBuilding = 0;
}

void QVX_DRAWITEM::CopySource(const GRAPHICS_EXTINFO* from) {
    source.width = from ? from->width : 0;
    source.height = from ? from->height : 0;
    if (from && from->source) {
        // The point is allocated the first time it is needed and overwritten in place after that.
        if (!source.source) source.source = new GRAPHICS_SRCPOINT;
        *source.source = *from->source;
    } else if (source.source) {
        // A part without a source point starts at (0, 0); the entry's last point must not stay.
        *source.source = GRAPHICS_SRCPOINT{};
    }
}

QVX_DRAWSHAPE::~QVX_DRAWSHAPE() {
    delete[] points;
}

// The base reset runs first. pointCount is zeroed along with the array so that no stale count
// outlives it.
void QVX_DRAWSHAPE::Reset() {
    QVX_DRAWITEM::Reset();
    delete[] points;
    points = nullptr;
    pointCount = 0;
}

void QVX_DRAWSHAPE::SetPoints(const VX_POINT_FIXED* from, int count) {
    delete[] points;
    points = nullptr;
    pointCount = 0;
    // A null source or a non-positive count leaves the shape with no points, and the old array is
    // already freed.
    if (!from || count <= 0) return;
    points = new VX_POINT_FIXED[count];
    std::copy(from, from + count, points);
    pointCount = count;
}

QVX_DRAWTEXT::~QVX_DRAWTEXT() {
    delete[] fontFile;
    delete[] glyphs;
}

// Font size, colours, caret, selection, clip and matrix are left as they were.
void QVX_DRAWTEXT::Clear() {
    delete[] fontFile;
    fontFile = nullptr;
    delete[] glyphs;
    glyphs = nullptr;
    glyphCount = 0;
    engineId = 0;
    masked = 0;
    effectKind = 0;
    maskBuilding = 0;
}

void QVX_DRAWTEXT::SetFontFile(const char* path) {
    // The old copy is freed before duplicating so that a reused entry does not leak it.
    delete[] fontFile;
    fontFile = nullptr;
    KESTRO_DupString(&fontFile, path);
}

void QVX_DRAWTEXT::SetGlyphRun(const VX_GLYPHPOS* run, int count) {
    delete[] glyphs;
    glyphs = nullptr;
    glyphCount = 0;
    if (!run || count <= 0) return;
    // glyphCount is 16-bit, so a run is cut to its first 32767 glyphs. For example, 40000 glyphs
    // give 32767 copies.
    count = std::min(count, 32767);
    glyphs = new VX_GLYPHPOS[count];
    std::copy(run, run + count, glyphs);
    glyphCount = static_cast<int16_t>(count);
}

// The 8.8 fields are 16-bit: a term beyond their range saturates rather than changing sign.
static int16_t Saturate16(int64_t v) {
    // For example, 40000 becomes 32767 and -40000 becomes -32768.
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// Even terms are 16.16 multipliers and odd terms are 16.16 addends, in the order alpha, red,
// green, blue. A multiplier of 65536 (1.0) becomes 256 in 8.8. An addend of 0x100000 becomes 16
// colour units. The flags are tested on the saturated values, so an out-of-range term still sets
// its flag.
void KESTRO_CxformFromFixed(const int64_t terms[8], FLASH_CXFORM* out) {
    int16_t* mults[4] = {&out->multA, &out->multR, &out->multG, &out->multB};
    int16_t* adds[4] = {&out->addA, &out->addR, &out->addG, &out->addB};
    out->hasMult = 0;
    out->hasAdd = 0;
    for (int i = 0; i < 4; i++) {
        *mults[i] = Saturate16(terms[2 * i] >> 8);
        *adds[i] = Saturate16(terms[2 * i + 1] >> 16);
        if (*mults[i] != 256) out->hasMult = 1;
        if (*adds[i] != 0) out->hasAdd = 1;
    }
}
