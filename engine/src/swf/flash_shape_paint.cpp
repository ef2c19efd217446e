// The hand-over of shapes to the rasteriser: every fill style, then every line style, of each
// style group in turn.
#include "render/raster.h"
#include "swf/flash_shape.h"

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
    g->PrepareRamp(&raster);
    Run(raster, row, f.paths, alpha);
}

} // namespace

void SWF_UseRasterAlpha(QVX_Raster* raster) {
    raster->globalAlpha = raster->cxform.multA;
}

void CFlashShape::PrepareShapeFills(QVX_Raster* raster, const FLASH_MATRIX& m,
                                    const FLASH_CXFORM* cxform, const FLASH_MATRIX*) {
    if (!raster) return; // bounds-only pass
    for (auto& group : groups) {
        for (FLASH_FILLSTYLE& f : group->fills) {
            if (f.paths.empty()) continue;
            switch (f.type) {
            case 0x00:
                FillSolid(*raster, f);
                break;
            case 0x10:
            case 0x12:
                FillGradient(*raster, f, m, cxform);
                break;
            default:
                break; // focal gradients are not drawn; bitmap fills come with bitmap drawing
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
