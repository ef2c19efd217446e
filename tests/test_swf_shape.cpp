// SWF shapes and styles: DefineShape reading, style lookup, gradients, point mapping, bounds
// and scale-9 regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "swf/flash_place.h"
#include "swf/flash_shape.h"
#include "swf/swf_parser.h"
#include "swf_builder.h"

using namespace swfb;

namespace {

// Parses a bare DefineShape body straight from memory, with no scene behind it; the shape type
// picks which record layouts ReadDefineShape expects.
std::unique_ptr<CFlashShape> ReadShape(int type, const Bytes& body) {
    CMySFile s;
    s.SetBytes(body.data(), body.size());
    auto shape = std::make_unique<CFlashShape>(type, nullptr);
    shape->ReadDefineShape(s);
    return shape;
}

// A style group of solid RGB fills and RGB lines (shape types 1 and 2).
Bytes SolidGroup(int fills, int lines, int fillBits, int lineBits, bool extendedCount = false) {
    // Fill i is solid (type 0) with red i + 1, and line i is 20 * (i + 1) twips wide with green i
    // + 1, so tests can tell the styles apart by colour; for example, the third fill is (3, 0, 0).
    Bits g;
    // With extendedCount, the count byte is written as 0xFF and the real count follows as a UI16,
    // the escape the reader must honour even for shape type 1.
    if (extendedCount)
        g.U8(0xFF).U16(fills);
    else
        g.U8(fills);
    for (int i = 0; i < fills; i++) g.U8(0).U8(i + 1).U8(0).U8(0);
    g.U8(lines);
    for (int i = 0; i < lines; i++) g.U16(20 * (i + 1)).U8(0).U8(i + 1).U8(0);
    // The last byte packs the index widths that the first style-change records use: fill bits in
    // the high nibble, line bits in the low nibble.
    g.U8(fillBits << 4 | lineBits);
    return g.b;
}

CFlashShape* FixtureShape(CFlashScene& scene, const std::string& name, uint16_t id) {
    // Loads a fixture and plays its first frame with no raster, so the definition tags run and the
    // characters exist before lookup.
    Bytes movie = ReadFile(std::string(KESTRO_TEST_DATA) + "/swf/" + name);
    scene.Load(movie.data(), movie.size(), 0);
    FLASH_MATRIX m;
    FLASH_CXFORM cx;
    scene.parser.PlayFrame(nullptr, &m, &cx);
    // Character ids are looked up zero-based here, so id 1 is slot 0; the cast gives null when
    // that slot holds something other than a shape, which the callers assert against.
    return dynamic_cast<CFlashShape*>(scene.parser.GetCharacter(static_cast<uint16_t>(id - 1)));
}

bool SameColour(const FLASH_COLOR& c, int r, int g, int b, int a) {
    return c.r == r && c.g == g && c.b == b && c.alpha == a;
}

bool Uses(const std::vector<FLASH_PATH*>& paths, const FLASH_PATH* p) {
    return std::find(paths.begin(), paths.end(), p) != paths.end();
}

// The styles, over all groups, that draw a path.
std::vector<const FLASH_FILLSTYLE*> FillsOf(const CFlashShape& shape, const FLASH_PATH* p) {
    // Collects matches from every group, so a path that two styles name shows up twice and an
    // unused path gives an empty list.
    std::vector<const FLASH_FILLSTYLE*> out;
    for (auto& g : shape.groups)
        for (const FLASH_FILLSTYLE& f : g->fills)
            if (Uses(f.paths, p)) out.push_back(&f);
    return out;
}

std::vector<const FLASH_LINESTYLE*> LinesOf(const CFlashShape& shape, const FLASH_PATH* p) {
    std::vector<const FLASH_LINESTYLE*> out;
    for (auto& g : shape.groups)
        for (const FLASH_LINESTYLE& l : g->lines)
            if (Uses(l.paths, p)) out.push_back(&l);
    return out;
}

using Fills = std::vector<const FLASH_FILLSTYLE*>;
using Lines = std::vector<const FLASH_LINESTYLE*>;

} // namespace

TEST(SwfShapeRead, ExtendedStyleCountsForEveryShapeType) {
    CFlashScene scene;
    CFlashShape* many = FixtureShape(scene, "shape3_alpha_manyfills.swf", 1);
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->groups.size(), 1u);
    const auto& fills = many->groups[0]->fills;
    // 256 fills need 9-bit indices; that index width is what lets the fixture's rectangles reach
    // fills 128 and 256.
    ASSERT_EQ(fills.size(), 256u);
    EXPECT_TRUE(SameColour(fills[127].color, 127, 128, 0, 255));
    // The three rectangles use fills 1, 128 and 256 through 9-bit indices.
    for (size_t i = 0; i < fills.size(); i++)
        EXPECT_EQ(fills[i].paths.size(), i == 0 || i == 127 || i == 255 ? 1u : 0u) << i;

    // A DefineShape (type 1) with the 0xFF count reads the UI16 count too.
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(3, 0, 2, 0, true),
                                        Records(2, 0).Change(-1, 3, -1).Line(100, 0).Done()));
    EXPECT_EQ(shape->groups[0]->fills.size(), 3u);
    // The record's fill index 3 is one-based and lands on fills[2], proving that the extended
    // count did not shift the rest of the group.
    EXPECT_EQ(FillsOf(*shape, shape->paths[0].get()), Fills{&shape->groups[0]->fills[2]});
}

TEST(SwfShapeRead, StyleIndicesResolveThroughOlderGroups) {
    // Group 1 has 3 fills and 1 line, group 2 has 2 fills: after group 2 is read, fill 3 comes
    // from group 1; fill 2 from group 2; line 2 from nowhere.
    Records r(2, 1);
    // Each of the five change records opens a path, including the one that brings new styles,
    // which is why five paths are asserted below.
    r.Change(1, -1, 1).Line(100, 0);
    // The new group is read with fill and line widths of 2 bits, which then replace the 2 and 1
    // bits given to Records for the indices that follow.
    r.Change(-1, -1, -1, false, 0, 0, SolidGroup(2, 0, 2, 2), 2, 2); // new styles
    r.Change(3, -1, -1).Line(0, 100);
    r.Change(2, -1, 2).Line(0, 100);
    r.Change(0, 0, 0).Line(0, 100);
    auto shape = ReadShape(2, ShapeBody(1, 2, SolidGroup(3, 1, 2, 1), r.Done()));
    ASSERT_EQ(shape->groups.size(), 2u);
    FLASH_STYLEGROUP& g1 = *shape->groups[0];
    FLASH_STYLEGROUP& g2 = *shape->groups[1];
    ASSERT_EQ(shape->paths.size(), 5u);
    auto path = [&](int i) { return shape->paths[i].get(); };
    EXPECT_EQ(FillsOf(*shape, path(0)), Fills{&g1.fills[0]});
    EXPECT_EQ(LinesOf(*shape, path(0)), Lines{&g1.lines[0]});
    EXPECT_EQ(FillsOf(*shape, path(1)), Fills{&g1.fills[0]}); // the record's own indices
    EXPECT_EQ(FillsOf(*shape, path(2)), Fills{&g1.fills[2]});
    EXPECT_EQ(FillsOf(*shape, path(3)), Fills{&g2.fills[1]});
    EXPECT_EQ(LinesOf(*shape, path(3)), Lines{});
    EXPECT_EQ(FillsOf(*shape, path(4)), Fills{});
    // fillStyle keeps the one-based index as written, not a position in a group.
    EXPECT_EQ(path(2)->fillStyle, 3);
}

TEST(SwfShapeRead, UnstatedIndicesCarryOverAndFill1Wins) {
    Records r(2, 0);
    r.Change(1, 2, -1).Line(100, 0);
    // A move with -1 for every style keeps both fills from the record before and moves the pen to
    // (5, 5) twips.
    r.Change(-1, -1, -1, true, 5, 5).Line(0, 100); // keeps fills 1 and 2
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(2, 0, 2, 0), r.Done()));
    FLASH_STYLEGROUP& g = *shape->groups[0];
    for (int i : {0, 1}) {
        EXPECT_EQ(FillsOf(*shape, shape->paths[i].get()), (Fills{&g.fills[0], &g.fills[1]}));
        // With fill 1 set to 2 and fill 0 set to 1, the path's single fillStyle takes the fill 1
        // value.
        EXPECT_EQ(shape->paths[i]->fillStyle, 2); // fill 1 wins
    }
    EXPECT_EQ(g.fills[0].paths.size(), 2u);
    EXPECT_EQ(g.fills[1].paths.size(), 2u);
    // Coordinates are stored in 256ths of a twip, so a move to 5 twips starts the path at 1280.
    EXPECT_EQ(shape->paths[1]->points[0].x, 5 * 256);
}

TEST(SwfShapeRead, EdgesAndCurvesBecomeFlaggedPoints) {
    Records r(1, 0);
    // Edge deltas accumulate from the move to (10, 20): for example, 100, then -30, then (7, 9)
    // reach (117, -1), and the curve's two deltas give (127, -1) and then (127, 9).
    r.Change(-1, 1, -1, true, 10, 20).Line(100, 0).Line(0, -30).Line(7, 9).Curve(10, 0, 0, 10);
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0), r.Done()));
    ASSERT_EQ(shape->paths.size(), 1u);
    const auto& pts = shape->paths[0]->points;
    struct P {
        int32_t x, y, flag;
    } want[] = {{10, 20, 1}, {110, 20, 1}, {110, -10, 1}, {117, -1, 0}, {127, -1, 1}, {127, 9, 1}};
    ASSERT_EQ(pts.size(), std::size(want));
    for (size_t i = 0; i < pts.size(); i++) {
        EXPECT_EQ(pts[i].x, want[i].x * 256) << i;
        EXPECT_EQ(pts[i].y, want[i].y * 256) << i;
        EXPECT_EQ(pts[i].flag, want[i].flag) << i;
    }
    // The transformed buffer is sized with the points at read time, so drawing can map into it
    // without growing it.
    EXPECT_EQ(shape->paths[0]->transformed.size(), pts.size());
}

TEST(SwfShapeRead, EdgesBeforeAnyStyleChangeStartAtThePen) {
    Records r(1, 0);
    // With no change record first, the pen starts at the origin and the path has no fill; its four
    // points are the start, the curve's control point and anchor, and the line's end.
    r.Curve(10, 0, 0, 10).Line(5, 0);
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0), r.Done()));
    ASSERT_EQ(shape->paths.size(), 1u);
    const FLASH_PATH& p = *shape->paths[0];
    EXPECT_EQ(FillsOf(*shape, &p), Fills{});
    ASSERT_EQ(p.points.size(), 4u);
    EXPECT_EQ(p.points[0].x, 0);
    EXPECT_EQ(p.points[0].flag, 0);
    EXPECT_EQ(p.points[2].x, 10 * 256);
}

TEST(SwfShapeRead, LineWidthsInRasteriserUnits) {
    struct Case {
        uint16_t twips;
        int64_t width;
    } cases[] = {{0, 256}, {1, 256}, {20, 256}, {25, 320}, {40, 512}, {65535, 838848}};
    for (const Case& c : cases) {
        Bits g;
        // One solid line style of the case's width coloured (1, 2, 3), then a byte that sets the
        // line index width to 1 and the fill index width to 0.
        g.U8(0).U8(1).U16(c.twips).U8(1).U8(2).U8(3).U8(0x01);
        auto shape = ReadShape(1, ShapeBody(1, 1, g.b, Records(0, 1).Done()));
        ASSERT_EQ(shape->groups[0]->lines.size(), 1u);
        EXPECT_EQ(shape->groups[0]->lines[0].width256, c.width) << c.twips;
        EXPECT_TRUE(SameColour(shape->groups[0]->lines[0].color, 1, 2, 3, 255));
    }
}

TEST(SwfShapeRead, LineStyle2Fields) {
    CFlashScene scene;
    CFlashShape* lines = FixtureShape(scene, "shape4_lines_focal.swf", 2);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->shapeType, 4);
    const auto& ls = lines->groups[0]->lines;
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0].width256, 256);
    EXPECT_TRUE(SameColour(ls[0].color, 0, 0, 0, 255));
    EXPECT_EQ(ls[1].startCap, 2);
    EXPECT_EQ(ls[1].endCap, 2);
    EXPECT_EQ(ls[1].join, 2);
    // The miter limit is held in 256ths, so the fixture's limit of 3 reads as 768.
    EXPECT_EQ(ls[1].miterLimit, 3 * 256);
    EXPECT_TRUE(SameColour(ls[1].color, 128, 0, 0, 255));
    EXPECT_EQ(ls[2].width256, 10 * 256);
    EXPECT_EQ(ls[3].hasFill, 1);
    EXPECT_EQ(ls[3].color.alpha, -1); // no colour of its own
    EXPECT_EQ(ls[3].fill.type, 0);
    EXPECT_TRUE(SameColour(ls[3].fill.color, 0, 128, 255, 255));
}

TEST(SwfGradient, RampFromTheFixtures) {
    CFlashScene a;
    CFlashShape* linear = FixtureShape(a, "shape2_gradients.swf", 1);
    ASSERT_NE(linear, nullptr);
    const FLASH_FILLSTYLE& lf = linear->groups[0]->fills[0];
    EXPECT_EQ(lf.type, 0x10);
    EXPECT_TRUE(SameColour(lf.color, 255, 255, 255, 255));
    // Gradient matrices keep 16.16 scale, but their translation is in 256ths of a twip, so tx is
    // the twip value times 256.
    EXPECT_EQ(lf.gradientMatrix.a, 1600); // 0.02441 in 16.16
    EXPECT_EQ(lf.gradientMatrix.tx, 1600 * 256);
    const auto& ramp = lf.gradient->ramp;
    // The ramp has 257 entries: 0 to 255 follow the stop ratios, and the extra last one repeats
    // the end colour, so a lookup at 256 stays in range.
    ASSERT_EQ(ramp.size(), 257u);
    EXPECT_TRUE(SameColour(ramp[0], 255, 0, 0, 255));
    EXPECT_TRUE(SameColour(ramp[128], 127, 0, 128, 255));
    EXPECT_TRUE(SameColour(ramp[255], 0, 0, 255, 255));
    EXPECT_TRUE(SameColour(ramp[256], 0, 0, 255, 255));

    CFlashShape* radial = FixtureShape(a, "shape2_gradients.swf", 2);
    const FLASH_GRADIENT& rg = *radial->groups[0]->fills[0].gradient;
    EXPECT_EQ(radial->groups[0]->fills[0].type, 0x12);
    EXPECT_TRUE(SameColour(rg.ramp[64], 255, 255, 255, 255));
    EXPECT_TRUE(SameColour(rg.ramp[128], 127, 191, 127, 255));
    EXPECT_TRUE(SameColour(rg.ramp[200], 0, 128, 0, 255));

    CFlashScene b;
    CFlashShape* focal = FixtureShape(b, "shape4_lines_focal.swf", 1);
    const FLASH_FILLSTYLE& ff = focal->groups[0]->fills[0];
    EXPECT_EQ(ff.type, 0x13);
    EXPECT_EQ(ff.gradient->kind, 1);
    EXPECT_EQ(ff.gradient->focalPoint, 128);
    EXPECT_EQ(ff.color.alpha, -1);
}

TEST(SwfGradient, RampEdgeCases) {
    auto ramp = [](std::initializer_list<std::pair<int, int>> stops) {
        FLASH_GRADIENT g;
        for (auto [ratio, grey] : stops) {
            FLASH_GRADIENT_RECORD rec;
            rec.ratio = static_cast<uint8_t>(ratio);
            rec.color = SWF_Color(grey, grey, grey, 255);
            g.records.push_back(rec);
        }
        SWF_BuildRamp(g);
        return g.ramp;
    };
    // With no records the ramp stays empty, and the draw tests rely on that to skip the fill.
    EXPECT_TRUE(ramp({}).empty()); // no records: nothing to draw
    auto one = ramp({{100, 50}});
    EXPECT_EQ(one[0].r, 50);
    EXPECT_EQ(one[256].r, 50);
    // With stops at ratios 0 and 255, entry i is simply grey i, for example entry 100 is 100.
    auto two = ramp({{0, 0}, {255, 255}});
    EXPECT_EQ(two[0].r, 0);
    EXPECT_EQ(two[100].r, 100);
    EXPECT_EQ(two[255].r, 255);
    EXPECT_EQ(two[256].r, 255);
    // Two stops at ratio 128 make a hard step: the ramp holds the old colour through entry 129 and
    // takes the new one from entry 130.
    auto hard = ramp({{0, 0}, {128, 0}, {128, 200}, {255, 200}});
    EXPECT_EQ(hard[128].r, 0);
    EXPECT_EQ(hard[129].r, 0);
    EXPECT_EQ(hard[130].r, 200);
    // Stops that go back over each other stay within the colour range.
    auto back = ramp({{0, 255}, {0, 0}, {1, 255}, {2, 0}});
    for (const FLASH_COLOR& c : back) {
        EXPECT_GE(c.r, 0);
        EXPECT_LE(c.r, 255);
    }
}

TEST(SwfShapeDraw, ColoursFollowTheTransformAndGradientsRebuildOnlyOnChange) {
    CFlashScene scene;
    CFlashShape* shape = FixtureShape(scene, "shape2_gradients.swf", 2);
    FLASH_FILLSTYLE& fill = shape->groups[0]->fills[0];
    FLASH_LINESTYLE& line = shape->groups[0]->lines[0];
    FLASH_CXFORM half;
    // A multiply of 128 on alpha halves it, 255 * 128 / 256 giving 127 for both the line colour
    // and the working gradient copy, while the source ramp keeps 255.
    half.hasMult = 1;
    half.multA = 128;
    shape->TransformPoints(nullptr, &half);
    EXPECT_TRUE(SameColour(line.drawColor, 255, 0, 255, 127));
    EXPECT_EQ(fill.gradientWork->ramp[0].alpha, 127);
    EXPECT_EQ(fill.gradient->ramp[0].alpha, 255);
    // Writing into the working copy shows whether the next call rebuilds it: the same transform
    // leaves the mark, and a different one overwrites it.
    fill.gradientWork->ramp[0].r = 1; // marks the working copy
    shape->TransformPoints(nullptr, &half);
    EXPECT_EQ(fill.gradientWork->ramp[0].r, 1);
    FLASH_CXFORM red;
    red.hasAdd = 1;
    red.addR = -255;
    shape->TransformPoints(nullptr, &red);
    // Adding -255 to red clamps it at 0, and with no multiply the alpha returns to 255.
    EXPECT_EQ(fill.gradientWork->ramp[0].r, 0);
    EXPECT_EQ(fill.gradientWork->ramp[0].alpha, 255);
    // A null transform restores the styles' own colours.
    shape->TransformPoints(nullptr, nullptr);
    EXPECT_TRUE(SameColour(line.drawColor, 255, 0, 255, 255));
}

TEST(SwfShapeDraw, PointsAreMappedAndSnappedToQuarterPixels) {
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0),
                                        Records(1, 0).Change(-1, 1, -1).Line(30, 7).Done()));
    FLASH_MATRIX m;
    // 3276 is just under 1/20 in 16.16; x maps to (7680 * 3276 >> 16) + 1000 = 1383, while y, 1089
    // before snapping, is masked down to a multiple of 64 (a quarter pixel), giving 1088.
    m.a = m.d = 3276;
    m.tx = 1000;
    m.ty = 1000;
    shape->TransformPoints(&m, nullptr);
    const FLASH_PATHPOINT& p = shape->paths[0]->transformed[1];
    EXPECT_EQ(p.x, ((30 * 256 * 3276) >> 16) + 1000);
    EXPECT_EQ(p.y, (((7 * 256 * 3276) >> 16) + 1000) & ~63);
    // A null matrix leaves points in their stored 256ths of a twip.
    shape->TransformPoints(nullptr, nullptr);
    EXPECT_EQ(shape->paths[0]->transformed[1].x, 30 * 256);
}

// The points follow every change of the matrix, back to one used before, and after the scale-9
// mappings, whatever the last plain mapping was.
TEST(SwfShapeDraw, PointsFollowTheMatrixFromDrawToDraw) {
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0),
                                        Records(1, 0).Change(-1, 1, -1).Line(30, 7).Done()));
    FLASH_MATRIX near, far;
    // far differs from near only by a 100 px shift (25600 in 256ths), so every step shows which
    // matrix was last applied.
    near.a = near.d = far.a = far.d = 3276;
    far.tx = 25600;
    FLASH_MATRIX nine[9];
    // All nine region matrices equal far, so the scale-9 step must give far's result even though
    // near was the last plain matrix.
    for (FLASH_MATRIX& m : nine) m = far;
    const int32_t nearX = (30 * 256 * 3276) >> 16;
    const struct {
        const FLASH_MATRIX* m;
        bool scale9;
        int32_t want;
    } steps[] = {
        {&near, false, nearX}, {&far, false, nearX + 25600},   {&far, false, nearX + 25600},
        {&near, false, nearX}, {nullptr, false, 30 * 256},     {nullptr, false, 30 * 256},
        {&near, false, nearX}, {nullptr, true, nearX + 25600}, {&near, false, nearX}};
    for (size_t i = 0; i < std::size(steps); i++) {
        if (steps[i].scale9)
            shape->TransformPoints9(nine, nullptr);
        else
            shape->TransformPoints(steps[i].m, nullptr);
        EXPECT_EQ(shape->paths[0]->transformed[1].x, steps[i].want) << "step " << i;
    }
}

TEST(SwfShapeDraw, BoundsFromTheMappedShapeBounds) {
    auto shape =
        ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0), Records(1, 0).Done(), 200, 100));
    FLASH_MATRIX m; // a quarter turn and a translation of 10 px
    m.a = m.d = 0;
    // A quarter turn at 1/20 scale: x' comes from -y and y' from x, so the 100-twip height sets
    // xMin and the 200-twip width sets yMax, both offset by the 2560 translation times 256.
    m.b = 65536 / 20;
    m.c = -65536 / 20;
    m.tx = m.ty = 2560;
    shape->ComputeBounds(m);
    EXPECT_EQ(shape->xMin, (-100 * (65536 / 20)) + 2560 * 256);
    EXPECT_EQ(shape->xMax, 2560 * 256);
    EXPECT_EQ(shape->yMin, 2560 * 256);
    EXPECT_EQ(shape->yMax, 200 * (65536 / 20) + 2560 * 256);
}

TEST(SwfShapeDraw, PlacementWithoutMatrixDrawsNothing) {
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0), Records(1, 0).Done()));
    CPlaceObject2 bare;
    FLASH_MATRIX m;
    // A placement whose matrix is unset leaves the bounds empty; once it holds a default matrix,
    // the same call fills in the bounds.
    shape->Draw(nullptr, &bare, &m, nullptr);
    EXPECT_TRUE(shape->BoundsEmpty());
    bare.matrix.emplace();
    shape->Draw(nullptr, &bare, &m, nullptr);
    EXPECT_EQ(shape->xMax, 2000 * 65536);
}

TEST(SwfShapeDraw, Scale9RegionsAndTheirMatrices) {
    // A 100 x 100 twip square with a corner on the grid's line: that point keeps code 0 and
    // maps with the centre matrix.
    Records r(1, 0);
    r.Change(-1, 1, -1, true, 0, 0).Line(50, 0).Line(50, 0).Line(0, 50).Line(0, 50);
    auto shape = ReadShape(1, ShapeBody(1, 1, SolidGroup(1, 0, 1, 0), r.Done(), 100, 100));
    // The grid is in 256ths of a twip, in the order left, top, right, bottom: x from 25 to 50
    // twips and y from 25 to 75.
    VX_RECT_INT grid(25 * 256, 25 * 256, 50 * 256, 75 * 256); // left, top, right, bottom
    FLASH_MATRIX identity;
    shape->ClassifyScale9Regions(identity, grid);
    const auto& codes = shape->paths[0]->regionCodes;
    // Codes 1 to 9 number the regions row by row from the top left: (0, 0) is 1, (100, 0) is 3,
    // (100, 50) is 6 and (100, 100) is 9, and the point on the right line at (50, 0) keeps 0.
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 0, 3, 6, 9}));

    FLASH_MATRIX nine[9];
    // Each matrix k shifts by (k + 1) * 1000, so the added amount in each result shows the matrix
    // used: code c takes nine[c - 1], and code 0 takes the centre, nine[4].
    for (int k = 0; k < 9; k++) nine[k].tx = (k + 1) * 1000;
    shape->TransformPoints9(nine, nullptr);
    const auto& t = shape->paths[0]->transformed;
    EXPECT_EQ(t[0].x, 0 + 1000);
    EXPECT_EQ(t[1].x, 50 * 256 + 5000); // code 0: centre
    EXPECT_EQ(t[2].x, 100 * 256 + 3000);
    EXPECT_EQ(t[4].x, 100 * 256 + 9000);
}
