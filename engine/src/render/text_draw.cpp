// Drawing of text draw entries: the selection boxes, the glyphs of the run and the caret, the
// same in both engines; the direct engine blits each glyph into the surface.
#include <algorithm>

#include "core/fixed.h"
#include "core/profile.h"
#include "render/bitmap_sampler.h"
#include "render/drawlist.h"
#include "render/flash_path.h"
#include "render/graphics.h"
#include "render/paint.h"
#include "render/raster.h"
#include "render/text_engine.h"

namespace {

// Outline coordinates stay well inside the 24.8 range the rasteriser works in.
constexpr int64_t kOutlineLimit = int64_t{1} << 29;

// The entry's clip rectangle inside the device's dirty area; false when the two do not meet.
bool TextClip(const QVX_DRAWTEXT* e, const QVX_Graphics* g, VX_RECT_INT* c) {
    const VX_RECT_INT& r = e->clip;
    if (r.right < g->dirtyLeft || r.left > g->dirtyRight || r.bottom < g->dirtyTop ||
        r.top > g->dirtyBottom)
        return false;
    *c = VX_RECT_INT(std::max(r.left, g->dirtyLeft), std::max(r.top, g->dirtyTop),
                     std::min(r.right, g->dirtyRight), std::min(r.bottom, g->dirtyBottom));
    return true;
}

bool IsTransformed(const QVX_MATRIX_FIXED& m) {
    return m.is3d || m.m[0] != FX_ONE || m.m[5] != FX_ONE || m.m[1] != 0 || m.m[4] != 0;
}

// A 16.16 screen coordinate as whole pixels in 24.8.
int32_t SnapOutline(int64_t v) {
    return static_cast<int32_t>(std::clamp(FX_Shr(v, 16) * 256, -kOutlineLimit, kOutlineLimit));
}

// Where frame point (x, y) lands on the screen (16.16); false when it lies at or behind the eye.
bool ToScreen(const QVX_MATRIX_FIXED& m, bool transformed, int64_t x, int64_t y,
              VX_POINT_FIXED* out) {
    if (m.is3d) return KESTRO_ProjectItemPoint(m, x, y, *out);
    if (transformed) {
        m.TransformPoint(x, y);
    } else {
        // Untransformed text sits on whole pixels: the translation's fraction is dropped.
        x = FX_Add(x, FX_Shl(FX_Shr(m.m[8], 16), 16));
        y = FX_Add(y, FX_Shl(FX_Shr(m.m[9], 16), 16));
    }
    out->x = x;
    out->y = y;
    return true;
}

bool IsSelected(int index, int from, int to) {
    return index >= from && index < to;
}

// The linear part of the projection at frame point (x, y): where a step along x and a step
// along y land, per pixel (16.16), as elements 0, 1, 4, 5 of a screen matrix.
bool ProjectedLinearPart(const QVX_MATRIX_FIXED& m, int64_t x, int64_t y, int64_t out[4]) {
    // Steps of 16 pixels keep the differences precise.
    constexpr int64_t step = 16 * FX_ONE;
    VX_POINT_FIXED o, ax, ay;
    if (!KESTRO_ProjectItemPoint(m, x, y, o) || !KESTRO_ProjectItemPoint(m, x + step, y, ax) ||
        !KESTRO_ProjectItemPoint(m, x, y + step, ay))
        return false;
    out[0] = (ax.x - o.x) / 16;
    out[1] = (ax.y - o.y) / 16;
    out[2] = (ay.x - o.x) / 16;
    out[3] = (ay.y - o.y) / 16;
    return true;
}

} // namespace

// What the parts of DrawText share besides the entry: the glyph clip, the current face's row
// step and descent, and whether the matrix moves glyphs off whole pixels.
struct QVX_FreeTypeEngine::TextPass {
    QVX_DRAWTEXT* entry;
    QVX_Graphics* device;
    VX_RECT_INT clip;
    int64_t rowStep;
    int64_t descent;
    bool transformed;
};

// Fills the frame rectangle [left, right) x [top, bottom) (16.16) opaque black inside the clip,
// its corners on whole screen pixels.
// The editor warns about a caret that landed far outside any surface (a layout gone wrong);
// the text draws as it would without the warning.
static void CheckCaretRange(const QVX_DRAWTEXT* e) {
    if (!KESTRO_IsEditorProfile()) return;
    int32_t x = e->caretX >> 16, y = e->caretY >> 16;
    if (x < -30000 || x > 30000)
        KESTRO_ShowMessage("drawtext->m_cursorpt.x < -30000 || drawtext->m_cursorpt.x > 30000");
    if (y < -30000 || y > 30000)
        KESTRO_ShowMessage("drawtext->m_cursorpt.y < -30000 || drawtext->m_cursorpt.y > 30000");
}

void QVX_FreeTypeEngine::FillFrameRect(const TextPass& p, int64_t left, int64_t top, int64_t right,
                                       int64_t bottom) {
    const int64_t xs[4] = {left, right, right, left};
    const int64_t ys[4] = {top, top, bottom, bottom};
    FLASH_PATH path;
    path.transformed.reserve(5);
    for (int i = 0; i < 4; ++i) {
        VX_POINT_FIXED s;
        if (!ToScreen(p.entry->matrix, p.transformed, xs[i], ys[i], &s)) return;
        FLASH_PATHPOINT pt;
        pt.x = SnapOutline(s.x);
        pt.y = SnapOutline(s.y);
        pt.flag = 1;
        path.transformed.push_back(pt);
    }
    path.transformed.push_back(path.transformed[0]);
    FLASH_COLOR black;
    black.alpha = 255;
    const FLASH_PATH* paths[1] = {&path};
    p.device->FillGlyphOutline(paths, 1, black, p.clip, p.entry->masked);
}

void QVX_FreeTypeEngine::DrawText(QVX_DRAWTEXT* e, QVX_Graphics* g) {
    if (!e || !g || !current) return;
    TextPass p{e, g, {}, 0, 0, false};
    if (!TextClip(e, g, &p.clip) || e->textColor.alpha == 0) return;
    p.rowStep = RowStep(e->rowSpacing);
    p.descent = Descent();
    p.transformed = IsTransformed(e->matrix);

    // A 2D glyph transform is the matrix's rotation and scales, without its skew.
    int64_t glyphTransform[4] = {FX_ONE, 0, 0, FX_ONE};
    if (!bitmapMode && p.transformed && !e->matrix.is3d) {
        int64_t angle, sx, sy;
        e->matrix.GetScaleRotate(angle, sx, sy);
        QVX_MATRIX_FIXED r;
        r.makeMatrix(0, 0, sx, sy, angle);
        glyphTransform[0] = r.m[0];
        glyphTransform[1] = r.m[1];
        glyphTransform[2] = r.m[4];
        glyphTransform[3] = r.m[5];
    }

    int from = 0, to = 0;
    if (e->caret != -1 && e->selectionEnd != -1 && e->caret != e->selectionEnd) {
        from = std::min(e->caret, e->selectionEnd);
        to = std::max(e->caret, e->selectionEnd);
        DrawSelection(p, from, to);
    }
    DrawRun(p, from, to, glyphTransform);

    if (e->caret != -1) CheckCaretRange(e);
    // The caret: one pixel left of its x, one row step high, over the glyphs.
    if (e->caret != -1 && e->caretShown >= 0) {
        int64_t x = FX_Shl(FX_Shr(e->caretX, 16), 16);
        int64_t y = FX_Shl(FX_Shr(e->caretY, 16), 16);
        FillFrameRect(p, x - FX_ONE, y, x, y + FX_Shl(FX_Shr(p.rowStep, 16), 16));
    }
}

// One box per run of selected entries on one line, from the line's top to one pixel below its
// bottom; a line feed counts a quarter of the row step.
void QVX_FreeTypeEngine::DrawSelection(const TextPass& p, int from, int to) {
    const VX_GLYPHPOS* run = p.entry->glyphs;
    int n = run ? p.entry->glyphCount : 0;
    for (int i = 0; i < n;) {
        if (!IsSelected(run[i].index, from, to)) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < n && run[last + 1].y == run[i].y &&
               IsSelected(run[last + 1].index, from, to))
            ++last;
        const VX_GLYPHPOS& tail = run[last];
        int64_t width = tail.character == 10 ? p.rowStep / 4 : CachedAdvance(tail.character);
        int64_t bottom = int64_t{run[i].y} - p.descent;
        FillFrameRect(p, run[i].x, bottom - p.rowStep, int64_t{tail.x} + width, bottom + FX_ONE);
        i = last + 1;
    }
}

// The glyphs in run order, line feeds skipped; selected glyphs in white.
void QVX_FreeTypeEngine::DrawRun(const TextPass& p, int from, int to,
                                 const int64_t* glyphTransform) {
    QVX_DRAWTEXT* e = p.entry;
    const VX_GLYPHPOS* run = e->glyphs;
    int n = run ? e->glyphCount : 0;
    const QVX_MATRIX_FIXED& m = e->matrix;
    const int64_t tx = FX_Shr(m.m[8], 16), ty = FX_Shr(m.m[9], 16);
    const int64_t rowStepPx = FX_Shr(p.rowStep, 16);

    FLASH_COLOR white = e->textColor;
    white.r = white.g = white.b = 255;
    white.alpha = 255;
    white.Prepare(p.device->raster);
    QVX_Raster* raster = p.device->raster;
    const FLASH_COLOR* textColor = raster->color;
    const int32_t textAlpha = raster->globalAlpha;

    int64_t local[4];
    for (int i = 0; i < n; ++i) {
        const VX_GLYPHPOS& pos = run[i];
        if (pos.character == 10) continue;
        FT_UInt index = current->CharIndex(pos.character);
        if (index >= static_cast<FT_UInt>(current->glyphCount)) continue;
        FT_Glyph glyph = current->glyphs[index];
        if (!glyph) continue;

        int64_t x, y;
        const int64_t* transform = glyphTransform;
        if (!p.transformed) {
            x = tx + FX_Shr(pos.x, 16);
            y = ty + FX_Shr(pos.y, 16);
            // Glyphs whose cell lies outside the clip are not rendered.
            int64_t lineTop = ty + FX_Shr(int64_t{pos.y} - p.descent - p.rowStep, 16);
            if (x >= p.clip.right || lineTop >= p.clip.bottom ||
                x + FX_Shr(glyph->advance.x, 16) < p.clip.left || lineTop + rowStepPx < p.clip.top)
                continue;
        } else {
            VX_POINT_FIXED s;
            if (!ToScreen(m, true, pos.x, pos.y, &s)) continue;
            if (m.is3d && !bitmapMode) {
                if (!ProjectedLinearPart(m, pos.x, pos.y, local)) continue;
                transform = local;
            }
            x = FX_Shr(s.x, 16);
            y = FX_Shr(s.y, 16);
        }

        bool selected = IsSelected(pos.index, from, to);
        raster->color = selected ? &white : textColor;
        raster->globalAlpha = selected ? 255 : textAlpha;
        DrawGlyph(p.device, glyph, static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                  static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)), p.clip,
                  p.transformed, transform, index, &pos, e);
    }
    raster->color = textColor;
    raster->globalAlpha = textAlpha;
}

void QVX_FreeTypeEngine::DrawGlyph(QVX_Graphics* device, FT_Glyph glyph, int x, int y,
                                   const VX_RECT_INT& clip, int transformed,
                                   const int64_t* transform, FT_UInt glyphIndex, const VX_GLYPHPOS*,
                                   QVX_DRAWTEXT*) {
    // An outline renders to the same bitmap every time for the same transform: blit the one
    // kept.
    if (current) {
        FT_BitmapGlyph bitmap = transformed ? current->TurnedGlyph(glyphIndex, glyph, transform)
                                            : current->RenderedGlyph(glyphIndex, glyph);
        if (bitmap) {
            device->BlitGlyphBitmap(bitmap->bitmap, x + bitmap->left, y - bitmap->top, clip);
            return;
        }
    }
    device->BlitFreeTypeGlyph(glyph, x, y, clip, transformed, transform);
}
