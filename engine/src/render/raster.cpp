// QVX_Raster: construction, binding and edge building.
#include "render/raster.h"

#include <algorithm>
#include <cstdlib>

#include "base/fixed.h"
#include "render/curve_rows.h"
#include "render/raster_cells.h"
#include "render/simd.h"
#include "render/span.h"
#include "render/stroker.h"

namespace {

constexpr size_t kChunkEdges = 256;
const QVX_RASTER_EDGE kBlankEdge{};
constexpr int32_t kDefaultBucketRows = 6000;

int32_t SnapY(int64_t y) {
    return static_cast<int32_t>(y & ~int64_t{63});
}

} // namespace

QVX_Raster::QVX_Raster() {
    chunks_.push_back(std::make_unique<QVX_RASTER_EDGE[]>(kChunkEdges));
    buckets_.resize(kDefaultBucketRows);
    for (int i = 0; i < 258; ++i) squares[i] = std::min(i * i, 65535);
    for (int w = 0; w < 257; ++w)
        for (int d = 0; d < 256; ++d)
            unionTable[w * 256 + d] =
                static_cast<uint8_t>(std::min(255, w + d - ((w * d + 255) >> 8)));
    currentUnionRow = unionTable;
    for (int d = 1; d <= 512; ++d) stepReciprocals_[d] = KESTRO_CellReciprocal(d);
    KESTRO_FillSpanTable(spanTable);
    KESTRO_FillRowsTable(rowsTable);
    KESTRO_FillPairTable(pairTable);
    spanRoutine = spanTable[KESTRO_SPAN_SOLID + 1][KESTRO_SPAN_DRAW];
}

QVX_Raster::~QVX_Raster() = default;

void QVX_Raster::Attach(QVX_RASTER_TARGET* t) {
    target = t;
    spanAlpha = 256;
    clipWidth = std::max(t->width, 0);
    clipHeight = std::max(t->height, 0);
    coverageRow_.assign(static_cast<size_t>(clipWidth) + 1, 0);
    coverage = coverageRow_.data();
    interiorEdges_.assign(coverageRow_.size(), 0);
    // Rows from -3000 down to the surface's last row, so tall surfaces index inside the table.
    int32_t rows = std::max(kDefaultBucketRows, clipHeight - KESTRO_BUCKET_FIRST_ROW + 1);
    if (static_cast<size_t>(rows) > buckets_.size()) buckets_.resize(rows);
    spanColumn = KESTRO_SPAN_DRAW;
    spanRoutine = spanTable[KESTRO_SPAN_SOLID][KESTRO_SPAN_DRAW];
}

void QVX_Raster::SetTwipsMatrix(int64_t tx, int64_t ty, FLASH_MATRIX& out) {
    out.Identity();
    out.a = FLASH_TWIPS_SCALE;
    out.d = FLASH_TWIPS_SCALE;
    out.tx = tx >> 8;
    out.ty = ty >> 8;
    out.hasScale = 1;
    out.hasRotate = 0;
    out.projective = 0;
}

QVX_RASTER_EDGE* QVX_Raster::NewEdge() {
    if (chunkUsed_ == kChunkEdges) NextChunk();
    QVX_RASTER_EDGE* e = &chunks_[chunkIndex_][chunkUsed_++];
    // A copy of a blank edge: the compiler clears the edge in place with a string store, which
    // takes longer to start than the few vector moves of a copy.
    *e = kBlankEdge;
    return e;
}

void QVX_Raster::NextChunk() {
    ++chunkIndex_;
    chunkUsed_ = 0;
    if (chunkIndex_ == chunks_.size())
        chunks_.push_back(std::make_unique<QVX_RASTER_EDGE[]>(kChunkEdges));
}

// Starts a fill: a new generation invalidates every bucket at once. False when nothing can be
// painted.
bool QVX_Raster::BeginFill() {
    ++generation_;
    lowestStartRow = 3000;
    highestEndRow = -3000;
    pieceLow_ = INT32_MAX;
    pieceHigh_ = INT32_MIN;
    chunkIndex_ = 0;
    chunkUsed_ = 0;
    currentY = 0;
    starting_ = nullptr;
    active_.clear();
    curveUsed_ = 0;
    curveRows_.clear();
    verticalLines_ = false;
    if (!target || !coverage) return false;
    clipLeft = std::max(target->dirtyLeft, 0);
    clipRight = std::min(target->dirtyRight, clipWidth);
    clipTop = std::max(target->dirtyTop, 0);
    clipBottom = std::min(target->dirtyBottom, clipHeight);
    return clipLeft < clipRight && clipTop < clipBottom;
}

QVX_RASTER_EDGE* QVX_Raster::FindStartBucket(int32_t fromRow, int32_t toRow) {
    fromRow = std::max(fromRow, KESTRO_BUCKET_FIRST_ROW);
    toRow = std::min<int64_t>(toRow, KESTRO_BUCKET_FIRST_ROW + int64_t(buckets_.size()) - 1);
    for (int32_t row = fromRow; row <= toRow; ++row)
        if (QVX_RASTER_EDGE* e = StartsAt(row)) return e;
    return nullptr;
}

// Edges that cannot reach a painted row are dropped: those starting at or below the dirty bottom
// and those ending above the dirty top that also start above the bucket table. Edges ending above
// the dirty top inside the table stay: their end rows make the lines crossing them step in
// quarters, and they decide where later edges join the active list (the order in which a stroke's
// overlapping pieces are painted), so leaving them out would change what the dirty rows show.
bool QVX_Raster::KeepRows(int64_t firstRow, int64_t lastRow) const {
    if (firstRow >= clipBottom) return false;
    if (lastRow < clipTop && firstRow < KESTRO_BUCKET_FIRST_ROW) return false;
    return true;
}

void QVX_Raster::InsertEdge(QVX_RASTER_EDGE* e) {
    int32_t endRow = e->endY >> 8;
    lowestStartRow = std::min(lowestStartRow, e->startRow);
    pieceLow_ = std::min(pieceLow_, e->pieceId);
    pieceHigh_ = std::max(pieceHigh_, e->pieceId);
    highestEndRow = std::max(highestEndRow, endRow);

    Bucket* b = BucketAt(e->startRow);
    if (b->startGeneration != generation_) {
        b->starts = nullptr;
        b->startGeneration = generation_;
    }
    QVX_RASTER_EDGE** link = &b->starts;
    while (*link &&
           !((*link)->startY > e->startY || ((*link)->startY == e->startY && (*link)->x >= e->x)))
        link = &(*link)->next;
    e->next = *link;
    *link = e;

    for (int32_t row : {e->startRow, endRow}) {
        Bucket* c = BucketAt(row);
        if (!c) continue; // below the table: never scanned
        if (c->endGeneration != generation_) {
            c->ends = 0;
            c->endGeneration = generation_;
        }
        ++c->ends;
    }
}

void QVX_Raster::AddLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int64_t dy = int64_t{y1} - y0;
    if (dy == 0) return;
    if (!KeepRows(y0 >> 8, y1 >> 8)) return;
    int64_t sx0 = x0, sy0 = y0;
    if ((y0 >> 8) < KESTRO_BUCKET_FIRST_ROW) {
        // Starts above the table but reaches a painted row: start it at the table's first row.
        int64_t yc = int64_t{KESTRO_BUCKET_FIRST_ROW} * 256;
        sx0 = x0 + static_cast<int64_t>(static_cast<__int128>(int64_t{x1} - x0) * (yc - y0) / dy);
        sy0 = yc;
        dy = y1 - yc;
    }
    QVX_RASTER_EDGE* e = NewEdge();
    int64_t adx = std::llabs(int64_t{x1} - sx0);
    e->lineDx[0] = (adx * 256) / dy * (x1 - sx0 > 0 ? 1 : -1);
    e->lineDx[1] = e->lineDx[0] >> 2;
    verticalLines_ = verticalLines_ || e->lineDx[0] == 0;
    e->x = sx0;
    e->startY = static_cast<int32_t>(sy0);
    e->endY = y1;
    e->endX = x1;
    e->startRow = static_cast<int32_t>(sy0 >> 8);
    e->line = 1;
    e->pieceId = currentPieceId;
    InsertEdge(e);
}

void QVX_Raster::AddCurve(const VX_POINT_INT& p0, const VX_POINT_INT& p1, const VX_POINT_INT& p2) {
    AddCurveEdge(p0, p1, p2);
}

void QVX_Raster::AddCurveEdge(VX_POINT_INT p0, VX_POINT_INT p1, VX_POINT_INT p2, int depth) {
    // Halving a curve of any height in 24.8 down to 64 pixels takes fewer than 20 splits, with
    // at most one split at the extremum per level. Points near the coordinate limits wrap when
    // split and need not converge: such a curve is dropped.
    if (depth > 64) return;
    if (p0.y > p2.y) std::swap(p0, p2);
    // The curve lies inside the hull of its points: drop it when the hull cannot be painted.
    int64_t hullTop = std::min(p0.y, p1.y), hullBottom = std::max(p2.y, p1.y);
    if (!KeepRows(hullTop >> 8, hullBottom >> 8)) return;

    if (p1.y < p0.y || p1.y > p2.y) {
        int64_t out = p1.y < p0.y ? int64_t{p0.y} - p1.y : int64_t{p1.y} - p2.y;
        if (out < 192) {
            p1.y = p1.y < p0.y ? p0.y : p2.y;
        } else {
            int64_t num = FX_Shl(int64_t{p0.y} - p1.y, 16);
            int64_t den = int64_t{p0.y} + p2.y - 2 * int64_t{p1.y};
            SplitCurveAt(p0, p1, p2, num / den, depth + 1);
            return;
        }
    }
    if (int64_t{p2.y} - p0.y >= 16385) {
        SplitCurveHalf(p0, p1, p2, depth + 1);
        return;
    }
    if (p0.y == p2.y) return;
    int64_t n = ((p2.y >> 6) - (p0.y >> 6)) * 2;
    if (n == 0) return;
    int64_t k = (int64_t{1} << 24) / n;
    int64_t k2 = (k * k) >> 24;
    int64_t x0 = p0.x >> 6, x1 = p1.x >> 6, x2 = p2.x >> 6;
    int64_t y0 = p0.y >> 6, y1 = p1.y >> 6, y2 = p2.y >> 6;

    QVX_RASTER_EDGE* e = NewEdge();
    e->x = p0.x;
    e->startY = p0.y;
    e->endY = p2.y;
    e->endX = p2.x;
    e->startRow = p0.y >> 8;
    e->pieceId = currentPieceId;
    e->line = 0;
    FlattenCurve(e, FX_Mul(2 * (x1 - x0), k), FX_Mul(2 * (y1 - y0), k),
                 FX_Mul(2 * (x2 + x0 - 2 * x1), k2), FX_Mul(2 * (y2 + y0 - 2 * y1), k2),
                 static_cast<int32_t>(n));
    InsertEdge(e);
}

// The curve's x at every quarter row from its start, worked out at once or, for longer curves,
// with the fill's other curves once all edges are built (FlattenCurves). Forward differences (2^24
// per quarter pixel) step the point (x 1024) while steps remain, and the curve's x at a quarter row
// is the x of the first point reached at or below it (the last point when none is). The scan steps
// each curve to its rows in turn, which reaches the same points, so it reads the x of its steps
// from the table. Entries run four quarter rows past the end: a whole-row step may start in the
// last quarter.
void QVX_Raster::FlattenCurve(QVX_RASTER_EDGE* e, int64_t fdx, int64_t fdy, int64_t sdx,
                              int64_t sdy, int32_t steps) {
    const int64_t quarters = ((int64_t{e->endY} - e->startY + 63) >> 6) + 4;
    e->curveOffset = curveUsed_;
    // One entry more than the rows: the entry after the last may be written, never read.
    curveUsed_ += static_cast<size_t>(quarters) + 2;
    // The table only grows: its storage is kept from fill to fill.
    if (curveUsed_ > curveX_.size()) curveX_.resize(std::max(curveUsed_, 2 * curveX_.size()));
    const KESTRO_CURVE_ROWS rows{e->curveOffset, e->x, fdx, fdy, sdx, sdy, quarters, steps};
    // Short curves, such as the arcs of a thin stroke's joins and caps, cost less on their own.
    if (steps < KESTRO_CURVE_ROWS_BATCH)
        KESTRO_CurveRowsOne(curveX_.data() + e->curveOffset, rows);
    else
        curveRows_.push_back(rows);
}

// The fill's curves stepped all together, once the table has stopped moving.
void QVX_Raster::FlattenCurves() {
    if (curveRows_.empty()) return;
    KESTRO_Simd().curveRows(curveRows_.data(), curveRows_.size(), curveX_.data());
    curveRows_.clear();
}

// de Casteljau at t (16.16); the new points' y snap to quarter pixels.
void QVX_Raster::SplitCurveAt(const VX_POINT_INT& p0, const VX_POINT_INT& p1,
                              const VX_POINT_INT& p2, int64_t t, int depth) {
    auto lerp = [t](int32_t a, int32_t b) {
        return static_cast<int32_t>(a + (FX_Mul(int64_t{b} - a, t) >> 16));
    };
    VX_POINT_INT p01{lerp(p0.x, p1.x), lerp(p0.y, p1.y)};
    VX_POINT_INT p12{lerp(p1.x, p2.x), lerp(p1.y, p2.y)};
    VX_POINT_INT m{lerp(p01.x, p12.x), lerp(p01.y, p12.y)};
    p01.y = SnapY(p01.y);
    p12.y = SnapY(p12.y);
    m.y = SnapY(m.y);
    AddCurveEdge(p0, p01, m, depth);
    AddCurveEdge(m, p12, p2, depth);
}

void QVX_Raster::SplitCurveHalf(const VX_POINT_INT& p0, const VX_POINT_INT& p1,
                                const VX_POINT_INT& p2, int depth) {
    auto mid = [](int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) >> 1); };
    VX_POINT_INT p01{mid(p0.x, p1.x), mid(p0.y, p1.y)};
    VX_POINT_INT p12{mid(p1.x, p2.x), mid(p1.y, p2.y)};
    VX_POINT_INT m{mid(p01.x, p12.x), mid(p01.y, p12.y)};
    p01.y = SnapY(p01.y);
    p12.y = SnapY(p12.y);
    m.y = SnapY(m.y);
    AddCurveEdge(p0, p01, m, depth);
    AddCurveEdge(m, p12, p2, depth);
}

void QVX_Raster::BuildPathEdges(const FLASH_PATH* const* paths, int count) {
    for (int p = 0; p < count; ++p) {
        const std::vector<FLASH_PATHPOINT>& pts = paths[p]->transformed;
        size_t n = pts.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            if (pts[i].flag) {
                AddLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
            } else {
                // A curve needs its end point; a path cut after a control point stops there.
                if (i + 2 >= n) break;
                AddCurveEdge({pts[i].x, pts[i].y}, {pts[i + 1].x, pts[i + 1].y},
                             {pts[i + 2].x, pts[i + 2].y});
                ++i;
            }
        }
    }
}

void QVX_Raster::BuildStrokeEdges(const FLASH_PATH* const* paths, int count, int64_t width) {
    currentPieceId = 0;
    for (int p = 0; p < count; ++p) {
        QVX_STROKER stroker(this, width);
        stroker.StrokePath(*paths[p]);
    }
}

void QVX_Raster::FillPaths(const FLASH_PATH* const* paths, int count) {
    if (!BeginFill()) return;
    BuildPathEdges(paths, count);
    FlattenCurves();
    Scan(false);
}

void QVX_Raster::StrokeLineStyle(const FLASH_PATH* const* paths, int count, int64_t width) {
    if (!BeginFill()) return;
    BuildStrokeEdges(paths, count, width);
    FlattenCurves();
    Scan(true);
}
