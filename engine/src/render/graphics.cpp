// QVX_Graphics: binding the surface, dirty rectangles and clearing.
#include "render/graphics.h"

#include <algorithm>
#include <cstring>

#include "base/geometry.h"
#include "render/drawlist.h"
#include "render/raster.h"
#include "render/simd.h"

namespace {

// Zeroes rowBytes in each of rows rows pitch bytes apart; rows that meet are one block, as a
// single large memset is much faster than many row-sized ones.
void ZeroCells(void* first, size_t rowBytes, size_t pitch, size_t rows) {
    uint8_t* p = static_cast<uint8_t*>(first);
    // The rows meet when rowBytes equals pitch. For example, ClearRect over the full width of w x
    // w-allocated mask cells passes count * 4 == maskPitch == w * 4, and the whole area is zeroed
    // in one call.
    if (rowBytes == pitch) {
        std::memset(p, 0, rowBytes * rows);
        return;
    }
    for (size_t y = 0; y < rows; y++) std::memset(p + y * pitch, 0, rowBytes);
}

// The area a shadow pass of the draw list blurs and composites into; empty for other entries.
VX_RECT_INT ShadowArea(const QVX_DRAWINFO* info) {
    if (info->kind == QVX_DRAWKIND_ITEM) {
        const auto* e = static_cast<const QVX_DRAWITEM*>(info);
        if (e->effectKind == 1 && !e->polygon) return e->effectBound;
    } else if (info->kind == QVX_DRAWKIND_TEXT) {
        const auto* e = static_cast<const QVX_DRAWTEXT*>(info);
        if (e->effectKind == 1) return e->clip;
    }
    return VX_RECT_INT();
}

} // namespace

// Ordinary stores keep the cleared pixels in the cache for the drawing that follows (a large
// memset would bypass it).
void KESTRO_FillPixels(uint8_t* dst, size_t count, const uint8_t bgra[4]) {
    uint32_t pixel;
    // Copying the four bytes keeps them in B, G, R, A memory order whatever the platform's byte
    // order, so the filler writes the same byte layout as the surface.
    std::memcpy(&pixel, bgra, 4);
    KESTRO_Simd().fillPixels(dst, count, pixel);
}

QVX_Graphics::QVX_Graphics() {
    raster = new QVX_Raster;
    rasterTarget = new QVX_RASTER_TARGET;
    shadowBounds = QVX_ShadowBoundsEmpty();
    // Table n sits at averaging[n - 1], so averaging[0] stays null. For n = 3 the table has 2304
    // entries, and entry 20 holds 20 / 9 = 2.
    for (int n = 2; n <= 6; n++) {
        int count = n * n * 256;
        int16_t* table = new int16_t[count];
        for (int k = 0; k < count; k++) table[k] = static_cast<int16_t>(k / (n * n));
        averaging[n - 1] = table;
    }
    projection.is3d = 1;
    projection.m[0] = projection.m[5] = 158217; // 2.41421
    projection.m[10] = 72817;                   // 1.11111
    // 65536 is 1.0 in the same 16.16 form as the values beside it.
    projection.m[11] = 65536;
    projection.m[14] = -72817;
    view.is3d = 1;
    view.m[14] = 78643; // 1.2
}

QVX_Graphics::~QVX_Graphics() {
    for (int16_t*& table : averaging) {
        delete[] table;
        table = nullptr;
    }
    FreeDrawPools();
    FreeSurfaceBuffer();
    FreeAuxBuffers();
    delete raster;
    delete rasterTarget;
}

void QVX_Graphics::FreeSurfaceBuffer() {
    // A host buffer is never deleted here. Resetting pixelCapacity makes a later Resize see no
    // room until a surface is bound again.
    if (ownsPixels) delete[] ownBlock;
    ownBlock = nullptr;
    pixels = nullptr;
    ownsPixels = 0;
    pixelCapacity = 0;
}

void QVX_Graphics::AllocateAuxBuffers(int w, int h) {
    // Old cells are dropped, not copied. The () value-initialises every new cell to zero. The
    // pitches are in bytes and match the 4- and 6-byte cell sizes.
    FreeAuxBuffers();
    size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    mask = new QVX_MASKCELL[cells]();
    shadow = new QVX_SHADOWCELL[cells]();
    blur = new int32_t[cells]();
    maskPitch = w * 4;
    shadowPitch = w * 6;
    auxWidth = w;
    auxHeight = h;
}

void QVX_Graphics::FreeAuxBuffers() {
    delete[] mask;
    delete[] shadow;
    delete[] blur;
    mask = nullptr;
    shadow = nullptr;
    blur = nullptr;
    auxWidth = auxHeight = 0;
}

void QVX_Graphics::AttachRaster() {
    // The target holds copies, not references, so it must be refreshed after any change to the
    // pixels, pitch, size or auxiliary buffers; CreateSurface and Resize both end with this call.
    QVX_RASTER_TARGET& t = *rasterTarget;
    t.pixels = pixels;
    t.pitch = pitch;
    t.width = width;
    t.height = height;
    t.bytesPerPixel = bytesPerPixel;
    t.mask = mask;
    t.maskPitch = maskPitch;
    t.shadow = shadow;
    t.shadowPitch = shadowPitch;
    raster->Attach(rasterTarget);
}

int QVX_Graphics::CreateSurface(void* hostPixels, int w, int h, int bpp, int rowPitch) {
    // Every writer assumes 4 bytes per pixel and rows that hold the whole width.
    if (w <= 0 || h <= 0 || bpp != 4 || rowPitch / 4 < w) return 0;
    FreeSurfaceBuffer();
    width = w;
    height = h;
    bytesPerPixel = bpp;
    pitch = rowPitch;
    halfPitch = rowPitch / 2;
    totalBytes = static_cast<size_t>(h) * static_cast<size_t>(rowPitch);
    // Shifting as unsigned keeps the shift defined for sizes of 32768 and up, whose result then
    // wraps in the int32.
    width16 = static_cast<int32_t>(static_cast<uint32_t>(w) << 16);
    height16 = static_cast<int32_t>(static_cast<uint32_t>(h) << 16);
    if (hostPixels) {
        pixels = static_cast<uint8_t*>(hostPixels);
        ownsPixels = 0;
    } else {
        ownBlock = new uint8_t[totalBytes]();
        pixels = ownBlock;
        ownsPixels = 1;
    }
    // This is also recorded for a host buffer, so Resize may use any size within the bytes bound
    // here.
    pixelCapacity = totalBytes;
    AllocateAuxBuffers(w, h);
    resourceFolder[0] = 0;
    AttachRaster();
    // The first tick redraws everything.
    SetDirty(0);
    AddDirtyRect(0, 0, w, h);
    return 1;
}

int QVX_Graphics::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    bool rowsFit = pitch / 4 >= w;
    // For example, with 100 x 100 bound at pitch 400 (capacity 40000), Resize(80, 90) fits and
    // only the clip size changes, while Resize(100, 120) needs 48000 bytes. A host buffer then
    // returns 0 before anything changes.
    bool fits = rowsFit && static_cast<size_t>(h) * static_cast<size_t>(pitch) <= pixelCapacity;
    if (!fits) {
        if (!ownsPixels) return 0;
        // A larger own block, rows kept where they overlap.
        int newPitch = rowsFit ? pitch : w * 4;
        size_t bytes = static_cast<size_t>(h) * static_cast<size_t>(newPitch);
        uint8_t* block = new uint8_t[bytes]();
        int rows = std::min(h, height);
        // Each kept row copies the shorter of the two pitches. Bytes beyond it stay zero from the
        // value-initialised block.
        size_t rowBytes = static_cast<size_t>(std::min(pitch, newPitch));
        for (int row = 0; row < rows; row++)
            std::memcpy(block + static_cast<size_t>(row) * newPitch,
                        ownBlock + static_cast<size_t>(row) * pitch, rowBytes);
        delete[] ownBlock;
        ownBlock = pixels = block;
        pitch = newPitch;
        halfPitch = newPitch / 2;
        totalBytes = pixelCapacity = bytes;
    }
    // For example, Resize(120, 50) on 100 x 100 buffers reallocates them at 120 x 50, zeroed,
    // because the width grew.
    if (w > auxWidth || h > auxHeight) AllocateAuxBuffers(w, h);
    width = w;
    height = h;
    AttachRaster();
    return 1;
}

void QVX_Graphics::SetDirty(int flag) {
    dirty = flag;
    // The sentinels make the next min and max take the new rectangle whole. From empty,
    // AddDirtyRect(10, 20, 30, 40) gives min(50000, 10) = 10 and max(-50000, 30) = 30.
    if (flag == 0) {
        dirtyLeft = dirtyTop = QVX_DIRTY_EMPTY_MIN;
        dirtyRight = dirtyBottom = QVX_DIRTY_EMPTY_MAX;
    }
}

void QVX_Graphics::AddDirtyRect(int left, int top, int right, int bottom) {
    SetDirty(1);
    // The union is the bounding box of everything posted, not the exact area.
    dirtyLeft = std::min(dirtyLeft, left);
    dirtyTop = std::min(dirtyTop, top);
    dirtyRight = std::max(dirtyRight, right);
    dirtyBottom = std::max(dirtyBottom, bottom);
}

void QVX_Graphics::AddDirtyArea(const VX_RECT_INT& r) {
    // For example, (10, 10, 20, 20) posts (7, 7, 23, 23). Edges below 0 are left for
    // ClipDirtyRect.
    AddDirtyRect(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3);
}

void QVX_Graphics::SetAllDirty() {
    SetDirty(1);
    dirtyLeft = 0;
    dirtyTop = 0;
    dirtyRight = width;
    dirtyBottom = height;
}

void QVX_Graphics::TakeInReachedShadows() {
    // Each area taken in may reach another shadow: the rectangle grows until none is cut.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QVX_DRAWINFO* info : drawList) {
            const VX_RECT_INT a = ShadowArea(info);
            // Right and bottom are exclusive, so an area that only touches an edge is not reached.
            if (KESTRO_RectEmpty(a) || a.right <= dirtyLeft || dirtyRight <= a.left ||
                a.bottom <= dirtyTop || dirtyBottom <= a.top)
                continue;
            // Contained areas must be skipped; otherwise each pass would set grew and the loop
            // would never end.
            if (dirtyLeft <= a.left && a.right <= dirtyRight && dirtyTop <= a.top &&
                a.bottom <= dirtyBottom)
                continue;
            AddDirtyRect(a.left, a.top, a.right, a.bottom);
            grew = true;
        }
    }
}

int QVX_Graphics::ClipDirtyRect() {
    // Shadows come first, so the areas they add are clipped with the rest.
    TakeInReachedShadows();
    // The empty sentinels fail this test, leaving keptDirty empty. For example, (-3, -3, 23, 23)
    // on 100 x 100 keeps (0, 0, 23, 23).
    if (dirtyTop < height && dirtyLeft < width && dirtyBottom > 0 && dirtyRight > 0) {
        dirtyLeft = std::max(dirtyLeft, 0);
        dirtyTop = std::max(dirtyTop, 0);
        dirtyRight = std::min(dirtyRight, width);
        dirtyBottom = std::min(dirtyBottom, height);
        keptDirty = VX_RECT_INT(dirtyLeft, dirtyTop, dirtyRight, dirtyBottom);
        return 1;
    }
    keptDirty = VX_RECT_INT();
    return 0;
}

void QVX_Graphics::ClearRect(int r, int g, int b, int a) {
    // Pixels are indexed straight from the dirty fields, so the call relies on ClipDirtyRect
    // having held them inside the surface.
    if (!pixels || dirtyRight <= dirtyLeft || dirtyBottom <= dirtyTop) return;
    size_t count = static_cast<size_t>(dirtyRight - dirtyLeft);
    size_t rows = static_cast<size_t>(dirtyBottom - dirtyTop);
    uint8_t* first = pixels + static_cast<size_t>(dirtyTop) * pitch + dirtyLeft * 4;
    // The casts keep only the low byte of each value, unlike SetClearColor, which clamps.
    const uint8_t bgra[4] = {static_cast<uint8_t>(b), static_cast<uint8_t>(g),
                             static_cast<uint8_t>(r), static_cast<uint8_t>(a)};
    if (count * 4 == static_cast<size_t>(pitch)) {
        // Whole rows without padding: one block.
        KESTRO_FillPixels(first, count * rows, bgra);
    } else {
        KESTRO_FillPixels(first, count, bgra);
        // Only the first row goes through the filler; each later row copies it.
        for (size_t y = 1; y < rows; y++) std::memcpy(first + y * pitch, first, count * 4);
    }
    ZeroCells(MaskRow(dirtyTop) + dirtyLeft, count * sizeof(QVX_MASKCELL), maskPitch, rows);
    ZeroCells(ShadowRow(dirtyTop) + dirtyLeft, count * sizeof(QVX_SHADOWCELL), shadowPitch, rows);
}

// The clear colour is a paint colour: each value is held to 0..255, so a host's 300 clears at 255
// rather than at its low byte.
void QVX_Graphics::SetClearColor(int r, int g, int b, int a) {
    // For example, -5 becomes 0.
    auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, 0, 255)); };
    clearColor = KESTRO_COLOR(c(r), c(g), c(b), c(a));
}
