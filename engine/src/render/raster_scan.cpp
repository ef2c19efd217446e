// QVX_Raster: scanning the edges and accumulating exact-area coverage.
#include <algorithm>

#include "render/raster.h"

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
    pixelRow = target->pixels ? target->pixels + ptrdiff_t{row} * target->pitch : nullptr;
    maskRow = target->mask ? ByteOffset(target->mask, ptrdiff_t{row} * target->maskPitch) : nullptr;
    shadowRow =
        target->shadow ? ByteOffset(target->shadow, ptrdiff_t{row} * target->shadowPitch) : nullptr;
}

void QVX_Raster::MoveRowPointersDown() {
    if (pixelRow) pixelRow += target->pitch;
    if (maskRow) maskRow = ByteOffset(maskRow, target->maskPitch);
    if (shadowRow) shadowRow = ByteOffset(shadowRow, target->shadowPitch);
}

// Paints the pending range: cells nothing reached this row are "not covered".
void QVX_Raster::FlushSpan() {
    for (int64_t x = spanLow; x <= spanHigh; ++x)
        if (coverage[x] == 0) coverage[x] = -1;
    spanRoutine(this, static_cast<int32_t>(spanLow), static_cast<int32_t>(spanHigh));
    spanLow = 65536;
    spanHigh = -65536;
}

void QVX_Raster::Scan(bool stroke) {
    QVX_RASTER_EDGE* first = FindStartBucket(lowestStartRow, highestEndRow);
    if (!first) return;
    starting_ = first;
    SetScanY(first->startY);
    SetRowPointers(currentRow);
    bytesPerPixel = target->bytesPerPixel;
    ResetTouched();
    spanLow = 65536;
    spanHigh = -65536;

    while (NextScanline()) {
        if (currentY >= clipBottom * 256) break;
        if (currentY >= clipTop * 256) {
            if (stroke)
                PairEdgesByPiece();
            else
                PairEdgesEvenOdd();
        }
        AdvanceEdges();
        if (stroke)
            ClearPairFlags();
        else
            SortActiveEdges();
        if (highestEndRow < currentRow) break;
    }
    if (spanLow <= spanHigh) FlushSpan();
    starting_ = nullptr;
    active_ = nullptr;
}

void QVX_Raster::ActivateEdge(QVX_RASTER_EDGE* e) {
    QVX_RASTER_EDGE** link = &active_;
    while (*link && !((*link)->x > e->x || ((*link)->x == e->x && (*link)->endX >= e->endX)))
        link = &(*link)->next;
    e->next = *link;
    *link = e;
    if (!e->line) {
        // Step the curve to the end of this step; its y holds the y stepped to.
        e->y = currentY + step;
        while (e->stepsLeft > 0 && (e->cy >> 10) < e->y) {
            e->cx += e->fdx >> 8;
            e->cy += e->fdy >> 8;
            e->fdx += e->sdx;
            e->fdy += e->sdy;
            --e->stepsLeft;
        }
        e->dxRow = e->dxQuarter = (e->cx >> 10) - e->x;
    }
}

bool QVX_Raster::NextScanline() {
    for (;;) {
        bool activated = false;
        while (starting_ && starting_->startY == currentY) {
            QVX_RASTER_EDGE* e = starting_;
            starting_ = e->next;
            ActivateEdge(e);
            activated = true;
        }
        if (activated || active_) return true;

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

void QVX_Raster::AdvanceEdges() {
    int32_t oldStep = step;
    bool oldQuarter = quarterMode != 0;
    int32_t previousY = currentY;
    SetScanY(currentY + step);
    if ((currentY & 255) == 0) {
        starting_ = StartsAt(currentRow);
        if (previousY >= 0) {
            if (spanLow <= spanHigh) FlushSpan();
            MoveRowPointersDown();
        }
    }

    QVX_RASTER_EDGE** link = &active_;
    while (QVX_RASTER_EDGE* e = *link) {
        if (e->line) {
            e->y += oldStep;
            if (e->y >= e->endY) {
                *link = e->next;
                continue;
            }
            e->x += oldQuarter ? e->dxQuarter : e->dxRow;
        } else {
            if (e->y >= e->endY) {
                *link = e->next;
                continue;
            }
            e->x = e->cx >> 10;
            e->y += step;
            while (e->stepsLeft > 0 && (e->cy >> 10) < e->y) {
                e->cx += e->fdx >> 8;
                e->cy += e->fdy >> 8;
                e->fdx += e->sdx;
                e->fdy += e->sdy;
                --e->stepsLeft;
            }
            e->dxRow = e->dxQuarter = (e->cx >> 10) - e->x;
        }
        link = &e->next;
    }
}

// Stable: equal keys keep their order.
void QVX_Raster::SortActiveEdges() {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        QVX_RASTER_EDGE** link = &active_;
        while (*link && (*link)->next) {
            QVX_RASTER_EDGE* a = *link;
            QVX_RASTER_EDGE* b = a->next;
            if (a->x + StepDx(a) > b->x + StepDx(b)) {
                a->next = b->next;
                b->next = a;
                *link = b;
                swapped = true;
            }
            link = &(*link)->next;
        }
    }
}

// Which edge of a pair is the left one: the one further left halfway down the step. For edges
// that do not cross inside the step this is the list order (even-odd) or the smaller x (strokes);
// edges that meet at one end of the step (a V closing at its bottom, a vertex opened by a tiny
// horizontal edge at its top) can be in either order there once their slopes are rounded.
bool QVX_Raster::LeftOf(const QVX_RASTER_EDGE* a, const QVX_RASTER_EDGE* b) const {
    return 2 * a->x + StepDx(a) <= 2 * b->x + StepDx(b);
}

void QVX_Raster::PairEdgesEvenOdd() {
    for (QVX_RASTER_EDGE* e = active_; e && e->next; e = e->next->next) {
        if (LeftOf(e, e->next))
            AddSpanCoverage(e, e->next);
        else
            AddSpanCoverage(e->next, e);
    }
}

void QVX_Raster::PairEdgesByPiece() {
    for (QVX_RASTER_EDGE* e = active_; e; e = e->next) {
        if (e->paired) continue;
        QVX_RASTER_EDGE* partner = e->next;
        while (partner && partner->pieceId != e->pieceId) partner = partner->next;
        if (!partner) continue;
        partner->paired = 1;
        if (LeftOf(e, partner))
            AddSpanCoverage(e, partner);
        else
            AddSpanCoverage(partner, e);
    }
}

void QVX_Raster::ClearPairFlags() {
    for (QVX_RASTER_EDGE* e = active_; e; e = e->next) e->paired = 0;
}

void QVX_Raster::AddSpanCoverage(const QVX_RASTER_EDGE* left, const QVX_RASTER_EDGE* right) {
    int32_t h = step;
    int64_t ldx = StepDx(left), rdx = StepDx(right);
    if (ldx > 0) {
        AddRightEdgeCoverage(right->x, rdx, h);
        AddLeftEdgeCoverage(left->x, ldx, h);
    } else {
        AddLeftEdgeCoverage(left->x, ldx, h);
        AddRightEdgeCoverage(right->x, rdx, h);
    }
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
        for (int64_t x = lo; x <= hi; ++x) coverage[x] += h;
    } else if (spanLow <= spanHigh) {
        spanRoutine(this, static_cast<int32_t>(spanLow), static_cast<int32_t>(spanHigh));
        spanLow = 65536;
        spanHigh = -65536;
    }
    ResetTouched();
}

// Adds one touched pixel's area: at least 1, so a touched cell never reads as uncovered.
inline void QVX_Raster::AddCell(int64_t px, int64_t area, int32_t) {
    if (px >= clipLeft && px < clipRight) coverage[px] += static_cast<int32_t>(area > 0 ? area : 1);
}

void QVX_Raster::AddLeftEdgeCoverage(int64_t x, int64_t dx, int32_t h) {
    auto touch = [this](int64_t p) {
        leftLow = std::min(leftLow, p);
        leftHigh = std::max(leftHigh, p);
    };
    if (dx < 0) {
        int64_t i = (x - 1) >> 8, j = (x + dx) >> 8;
        int64_t s = 0;
        for (int64_t p = i; p >= j; --p) {
            int64_t f = p == i ? 256 - (x - 256 * i) : 0;
            int64_t e = p == i ? x - 256 * i : 256;
            if (p == j) e -= (x + dx) - 256 * j;
            int64_t g = e * h / -dx;
            s += g;
            int64_t area = (g * ((2 * f + e) >> 1) + (h - s) * (f + e)) >> 8;
            touch(p);
            AddCell(p, area, h);
        }
    } else if (dx > 0) {
        int64_t i = x >> 8, j = (x + dx - 1) >> 8;
        int64_t s = 0;
        for (int64_t p = i; p <= j; ++p) {
            int64_t w0 = p == i ? 256 * (i + 1) - x : 256;
            int64_t e = p == i ? w0 : 256;
            if (p == j) e = i == j ? dx : (x + dx) - 256 * j;
            int64_t g = e * h / dx;
            int64_t area = ((((2 * w0 - e) * g) >> 1) + w0 * s) >> 8;
            s += g;
            if (p >= rightLow) area -= h;
            touch(p);
            AddCell(p, area, h);
        }
    } else {
        int64_t p = x >> 8;
        touch(p);
        AddCell(p, ((256 * (p + 1) - x) * h) >> 8, h);
    }
}

void QVX_Raster::AddRightEdgeCoverage(int64_t x, int64_t dx, int32_t h) {
    auto touch = [this](int64_t p) {
        rightLow = std::min(rightLow, p);
        rightHigh = std::max(rightHigh, p);
    };
    if (dx < 0) {
        int64_t i = (x - 1) >> 8, j = (x + dx) >> 8;
        int64_t s = 0;
        for (int64_t p = i; p >= j; --p) {
            int64_t w0 = p == i ? x - 256 * i : 256;
            int64_t e = p == i ? x - 256 * i : 256;
            if (p == j) e -= (x + dx) - 256 * j;
            int64_t g = e * h / -dx;
            int64_t area = ((((2 * w0 - e) * g) >> 1) + w0 * s) >> 8;
            s += g;
            if (p <= leftHigh) area -= h;
            touch(p);
            AddCell(p, area, h);
        }
    } else if (dx > 0) {
        int64_t i = x >> 8, j = (x + dx - 1) >> 8;
        int64_t s = 0;
        for (int64_t p = i; p <= j; ++p) {
            int64_t w0 = p == i ? x - 256 * i : 0;
            int64_t e = p == i ? 256 - w0 : 256;
            if (p == j) e = i == j ? dx : (x + dx) - 256 * j;
            int64_t w1 = w0 + e;
            int64_t g = e * h / dx;
            s += g;
            int64_t area = (((w0 + w1) >> 1) * g + (h - s) * w1) >> 8;
            if (p == leftHigh) area -= h;
            touch(p);
            AddCell(p, area, h);
        }
    } else {
        int64_t p = x >> 8;
        int64_t area = ((x - 256 * p) * h) >> 8;
        if (p <= leftHigh) area -= h;
        touch(p);
        AddCell(p, area, h);
    }
}
