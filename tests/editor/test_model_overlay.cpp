// The overlay painter: pen widths, COLORREF colours, lines without their end pixel, clipping
// to the buffer on every side, and the names of the 32-byte fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/model/edit_names.h"
#include "editor/model/edit_overlay.h"

namespace {

// A small buffer the painter draws into; "." is untouched, "r", "g", "b" the pure colours.
struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    KESTRO_EditOverlay overlay;

    Canvas(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width) * height * 4 + 16, 0),
          overlay(px.data(), width, height, width * 4) {}

    char At(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        if (p[2] == 255 && !p[1] && !p[0]) return 'r';
        if (p[1] == 255 && !p[2] && !p[0]) return 'g';
        if (p[0] == 255 && !p[1] && !p[2]) return 'b';
        return p[0] || p[1] || p[2] ? '?' : '.';
    }
    std::string Rows() const {
        std::string s;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) s += At(x, y);
            s += '\n';
        }
        return s;
    }
};

TEST(EditOverlay, LinesFollowThePenRules) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1, width;
        uint32_t colour;
        const char* rows;
    };
    const Case cases[] = {
        {"end pixel left out", 1, 1, 5, 1, 1, EDIT_RED, "......\n.rrrr.\n......\n......\n"},
        {"backwards", 4, 2, 0, 2, 1, EDIT_BLUE, "......\n......\n.bbbb.\n......\n"},
        {"diagonal", 0, 0, 3, 3, 1, EDIT_GREEN, "g.....\n.g....\n..g...\n......\n"},
        {"a point draws nothing", 2, 2, 2, 2, 1, EDIT_RED, "......\n......\n......\n......\n"},
        {"clipped on every side", -3, 1, 9, 1, 1, EDIT_RED, "......\nrrrrrr\n......\n......\n"},
        {"clipped below and right", 4, 2, 8, 6, 1, EDIT_RED, "......\n......\n....r.\n.....r\n"},
        {"off the buffer", -5, -2, 9, -2, 1, EDIT_RED, "......\n......\n......\n......\n"},
        {"width below one is one", 1, 0, 1, 3, 0, EDIT_RED, ".r....\n.r....\n.r....\n......\n"},
        {"wide pen", 1, 1, 4, 1, 2, EDIT_BLUE, "bbbb..\nbbbb..\n......\n......\n"},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 4);
        canvas.overlay.SetPen(c.colour, c.width);
        canvas.overlay.Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.Rows(), c.rows) << c.what;
    }
}

TEST(EditOverlay, RectangleOutlineStopsInsideRightAndBottom) {
    Canvas canvas(6, 5);
    canvas.overlay.SetPen(EDIT_RED, 1);
    canvas.overlay.Rect(1, 1, 5, 4);
    EXPECT_EQ(canvas.Rows(), "......\n.rrrr.\n.r..r.\n.rrrr.\n......\n");
    EXPECT_EQ(EDIT_RGB(255, 0, 0), EDIT_RED);
    EXPECT_EQ(EDIT_RGB(0, 0, 255), 0xFF0000u);
}

// The system's line drawing stepped point by point, each point's pen square plotted inside the
// clip: what every line must draw. `steps` bounds the walk; a line leaving the box around the
// clip for good (its coordinates only grow or only shrink) is not followed further.
void SteppedLine(Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width,
                 const VX_RECT_INT& clip) {
    const int from = -(width / 2), to = (width - 1) / 2;
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy, x = x0, y = y0;
    auto gone = [&](int64_t v, int dir, int lo, int hi) {
        return (dir > 0 && v > hi - from) || (dir < 0 && v < lo - to);
    };
    while ((x != x1 || y != y1) && !gone(x, sx, clip.left, clip.right - 1) &&
           !gone(y, sy, clip.top, clip.bottom - 1)) {
        for (int py = from; py <= to; py++)
            for (int px = from; px <= to; px++) {
                const int64_t ax = x + px, ay = y + py;
                if (ax < clip.left || ay < clip.top || ax >= clip.right || ay >= clip.bottom)
                    continue;
                uint8_t* p = &c.px[(static_cast<size_t>(ay) * c.w + ax) * 4];
                p[0] = 0, p[1] = 0, p[2] = 255;
            }
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

// Lines are stepped only where they can reach the clip, with the pixels of the whole walk:
// thousands of lines in and around a small buffer, with every pen width and a clip inside it.
TEST(EditOverlay, ClippedLinesKeepThePixelsOfTheWholeWalk) {
    uint32_t seed = 12345;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    const VX_RECT_INT clips[] = {VX_RECT_INT(0, 0, 40, 30), VX_RECT_INT(7, 5, 23, 19)};
    for (int n = 0; n < 6000; n++) {
        const VX_RECT_INT& clip = clips[n % 2];
        const int width = 1 + n % 3;
        const int x0 = next(-150, 190), y0 = next(-150, 180), x1 = next(-150, 190),
                  y1 = next(-150, 180);
        Canvas got(40, 30), want(40, 30);
        got.overlay.clip = clip;
        got.overlay.SetPen(EDIT_RED, width);
        got.overlay.Line(x0, y0, x1, y1);
        SteppedLine(want, x0, y0, x1, y1, width, clip);
        ASSERT_EQ(got.Rows(), want.Rows())
            << "(" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ") width " << width;
    }
}

// A line to a point two billion pixels away, or farther, costs no more than one across the
// buffer: the outline of a frame of width 2147483647 once froze the canvas for seconds. Near
// its start such a line draws what the walk draws; one that only passes through draws its
// pixels there.
TEST(EditOverlay, LinesOfAnyLengthDrawOnlyWhereTheyPass) {
    const int64_t big = INT32_MAX, bigger = int64_t{1} << 46;
    const VX_POINT_INT starts[] = {{0, 0}, {39, 0}, {39, 29}, {0, 29}, {20, 15}, {3, 26}};
    const int64_t ends[][2] = {
        {big, big / 3},        {-big - 1, 5},     {7, big},  {-big / 2, -big - 1},
        {bigger, -bigger / 7}, {-bigger, bigger}, {big, -7}, {11, -bigger}};
    for (const VX_POINT_INT& s : starts)
        for (const auto& e : ends)
            for (int width : {1, 3}) {
                Canvas got(40, 30), want(40, 30);
                got.overlay.SetPen(EDIT_RED, width);
                got.overlay.Line(s.x, s.y, e[0], e[1]);
                SteppedLine(want, s.x, s.y, e[0], e[1], width, got.overlay.clip);
                ASSERT_EQ(got.Rows(), want.Rows())
                    << "from (" << s.x << ", " << s.y << ") to (" << e[0] << ", " << e[1] << ")";
            }

    // Through the buffer from far away on both sides: a diagonal and a row.
    Canvas diagonal(40, 30);
    diagonal.overlay.SetPen(EDIT_RED, 1);
    diagonal.overlay.Line(-bigger, -bigger, bigger, bigger);
    Canvas row(40, 30);
    row.overlay.SetPen(EDIT_RED, 1);
    row.overlay.Line(big, 5, -big, 5);
    std::string wantDiagonal, wantRow;
    for (int y = 0; y < 30; y++) {
        for (int x = 0; x < 40; x++) {
            wantDiagonal += x == y ? 'r' : '.';
            wantRow += y == 5 ? 'r' : '.';
        }
        wantDiagonal += '\n';
        wantRow += '\n';
    }
    EXPECT_EQ(diagonal.Rows(), wantDiagonal);
    EXPECT_EQ(row.Rows(), wantRow);
}

// Names at the limit of the 32-byte field: the suffix stays whole, the base is cut at a
// character boundary ("中" is three bytes in UTF-8), a numbered search always ends.
TEST(EditNames, JoinedNamesFitTheFieldWithoutSplittingCharacters) {
    std::string wide;
    for (int i = 0; i < 10; i++) wide += "中";
    char out[32];
    Edit_JoinName(out, wide.c_str(), "ai");
    EXPECT_EQ(std::string(out), std::string(wide, 0, 27) + "ai");
    Edit_JoinName(out, wide.c_str(), "");
    EXPECT_EQ(std::strlen(out), 30u);
    Edit_JoinName(out, "base", std::string(40, 's').c_str());
    EXPECT_EQ(std::string(out), std::string(31, 's'));

    std::vector<std::string> taken;
    for (int i = 0; i < 15; i++) {
        Edit_FreeName(out, std::string(31, 'n').c_str(), "", 0, [&](const char* n) {
            for (const std::string& t : taken)
                if (t == n) return true;
            return false;
        });
        ASSERT_LE(std::strlen(out), 31u);
        taken.push_back(out);
    }
    EXPECT_EQ(taken[0], std::string(29, 'n') + "_0");
    EXPECT_EQ(taken[14], std::string(28, 'n') + "_14");
}

} // namespace
