// QVX_Graphics: the graphics device of one surface slot.
//
// It binds a pixel buffer of 4 bytes per pixel (B, G, R, A, rows top-down at the pitch), owns the
// per-pixel mask and shadow cells, keeps the dirty rectangle that frames report while they
// prepare, owns the draw list of the tick and the rasteriser, and relays the host's pointer input
// to the attached root. Draw is the tick: the root updates and prepares, and only the area that
// changed is cleared and redrawn.
//
// The methods that reach into the frame tree (the tick, input relays, frame hits, and the entries
// built from frames, frame items and text frames) are defined above the renderer: in
// core/graphics_tree.cpp, and PushText in controls/graphics_text.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestro/matrix.h"
#include "kestro/types.h"
#include "render/bitmap_sampler.h"

class KESTRO_BFRAME;
class KESTRO_FRAME;
class KESTRO_FRAME_ITEM;
class KESTRO_TTEXT;
class QVX_Graphics_Item;
class QVX_Raster;
struct QVX_RASTER_TARGET;
struct QVX_PIXEL_COLOR;
class QVXUI_MouseAction;
struct QVX_DRAWINFO;
struct QVX_DRAWITEM;
struct QVX_DRAWSHAPE;
class QVX_DRAWTEXT;
struct KESTRO_DRAW_COMMAND;
class QVX_Graphics_BMPAItem;
struct FLASH_PATH;
struct FLASH_COLOR;
struct FLASH_CXFORM;
typedef struct FT_GlyphRec_* FT_Glyph;
typedef struct FT_Bitmap_ FT_Bitmap;

// One mask cell per pixel.
struct QVX_MASKCELL {
    int16_t alpha; // 0..255
    int16_t id;
};

// One shadow cell per pixel, 6 bytes apart.
struct QVX_SHADOWCELL {
    int16_t layer;
    int16_t alpha;
    int16_t unused;
};
static_assert(sizeof(QVX_MASKCELL) == 4 && sizeof(QVX_SHADOWCELL) == 6);

// A pixel callback: one colour into one destination pixel and its mask cell (render/span.h).
using QVX_PIXEL_FUNC = void (*)(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);

// Writes count pixels of the colour (B, G, R, A) from dst on: the clear of the surface.
void KESTRO_FillPixels(uint8_t* dst, size_t count, const uint8_t bgra[4]);

// Empty sentinels of the shadow bounds.
inline VX_RECT_INT QVX_ShadowBoundsEmpty() {
    return VX_RECT_INT(65536, 65536, -65536, -65536);
}

// Empty sentinels of the tick's dirty rectangle.
constexpr int32_t QVX_DIRTY_EMPTY_MIN = 50000;
constexpr int32_t QVX_DIRTY_EMPTY_MAX = -50000;

class QVX_Graphics {
public:
    // The dirty rectangle of the tick (right and bottom exclusive). Note the order.
    int32_t dirtyLeft = QVX_DIRTY_EMPTY_MIN, dirtyRight = QVX_DIRTY_EMPTY_MAX;
    int32_t dirtyTop = QVX_DIRTY_EMPTY_MIN, dirtyBottom = QVX_DIRTY_EMPTY_MAX;
    int32_t dirty = 1;                 // something was reported in this tick
    int32_t width16 = 0, height16 = 0; // size at binding, << 16
    int32_t width = 0, height = 0;     // size used for clipping
    int32_t bytesPerPixel = 0;
    int32_t pitch = 0;
    int32_t halfPitch = 0;
    size_t totalBytes = 0; // height x pitch
    int32_t ownsPixels = 0;
    uint8_t* ownBlock = nullptr; // freed by the device (own allocation only)
    uint8_t* pixels = nullptr;   // first byte of row 0
    int32_t maskIdCounter = 0;   // the last mask id handed out in this tick
    QVX_MASKCELL* mask = nullptr;
    int32_t maskPitch = 0, maskCellSize = 4; // bytes
    // Entry n - 1 (n = 2..6) holds n x n x 256 shorts, entry k = k / (n x n); entry 0 is empty.
    int16_t* averaging[6] = {};
    QVX_SHADOWCELL* shadow = nullptr;
    VX_RECT_INT shadowBounds;
    int32_t shadowPitch = 0, shadowCellSize = 6; // bytes
    int32_t shadowLayerId = 1;
    int32_t shadowColor[4] = {0, 0, 0, 255};
    KESTRO_BFRAME* root = nullptr;
    char resourceFolder[256] = {};             // kept for the host; nothing reads it
    intptr_t hdc = 0;                          // opaque host handle, never used
    QVXUI_MouseAction* mouseAction = nullptr;  // the attached root's surface-level tracker
    QVX_Raster* raster = nullptr;              // owned
    QVX_RASTER_TARGET* rasterTarget = nullptr; // owned: the buffers the raster paints into
    std::vector<QVX_DRAWINFO*> drawList;       // entries of this tick in push order
    // Entries are pooled by class and reused every tick; a count says how many are in use.
    std::vector<QVX_DRAWITEM*> itemPool;
    int32_t itemPoolCount = 0;
    std::vector<QVX_DRAWSHAPE*> shapePool;
    int32_t shapePoolCount = 0;
    std::vector<QVX_DRAWTEXT*> textPool;
    int32_t textPoolCount = 0;
    std::vector<KESTRO_DRAW_COMMAND*> commandPool;
    int32_t commandPoolCount = 0;
    QVX_PIXEL_FUNC pixelFunc = nullptr; // what bitmap, text and shadow drawing composite with
    KESTRO_COLOR clearColor{0, 0, 0, 255};
    VX_RECT_INT keptDirty; // the clipped area redrawn by the last drawing tick
    int32_t* blur = nullptr;
    int32_t currentClip = 0;
    int16_t maskBuilding = 0;
    int16_t forceMasked = 0;
    QVX_MATRIX_FIXED projection; // carried for hosts; the library projects through the eye point
    QVX_MATRIX_FIXED view;

    QVX_Graphics();
    QVX_Graphics(const QVX_Graphics&) = delete;
    QVX_Graphics& operator=(const QVX_Graphics&) = delete;
    virtual ~QVX_Graphics();

    // Binds a host buffer, or an own one when pixels is NULL. Refuses (returns 0) sizes <= 0,
    // bytes per pixel other than 4 and a pitch that does not cover a row.
    int CreateSurface(void* pixels, int w, int h, int bpp, int rowPitch);
    // Changes the size used for clipping. Growing past the buffers reallocates an own pixel
    // block and the auxiliary buffers; a host buffer cannot grow, and such a size is refused
    // (returns 0, the size stays).
    int Resize(int w, int h);
    void FreeSurfaceBuffer();

    // The tick.
    void Draw();
    void SetDirty(int flag);
    void AddDirtyRect(int left, int top, int right, int bottom);
    // What frames and items post: their area grown by a 3-pixel margin, so that antialiased edges
    // and rounding at the borders are redrawn too.
    void AddDirtyArea(const VX_RECT_INT& r);
    int IsDirty() { return dirty; }
    void SetAllDirty();
    // A shadow's blur reads its source on both sides of any cut: the dirty rectangle takes in the
    // whole area of every shadow pass in the draw list that it overlaps, so that a redraw of
    // part of a shadow gives the pixels of a redraw of all of it.
    void TakeInReachedShadows();
    // Clips the dirty rectangle, with the shadows it reaches taken in, to the surface and keeps
    // it; 1 when there is something to draw.
    int ClipDirtyRect();
    // Clears the clipped dirty rectangle: pixels to b, g, r, a, mask and shadow cells to 0.
    void ClearRect(int r, int g, int b, int a);
    void SetClearColor(int r, int g, int b, int a);
    void Reset();
    // A frame being destroyed: the attached root's surface-level tracker drops it.
    void ForgetFrame(KESTRO_FRAME* frame);

    // Hits of the current pointer event, for the surface-level tracker.
    void SetLButtonDownFrame(KESTRO_FRAME* f);
    void SetRButtonDownFrame(KESTRO_FRAME* f);
    void SetLButtonUpFrame(KESTRO_FRAME* f);
    void SetRButtonUpFrame(KESTRO_FRAME* f);
    void SetMouseMoveFrame(KESTRO_FRAME* f);

    // Pointer input of the host; nothing while no root is attached.
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseWheel(unsigned int keys, short delta, int x, int y);

    // The draw list. The tick resets it, the prepare pass pushes, and it runs once the dirty
    // area is cleared.
    void ResetDrawList();
    void ExecuteDrawList();
    QVX_DRAWITEM* NewDrawItem();
    QVX_DRAWSHAPE* NewDrawShape();
    QVX_DRAWTEXT* NewDrawText();
    KESTRO_DRAW_COMMAND* NewDrawCommand();
    void PushDrawItem(QVX_Graphics_Item* item, KESTRO_FRAME_ITEM* frameItem);
    void PushShadowCommand(KESTRO_FRAME* frame);
    void PushMaskThreshold(int threshold);
    // Markers 2 and 3, which carry no data.
    void PushCommand(int subType);
    // The text frame's laid-out run with its caret, selection and transformed colour.
    void PushText(KESTRO_TTEXT* text);
    // Mode 0 or 1 opens a new mask id; mode 2 writes under the id of the open mask-building
    // scope.
    void PushRectMask(const VX_POINT_FIXED points[4], int nested, int parentId,
                      const VX_RECT_INT& bound, int mode);
    void PushPolygonMask(const VX_POINT_FIXED* points, int count, int nested, int parentId,
                         const VX_RECT_INT& bound, int mode);
    int GetMaskId() { return maskIdCounter; }
    int NextMaskId() { return ++maskIdCounter; }
    void SetMaskBuilding(int on);
    void NextShadowLayer();
    void DrawTextEntry(QVX_DRAWTEXT* entry);
    // Writes a rectangle or polygon mask entry into the mask buffer.
    void FillMaskPolygon(QVX_DRAWITEM* entry);
    // Blurs the current shadow layer inside bounds and composites it.
    void DrawShadow(const VX_RECT_INT& bounds, int radius);

    // Bitmap drawing. Every pixel goes through the current pixel callback, so the same drawing
    // serves normal, masked, mask-writing and shadow passes.
    // Draws the bitmap for the entry; mapping, when given, maps source pixels to the screen.
    void DrawBitmapItem(QVX_Graphics_BMPAItem* bitmap, QVX_DRAWITEM* entry,
                        const FLASH_MATRIX* mapping);
    // The untransformed blit of an entry placed unrotated and unscaled.
    void BlitBitmap(QVX_Graphics_BMPAItem* bitmap, QVX_DRAWITEM* entry);
    // What DrawBitmapItem draws for an unmasked entry outside the shadow pass that places the
    // whole bitmap unrotated and unscaled with its top-left at screen point (x, y) (16.16), with
    // the bound and a colour transform that tints (multipliers 0 but alpha's, every other term
    // 0..255), without such an entry being built: the bitmap engine's upright glyphs.
    void BlitTint(QVX_Graphics_BMPAItem* bitmap, int64_t x, int64_t y, const VX_RECT_INT& bound,
                  const FLASH_CXFORM& cx);
    // One row of inverse-mapped samples over columns [x0, x1) of row y, through the sampling
    // state; dst and cell are the pixel and mask cell of column x0.
    void SampleBitmapSpan(int y, int x0, int x1, const QVX_BITMAP_SOURCE& source, uint8_t* dst,
                          QVX_MASKCELL* cell);
    // The same for every row of the area, with the source as a whole draw shows it.
    void SampleBitmapArea(const VX_RECT_INT& area, const QVX_BITMAP_SOURCE& source);
    // The nine patch mappings (source patch to screen) and their screen bounds for an entry of
    // w x h source pixels. Returns a bit per patch that has an area and lies before the eye;
    // the others are not to be drawn.
    int ComputeScale9Patches(const VX_RECT_INT& grid, VX_RECT_INT bounds[9],
                             FLASH_MATRIX matrices[9], const QVX_MATRIX_FIXED& m, int w, int h);
    // Fills one patch's bounds, clipped to the area, through the patch's inverse mapping.
    void DrawBitmapPatch(const VX_RECT_INT bounds[9], int index, int sx, int sy, int sw, int sh,
                         const QVX_BITMAP_SOURCE& source, const FLASH_MATRIX& inverse,
                         const VX_RECT_INT& area);
    // Draws a FreeType glyph at pixel (x, y) (its origin) in the raster's colour, inside clip.
    // With the transform flag the outline is first transformed by the 2 x 2 linear part
    // transform[0..3] = elements 0, 1, 4, 5 of a screen matrix (16.16, y down).
    void BlitFreeTypeGlyph(FT_Glyph glyph, int x, int y, const VX_RECT_INT& clip, int transformed,
                           const int64_t* transform);
    // A rendered glyph bitmap whose top-left pixel lands at (left, top).
    void BlitGlyphBitmap(const FT_Bitmap& bitmap, int left, int top, const VX_RECT_INT& clip);
    // Fills glyph outlines (24.8 paths) in the colour, inside clip, masked or not.
    void FillGlyphOutline(const FLASH_PATH* const* polygons, int count, const FLASH_COLOR& color,
                          const VX_RECT_INT& clip, int masked);
    // The pixel callback for an item entry (shadow pass, mask building, plain or transformed
    // colour, masked or not), with the raster state it reads.
    void ChooseBitmapPixelFunc(QVX_DRAWITEM* entry);

    QVX_BITMAP_SAMPLER sampler;       // scratch of bitmap drawing
    std::vector<int32_t> blurColumns; // scratch of the shadow blur's vertical pass

    QVX_MASKCELL* MaskRow(int y) {
        return reinterpret_cast<QVX_MASKCELL*>(reinterpret_cast<uint8_t*>(mask) +
                                               static_cast<size_t>(y) * maskPitch);
    }
    QVX_SHADOWCELL* ShadowRow(int y) {
        return reinterpret_cast<QVX_SHADOWCELL*>(reinterpret_cast<uint8_t*>(shadow) +
                                                 static_cast<size_t>(y) * shadowPitch);
    }

private:
    // The size the auxiliary buffers and an own pixel block were allocated for.
    int32_t auxWidth = 0, auxHeight = 0;
    size_t pixelCapacity = 0;

    void AllocateAuxBuffers(int w, int h);
    void FreeAuxBuffers();
    // The rasteriser binds itself to the device here: its coverage row for the width, its clip
    // to width x height.
    void AttachRaster();
    void FreeDrawPools();
    void FillMaskEntry(QVX_DRAWITEM* e, int nested, int parentId, const VX_RECT_INT& bound,
                       int mode);
    void RunCommand(KESTRO_DRAW_COMMAND* command);
};

// The outline glyph turned by the 2 x 2 linear part transform[0..3] (elements 0, 1, 4, 5 of a
// screen matrix, 16.16, y down) and rendered: a new bitmap glyph, the caller's to release. Null
// for a glyph that is no outline, or one that does not render.
FT_Glyph KESTRO_RenderTurnedGlyph(FT_Glyph glyph, const int64_t* transform);
