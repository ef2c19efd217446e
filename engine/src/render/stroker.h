// Turns a path into closed outline pieces for the rasteriser: each element with the join that
// follows it is one piece, filled on its own, so overlapping pieces add their coverage.
#pragma once

#include <cstdint>

#include "kestro/types.h"
#include "render/flash_path.h"

class QVX_Raster;

class QVX_STROKER {
public:
    // width in 24.8, at least 256.
    QVX_STROKER(QVX_Raster* raster, int64_t width);
    void StrokePath(const FLASH_PATH& path);

private:
    using Point = VX_POINT_INT;

    void StrokeLine(Point a, Point b);
    void StrokeCurve(Point p0, Point p1, Point p2);
    static bool CurveNeedsSplit(const Point& p0, const Point& p1, const Point& p2);
    void OffsetCurve(const Point curve[3], const Point& start, const Point& end,
                     Point out[3]) const;
    int RoundJoin(const Point& from, const Point& to, const Point& centre, bool cap);
    void StartElement(const Point& plus, const Point& minus, const Point& vertex);
    void EmitPendingSides();
    void EmitLine(const Point& a, const Point& b);
    void EmitCurve(const Point c[3]);
    void FinishPath(const Point& firstPoint, const Point& lastPoint);

    QVX_Raster* raster;
    const FLASH_PATH* path = nullptr;
    int64_t width;
    int32_t half;
    Point firstPlusStart, firstMinusStart, firstVertex;
    int32_t firstPiece = 0;
    Point lastPlusEnd, lastMinusEnd, lastVertex;
    Point plusStart, minusStart;
    Point lastDirection;
    Point pendingPlus[3], pendingMinus[3];
    int16_t curvePending = 0;
    int16_t started = 0;
};
