// The scanline rasteriser: turns paths into exact-area anti-aliased coverage, one pixel row at a
// time, and hands each finished run of coverage to the current span routine (render/span.h).
//
// Coordinates are 24.8 (256 = one pixel) and every vertex y is a multiple of 64. A row that holds
// an edge end is scanned in four quarter steps of 64; other rows in one step, whose interior cells
// are left at 0 ("fully covered") and painted right after each edge pair.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/flash_matrix.h"
#include "render/curve_rows.h"
#include "render/flash_path.h"
#include "render/graphics.h"
#include "render/paint.h"

// The buffers the raster paints into and the rectangle it may touch. The device owns it and fills
// it when it binds a surface (then calls Attach); it copies its dirty rectangle here before its
// draw list runs and whenever it swaps that rectangle for a fill. The raster reads it at every
// fill and never writes outside [0, width) x [0, height). Pitches are in bytes.
struct QVX_RASTER_TARGET {
    uint8_t* pixels = nullptr; // B, G, R, A, rows top-down
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 4;
    QVX_MASKCELL* mask = nullptr;
    int32_t maskPitch = 0;
    QVX_SHADOWCELL* shadow = nullptr;
    int32_t shadowPitch = 0;
    // Right and bottom exclusive.
    int32_t dirtyLeft = 0;
    int32_t dirtyRight = 0;
    int32_t dirtyTop = 0;
    int32_t dirtyBottom = 0;
};

// The fields every step reads come first, in one cache line of 64 bytes.
struct alignas(64) QVX_RASTER_EDGE {
    int64_t x = 0;   // at the top of the current step, 24.8
    int64_t dx = 0;  // x change over the current step
    int64_t key = 0; // x + dx: where the edge ends the step, the order of the active list
    // Lines: x change over a whole row of 256 ([0]) and over a quarter row, [0] >> 2 ([1]): by
    // the step's mode.
    int64_t lineDx[2] = {0, 0};
    // Curves: x at every quarter row from the current step's top on (the fill's table). Null
    // for lines.
    const int64_t* curveX = nullptr;
    int32_t endY = 0;
    int32_t line = 0; // 1 line, 0 curve
    QVX_RASTER_EDGE* next = nullptr;
    int32_t pieceId = 0;
    int64_t endX = 0;
    int32_t startRow = 0;
    int32_t startY = 0;
    size_t curveOffset = 0; // of curveX in the fill's table, which may move while edges are built
};

class QVX_Raster;
struct QVX_STEP_PIXELS;
// Paints cells x0..x1 (inclusive) of the current row and resets them to 0.
using QVX_SPAN_FUNC = void (*)(QVX_Raster* raster, int32_t x0, int32_t x1);
// The pixels of one pair of a whole-row step whose edges each stay within two pixels, apart: the
// left edge's pixels leftLow..leftHigh, then the interior (fully covered), then the right edge's,
// each edge pixel with its coverage cell value (at least 1).
struct QVX_PAIR_PIXELS {
    int64_t leftLow, leftHigh, rightLow, rightHigh;
    int32_t leftLowCell, leftHighCell, rightLowCell, rightHighCell;
};
// Paints a pair's pixels as its span routine would paint them from the coverage cells, which the
// raster then leaves untouched.
using QVX_PAIR_FUNC = void (*)(QVX_Raster* raster, const QVX_PAIR_PIXELS& pixels);
// Paints cells x0..x1 of the current row, as its span routine would, on each of the `rows` rows
// below the current one (their pixels only; the current row is not painted), then resets the
// cells to 0.
using QVX_ROWS_FUNC = void (*)(QVX_Raster* raster, int32_t x0, int32_t x1, int32_t rows);

// Rows of the span table: fill kinds, each as an opaque variant and a times-span-alpha variant.
enum : int {
    KESTRO_SPAN_SOLID = 0,
    KESTRO_SPAN_LINEAR_PAD = 2,
    KESTRO_SPAN_LINEAR_REPEAT = 4,
    KESTRO_SPAN_LINEAR_REFLECT = 6,
    KESTRO_SPAN_RADIAL = 8,
    KESTRO_SPAN_ROWS = 10,
};
// Columns of the span table: destinations.
enum : int {
    KESTRO_SPAN_DRAW = 0,
    KESTRO_SPAN_SHADOW = 1,
    KESTRO_SPAN_MASK_WRITE = 2,
    KESTRO_SPAN_MASK_NESTED = 3,
    KESTRO_SPAN_MASKED = 4,
    KESTRO_SPAN_COLUMNS = 5,
};

constexpr int32_t KESTRO_BUCKET_FIRST_ROW = -3000;

class QVX_Raster {
public:
    QVX_Raster();
    ~QVX_Raster();
    QVX_Raster(const QVX_Raster&) = delete;
    QVX_Raster& operator=(const QVX_Raster&) = delete;

    void Attach(QVX_RASTER_TARGET* target);

    // Even-odd fill of all paths together (their transformed points).
    void FillPaths(const FLASH_PATH* const* paths, int count);
    // Strokes every path with round joins and caps; width in 24.8, at least 256.
    void StrokeLineStyle(const FLASH_PATH* const* paths, int count, int64_t width);

    // 1/20 scale (twips to pixels) and the translation (tx, ty) in 16.16, as 24.8.
    static void SetTwipsMatrix(int64_t tx, int64_t ty, FLASH_MATRIX& out);

    // Edge entry points of the stroker; both take the current piece id.
    void AddLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void AddCurve(const VX_POINT_INT& p0, const VX_POINT_INT& p1, const VX_POINT_INT& p2);
    QVX_RASTER_EDGE* NewEdge();

    // Paint state, set by the caller before each fill.
    const FLASH_COLOR* color = nullptr;
    int32_t spanAlpha = 256;   // 0..256
    int32_t globalAlpha = 256; // 0..256, for the pixel callbacks
    const FLASH_GRADIENT* gradient = nullptr;
    FLASH_MATRIX paintMatrix; // screen to paint space of bitmap fills
    FLASH_CXFORM cxform;
    FLASH_MATRIX nineMatrices[9];
    int16_t spanColumn = KESTRO_SPAN_DRAW;
    QVX_SPAN_FUNC spanRoutine = nullptr;
    QVX_SPAN_FUNC spanTable[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS] = {};
    // The rows routine of each span routine of the table; null where repeated rows are painted
    // row by row.
    QVX_ROWS_FUNC rowsTable[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS] = {};
    // The pair routine of each span routine of the table; null where pairs go through the cells.
    QVX_PAIR_FUNC pairTable[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS] = {};
    int32_t maskThreshold = 0;
    int32_t maskId = 0;
    int32_t shadowLayer = 0;
    int32_t pieceFilter = 0;
    int32_t pairWithinPiece = 1;
    int32_t currentPieceId = 0;

    // Tables.
    int32_t squares[258] = {};          // min(i * i, 65535)
    uint8_t unionTable[257 * 256] = {}; // [w][d] = min(255, w + d - ((w * d + 255) >> 8))
    const uint8_t* currentUnionRow = nullptr;

    // What the span routines read about the current row.
    QVX_RASTER_TARGET* target = nullptr;
    int32_t* coverage = nullptr; // one cell per column
    uint8_t* pixelRow = nullptr;
    QVX_MASKCELL* maskRow = nullptr;
    QVX_SHADOWCELL* shadowRow = nullptr;
    // Cells of the span being painted that lie strictly between an edge pair of a whole-row
    // step: nothing touched them, so they are 0 (fully covered) and a routine may paint them
    // without reading them. Empty (left above right) otherwise.
    int32_t interiorLeft = 1;
    int32_t interiorRight = 0;
    int32_t currentY = 0;
    int32_t currentRow = 0;
    int32_t bytesPerPixel = 4;
    int32_t clipWidth = 0;
    int32_t clipHeight = 0;

private:
    struct Bucket {
        QVX_RASTER_EDGE* starts = nullptr;
        uint64_t startGeneration = 0;
        int32_t ends = 0;
        uint64_t endGeneration = 0;
    };

    bool BeginFill();
    void NextChunk();
    void BuildPathEdges(const FLASH_PATH* const* paths, int count);
    void BuildStrokeEdges(const FLASH_PATH* const* paths, int count, int64_t width);
    // depth counts the splits that led here.
    void AddCurveEdge(VX_POINT_INT p0, VX_POINT_INT p1, VX_POINT_INT p2, int depth = 0);
    void SplitCurveAt(const VX_POINT_INT& p0, const VX_POINT_INT& p1, const VX_POINT_INT& p2,
                      int64_t t, int depth);
    void SplitCurveHalf(const VX_POINT_INT& p0, const VX_POINT_INT& p1, const VX_POINT_INT& p2,
                        int depth);
    void FlattenCurve(QVX_RASTER_EDGE* e, int64_t fdx, int64_t fdy, int64_t sdx, int64_t sdy,
                      int32_t steps);
    void FlattenCurves();
    bool KeepRows(int64_t firstRow, int64_t lastRow) const;
    void InsertEdge(QVX_RASTER_EDGE* e);
    // Both run at every step of the scan: inline.
    Bucket* BucketAt(int32_t row) {
        int64_t i = int64_t{row} - KESTRO_BUCKET_FIRST_ROW;
        if (i < 0 || i >= static_cast<int64_t>(buckets_.size())) return nullptr;
        return &buckets_[static_cast<size_t>(i)];
    }
    QVX_RASTER_EDGE* StartsAt(int32_t row) {
        Bucket* b = BucketAt(row);
        if (!b || b->startGeneration != generation_) return nullptr;
        return b->starts;
    }
    QVX_RASTER_EDGE* FindStartBucket(int32_t fromRow, int32_t toRow);

    void Scan(bool stroke);
    void SetScanY(int32_t y);
    void SetRowPointers(int32_t row);
    void MoveRowPointersDown();
    bool NextScanline();
    void ActivateEdge(QVX_RASTER_EDGE* e);
    // Sorted: the fill's sort follows, which reads each edge's key.
    template <bool Sorted> void AdvanceEdges();
    void SortActiveEdges();
    bool LeftOf(const QVX_RASTER_EDGE* a, const QVX_RASTER_EDGE* b) const;
    template <bool Quarter> void PairEdgesEvenOdd();
    template <bool Quarter> void PairEdgesByPiece();
    template <bool Quarter>
    void AddSpanCoverage(const QVX_RASTER_EDGE* a, const QVX_RASTER_EDGE* b);
    void AddGeneralPair(const QVX_RASTER_EDGE* left, const QVX_RASTER_EDGE* right);
    template <bool Quarter>
    void AddMeetingPair(const QVX_RASTER_EDGE* left, const QVX_RASTER_EDGE* right,
                        QVX_STEP_PIXELS& l, QVX_STEP_PIXELS& r);
    void FinishPair();
    void PaintPair(int64_t interiorLow, int64_t interiorHigh);
    void SetStepDx(QVX_RASTER_EDGE* e) const;
    void AddLeftEdgeCoverage(int64_t x, int64_t dx, int32_t h);
    void AddRightEdgeCoverage(int64_t x, int64_t dx, int32_t h);
    void AddCell(int64_t px, int64_t area);
    void AddInsideCell(int64_t px, int64_t area);
    void FlushSpan();
    void PrefetchBelow(int64_t x0, int64_t x1) const;
    void SetPrefetchRow();
    void ResetTouched();
    // Rows below a whole-row step whose edges are all vertical lines cover the same cells: the
    // step's spans are kept and painted again on them rather than scanned.
    struct KeptSpan {
        int32_t x0, x1, interiorLeft, interiorRight;
    };
    int32_t RepeatableRows();
    // Whether the fill has a vertical line: rows can repeat only while every edge is one.
    bool verticalLines_ = false;
    void KeepSpan(int32_t x0, int32_t x1);
    void RestoreKeptSpan(const KeptSpan& k, size_t& cell);
    QVX_ROWS_FUNC RowsRoutine() const;
    QVX_PAIR_FUNC PairRoutine() const;
    QVX_PAIR_FUNC pairRoutine_ = nullptr; // of the fill's span routine
    void RepeatRows(int32_t rows);

    std::vector<std::unique_ptr<QVX_RASTER_EDGE[]>> chunks_;
    size_t chunkIndex_ = 0;       // chunk of the next free edge
    size_t chunkUsed_ = 0;        // edges used in that chunk
    std::vector<Bucket> buckets_; // rows KESTRO_BUCKET_FIRST_ROW onwards
    std::vector<int32_t> coverageRow_;
    // The curves of the fill, flattened when built (QVX_RASTER_EDGE::curveX).
    std::vector<int64_t> curveX_;
    size_t curveUsed_ = 0;
    // The curves whose entries are yet to be worked out, all at once when the edges are built.
    std::vector<KESTRO_CURVE_ROWS> curveRows_;
    // (2^33 / d) + 1 for d = 1..512: the divisor of a step that crosses one pixel boundary
    // (render/raster_cells.h).
    int64_t stepReciprocals_[513] = {};
    QVX_RASTER_EDGE* starting_ = nullptr;
    // Edges crossing the current step, in scan order. A vector, so the walks over it stay in
    // cache; its capacity is kept from fill to fill.
    std::vector<QVX_RASTER_EDGE*> active_;
    // A stroke's edge pairs in paint order. The stroke scan never reorders the active list, so
    // they change only when an edge joins or leaves it.
    std::vector<std::pair<QVX_RASTER_EDGE*, QVX_RASTER_EDGE*>> piecePairs_;
    bool piecePairsStale_ = true;
    // The fill's lowest and highest piece id, and per piece id from the lowest, the pair that
    // waits for its second edge while the pairs are found (-1: none).
    int32_t pieceLow_ = 0, pieceHigh_ = -1;
    std::vector<int32_t> pieceSlot_;
    // The first active edge out of order after the last step (fills sort them), or SIZE_MAX.
    size_t firstOutOfOrder_ = SIZE_MAX;
    void FindPiecePairs();
    void FindPiecePairsBySearch();
    // Per column of a quarter-stepped row: the change in height of the pairs' interiors from the
    // column before, added to the coverage when the row is painted.
    std::vector<int32_t> interiorEdges_;
    bool keepSpans_ = false;
    std::vector<KeptSpan> keptSpans_;
    std::vector<int32_t> keptCells_;       // the cells of each kept span outside its interior
    int32_t pixelRowIndex_ = 0;            // the row pixelRow points at
    const uint8_t* prefetchRow_ = nullptr; // the pixel row PrefetchBelow reads, or null
    int32_t quarterMode = 0;
    int32_t step = 256;
    int64_t leftLow = 0, leftHigh = 0, rightLow = 0, rightHigh = 0;
    int64_t spanLow = 0, spanHigh = 0;
    uint64_t generation_ = 0;
    int32_t lowestStartRow = 0;
    int32_t highestEndRow = 0;
    // The dirty rectangle of this fill, clipped to the surface.
    int32_t clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
};

// The raster of the device whose draw list runs, read by the pixel callbacks, and the shadow cell
// that the shadow pixel callback writes next. One thread draws at a time.
inline QVX_Raster* g_kestroCurrentRaster = nullptr;
inline QVX_SHADOWCELL* g_kestroShadowCursor = nullptr;

inline void KESTRO_SetCurrentRaster(QVX_Raster* raster) {
    g_kestroCurrentRaster = raster;
}
inline QVX_Raster* KESTRO_GetCurrentRaster() {
    return g_kestroCurrentRaster;
}
inline void KESTRO_SetShadowCursor(QVX_SHADOWCELL* cell) {
    g_kestroShadowCursor = cell;
}
