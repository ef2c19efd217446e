// CTransformFrame_ET: where the handles lie and which one a point hits.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/fixed.h"
#include "editor/model/transform_frame_et.h"
#include "kestro/matrix.h"

namespace {

// The point (x, y) of the matrix's source space taken through m, both in 16.16 fixed point, as
// every handle point is.
VX_POINT_FIXED Carried(const QVX_MATRIX_FIXED& m, int64_t x, int64_t y) {
    VX_POINT_FIXED p;
    p.x = x;
    p.y = y;
    m.TransformPoint(p.x, p.y);
    return p;
}

// Ten pixels beyond corner 1 along the direction of the top edge, on the surface.
VX_POINT_FIXED RotatePoint(const VX_POINT_FIXED& c0, const VX_POINT_FIXED& c1) {
    // The top edge's run in whole units; the ten-pixel step is then a unit vector times ten, e.g.
    // c0 (0, 0) and c1 (30, 40) give length 50 and the point (36, 48).
    double dx = FX_ToDouble(FX_Sub(c1.x, c0.x)), dy = FX_ToDouble(FX_Sub(c1.y, c0.y));
    double length = std::sqrt(dx * dx + dy * dy);
    // The negated test also catches a NaN length.
    if (!(length > 0)) return c1; // a frame of no width has no direction: the corner itself
    VX_POINT_FIXED p;
    p.x = FX_Add(c1.x, FX_FromUnits(10.0 * dx / length));
    p.y = FX_Add(c1.y, FX_FromUnits(10.0 * dy / length));
    return p;
}

// (x, y) lies strictly inside the point +- reach pixels.
bool Near(const VX_POINT_FIXED& p, int x, int y, int reach) {
    // Taken in 64 bits so that a mouse coordinate minus a pixel, itself clamped to 2^30, cannot
    // overflow.
    int64_t dx = int64_t{x} - ET_Pixel(p.x), dy = int64_t{y} - ET_Pixel(p.y);
    return std::llabs(dx) < reach && std::llabs(dy) < reach;
}

} // namespace

// Drops the 16 fraction bits (0x28000, i.e. 2.5, gives 2) and clamps to 2^30 either way, so that
// the int32 cast and the later adding of a reach stay in range.
int32_t ET_Pixel(int64_t v) {
    constexpr int64_t far = int64_t{1} << 30;
    return static_cast<int32_t>(std::clamp(v >> 16, -far, far));
}

// Corners 0-3 run (0,0), (w,0), (w,h), (0,h); 4 is the rotate point past corner 1; 5 the origin; 6
// and 7 the middles of the left and right edges, 8 and 9 of the top and bottom, which is the
// numbering DragFrame switches on.
void ET_FrameHandlePoints(const QVX_MATRIX_FIXED& world, int64_t w, int64_t h, int64_t oriX,
                          int64_t oriY, VX_POINT_FIXED out[10]) {
    out[0] = Carried(world, 0, 0);
    out[1] = Carried(world, w, 0);
    out[2] = Carried(world, w, h);
    out[3] = Carried(world, 0, h);
    out[4] = RotatePoint(out[0], out[1]);
    out[5] = Carried(world, oriX, oriY);
    out[6] = Carried(world, 0, h / 2);
    out[7] = Carried(world, w, h / 2);
    out[8] = Carried(world, w / 2, 0);
    out[9] = Carried(world, w / 2, h);
}

// The first five of the frame's order, so an item's corner and rotate indices mean the same as a
// frame's.
void ET_ItemHandlePoints(const QVX_MATRIX_FIXED& m, int64_t w, int64_t h, VX_POINT_FIXED out[5]) {
    out[0] = Carried(m, 0, 0);
    out[1] = Carried(m, w, 0);
    out[2] = Carried(m, w, h);
    out[3] = Carried(m, 0, h);
    out[4] = RotatePoint(out[0], out[1]);
}

VX_RECT_INT ET_HandleBox(const VX_POINT_FIXED& p) {
    int32_t x = ET_Pixel(p.x), y = ET_Pixel(p.y);
    return VX_RECT_INT(x - ET_HANDLE_REACH, y - ET_HANDLE_REACH, x + ET_HANDLE_REACH,
                       y + ET_HANDLE_REACH);
}

// The first point in range wins, so where handles overlap the lower index is taken.
int ET_HitHandle(const VX_POINT_FIXED* points, int count, int x, int y) {
    for (int i = 0; i < count; i++)
        if (Near(points[i], x, y, ET_HANDLE_REACH)) return i;
    return -1;
}

// The origin is drawn as its own mark only when no other handle lies within ET_ORIGIN_CLEARANCE
// pixels of it.
bool ET_OriginClear(const VX_POINT_FIXED points[10]) {
    const VX_POINT_FIXED& o = points[ET_HANDLE_ORIGIN];
    for (int i = 0; i < 10; i++)
        if (i != ET_HANDLE_ORIGIN &&
            Near(points[i], ET_Pixel(o.x), ET_Pixel(o.y), ET_ORIGIN_CLEARANCE))
            return false;
    return true;
}

// The origin is tested last and only when offered, so any other handle on top of it takes the
// press.
int ET_HitFrameHandle(const VX_POINT_FIXED points[10], bool originOffered, int x, int y) {
    for (int i = 0; i < 10; i++)
        if (i != ET_HANDLE_ORIGIN && Near(points[i], x, y, ET_HANDLE_REACH)) return i;
    if (originOffered && Near(points[ET_HANDLE_ORIGIN], x, y, ET_HANDLE_REACH))
        return ET_HANDLE_ORIGIN;
    return -1;
}
