#include "render/stroker.h"

#include "base/fixed.h"
#include "render/raster.h"
#include "render/trig_fixed.h"

namespace {

using Point = VX_POINT_INT;

int32_t Snap(int32_t y) {
    return y & ~63;
}

// Coordinates far outside any surface wrap rather than overflow: such outlines paint nothing
// useful either way.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(v);
}

Point Add(const Point& a, const Point& b) {
    return {Wrap(int64_t{a.x} + b.x), Snap(Wrap(int64_t{a.y} + b.y))};
}
Point Sub(const Point& a, const Point& b) {
    return {Wrap(int64_t{a.x} - b.x), Snap(Wrap(int64_t{a.y} - b.y))};
}
// b - a, unsnapped.
Point Delta(const Point& a, const Point& b) {
    return {Wrap(int64_t{b.x} - a.x), Wrap(int64_t{b.y} - a.y)};
}
bool Same(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// The offset of half width h to the left of direction dir (length 256).
Point Normal(const Point& dir, int32_t h) {
    return {static_cast<int32_t>(-(FX_Mul(h, dir.y) >> 8)),
            static_cast<int32_t>(FX_Mul(h, dir.x) >> 8)};
}

} // namespace

QVX_STROKER::QVX_STROKER(QVX_Raster* r, int64_t w)
    : raster(r), width(w), half(static_cast<int32_t>(w >> 1)) {}

void QVX_STROKER::EmitLine(const Point& a, const Point& b) {
    raster->AddLine(a.x, a.y, b.x, b.y);
}

void QVX_STROKER::EmitCurve(const Point c[3]) {
    raster->AddCurve(c[0], c[1], c[2]);
}

void QVX_STROKER::StrokePath(const FLASH_PATH& p) {
    path = &p;
    started = 0;
    curvePending = 0;
    const auto& pts = p.transformed;
    size_t n = pts.size();
    if (n < 2) return;
    for (size_t i = 0; i + 1 < n; ++i) {
        Point a{pts[i].x, pts[i].y};
        if (pts[i].flag) {
            StrokeLine(a, {pts[i + 1].x, pts[i + 1].y});
        } else {
            if (i + 2 >= n) break;
            StrokeCurve(a, {pts[i + 1].x, pts[i + 1].y}, {pts[i + 2].x, pts[i + 2].y});
            ++i;
        }
    }
    FinishPath({pts[0].x, pts[0].y}, {pts[n - 1].x, pts[n - 1].y});
}

// The previous element's two sides: its offset curves, or straight lines.
void QVX_STROKER::EmitPendingSides() {
    if (curvePending) {
        EmitCurve(pendingPlus);
        EmitCurve(pendingMinus);
    } else {
        EmitLine(plusStart, lastPlusEnd);
        EmitLine(minusStart, lastMinusEnd);
    }
}

// Records an element's offset starts: for the first element of the path they are kept for the
// path's end; later ones close the previous element's piece with joins and a closing edge.
void QVX_STROKER::StartElement(const Point& plus, const Point& minus, const Point& vertex) {
    if (!started) {
        firstPlusStart = plus;
        firstMinusStart = minus;
        firstVertex = vertex;
        firstPiece = raster->currentPieceId;
        started = 1;
        plusStart = plus;
        minusStart = minus;
        return;
    }
    if (curvePending)
        EmitCurve(pendingPlus);
    else
        EmitLine(plusStart, lastPlusEnd);
    RoundJoin(lastPlusEnd, plus, lastVertex, false);
    plusStart = plus;
    if (curvePending)
        EmitCurve(pendingMinus);
    else
        EmitLine(minusStart, lastMinusEnd);
    RoundJoin(lastMinusEnd, minus, lastVertex, false);
    minusStart = minus;
    // The piece ends across this element's starts, where the joins lead, whether they are arcs
    // or straight edges: closing it across the previous ends instead would leave the two join
    // edges open in the piece and punch holes along the joint.
    EmitLine(plus, minus);
    ++raster->currentPieceId;
    EmitLine(plus, minus);
}

void QVX_STROKER::StrokeLine(Point a, Point b) {
    if (Same(a, b)) return;
    Point dir = Delta(b, a);
    KESTRO_SetVectorLength(dir, 256);
    Point n = Normal(dir, half);
    Point plus = Add(a, n), minus = Sub(a, n);
    Point plusEnd = Add(b, n), minusEnd = Sub(b, n);
    StartElement(plus, minus, a);
    lastPlusEnd = plusEnd;
    lastMinusEnd = minusEnd;
    lastVertex = b;
    lastDirection = dir;
    curvePending = 0;
}

bool QVX_STROKER::CurveNeedsSplit(const Point& p0, const Point& p1, const Point& p2) {
    Point mid;
    KESTRO_MidPoint(p0, p2, mid);
    int32_t d = KESTRO_PointDistance(p1, mid);
    return d > 384 && KESTRO_PointDistance(p0, p2) < 2 * int64_t{d};
}

void QVX_STROKER::StrokeCurve(Point p0, Point p1, Point p2) {
    if (Same(p0, p1) && Same(p1, p2)) return;
    if (CurveNeedsSplit(p0, p1, p2)) {
        Point p01, p12, m;
        KESTRO_MidPoint(p0, p1, p01);
        KESTRO_MidPoint(p1, p2, p12);
        KESTRO_MidPoint(p01, p12, m);
        p01.y = Snap(p01.y);
        p12.y = Snap(p12.y);
        m.y = Snap(m.y);
        StrokeCurve(p0, p01, m);
        StrokeCurve(m, p12, p2);
        return;
    }
    const Point& towards = Same(p1, p0) ? p2 : p1;
    Point n0{Wrap(int64_t{towards.y} - p0.y), Wrap(int64_t{p0.x} - towards.x)};
    KESTRO_SetVectorLength(n0, half);
    const Point& back = Same(p1, p2) ? p0 : p1;
    Point e = Delta(p2, back);
    KESTRO_SetVectorLength(e, 256);
    Point n2 = Normal(e, half);
    Point plus = Add(p0, n0), minus = Sub(p0, n0);
    Point plusEnd = Add(p2, n2), minusEnd = Sub(p2, n2);

    const Point curve[3] = {p0, p1, p2};
    Point plusCurve[3], minusCurve[3];
    OffsetCurve(curve, plus, plusEnd, plusCurve);
    OffsetCurve(curve, minus, minusEnd, minusCurve);

    StartElement(plus, minus, p0);
    for (int i = 0; i < 3; ++i) {
        pendingPlus[i] = plusCurve[i];
        pendingMinus[i] = minusCurve[i];
    }
    curvePending = 1;
    lastPlusEnd = plusEnd;
    lastMinusEnd = minusEnd;
    lastVertex = p2;
    lastDirection = e;
}

// The curve moved onto its offset ends: the longer control arm, scaled by the ratio of the
// offset chord to the curve's chord, gives the offset control point.
void QVX_STROKER::OffsetCurve(const Point curve[3], const Point& start, const Point& end,
                              Point out[3]) const {
    int64_t k = 65536;
    int64_t chord =
        KESTRO_Hypot(int64_t{curve[0].x} - curve[2].x, int64_t{curve[0].y} - curve[2].y);
    if (chord > 0) {
        int64_t offsetChord = KESTRO_Hypot(int64_t{start.x} - end.x, int64_t{start.y} - end.y);
        k = FX_Shl(offsetChord, 16) / chord;
    }
    Point startArm = Delta(curve[0], curve[1]);
    Point endArm = Delta(curve[2], curve[1]);
    bool useEnd = KESTRO_VectorSize(endArm) >= KESTRO_VectorSize(startArm);
    const Point& arm = useEnd ? endArm : startArm;
    const Point& base = useEnd ? end : start;
    Point control{Wrap(base.x + (FX_Mul(arm.x, k) >> 16)),
                  Snap(Wrap(base.y + (FX_Mul(arm.y, k) >> 16)))};
    out[0] = start;
    out[1] = control;
    out[2] = end;
}

// A round join (or cap) from `from` to `to` around `centre`: 2 when the ends are so close that a
// straight edge does, 0 for a straight edge across a turn of at most 1 degree, 1 when arcs were
// emitted.
//
// The arcs sweep from `from` toward decreasing angles, which for a cap is the side away from the
// segment. A join sweeps the short way round: the offset ends of both sides of a corner are the
// same angle apart in the same sense, so a fixed direction would round every left-hand corner and
// leave a notch at every right-hand one.
int QVX_STROKER::RoundJoin(const Point& from, const Point& to, const Point& centre, bool cap) {
    if (KESTRO_PointDistance(from, to) <= 192) {
        EmitLine(from, to);
        return 2;
    }
    int64_t a = KESTRO_PointAngle(from, &centre);
    int64_t b = KESTRO_PointAngle(to, &centre);
    while (a < b) a += KESTRO_DEG360;
    int64_t turn = a - b;
    int64_t sense = -1;
    // A cap always turns half a circle; snapping its ends to quarter rows can tip the measured
    // turn past 180 degrees, which must not flatten it.
    if (turn > KESTRO_DEG180 && !cap) {
        turn = KESTRO_DEG360 - turn;
        sense = 1;
    }
    if (turn < 65537) {
        EmitLine(from, to);
        return 0;
    }
    int64_t n = (turn + 44 * 65536) / (45 * 65536);
    int64_t stepAngle = turn / n;
    int64_t r = FX_Shl(width & ~int64_t{1}, 15) / KESTRO_Cos(static_cast<int32_t>(stepAngle / 2));
    auto corner = [&](int64_t i) {
        Point q;
        KESTRO_PolarPoint(static_cast<int32_t>(r),
                          static_cast<int32_t>(a + sense * (stepAngle / 2 + i * stepAngle)),
                          &centre, q);
        q.y = Snap(q.y);
        return q;
    };
    Point start = from;
    Point q = corner(0);
    for (int64_t i = 0; i < n; ++i) {
        Point end = to;
        Point nextQ{};
        if (i + 1 < n) {
            nextQ = corner(i + 1);
            KESTRO_MidPoint(q, nextQ, end);
            end.y = Snap(end.y);
        }
        const Point arc[3] = {start, q, end};
        EmitCurve(arc);
        start = end;
        q = nextQ;
    }
    return 1;
}

void QVX_STROKER::FinishPath(const Point& firstPoint, const Point& lastPoint) {
    if (!started) return;
    EmitPendingSides();
    int32_t incremented;
    if (Same(firstPoint, lastPoint)) {
        RoundJoin(lastPlusEnd, firstPlusStart, lastVertex, false);
        RoundJoin(lastMinusEnd, firstMinusStart, lastVertex, false);
        EmitLine(firstPlusStart, firstMinusStart);
        incremented = raster->currentPieceId + 1;
        raster->currentPieceId = firstPiece;
        EmitLine(firstPlusStart, firstMinusStart);
    } else {
        RoundJoin(lastMinusEnd, lastPlusEnd, lastVertex, true);
        incremented = raster->currentPieceId + 1;
        raster->currentPieceId = firstPiece;
        RoundJoin(firstPlusStart, firstMinusStart, firstVertex, true);
    }
    raster->currentPieceId = incremented;
}
