#include "editor/resources/app_icon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Point {
    double x, y;
};

// The shapes in a unit square.
constexpr double kInset = 0.04, kRadius = 0.2, kBorder = 0.06;
constexpr double kStroke = 0.13; // the letter's stroke width
constexpr Point kStemTop{0.33, 0.2}, kStemBottom{0.33, 0.8};
constexpr Point kArmJoin{0.36, 0.52}, kArmTop{0.72, 0.2};
constexpr Point kLegJoin{0.48, 0.44}, kLegBottom{0.74, 0.8};

// Distance from p to the rounded square's inner edge: negative inside.
double RoundedSquare(Point p, double inset, double radius) {
    double cx = std::abs(p.x - 0.5) - (0.5 - inset - radius);
    double cy = std::abs(p.y - 0.5) - (0.5 - inset - radius);
    double outside = std::hypot(std::max(cx, 0.0), std::max(cy, 0.0));
    return outside + std::min(std::max(cx, cy), 0.0) - radius;
}

double SegmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The letter's strokes end flat at its top and bottom lines.
bool InLetter(Point p) {
    if (p.y < kStemTop.y || p.y > kStemBottom.y) return false;
    double half = kStroke / 2;
    return std::abs(p.x - kStemTop.x) <= half || SegmentDistance(p, kArmJoin, kArmTop) <= half ||
           SegmentDistance(p, kLegJoin, kLegBottom) <= half;
}

// The colour of one sample: 0 outside, 1 border, 2 face, 3 letter.
int Sample(Point p) {
    if (RoundedSquare(p, kInset, kRadius) > 0) return 0;
    if (InLetter(p)) return 3;
    return RoundedSquare(p, kInset + kBorder, kRadius - kBorder) > 0 ? 1 : 2;
}

constexpr uint8_t kColours[4][3] = {{0, 0, 0}, {28, 62, 118}, {52, 110, 190}, {255, 255, 255}};

} // namespace

std::vector<uint8_t> Edit_AppIconPixels(int size) {
    constexpr int kSub = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            int sum[3] = {0, 0, 0}, covered = 0;
            for (int sy = 0; sy < kSub; sy++) {
                for (int sx = 0; sx < kSub; sx++) {
                    Point p{(x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size};
                    int kind = Sample(p);
                    if (kind == 0) continue;
                    covered++;
                    for (int c = 0; c < 3; c++) sum[c] += kColours[kind][c];
                }
            }
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (covered == 0) continue;
            // Colours average over the covered samples; coverage is the alpha.
            for (int c = 0; c < 3; c++) px[c] = static_cast<uint8_t>(sum[c] / covered);
            px[3] = static_cast<uint8_t>(covered * 255 / (kSub * kSub));
        }
    }
    return rgba;
}
