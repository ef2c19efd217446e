// QVX_Raster: scanning the edges and accumulating exact-area coverage.
//
// The steps of the scan are inline: they run at every step, and called one by one they cost
// about as much as the work of a short row.
#include <algorithm>

#include "render/raster.h"
#include "render/raster_cells.h"
#include "render/simd.h"

void QVX_Raster::ResetTouched() {
    leftLow = rightLow = 65536;
    leftHigh = rightHigh = -65536;
}

void QVX_Raster::SetScanY(int32_t y) {
    currentY = y;
    currentRow = y >> 8;
    Bucket* b = BucketAt(currentRow);
    quarterMode = (b && b->endGeneration == generation_) ? b->ends : 0;
    step = quarterMode ? 64 : 256;
}

namespace {

template <typename T> T* ByteOffset(T* base, ptrdiff_t bytes) {
    return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(base) + bytes);
}

} // namespace

void QVX_Raster::SetRowPointers(int32_t row) {
    if (row < 0) row = 0;
    pixelRowIndex_ = row;
    pixelRow = target->pixels ? target->pixels + ptrdiff_t{row} * target->pitch : nullptr;
    maskRow = target->mask ? ByteOffset(target->mask, ptrdiff_t{row} * target->maskPitch) : nullptr;
    shadowRow =
        target->shadow ? ByteOffset(target->shadow, ptrdiff_t{row} * target->shadowPitch) : nullptr;
    SetPrefetchRow();
}

void QVX_Raster::MoveRowPointersDown() {
    ++pixelRowIndex_;
    if (pixelRow) pixelRow += target->pitch;
    if (maskRow) maskRow = ByteOffset(maskRow, target->maskPitch);
    if (shadowRow) shadowRow = ByteOffset(shadowRow, target->shadowPitch);
    SetPrefetchRow();
}

// The row two below the current one, or null when there is none.
inline void QVX_Raster::SetPrefetchRow() {
    prefetchRow_ = pixelRow && pixelRowIndex_ + 2 < clipHeight
                       ? pixelRow + 2 * ptrdiff_t{target->pitch}
                       : nullptr;
}

// The pixels x0..x1 of the span about to be painted, two rows down: shapes mostly go on there, and
// the rows of a surface lie far apart in memory, so they are read into the cache ahead of their
// turn.
inline void QVX_Raster::PrefetchBelow(int64_t x0, int64_t x1) const {
    const uint8_t* below = prefetchRow_;
    if (!below) return;
    for (int64_t x = x0 & ~15; x <= x1; x += 16) __builtin_prefetch(below + 4 * x, 1);
}

// Paints the pending range: the quarter steps' interiors noted in interiorEdges_ are added (a
// running sum of where each interior's height starts and stops), and cells nothing reached this
// row are "not covered".
void QVX_Raster::FlushSpan() {
    KESTRO_Simd().settleCells(coverage, interiorEdges_.data(), static_cast<int32_t>(spanLow),
                              static_cast<int32_t>(spanHigh + 1));
    PrefetchBelow(spanLow, spanHigh);
    spanRoutine(this, static_cast<int32_t>(spanLow), static_cast<int32_t>(spanHigh));
    spanLow = 65536;
    spanHigh = -65536;
}

void QVX_Raster::Scan(bool stroke) {
    QVX_RASTER_EDGE* first = FindStartBucket(lowestStartRow, highestEndRow);
    if (!first) return;
    starting_ = first;
    piecePairsStale_ = true;
    SetScanY(first->startY);
    SetRowPointers(currentRow);
    bytesPerPixel = target->bytesPerPixel;
    pairRoutine_ = target->pixels ? PairRoutine() : nullptr;
    ResetTouched();
    spanLow = 65536;
    spanHigh = -65536;

    const int32_t firstY = clipTop * 256, endY = clipBottom * 256;
    // The edges of a stroke of one piece (one segment) pair up first with second, third with
    // fourth, as FindPiecePairs would pair them: without a list of the pairs.
    const bool byPiece = stroke && pieceLow_ != pieceHigh_;
    while (NextScanline()) {
        if (currentY >= endY) break;
        if (currentY >= firstY) {
            // Rows repeat only while every active edge is a vertical line: fills without one
            // never look, and the first edge rules out most steps of the others.
            const QVX_RASTER_EDGE* front = active_.front();
            const bool vertical = verticalLines_ && front->line && front->lineDx[0] == 0;
            const int32_t repeat = quarterMode || !vertical ? 0 : RepeatableRows();
            keepSpans_ = repeat > 0;
            if (byPiece)
                quarterMode ? PairEdgesByPiece<true>() : PairEdgesByPiece<false>();
            else
                quarterMode ? PairEdgesEvenOdd<true>() : PairEdgesEvenOdd<false>();
            keepSpans_ = false;
            if (repeat > 0) RepeatRows(repeat);
        }
        if (stroke) {
            AdvanceEdges<false>();
        } else {
            AdvanceEdges<true>();
            SortActiveEdges();
        }
        if (highestEndRow < currentRow) break;
    }
    if (spanLow <= spanHigh) FlushSpan();
    starting_ = nullptr;
    active_.clear();
}

// The edge's x change over the step from its y: lines by the step's mode, curves from their
// table.
inline void QVX_Raster::SetStepDx(QVX_RASTER_EDGE* e) const {
    if (e->line)
        e->dx = e->lineDx[quarterMode ? 1 : 0];
    else
        e->dx = e->curveX[step >> 6] - e->x;
}

inline void QVX_Raster::ActivateEdge(QVX_RASTER_EDGE* e) {
    piecePairsStale_ = true;
    const size_t n = active_.size();
    QVX_RASTER_EDGE* const* list = active_.data();
    size_t i = 0;
    while (i < n && !(list[i]->x > e->x || (list[i]->x == e->x && list[i]->endX >= e->endX))) ++i;
    // The few edges after it move up one by one: a call to move them costs more.
    active_.push_back(e);
    QVX_RASTER_EDGE** moved = active_.data();
    for (size_t k = n; k > i; --k) moved[k] = moved[k - 1];
    moved[i] = e;
    if (!e->line) {
        e->curveX = curveX_.data() + e->curveOffset;
    }
    SetStepDx(e);
}

inline bool QVX_Raster::NextScanline() {
    for (;;) {
        bool activated = false;
        while (starting_ && starting_->startY == currentY) {
            QVX_RASTER_EDGE* e = starting_;
            starting_ = e->next;
            ActivateEdge(e);
            activated = true;
        }
        if (activated || !active_.empty()) return true;

        if (starting_) {
            // Edges start later in this row: step there rather than past them.
            SetScanY(starting_->startY);
            continue;
        }
        QVX_RASTER_EDGE* next = FindStartBucket(currentRow + 1, highestEndRow);
        if (!next) return false;
        if (spanLow <= spanHigh) FlushSpan();
        starting_ = next;
        SetScanY(next->startY);
        if (currentY >= 0) SetRowPointers(currentRow);
    }
}

template <bool Sorted> inline void QVX_Raster::AdvanceEdges() {
    int32_t oldStep = step;
    int32_t previousY = currentY;
    if (((currentY + step) & 255) != 0) {
        // The next quarter of the row: its mode and step stay.
        currentY += step;
    } else {
        SetScanY(currentY + step);
        starting_ = StartsAt(currentRow);
        if (previousY >= 0) {
            if (spanLow <= spanHigh) FlushSpan();
            MoveRowPointersDown();
        }
    }

    // Each edge's new step, and whether the list still runs in order of where the edges end it.
    const int mode = quarterMode ? 1 : 0;
    const ptrdiff_t passed = oldStep >> 6, ahead = step >> 6;
    QVX_RASTER_EDGE** list = active_.data();
    const size_t n = active_.size();
    size_t kept = 0;
    int64_t lastKey = INT64_MIN;
    size_t firstOutOfOrder = SIZE_MAX;
    // The active edges step with the scan: an edge is done once the scan's y reaches its end.
    const int32_t y = currentY;
    for (size_t i = 0; i < n; ++i) {
        QVX_RASTER_EDGE* e = list[i];
        if (y >= e->endY) continue;
        int64_t x, dx;
        if (e->line) {
            x = e->x + e->dx;
            dx = e->lineDx[mode];
        } else {
            const int64_t* at = e->curveX += passed;
            x = at[0];
            dx = at[ahead] - x;
        }
        e->x = x;
        e->dx = dx;
        if constexpr (Sorted) {
            e->key = x + dx;
            if (e->key < lastKey && firstOutOfOrder == SIZE_MAX) firstOutOfOrder = kept;
            lastKey = e->key;
        }
        list[kept++] = e;
    }
    if constexpr (Sorted) firstOutOfOrder_ = firstOutOfOrder;
    if (kept != n) piecePairsStale_ = true;
    active_.resize(kept);
}

// A stable sort by where each edge ends the step. The list is nearly sorted from the step
// before, so an insertion sort passes over it about once; mostly it is in order already, and
// the edges before the first one out of order stay where they are.
inline void QVX_Raster::SortActiveEdges() {
    QVX_RASTER_EDGE** list = active_.data();
    const size_t n = active_.size();
    for (size_t i = firstOutOfOrder_; i < n; ++i) {
        QVX_RASTER_EDGE* e = list[i];
        const int64_t key = e->key;
        size_t j = i;
        while (j > 0 && list[j - 1]->key > key) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = e;
    }
}

// Which edge of a pair is the left one: the one further left halfway down the step. For edges
// that do not cross inside the step this is the list order (even-odd) or the smaller x (strokes);
// edges that meet at one end of the step (a V closing at its bottom, a vertex opened by a tiny
// horizontal edge at its top) can be in either order there once their slopes are rounded.
bool QVX_Raster::LeftOf(const QVX_RASTER_EDGE* a, const QVX_RASTER_EDGE* b) const {
    return 2 * a->x + a->dx <= 2 * b->x + b->dx;
}

template <bool Quarter> inline void QVX_Raster::PairEdgesEvenOdd() {
    QVX_RASTER_EDGE* const* list = active_.data();
    const size_t n = active_.size();
    for (size_t i = 0; i + 1 < n; i += 2) AddSpanCoverage<Quarter>(list[i], list[i + 1]);
}

// Each piece's edges pair up in list order, first with second, third with fourth; the pairs are
// painted in the order of their first edges.
void QVX_Raster::FindPiecePairs() {
    piecePairs_.clear();
    piecePairsStale_ = false;
    const int64_t pieces = int64_t{pieceHigh_} - pieceLow_ + 1;
    if (pieces > static_cast<int64_t>(pieceSlot_.size())) {
        // Ids far apart (no stroker hands them out so): pair by searching the list.
        if (pieces > 16 * static_cast<int64_t>(active_.size()) + 4096) {
            FindPiecePairsBySearch();
            return;
        }
        pieceSlot_.assign(static_cast<size_t>(pieces), -1);
    }
    // In list order, an edge opens its piece's pair or, when one is open, closes it. A pair takes
    // its place where it opens; pairs left open have no second edge and are dropped.
    size_t open = 0;
    for (QVX_RASTER_EDGE* e : active_) {
        int32_t& slot = pieceSlot_[static_cast<size_t>(e->pieceId - pieceLow_)];
        if (slot < 0) {
            slot = static_cast<int32_t>(piecePairs_.size());
            piecePairs_.emplace_back(e, nullptr);
            ++open;
        } else {
            piecePairs_[static_cast<size_t>(slot)].second = e;
            slot = -1;
            --open;
        }
    }
    if (open == 0) return;
    size_t kept = 0;
    for (const auto& pair : piecePairs_) {
        if (pair.second)
            piecePairs_[kept++] = pair;
        else
            pieceSlot_[static_cast<size_t>(pair.first->pieceId - pieceLow_)] = -1;
    }
    piecePairs_.resize(kept);
}

// The same, for any ids: the next edge after each unpaired one with its id is its partner.
void QVX_Raster::FindPiecePairsBySearch() {
    size_t n = active_.size();
    std::vector<bool> paired(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (paired[i]) continue;
        size_t j = i + 1;
        while (j < n && active_[j]->pieceId != active_[i]->pieceId) ++j;
        if (j == n) continue;
        paired[j] = true;
        piecePairs_.emplace_back(active_[i], active_[j]);
    }
}

template <bool Quarter> inline void QVX_Raster::PairEdgesByPiece() {
    if (piecePairsStale_) FindPiecePairs();
    for (const auto& [a, b] : piecePairs_) AddSpanCoverage<Quarter>(a, b);
}

namespace {

// False when the step crosses more than one boundary.
template <bool Left, bool Quarter>
inline bool TwoPixelsAtMost(const QVX_RASTER_EDGE* e, const int64_t* reciprocals,
                            QVX_STEP_PIXELS& out) {
    constexpr int64_t h = Quarter ? 64 : 256;
    constexpr int shift = Quarter ? 3 : 1;
    const int64_t x = e->x, dx = e->dx;
    // Leftwards, an x on a pixel boundary belongs to the pixel on its left.
    const int64_t first = (x - (dx < 0)) >> 8, last = (x + dx - (dx > 0)) >> 8;
    if (first == last) {
        out.low = out.high = first;
        out.lowArea = Left ? KESTRO_LeftEdgePixel(x, dx, first, shift)
                           : KESTRO_RightEdgePixel(x, dx, first, shift);
        out.highArea = 0;
        return true;
    }
    if (dx > 0) {
        if (last != first + 1) return false;
        const int64_t t = 256 * last - x;
        const QVX_TWO_PIXELS a = Left ? KESTRO_AheadPixels(t, dx - t, h, reciprocals[dx])
                                      : KESTRO_BehindPixels(t, dx - t, h, reciprocals[dx]);
        out = {first, last, a.first, a.second};
        return true;
    }
    if (last != first - 1) return false;
    const int64_t t = x - 256 * first;
    const QVX_TWO_PIXELS a = Left ? KESTRO_BehindPixels(t, -dx - t, h, reciprocals[-dx])
                                  : KESTRO_AheadPixels(t, -dx - t, h, reciprocals[-dx]);
    out = {last, first, a.second, a.first};
    return true;
}

inline int32_t AtLeastOne(int64_t area) {
    return static_cast<int32_t>(area > 0 ? area : 1);
}

} // namespace

// Adds a pair's step, its edges a and b in either order. Most steps keep each edge within two
// pixels, the left edge's left of the right edge's, inside the dirty columns: then neither edge
// reaches the other's pixels and nothing is taken off, and their areas come from
// render/raster_cells.h. The rest take the general way, pixel by pixel.
template <bool Quarter>
inline void QVX_Raster::AddSpanCoverage(const QVX_RASTER_EDGE* a, const QVX_RASTER_EDGE* b) {
    const bool inOrder = LeftOf(a, b);
    const QVX_RASTER_EDGE* left = inOrder ? a : b;
    const QVX_RASTER_EDGE* right = inOrder ? b : a;
    QVX_STEP_PIXELS l, r;
    if (!TwoPixelsAtMost<true, Quarter>(left, stepReciprocals_, l) ||
        !TwoPixelsAtMost<false, Quarter>(right, stepReciprocals_, r) ||
        std::min(l.low, r.low) < clipLeft || std::max(l.high, r.high) >= clipRight) {
        AddGeneralPair(left, right);
        return;
    }
    if (l.high >= r.low) {
        AddMeetingPair<Quarter>(left, right, l, r);
        return;
    }
    if (!Quarter && pairRoutine_ && !keepSpans_) {
        // Straight to the pixels: no cell is written, read or cleared.
        PrefetchBelow(l.low, r.high);
        pairRoutine_(this, {l.low, l.high, r.low, r.high, AtLeastOne(l.lowArea),
                            AtLeastOne(l.highArea), AtLeastOne(r.lowArea), AtLeastOne(r.highArea)});
        return;
    }
    coverage[l.low] += AtLeastOne(l.lowArea);
    if (l.high != l.low) coverage[l.high] += AtLeastOne(l.highArea);
    coverage[r.low] += AtLeastOne(r.lowArea);
    if (r.high != r.low) coverage[r.high] += AtLeastOne(r.highArea);
    spanLow = std::min(spanLow, l.low);
    spanHigh = std::max(spanHigh, r.high);
    if constexpr (!Quarter) {
        PaintPair(l.high + 1, r.low - 1);
    } else if (l.high + 1 < r.low) {
        interiorEdges_[l.high + 1] += 64;
        interiorEdges_[r.low] -= 64;
    }
}

// A pair whose edges share a pixel, each within two pixels inside the dirty columns: the edge
// added second by the general rules takes the step's height off the pixels the first one
// touched, as those rules do.
template <bool Quarter>
void QVX_Raster::AddMeetingPair(const QVX_RASTER_EDGE* left, const QVX_RASTER_EDGE* right,
                                QVX_STEP_PIXELS& l, QVX_STEP_PIXELS& r) {
    constexpr int64_t h = Quarter ? 64 : 256;
    if (left->dx > 0) {
        // The right edge came first.
        l.lowArea -= l.low >= r.low ? h : 0;
        l.highArea -= l.high >= r.low ? h : 0;
    } else if (right->dx > 0) {
        r.lowArea -= r.low == l.high ? h : 0;
        r.highArea -= r.high == l.high ? h : 0;
    } else {
        r.lowArea -= r.low <= l.high ? h : 0;
        r.highArea -= r.high <= l.high ? h : 0;
    }
    coverage[l.low] += AtLeastOne(l.lowArea);
    if (l.high != l.low) coverage[l.high] += AtLeastOne(l.highArea);
    coverage[r.low] += AtLeastOne(r.lowArea);
    if (r.high != r.low) coverage[r.high] += AtLeastOne(r.highArea);
    if constexpr (Quarter) {
        // What FinishPair does for these pixels, all inside the dirty columns: the row's range
        // takes them in, and there is no interior.
        if (l.low <= r.high) {
            spanLow = std::min({spanLow, l.low, r.low});
            spanHigh = std::max({spanHigh, l.high, r.high});
        }
        return;
    }
    leftLow = l.low;
    leftHigh = l.high;
    rightLow = r.low;
    rightHigh = r.high;
    FinishPair();
}

// Any pair: each edge's pixels one by one, the edge added second taking a step off the pixels
// both count. Kept out of line: inlined, it gives every pair's step a stack frame and spills.
[[gnu::noinline]] void QVX_Raster::AddGeneralPair(const QVX_RASTER_EDGE* left,
                                                  const QVX_RASTER_EDGE* right) {
    int32_t h = step;
    if (left->dx > 0) {
        AddRightEdgeCoverage(right->x, right->dx, h);
        AddLeftEdgeCoverage(left->x, left->dx, h);
    } else {
        AddLeftEdgeCoverage(left->x, left->dx, h);
        AddRightEdgeCoverage(right->x, right->dx, h);
    }
    FinishPair();
}

// A whole row's pair is painted at once, its interior (cells left at 0) marked for the span
// routine.
void QVX_Raster::PaintPair(int64_t interiorLow, int64_t interiorHigh) {
    interiorLeft = static_cast<int32_t>(std::max(interiorLow, spanLow));
    interiorRight = static_cast<int32_t>(std::min(interiorHigh, spanHigh));
    if (keepSpans_) KeepSpan(static_cast<int32_t>(spanLow), static_cast<int32_t>(spanHigh));
    PrefetchBelow(spanLow, spanHigh);
    spanRoutine(this, static_cast<int32_t>(spanLow), static_cast<int32_t>(spanHigh));
    interiorLeft = 1;
    interiorRight = 0;
    spanLow = 65536;
    spanHigh = -65536;
}

// The pair's touched pixels are known: the row's range takes them in, and a quarter step notes
// its interior while a whole row is painted.
void QVX_Raster::FinishPair() {
    const int32_t h = step;
    // The range covers every cell either edge touched: when the edges cross inside the step, a
    // cell outside [left lowest, right highest] still holds coverage that must be painted and
    // cleared with the rest.
    int64_t low = std::min(leftLow, rightLow), high = std::max(leftHigh, rightHigh);
    if (leftLow <= rightHigh && low < clipRight && high >= clipLeft) {
        int64_t lo = std::max<int64_t>(low, clipLeft);
        int64_t hi = std::min<int64_t>(high, clipRight - 1);
        spanLow = std::min(spanLow, lo);
        spanHigh = std::max(spanHigh, hi);
    }
    if (quarterMode) {
        int64_t lo = std::max<int64_t>(leftHigh + 1, clipLeft);
        int64_t hi = std::min<int64_t>(rightLow - 1, clipRight - 1);
        // Each quarter of a row would add h to the same cells: note where it starts and stops
        // and add them all when the row is painted.
        if (lo <= hi) {
            interiorEdges_[lo] += h;
            interiorEdges_[hi + 1] -= h;
        }
    } else if (spanLow <= spanHigh) {
        PaintPair(leftHigh + 1, rightLow - 1);
    }
    ResetTouched();
}

// How many rows below this whole-row step are covered exactly as it is: its edges are all
// vertical lines that run through those rows, and no edge starts or ends there (such rows are
// scanned in quarter steps). 0 when the step is not of that kind.
int32_t QVX_Raster::RepeatableRows() {
    if (quarterMode || (currentY & 255) != 0 || starting_ || spanLow <= spanHigh) return 0;
    int64_t lastRow = int64_t{clipBottom} - 1;
    for (const QVX_RASTER_EDGE* e : active_) {
        if (!e->line || e->lineDx[0] != 0) return 0;
        lastRow = std::min<int64_t>(lastRow, (e->endY >> 8) - 1);
    }
    int32_t rows = 0;
    for (int64_t row = int64_t{currentRow} + 1; row <= lastRow; ++row, ++rows) {
        const Bucket* b = BucketAt(static_cast<int32_t>(row));
        if (!b) break;
        if (b->endGeneration == generation_ && b->ends) break;
        if (b->startGeneration == generation_ && b->starts) break;
    }
    return rows;
}

// Keeps the span about to be painted: its range, interior and the cells outside the interior
// (the interior holds 0).
void QVX_Raster::KeepSpan(int32_t x0, int32_t x1) {
    keptSpans_.push_back({x0, x1, interiorLeft, interiorRight});
    bool interior = interiorLeft <= interiorRight;
    int32_t leftEnd = interior ? interiorLeft - 1 : x1;
    for (int32_t x = x0; x <= leftEnd; ++x) keptCells_.push_back(coverage[x]);
    if (interior)
        for (int32_t x = interiorRight + 1; x <= x1; ++x) keptCells_.push_back(coverage[x]);
}

void QVX_Raster::RestoreKeptSpan(const KeptSpan& k, size_t& cell) {
    bool interior = k.interiorLeft <= k.interiorRight;
    int32_t leftEnd = interior ? k.interiorLeft - 1 : k.x1;
    for (int32_t x = k.x0; x <= leftEnd; ++x) coverage[x] = keptCells_[cell++];
    if (interior)
        for (int32_t x = k.interiorRight + 1; x <= k.x1; ++x) coverage[x] = keptCells_[cell++];
    interiorLeft = k.interiorLeft;
    interiorRight = k.interiorRight;
}

// The pair routine of the span routine in use, or null (also for routines not from the table).
QVX_PAIR_FUNC QVX_Raster::PairRoutine() const {
    for (int row = 0; row < KESTRO_SPAN_ROWS; ++row)
        for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column)
            if (spanTable[row][column] == spanRoutine) return pairTable[row][column];
    return nullptr;
}

// The rows routine of the span routine in use, or null (also for routines not from the table).
QVX_ROWS_FUNC QVX_Raster::RowsRoutine() const {
    for (int row = 0; row < KESTRO_SPAN_ROWS; ++row)
        for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column)
            if (spanTable[row][column] == spanRoutine) return rowsTable[row][column];
    return nullptr;
}

// Paints the kept spans on the next rows and moves the scan and its edges to the last of them.
// A rows routine paints one span on all the rows at once: each pixel still takes the spans in
// the order the scan would give them, since a row's spans are painted in order and rows do not
// share pixels. Without one, the rows are painted one by one as the scan would.
void QVX_Raster::RepeatRows(int32_t rows) {
    if (QVX_ROWS_FUNC repeat = RowsRoutine()) {
        size_t cell = 0;
        for (const KeptSpan& k : keptSpans_) {
            RestoreKeptSpan(k, cell);
            repeat(this, k.x0, k.x1, rows);
        }
        SetScanY(currentY + 256 * rows);
        SetRowPointers(currentRow);
    } else {
        for (int32_t i = 0; i < rows; ++i) {
            SetScanY(currentY + 256);
            MoveRowPointersDown();
            size_t cell = 0;
            for (const KeptSpan& k : keptSpans_) {
                RestoreKeptSpan(k, cell);
                spanRoutine(this, k.x0, k.x1);
            }
        }
    }
    interiorLeft = 1;
    interiorRight = 0;
    keptSpans_.clear();
    keptCells_.clear();
}

// Adds one touched pixel's area: at least 1, so a touched cell never reads as uncovered. Pixels
// outside the dirty columns are only counted in the touched range.
inline void QVX_Raster::AddCell(int64_t px, int64_t area) {
    if (px >= clipLeft && px < clipRight) coverage[px] += static_cast<int32_t>(area > 0 ? area : 1);
}

// The same for the pixels between an edge's first and last, whose range is clipped beforehand.
inline void QVX_Raster::AddInsideCell(int64_t px, int64_t area) {
    coverage[px] += static_cast<int32_t>(area > 0 ? area : 1);
}

// The area of each pixel the edge crosses during a step of height h. A crossed pixel's share of
// the step height is g = e * h / |dx| for its horizontal extent e: the first and last pixels have
// their own extents, the ones between the full 256, so g is the same for all of them. Only the
// pixels inside the dirty columns are visited; the height passed before them is g times their
// count.
void QVX_Raster::AddLeftEdgeCoverage(int64_t x, int64_t dx, int32_t h) {
    if (dx == 0) {
        int64_t p = x >> 8;
        leftLow = std::min(leftLow, p);
        leftHigh = std::max(leftHigh, p);
        AddCell(p, ((256 * (p + 1) - x) * h) >> 8);
        return;
    }
    int64_t lo = clipLeft, hi = int64_t{clipRight} - 1;
    if (dx < 0) {
        // Leftwards from pixel i to pixel j; covered is the part right of the edge.
        int64_t adx = -dx;
        int64_t i = (x - 1) >> 8, j = (x + dx) >> 8;
        leftLow = std::min(leftLow, j);
        leftHigh = std::max(leftHigh, i);
        int64_t e = x - 256 * i, f = 256 - e;
        if (i == j) {
            // The edge's extent in the pixel is all of it: its share of the height is h.
            AddCell(i, (h * ((2 * f + adx) >> 1)) >> 8);
            return;
        }
        int64_t g = e * h / adx, s = g;
        AddCell(i, (g * ((2 * f + e) >> 1) + (h - s) * (f + e)) >> 8);
        int64_t gm = 256 * int64_t{h} / adx;
        int64_t from = std::min(i - 1, hi), to = std::max(j + 1, lo);
        for (int64_t p = from; p >= to; --p) {
            int64_t sp = s + (i - p) * gm;
            AddInsideCell(p, (128 * gm + (h - sp) * 256) >> 8);
        }
        e = 256 - ((x + dx) - 256 * j);
        g = e * h / adx;
        s += (i - j - 1) * gm + g;
        AddCell(j, (g * (e >> 1) + (h - s) * e) >> 8);
        return;
    }
    // Rightwards from pixel i to pixel j; covered is the part right of the edge. When the right
    // edge was added first, pixels from its lowest one on are counted by both: take off a step.
    int64_t i = x >> 8, j = (x + dx - 1) >> 8;
    leftLow = std::min(leftLow, i);
    leftHigh = std::max(leftHigh, j);
    auto reduced = [this, h](int64_t p, int64_t area) { return p >= rightLow ? area - h : area; };
    int64_t w0 = 256 * (i + 1) - x;
    if (i == j) {
        AddCell(i, reduced(i, (((2 * w0 - dx) * h) >> 1) >> 8));
        return;
    }
    int64_t g0 = w0 * h / dx;
    AddCell(i, reduced(i, ((w0 * g0) >> 1) >> 8));
    int64_t gm = 256 * int64_t{h} / dx;
    int64_t from = std::max(i + 1, lo), to = std::min(j - 1, hi);
    for (int64_t p = from; p <= to; ++p) {
        int64_t before = g0 + (p - i - 1) * gm;
        AddInsideCell(p, reduced(p, (128 * gm + 256 * before) >> 8));
    }
    int64_t e = (x + dx) - 256 * j;
    int64_t before = g0 + (j - i - 1) * gm;
    AddCell(j, reduced(j, ((((512 - e) * (e * h / dx)) >> 1) + 256 * before) >> 8));
}

void QVX_Raster::AddRightEdgeCoverage(int64_t x, int64_t dx, int32_t h) {
    // When the left edge was added first, pixels it touched are counted by both: take off a step.
    if (dx == 0) {
        int64_t p = x >> 8;
        int64_t area = ((x - 256 * p) * h) >> 8;
        if (p <= leftHigh) area -= h;
        rightLow = std::min(rightLow, p);
        rightHigh = std::max(rightHigh, p);
        AddCell(p, area);
        return;
    }
    int64_t lo = clipLeft, hi = int64_t{clipRight} - 1;
    if (dx < 0) {
        // Leftwards from pixel i to pixel j; covered is the part left of the edge.
        int64_t adx = -dx;
        int64_t i = (x - 1) >> 8, j = (x + dx) >> 8;
        rightLow = std::min(rightLow, j);
        rightHigh = std::max(rightHigh, i);
        auto reduced = [this, h](int64_t p, int64_t area) {
            return p <= leftHigh ? area - h : area;
        };
        int64_t w0 = x - 256 * i;
        if (i == j) {
            AddCell(i, reduced(i, (((2 * w0 - adx) * h) >> 1) >> 8));
            return;
        }
        int64_t g0 = w0 * h / adx;
        AddCell(i, reduced(i, ((w0 * g0) >> 1) >> 8));
        int64_t gm = 256 * int64_t{h} / adx;
        int64_t from = std::min(i - 1, hi), to = std::max(j + 1, lo);
        for (int64_t p = from; p >= to; --p) {
            int64_t before = g0 + (i - 1 - p) * gm;
            AddInsideCell(p, reduced(p, (128 * gm + 256 * before) >> 8));
        }
        int64_t e = 256 - ((x + dx) - 256 * j);
        int64_t before = g0 + (i - j - 1) * gm;
        AddCell(j, reduced(j, ((((512 - e) * (e * h / adx)) >> 1) + 256 * before) >> 8));
        return;
    }
    // Rightwards from pixel i to pixel j; covered is the part left of the edge.
    int64_t i = x >> 8, j = (x + dx - 1) >> 8;
    rightLow = std::min(rightLow, i);
    rightHigh = std::max(rightHigh, j);
    auto reduced = [this, h](int64_t p, int64_t area) { return p == leftHigh ? area - h : area; };
    int64_t w0 = x - 256 * i;
    if (i == j) {
        int64_t w1 = w0 + dx;
        AddCell(i, reduced(i, (((w0 + w1) >> 1) * h) >> 8));
        return;
    }
    int64_t e = 256 - w0;
    int64_t g0 = e * h / dx, s = g0;
    AddCell(i, reduced(i, (((w0 + 256) >> 1) * g0 + (h - s) * 256) >> 8));
    int64_t gm = 256 * int64_t{h} / dx;
    int64_t from = std::max(i + 1, lo), to = std::min(j - 1, hi);
    for (int64_t p = from; p <= to; ++p) {
        int64_t sp = s + (p - i) * gm;
        AddInsideCell(p, reduced(p, (128 * gm + (h - sp) * 256) >> 8));
    }
    e = (x + dx) - 256 * j;
    int64_t g = e * h / dx;
    s += (j - i - 1) * gm + g;
    AddCell(j, reduced(j, ((e >> 1) * g + (h - s) * e) >> 8));
}
