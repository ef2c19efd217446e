// The hand-over of shapes to the rasteriser: every fill style, then every line style, of each
// style group in turn.
#include <algorithm>
#include <climits>

#include "base/geometry.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "swf/flash_shape.h"
#include "swf/swf_parser.h"

namespace {

// The span-table row for a fill kind at this alpha: the opaque variant from 250 up, the one
// that multiplies by the span alpha below. -1: too faint to draw.
int SpanRow(int kind, int alpha) {
    if (alpha <= 2) return -1;
    return alpha >= 250 ? kind : kind + 1;
}

int FillAlpha(const FLASH_COLOR& c, const QVX_Raster& raster) {
    return (c.alpha * raster.globalAlpha) >> 8;
}

void Run(QVX_Raster& raster, int row, const std::vector<FLASH_PATH*>& paths, int alpha) {
    raster.spanAlpha = alpha;
    raster.spanRoutine = raster.spanTable[row][raster.spanColumn];
    raster.FillPaths(paths.data(), static_cast<int>(paths.size()));
}

void FillSolid(QVX_Raster& raster, FLASH_FILLSTYLE& f) {
    int alpha = FillAlpha(f.drawColor, raster);
    int row = SpanRow(KESTRO_SPAN_SOLID, alpha);
    if (row < 0) return;
    f.drawColor.Prepare(&raster);
    raster.color = &f.drawColor;
    Run(raster, row, f.paths, alpha);
}

void FillGradient(QVX_Raster& raster, FLASH_FILLSTYLE& f, const FLASH_MATRIX& world,
                  const FLASH_CXFORM* cx) {
    FLASH_GRADIENT* g = cx && f.gradientWork ? f.gradientWork.get() : f.gradient.get();
    if (!g || g->records.empty()) return; // a gradient without records has nothing to show
    int kind = KESTRO_SPAN_RADIAL;
    if (f.type == 0x10) {
        static const int bySpread[3] = {KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_LINEAR_REFLECT,
                                        KESTRO_SPAN_LINEAR_REPEAT};
        if (g->spread < 0 || g->spread > 2) return; // spread 3 is reserved: no routine
        kind = bySpread[g->spread];
    }
    int alpha = FillAlpha(f.drawColor, raster);
    int row = SpanRow(kind, alpha);
    if (row < 0) return;
    // Screen to gradient square: the inverse of the gradient matrix followed by the world one.
    FLASH_MATRIX toScreen = f.gradientMatrix;
    SWF_ConcatMatrix(toScreen, world);
    g->mapping.SetInverse(toScreen);
    raster.gradient = g;
    if (f.preparedRamp != g || f.preparedFor != &raster) {
        g->PrepareRamp(&raster);
        f.preparedRamp = g;
        f.preparedFor = &raster;
    }
    Run(raster, row, f.paths, alpha);
}

// The whole pixels that the fill's paths (their transformed points, 24.8) reach, right and
// bottom exclusive; false when the paths have no points. Control points count, so curves stay
// inside.
bool PathBox(const std::vector<FLASH_PATH*>& paths, VX_RECT_INT& box) {
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const FLASH_PATH* p : paths)
        for (const FLASH_PATHPOINT& pt : p->transformed) {
            x0 = std::min<int64_t>(x0, pt.x);
            y0 = std::min<int64_t>(y0, pt.y);
            x1 = std::max<int64_t>(x1, pt.x);
            y1 = std::max<int64_t>(y1, pt.y);
        }
    if (x0 > x1) return false;
    box = VX_RECT_INT(static_cast<int32_t>(x0 >> 8), static_cast<int32_t>(y0 >> 8),
                      static_cast<int32_t>((x1 + 255) >> 8), static_cast<int32_t>((y1 + 255) >> 8));
    return true;
}

// Source texels to the screen: the bitmap matrix, then the world matrix, with texel centres on
// pixel centres. Bitmap drawing samples at each pixel's top-left corner and weighs texel k
// fully at u = k, so the map is shifted by half a texel before and half a pixel after; at
// scale 1 on whole pixels the two halves cancel.
FLASH_MATRIX BitmapFillMapping(const FLASH_FILLSTYLE& f, const FLASH_MATRIX& world) {
    FLASH_MATRIX m;
    m.tx = m.ty = 128;
    SWF_ConcatMatrix(m, f.bitmapMatrix);
    SWF_ConcatMatrix(m, world);
    FLASH_MATRIX back;
    back.tx = back.ty = -128;
    SWF_ConcatMatrix(m, back);
    return m;
}

// The bitmap drawn whole through the device's bitmap drawing, with the parser's own entry made
// from the one being drawn. It is kept to the box of the fill's paths: bitmap drawing fades a
// picture's border over one texel, which at a fill's usual magnification would reach far past
// the shape.
void FillBitmap(QVX_Raster& raster, CSwfParser& parser, const FLASH_FILLSTYLE& f,
                const FLASH_MATRIX& world, const FLASH_CXFORM* cx) {
    QVX_Graphics* device = parser.device;
    const QVX_DRAWITEM* from = parser.drawing;
    QVX_Graphics_BMPAItem* bitmap = parser.GetBitmap(f.bitmapId);
    if (!device || !from || !bitmap || !bitmap->pixels) return;
    VX_RECT_INT box;
    if (!PathBox(f.paths, box)) return;
    KESTRO_IntersectRect(&box, &from->bound);
    if (KESTRO_RectEmpty(box)) return;

    QVX_DRAWITEM& e = parser.bitmapEntry;
    e.Reset();
    e.clip = from->clip;
    e.effectKind = from->effectKind;
    e.effectBound = from->effectBound;
    // A mask-building entry's fills go into the mask like its other fills.
    e.maskBuilding = from->maskBuilding;
    e.maskId = from->maskId;
    e.bound = box;
    // The alpha that solid fills take from the raster applies to the bitmap too.
    e.cxform = cx ? *cx : FLASH_CXFORM();
    e.cxform.multA = static_cast<int16_t>((e.cxform.multA * raster.globalAlpha) >> 8);
    e.source.width = bitmap->width;
    e.source.height = bitmap->height;
    if (e.source.source) *e.source.source = GRAPHICS_SRCPOINT{};
    e.item = bitmap;

    FLASH_MATRIX mapping = BitmapFillMapping(f, world);
    // Bitmap drawing sets the raster's colour transform and global alpha for its pixels; the
    // item's later fills read them.
    FLASH_CXFORM keptCxform = raster.cxform;
    int32_t keptAlpha = raster.globalAlpha;
    device->DrawBitmapItem(bitmap, &e, &mapping);
    raster.cxform = keptCxform;
    raster.globalAlpha = keptAlpha;
}

} // namespace

void SWF_UseRasterAlpha(QVX_Raster* raster) {
    raster->globalAlpha = raster->cxform.multA;
}

void CFlashShape::PrepareShapeFills(QVX_Raster* raster, const FLASH_MATRIX& m,
                                    const FLASH_CXFORM* cxform, const FLASH_MATRIX*) {
    if (!raster) return; // bounds-only pass
    for (auto& group : groups) {
        for (uint32_t index : group->pathFills) {
            FLASH_FILLSTYLE& f = group->fills[index];
            switch (f.type) {
            case 0x00:
                FillSolid(*raster, f);
                break;
            case 0x10:
            case 0x12:
                FillGradient(*raster, f, m, cxform);
                break;
            case 0x40:
            case 0x41:
            case 0x42:
            case 0x43:
                FillBitmap(*raster, *parser, f, m, cxform);
                break;
            default:
                break; // focal gradients are not drawn
            }
        }
        for (FLASH_LINESTYLE& l : group->lines) {
            if (l.paths.empty()) continue;
            int alpha = FillAlpha(l.drawColor, *raster);
            int row = SpanRow(KESTRO_SPAN_SOLID, alpha);
            if (row < 0) continue; // also a LINESTYLE2 with a fill: no colour of its own
            l.drawColor.Prepare(raster);
            raster->color = &l.drawColor;
            raster->spanAlpha = alpha;
            raster->spanRoutine = raster->spanTable[row][raster->spanColumn];
            raster->StrokeLineStyle(l.paths.data(), static_cast<int>(l.paths.size()), l.width256);
        }
    }
}
