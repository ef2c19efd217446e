// KESTRO_FL_PrjLine: keys to points along straight and quadratic Bezier segments, and back.
#include <algorithm>
#include <cmath>

#include "base/fixed.h"
#include "kestro/frame_flow.h"

namespace {

// How far (16.16) a point may lie from a line and still be on it: positions come back from the
// projection truncated.
constexpr double ON_LINE = 65536.0;

int64_t Lerp(int64_t p, int64_t q, int64_t num, int64_t den) {
    return FX_Add(p, FX_Div(FX_Mul(FX_Sub(q, p), num), den));
}

int64_t Bezier(double t, int64_t p, int64_t q, int64_t r) {
    double a = (1.0 - t) * (1.0 - t);
    double b = 2.0 * t * (1.0 - t);
    double c = t * t;
    return FX_FromDouble(a * static_cast<double>(p) + b * static_cast<double>(q) +
                         c * static_cast<double>(r));
}

double Coord(const KESTRO_FL_PRJNODE& n, int axis) {
    return static_cast<double>(axis == 0 ? n.x : axis == 1 ? n.y : n.z);
}

// The axis along which the segment's nodes spread furthest, to solve for t on it.
int WidestAxis(const KESTRO_FL_PRJNODE* const* n, int count, double& extent) {
    int best = 0;
    extent = -1.0;
    for (int axis = 0; axis < 3; axis++) {
        double lo = Coord(*n[0], axis), hi = lo;
        for (int i = 1; i < count; i++) {
            lo = std::min(lo, Coord(*n[i], axis));
            hi = std::max(hi, Coord(*n[i], axis));
        }
        if (hi - lo > extent) {
            extent = hi - lo;
            best = axis;
        }
    }
    return best;
}

// The segment's point at t, as doubles; a segment has 2 nodes (straight) or 3 (curve).
double PointAt(const KESTRO_FL_PRJNODE* const* n, int count, double t, int axis) {
    double p = Coord(*n[0], axis);
    if (count == 2) return p + (Coord(*n[1], axis) - p) * t;
    double q = Coord(*n[1], axis), r = Coord(*n[2], axis);
    return (1.0 - t) * (1.0 - t) * p + 2.0 * t * (1.0 - t) * q + t * t * r;
}

bool Near(const KESTRO_FL_PRJNODE* const* n, int count, double t, const double* v) {
    for (int axis = 0; axis < 3; axis++)
        if (std::fabs(PointAt(n, count, t, axis) - v[axis]) > ON_LINE) return false;
    return true;
}

// The parameters at which the segment's coordinate on the axis equals v; candidates only, the
// caller checks them against every axis.
int SolveAxis(const KESTRO_FL_PRJNODE* const* n, int count, int axis, double v, double* ts) {
    double p = Coord(*n[0], axis);
    double a = 0.0, b;
    if (count == 2) {
        b = Coord(*n[1], axis) - p;
    } else {
        double q = Coord(*n[1], axis), r = Coord(*n[2], axis);
        a = p - 2.0 * q + r;
        b = 2.0 * (q - p);
    }
    double c = p - v;
    if (a == 0.0) {
        if (b == 0.0) return 0;
        ts[0] = -c / b;
        return 1;
    }
    // A point at the turn of the curve may miss it by the truncation: take the turn itself.
    double disc = std::max(b * b - 4.0 * a * c, 0.0);
    // The form without cancellation between b and the root.
    double h = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    if (h == 0.0) {
        ts[0] = 0.0; // b is 0: the turn lies at the start
        return 1;
    }
    ts[0] = h / a;
    ts[1] = c / h;
    if (ts[0] > ts[1]) std::swap(ts[0], ts[1]);
    return 2;
}

bool KeyOnSegment(const KESTRO_FL_PRJNODE* const* n, int count, const double* v, int64_t& key) {
    const KESTRO_FL_PRJNODE& first = *n[0];
    const KESTRO_FL_PRJNODE& last = *n[count - 1];
    double extent;
    int axis = WidestAxis(n, count, extent);
    double ts[2] = {0.0, 0.0};
    int found = extent > 0.0 ? SolveAxis(n, count, axis, v[axis], ts) : 1;
    for (int i = 0; i < found; i++) {
        double t = std::clamp(ts[i], 0.0, 1.0);
        if (!Near(n, count, t, v)) continue;
        double span = static_cast<double>(FX_Sub(last.key, first.key));
        key = FX_Add(first.key, FX_FromDouble(span * t));
        return true;
    }
    return false;
}

} // namespace

KESTRO_FL_PrjLine::~KESTRO_FL_PrjLine() = default;

void KESTRO_FL_PrjLine::AddPos(double x, double y, double z, double key, int curve) {
    KESTRO_FL_PRJNODE n;
    n.x = FX_FromUnits(x);
    n.y = FX_FromUnits(y);
    n.z = FX_FromUnits(z);
    n.key = FX_FromUnits(key);
    n.curve = curve;
    nodes.push_back(n);
}

int KESTRO_FL_PrjLine::PrjPosition(int64_t key, int64_t& x, int64_t& y, int64_t& z) {
    int64_t k = std::min(std::max(key, firstKey), lastKey);
    if (k < firstKey) return 0; // empty range
    const size_t count = nodes.size();
    for (size_t i = 0; i + 1 < count; i++) {
        const KESTRO_FL_PRJNODE& p = nodes[i];
        const KESTRO_FL_PRJNODE& q = nodes[i + 1];
        // A curve node without an end node after its control point runs straight to the next.
        if (p.curve && i + 2 < count) {
            const KESTRO_FL_PRJNODE& r = nodes[i + 2];
            // Ends sharing one key have no parameter along them: leave the point to others.
            if (k < p.key || k > r.key || p.key == r.key) continue;
            double t =
                static_cast<double>(FX_Sub(k, p.key)) / static_cast<double>(FX_Sub(r.key, p.key));
            x = Bezier(t, p.x, q.x, r.x);
            y = Bezier(t, p.y, q.y, r.y);
            z = Bezier(t, p.z, q.z, r.z);
            return 1;
        }
        if (k < p.key || k > q.key || p.key == q.key) continue;
        int64_t num = FX_Sub(k, p.key), den = FX_Sub(q.key, p.key);
        x = Lerp(p.x, q.x, num, den);
        y = Lerp(p.y, q.y, num, den);
        z = Lerp(p.z, q.z, num, den);
        return 1;
    }
    return 0;
}

int KESTRO_FL_PrjLine::PrjPos(int64_t& key, int64_t x, int64_t y, int64_t z) {
    const double v[3] = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
    const size_t count = nodes.size();
    // The segments of the forward projection, walked in the same order.
    for (size_t i = 0; i + 1 < count; i++) {
        const KESTRO_FL_PRJNODE* seg[3] = {&nodes[i], &nodes[i + 1], nullptr};
        int len = 2;
        if (nodes[i].curve && i + 2 < count) {
            seg[2] = &nodes[i + 2];
            len = 3;
        }
        if (KeyOnSegment(seg, len, v, key)) return 1;
    }
    return 0;
}
