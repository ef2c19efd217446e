// The overlay painter: pen widths, COLORREF colours, lines without their end pixel, clipping
// to the buffer on every side, and the names of the 32-byte fields.
#include <gtest/gtest.h>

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
