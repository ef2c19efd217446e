// Draw-list entries. While the frame tree prepares, frames, text frames, mask frames and
// graphics items push entries instead of drawing; once the dirty area is cleared the device runs
// them in push order. Entries live in pools owned by the device and are reused every tick, so a
// pooled entry keeps the values of its last use until a push overwrites them.
#pragma once

#include <cstdint>

#include "kestro/matrix.h"
#include "kestro/text_layout.h"
#include "kestro/types.h"
#include "render/gitem.h"
#include "render/paint.h"

// Entry kinds.
enum : int32_t {
    QVX_DRAWKIND_ITEM = 0,
    QVX_DRAWKIND_TEXT = 1,
    QVX_DRAWKIND_COMMAND = 2,
    QVX_DRAWKIND_SHAPE = 3,
};

// Command sub-types.
enum : int32_t {
    KESTRO_DRAWCMD_SHADOW = 0,    // composite the shadow accumulated since the last one
    KESTRO_DRAWCMD_THRESHOLD = 1, // the lowest mask id that masked drawing accepts from here on
    KESTRO_DRAWCMD_MARKER2 = 2,   // a mask frame whose mask comes from its children
    KESTRO_DRAWCMD_MARKER3 = 3,   // the end of a container's alpha-mask scope
};

struct QVX_DRAWINFO {
    int32_t kind = QVX_DRAWKIND_ITEM;

    QVX_DRAWINFO() = default;
    QVX_DRAWINFO(const QVX_DRAWINFO&) = delete;
    QVX_DRAWINFO& operator=(const QVX_DRAWINFO&) = delete;
    virtual ~QVX_DRAWINFO();
};

// One graphics item to draw, or (polygon = 1) a rectangle mask.
struct QVX_DRAWITEM : QVX_DRAWINFO {
    int16_t maskBuilding = 0; // 1: the pixels go into the mask buffer
    QVX_MATRIX_FIXED matrix;  // screen matrix of the frame item
    FLASH_CXFORM cxform;      // 8.8 multipliers, addends in colour units
    GRAPHICS_EXTINFO source;  // the shown part; no source point draws from (0, 0)
    VX_RECT_INT bound;
    VX_RECT_INT effectBound; // of the item's shadow
    int32_t useScale9 = 0;
    VX_RECT_INT scale9;
    // Item entries: 1 when the item draws masked. Polygon entries: 1 when the mask is nested in
    // a parent mask.
    int32_t clip = 0;
    int32_t polygon = 0;
    VX_POINT_FIXED corners[4]; // rectangle masks, screen 16.16
    int32_t parentMaskId = -1;
    int32_t maskId = 0;
    int16_t effectKind = 0; // 1: the shadow pass of a shadowed frame
    int16_t drawMode = 0;
    QVX_Graphics_Item* item = nullptr; // not owned

    QVX_DRAWITEM() { kind = QVX_DRAWKIND_ITEM; }
    // Back to an item entry drawn normally: no scale-9, clip, item, polygon, effect, draw mode
    // or mask building.
    virtual void Reset();
    // The frame item's shown part, copied without allocating once the entry has held a source
    // point.
    void CopySource(const GRAPHICS_EXTINFO* from);
};

// A mask polygon.
struct QVX_DRAWSHAPE : QVX_DRAWITEM {
    VX_POINT_FIXED* points = nullptr; // owned (new[]), screen 16.16
    int32_t pointCount = 0;

    QVX_DRAWSHAPE() { kind = QVX_DRAWKIND_SHAPE; }
    ~QVX_DRAWSHAPE() override;
    // The item's reset, and the point array freed.
    void Reset() override;
    void SetPoints(const VX_POINT_FIXED* from, int count);
};

// One laid-out text run of a text frame.
class QVX_DRAWTEXT : public QVX_DRAWINFO {
public:
    int16_t maskBuilding = 0; // text never writes the mask
    char* fontFile = nullptr; // owned copy (new[])
    VX_RECT_INT clip;         // the frame's clip rectangle on screen
    FLASH_COLOR textColor;    // after the frame's colour transform, alpha included
    intptr_t engineId = 0;    // a slot of the text-engine table, or an engine pointer
    QVX_MATRIX_FIXED matrix;
    int16_t masked = 0;
    VX_GLYPHPOS* glyphs = nullptr; // owned copy (new[]) of the frame's run, or null
    int16_t glyphCount = 0;
    int16_t fontSize = 0; // pixels
    int16_t caret = 0;
    int16_t selectionEnd = -1; // -1: none
    float rowSpacing = 1.0f;
    int32_t caretX = 0, caretY = 0;
    int16_t caretShown = 0;
    FLASH_COLOR secondColor; // untransformed
    int16_t effectKind = 0;  // 1: shadow pass

    QVX_DRAWTEXT() { kind = QVX_DRAWKIND_TEXT; }
    ~QVX_DRAWTEXT() override;
    // Frees the copies of the last use; engine, masked, effect kind and mask building to 0.
    void Clear();
    void SetFontFile(const char* path);
    // A copy of count entries; none (a null run, count 0) for count <= 0.
    void SetGlyphRun(const VX_GLYPHPOS* run, int count);
};

struct KESTRO_DRAW_COMMAND : QVX_DRAWINFO {
    int16_t maskBuilding = 0; // shadow: 1 composites into the mask buffer
    int32_t subType = KESTRO_DRAWCMD_SHADOW;
    int16_t blurRadius = 0;
    KESTRO_COLOR shadowColor;
    int16_t masked = 0; // shadow: composite only where the mask passes
    int32_t maskId = 0;
    int32_t threshold = 0;

    KESTRO_DRAW_COMMAND() { kind = QVX_DRAWKIND_COMMAND; }
};

// A 16.16 colour transform (alpha multiplier, alpha offset, red multiplier, red offset, green
// ..., blue ...) as the renderer takes it: multipliers >> 8, offsets >> 16, and the flags set by
// what differs from the identity.
void KESTRO_CxformFromFixed(const int64_t terms[8], FLASH_CXFORM* out);
