// The mask frame: its mask kinds, how many siblings draw through it, and what it draws itself.
#include <gtest/gtest.h>

#include <functional>

#include "kestro/framemask.h"
#include "tree_fixture.h"

namespace {

// Colours written as 0xRRGGBBAA; the checks below read the drawn pixel bytes one channel at a
// time.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF;

// A mask frame at (8, 8), 16 x 16, then a red cover of the whole surface and a blue strip over
// the bottom rows.
struct MaskScene : Tree {
    // The root owns it once added; the kind and count are set after the add, before any drawing.
    KESTRO_FRAMEMASK* mask = new KESTRO_FRAMEMASK;
    MaskScene(int kind, int count) : Tree(32, 32) {
        root.AddCustomFrame(0, "mask", 8, 8, 16, 16, 100, mask, -1);
        mask->maskKind = int16_t(kind);
        // The number of siblings after the mask that draw through it: 1 covers only the red cover,
        // while 2 takes in the blue strip too.
        mask->maskCount = count;
        Show(&root, "red", Solid(32, 32, kRed), 0, 0);
        Show(&root, "blue", Solid(32, 6, kBlue), 0, 26);
    }
};

// Each case draws once and checks rows 0 to 25 for red, where the blue strip does not reach. Kind
// 1 masks to the frame's 16 x 16 rectangle, kind 3 to a polygon of added points in frame
// coordinates, and kind 2 to the opaque pixels of the frame's own items. A count of zero or below
// masks nothing.
TEST(FrameMask, KindsCountsAndWhatTheSiblingsShow) {
    struct Case {
        const char* name;
        int kind, count;
        std::function<void(KESTRO_FRAMEMASK*, Tree&)> setUp;
        std::function<int(int, int)> red; // 1 red, 0 not, -1 an edge pixel left unchecked
        bool blueMasked;
    } cases[] = {
        {"rectangle, one sibling", 1, 1, nullptr,
         [](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }, false},
        {"rectangle, two siblings", 1, 2, nullptr,
         [](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }, true},
        {"count 0: nothing masked", 1, 0, nullptr, [](int, int) { return 1; }, false},
        {"negative count: nothing masked", 1, -3, nullptr, [](int, int) { return 1; }, false},
        {"polygon", 3, 1,
         [](KESTRO_FRAMEMASK* m, Tree&) {
             m->AddMaskPt(0, 0);
             m->AddMaskPt(16, 0);
             m->AddMaskPt(0, 16);
         },
         [](int x, int y) {
             // The triangle (0,0), (16,0), (0,16) is placed at offset 8. A pixel is inside when
             // its offset sum is below 15 and outside above 16; sums 15 and 16 lie along the
             // slanted edge and are skipped.
             int d = (x - 8) + (y - 8);
             if (x < 8 || y < 8) return 0;
             return d < 15 ? 1 : d > 16 ? 0 : -1;
         },
         false},
        {"polygon of two points: an empty mask", 3, 1,
         [](KESTRO_FRAMEMASK* m, Tree&) {
             // Two points enclose no area, so the red cover is hidden everywhere.
             m->AddMaskPt(0, 0);
             m->AddMaskPt(16, 16);
         },
         [](int, int) { return 0; }, false},
        {"the frame's items: opaque left half", 2, 1,
         [](KESTRO_FRAMEMASK* m, Tree& t) {
             // Green in columns 0 to 7 and transparent to the right, so red shows only at x 8 to
             // 15.
             auto* half = t.Picture(16, 16, [](int x, int) { return x < 8 ? kGreen : 0u; });
             m->AddFrameItem(half, nullptr, 0, 0, 0, 1, 1, 1);
         },
         [](int x, int y) { return x >= 8 && x < 16 && y >= 8 && y < 24; }, false},
        {"the frame's items, count 0: not drawn", 2, 0,
         [](KESTRO_FRAMEMASK* m, Tree& t) {
             // With count 0 the frame's items neither mask nor show: the red cover stays whole and
             // no green appears.
             m->AddFrameItem(t.Solid(16, 16, kGreen), nullptr, 0, 0, 0, 1, 1, 1);
         },
         [](int, int) { return 1; }, false},
    };
    for (const Case& c : cases) {
        MaskScene s(c.kind, c.count);
        if (c.setUp) c.setUp(s.mask, s);
        s.Tick();
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 32; ++x) {
                int want = c.red(x, y);
                if (want < 0) continue;
                const uint8_t* px = s.Px(x, y);
                ASSERT_EQ(px[2] != 0, want == 1) << c.name << " at " << x << "," << y;
                ASSERT_EQ(px[1], 0) << c.name << ": the mask frame shows nothing of its own";
            }
        // The blue strip lies outside the mask: it shows only when it is not among the masked
        // siblings.
        EXPECT_EQ(s.Px(2, 28)[0] == 0, c.blueMasked) << c.name;
        // Both points lie below the mask's rows, at x outside and inside its columns, so neither
        // is inside the mask.
        EXPECT_EQ(s.Px(12, 28)[0] == 0, c.blueMasked) << c.name;
        EXPECT_EQ(s.surface.forceMasked, 0) << c.name << ": the scope closed";
    }
}

// A new mask frame reports the mask frame type and a count of zero. Points keep fractional
// coordinates, and ClearMaskPt empties the list.
TEST(FrameMask, IsAFrameOfTypeNineWithAPointList) {
    KESTRO_FRAMEMASK m;
    EXPECT_EQ(m.frameType, KESTRO_FRAMETYPE_MASK);
    EXPECT_EQ(m.maskCount, 0);
    m.AddMaskPt(1.5, 2);
    m.AddMaskPt(3, 4);
    ASSERT_EQ(m.maskPoints.size(), 2u);
    EXPECT_EQ(m.maskPoints[0].x, 1.5);
    m.ClearMaskPt();
    EXPECT_TRUE(m.maskPoints.empty());
}

} // namespace
