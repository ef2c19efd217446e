/*
 * Tests projection lines and the flow container that lays frames along them. A line is a list of
 * nodes, each with a position, a key and a curve flag; PrjPosition maps a 16.16 key to a point and
 * PrjPos maps a point back to a key, and both return 0 and leave their outputs as they were when
 * no segment fits. A flow keeps one item per index whose key, index x spacing + the flow's x, lies
 * in [windowMin, windowMax]; it makes items at the ends and kills those that leave as the flow
 * moves, and places each item with the first line that projects its key. FlowScene ticks with
 * Update then PrepareDraw, so dying items are gone one tick later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sprite_wrappers.h"
#include "kestro/frame_flow.h"
#include "render/graphics.h"

namespace {

// 16.16 fixed-point one.
constexpr int64_t ONE = 65536;

// A node with curve 1 starts a quadratic Bezier: the next node is its control point and the one
// after is its end, and t comes from the end keys only.
struct Node {
    double x, y, z, key;
    int curve;
};

// Nodes are added in order; the line is made with new and handed to a flow by each test, and
// nothing here deletes it.
KESTRO_FL_PrjLine* MakeLine(const std::vector<Node>& nodes) {
    auto* line = new KESTRO_FL_PrjLine;
    for (const Node& n : nodes) line->AddPos(n.x, n.y, n.z, n.key, n.curve);
    return line;
}

// A flow on a root container of its own surface; a tick is the device's update and prepare.
struct FlowScene {
    QVX_Graphics surface;
    KESTRO_BFRAME root;
    KESTRO_FrameFlow* flow = new KESTRO_FrameFlow;

    FlowScene() {
        surface.CreateSurface(nullptr, 400, 200, 4, 1600);
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(400, 200);
        // The flow fills the whole root as a custom child; the scene does not delete it.
        root.AddCustomFrame(0, "flow", 0, 0, 400, 200, 100, flow, -1);
    }
    void Tick() {
        // Update comes first, so frames that died in the last pass are removed before the next
        // prepare.
        root.Update();
        root.PrepareDraw(0, nullptr);
    }
    // Index i of the items list and the names of the live flow items among the children.
    std::vector<int> Indexes() const {
        std::vector<int> v;
        for (KESTRO_FlowItem* item : flow->items) {
            v.push_back(item->index);
            EXPECT_EQ(std::string(item->idName), "flowitem" + std::to_string(item->index));
            EXPECT_EQ(flow->GetChildFrame(item->idName), item);
        }
        return v;
    }
    // Dying children stay in the list with life 0 until the next Update, so they are counted
    // apart.
    int LiveChildren() const {
        int n = 0;
        for (int i = 0; i < flow->children.used; i++)
            if (flow->children.GetSprite(i)->life > 0) n++;
        return n;
    }
};

// Truncates toward zero when scaling to 16.16.
int64_t Px(double v) {
    return static_cast<int64_t>(v * ONE);
}

} // namespace

TEST(FlowLine, ProjectsKeysAlongStraightAndCurvedSegments) {
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        double key;
        int ok;
        double x, y, z;
    };
    // Keys 0..10 over x 0..100: key 5 gives 50 and 2.5 gives 25, and keys outside the range clamp
    // to the ends.
    const std::vector<Node> straight = {{0, 0, 0, 0, 0}, {100, 0, 0, 10, 0}};
    // P, Q, R: one Bezier segment; at the middle key t = 1/2 gives (P + 2Q + R) / 4.
    const std::vector<Node> curve = {{10, 20, 0, 0, 1}, {60, 100, 8, 4, 0}, {30, -40, 4, 10, 0}};
    // For the middle of the curve, end keys 0 and 10 give t = 1/2, so x = (10 + 120 + 30) / 4 =
    // 40, y = (20 + 200 - 40) / 4 = 45 and z = (0 + 16 + 4) / 4 = 5; the control node's key 4
    // plays no part.
    const std::vector<Case> cases = {
        {"straight middle", straight, 5, 1, 50, 0, 0},
        {"straight quarter", straight, 2.5, 1, 25, 0, 0},
        {"below the first key clamps", straight, -3, 1, 0, 0, 0},
        {"above the last key clamps", straight, 99, 1, 100, 0, 0},
        {"curve middle", curve, 5, 1, 40, 45, 5},
        {"curve start", curve, 0, 1, 10, 20, 0},
        {"curve end", curve, 10, 1, 30, -40, 4},
        {"after a curve the walk goes on",
         {{0, 0, 0, 0, 1}, {50, 50, 0, 5, 0}, {100, 0, 0, 10, 0}, {200, 0, 0, 20, 0}},
         15,
         1,
         150,
         0,
         0},
        {"curve node with one node after it runs straight",
         {{0, 0, 0, 0, 1}, {100, 50, 0, 10, 0}},
         5,
         1,
         50,
         25,
         0},
        {"three dimensions, negative direction",
         {{0, 0, 0, 0, 0}, {-40, 80, 120, 8, 0}},
         2,
         1,
         -10,
         20,
         30},
        {"no nodes", {}, 0, 0, 0, 0, 0},
        {"one node", {{5, 5, 5, 3, 0}}, 3, 0, 0, 0, 0},
        // Ends sharing a key have no parameter: the projection leaves the point alone.
        {"equal keys", {{0, 0, 0, 5, 0}, {100, 0, 0, 5, 0}}, 5, 0, 0, 0, 0},
        {"equal-key segment skipped for the next",
         {{0, 0, 0, 0, 0}, {30, 0, 0, 0, 0}, {130, 0, 0, 10, 0}},
         0,
         1,
         30,
         0,
         0},
        {"curve with equal end keys",
         {{0, 0, 0, 5, 1}, {50, 50, 0, 5, 0}, {100, 0, 0, 5, 0}},
         5,
         0,
         0,
         0,
         0},
        {"falling keys make an empty range", {{0, 0, 0, 10, 0}, {100, 0, 0, 0, 0}}, 5, 0, 0, 0, 0},
        // A segment of no length still carries its keys: every one of them lands on its point.
        {"one point, two keys", {{10, 20, 3, 0, 0}, {10, 20, 3, 10, 0}}, 5, 1, 10, 20, 3},
        {"one point, two keys, clamped", {{10, 20, 3, 0, 0}, {10, 20, 3, 10, 0}}, -4, 1, 10, 20, 3},
        {"one point, one key", {{10, 20, 3, 5, 0}, {10, 20, 3, 5, 0}}, 5, 0, 0, 0, 0},
        {"curve of one point",
         {{10, 20, 3, 0, 1}, {10, 20, 3, 4, 0}, {10, 20, 3, 10, 0}},
         7,
         1,
         10,
         20,
         3},
    };
    // A straight segment after a curve over keys 0..10 takes key 15 to 150. With keys 0, 0 and 10,
    // the first segment is skipped, so key 0 lands on 30. Falling keys 10 to 0 match nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FrameFlow flow;
        KESTRO_FL_PrjLine* line = MakeLine(c.nodes);
        // A line projects only once a flow holds it; the next test shows the same nodes failing on
        // their own.
        flow.AddPrjLine_Pos(line);
        // Failing cases must leave x, y and z at 777, showing that a failure writes nothing.
        const int64_t sentinel = 777;
        int64_t x = sentinel, y = sentinel, z = sentinel;
        ASSERT_EQ(line->PrjPosition(Px(c.key), x, y, z), c.ok);
        if (c.ok) {
            EXPECT_EQ(x, Px(c.x));
            EXPECT_EQ(y, Px(c.y));
            EXPECT_EQ(z, Px(c.z));
        } else {
            EXPECT_EQ(x, sentinel);
            EXPECT_EQ(y, sentinel);
            EXPECT_EQ(z, sentinel);
        }
    }
}

// The same two nodes that project 5 to 50 inside a flow return 0 here.
TEST(FlowLine, LineNoFlowHoldsProjectsNothing) {
    KESTRO_FL_PrjLine line;
    line.AddPos(0, 0, 0, 0, 0);
    line.AddPos(100, 0, 0, 10, 0);
    int64_t x, y, z;
    EXPECT_EQ(line.PrjPosition(5 * ONE, x, y, z), 0);
}

// Keys 0..10 and 10..20 run straight along x; from key 20 a curve through (200, 100) ends at (100,
// 120) with key 40.
TEST(FlowLine, InverseFindsTheKeyOfPointsOnTheLine) {
    KESTRO_FrameFlow flow;
    KESTRO_FL_PrjLine* line = MakeLine({{0, 0, 0, 0, 0},
                                        {100, 0, 0, 10, 0},
                                        {150, 0, 0, 20, 1},
                                        {200, 100, 0, 30, 0},
                                        {100, 120, 0, 40, 0}});
    flow.AddPrjLine_Pos(line);
    // Each key is projected and the point is mapped back; 17 lies on the second straight segment
    // and 24 to 39 lie on the curve.
    for (double key : {0.0, 3.5, 10.0, 17.0, 20.0, 24.0, 31.0, 39.0, 40.0}) {
        SCOPED_TRACE(key);
        int64_t x, y, z, back = -1;
        ASSERT_EQ(line->PrjPosition(Px(key), x, y, z), 1);
        ASSERT_EQ(line->PrjPos(back, x, y, z), 1);
        // Truncated positions come back to within a hundredth of a key.
        EXPECT_NEAR(static_cast<double>(back), static_cast<double>(Px(key)), ONE / 100.0);
    }
    int64_t key = -1;
    // Points beside the line in y or z, and before its start at x = -20, find no key.
    EXPECT_EQ(line->PrjPos(key, Px(50), Px(30), 0), 0);
    EXPECT_EQ(line->PrjPos(key, Px(50), 0, Px(10)), 0);
    EXPECT_EQ(line->PrjPos(key, Px(-20), 0, 0), 0);
    KESTRO_FL_PrjLine empty;
    EXPECT_EQ(empty.PrjPos(key, 0, 0, 0), 0);
}

TEST(FlowLine, InverseOnSegmentsOfNoLengthOrOneKey) {
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        double x, y, z;
        int ok;
        double key;
    };
    const std::vector<Node> point = {{10, 20, 3, 0, 0}, {10, 20, 3, 10, 0}};
    const std::vector<Node> flat = {{0, 0, 0, 5, 0}, {100, 0, 0, 5, 0}};
    // A segment of no length matches only its own point and gives the start key, so 2 units off in
    // x fails. The flat segment returns its one key 5 for any point on it. Past the zero-length
    // segment at (0,0,0), x = 50 on the next segment, keys 4..14 over x 0..100, gives 4 + 50 / 100
    // x 10 = 9.
    const std::vector<Case> cases = {
        // Any key of a segment of no length fits its point: the segment's start is taken.
        {"the point of a segment of no length", point, 10, 20, 3, 1, 0},
        {"beside a segment of no length", point, 12, 20, 3, 0, 0},
        {"curve of one point",
         {{10, 20, 3, 2, 1}, {10, 20, 3, 4, 0}, {10, 20, 3, 10, 0}},
         10,
         20,
         3,
         1,
         2},
        {"on a segment of one key", flat, 50, 0, 0, 1, 5},
        {"off a segment of one key", flat, 50, 4, 0, 0, 0},
        {"past a segment of no length to the next",
         {{0, 0, 0, 0, 0}, {0, 0, 0, 4, 0}, {100, 0, 0, 14, 0}},
         50,
         0,
         0,
         1,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FrameFlow flow;
        KESTRO_FL_PrjLine* line = MakeLine(c.nodes);
        flow.AddPrjLine_Pos(line);
        int64_t key = -777;
        ASSERT_EQ(line->PrjPos(key, Px(c.x), Px(c.y), Px(c.z)), c.ok);
        // On failure the key's value is not checked.
        if (!c.ok) continue;
        EXPECT_EQ(key, Px(c.key));
    }
}

TEST(FrameFlow, LineOfOneKeyLeavesTheItemsWhereTheyWere) {
    FlowScene s;
    // Spacing 100 and window 0..300 in plain units give items 0..3 at keys 0, 100, 200 and 300.
    s.flow->SetFlowInfo(100, 0, 300);
    // Both ends carry key 5, so the line projects nothing for any key.
    s.flow->AddPrjLine_Pos(MakeLine({{0, 50, 0, 5, 0}, {300, 50, 0, 5, 0}}));
    s.flow->AddFlowItem(0, 1, nullptr);
    s.Tick();
    ASSERT_EQ(s.flow->items.size(), 4u);
    for (KESTRO_FlowItem* item : s.flow->items) item->MoveTo_Fixed(item->index * ONE, 7 * ONE, 0);
    // Item 0's key is now the line's only key.
    s.flow->Move_Fixed(5 * ONE, 0, 0);
    s.Tick();
    // The failed projection leaves the positions set by hand.
    for (KESTRO_FlowItem* item : s.flow->items) {
        SCOPED_TRACE(item->index);
        EXPECT_EQ(item->x, item->index * ONE);
        EXPECT_EQ(item->y, 7 * ONE);
        EXPECT_EQ(item->z, 0);
    }
}

TEST(FrameFlow, KeepsTheItemsOfTheKeyWindowAsTheFlowMoves) {
    struct Case {
        const char* what;
        int64_t spacing, minimum, maximum, move; // 16.16
        std::vector<int> before, after;
    };
    const int64_t far = 30000 * ONE;
    // Spacing 100, window 0..300, moved -250: keys are i x 100 - 250, so 3, 4 and 5 (50, 150, 250)
    // fit and 6 (350) does not. Spacing 70 moved +40: items 0..4 sit at keys 40..320, so 4 drops
    // out and -1 (-30) is not made. Window -100..20 with spacing 50 holds -2..0 before; after the
    // -60 move, keys -60 and -10 keep only 0 and 1.
    const std::vector<Case> cases = {
        {"still", 100 * ONE, 0, 300 * ONE, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"left by one spacing", 100 * ONE, 0, 300 * ONE, -100 * ONE, {0, 1, 2, 3}, {1, 2, 3, 4}},
        {"right by one spacing", 100 * ONE, 0, 300 * ONE, 100 * ONE, {0, 1, 2, 3}, {-1, 0, 1, 2}},
        {"left by two and a half", 100 * ONE, 0, 300 * ONE, -250 * ONE, {0, 1, 2, 3}, {3, 4, 5}},
        {"right by less than a spacing",
         70 * ONE,
         0,
         300 * ONE,
         40 * ONE,
         {0, 1, 2, 3, 4},
         {0, 1, 2, 3}},
        {"window below zero", 50 * ONE, -100 * ONE, 20 * ONE, -60 * ONE, {-2, -1, 0}, {0, 1}},
        // The default spacing and window are raw units; a long way off, only the window fills.
        {"far right, raw spacing",
         1,
         0,
         2,
         far,
         {0, 1, 2},
         {static_cast<int>(-far), static_cast<int>(-far + 1), static_cast<int>(-far + 2)}},
        {"far left, raw spacing",
         1,
         0,
         2,
         -far,
         {0, 1, 2},
         {static_cast<int>(far), static_cast<int>(far + 1), static_cast<int>(far + 2)}},
        // A spacing of 0 or less walks nowhere: no items are made.
        {"zero spacing", 0, 0, 300 * ONE, 0, {0}, {0}},
        {"negative spacing", -100 * ONE, 0, 300 * ONE, 0, {0}, {0}},
        {"zero spacing moved out", 0, 0, 300 * ONE, -10 * ONE, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowScene s;
        // Set directly, so these are raw 16.16 values, unlike the plain units of SetFlowInfo.
        s.flow->spacing = c.spacing;
        s.flow->windowMin = c.minimum;
        s.flow->windowMax = c.maximum;
        // Item 0 seeds the walk, and the first tick fills the window from it.
        ASSERT_NE(s.flow->AddFlowItem(0, 1, nullptr), nullptr);
        s.Tick();
        EXPECT_EQ(s.Indexes(), c.before);
        s.flow->Move_Fixed(c.move, 0, 0);
        s.Tick();
        EXPECT_EQ(s.Indexes(), c.after);
        s.Tick(); // the dying ones are gone
        EXPECT_EQ(s.LiveChildren(), static_cast<int>(c.after.size()));
        EXPECT_EQ(s.flow->children.used, static_cast<int>(c.after.size()));
        for (KESTRO_FlowItem* item : s.flow->items) {
            int64_t key = item->index * c.spacing + s.flow->x;
            EXPECT_GE(key, c.minimum);
            EXPECT_LE(key, c.maximum);
        }
    }
}

// Spacing 100, window 0..300, 40 x 20 items and a line whose key equals its x along y = 50. Moving
// the flow by -100 pushes item 0 to key -100, out of the window, and brings item 4 in at key 300.
TEST(FrameFlow, DragLeftByOneSpacingReplacesTheFrontItem) {
    FlowScene s;
    s.flow->SetFlowInfo(100, 0, 300);
    s.flow->SetFlowItemWH(40, 20);
    s.flow->AddPrjLine_Pos(MakeLine({{0, 50, 0, 0, 0}, {300, 50, 0, 300, 0}}));
    s.flow->AddFlowItem(0, 1, nullptr);
    s.Tick();
    KESTRO_FRAME* front = s.flow->GetChildFrame("flowitem0");
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(s.flow->GetChildFrame("flowitem4"), nullptr);

    // The surface's drag step moves the dragged frame by the pointer's delta.
    s.flow->Move_Fixed(-100 * ONE, 0, 0);
    s.Tick();
    EXPECT_EQ(front->ownSprite->life, 0);
    EXPECT_EQ(s.flow->GetChildFrame("flowitem0"), nullptr);
    auto* back = dynamic_cast<KESTRO_FlowItem*>(s.flow->GetChildFrame("flowitem4"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.flow->items.back(), back);
    EXPECT_EQ(back->index, 4);
    // Width and height are stored in 16.16, and the origin is half of each, so the item's centre
    // sits on the projected point.
    EXPECT_EQ(back->frameRect.right, 40 * ONE);
    EXPECT_EQ(back->frameRect.bottom, 20 * ONE);
    // Key 300 is the line's end; the item's centre lands there.
    EXPECT_EQ(back->x, 300 * ONE);
    EXPECT_EQ(back->y, 50 * ONE);
    EXPECT_EQ(back->oriX, 20 * ONE);
    EXPECT_EQ(back->oriY, 10 * ONE);
    auto* second = dynamic_cast<KESTRO_FlowItem*>(s.flow->GetChildFrame("flowitem1"));
    ASSERT_NE(second, nullptr);
    // Item 1 is now at key 0, the line's start.
    EXPECT_EQ(second->x, 0);
    s.Tick();
    // The dying item 0 is gone after one more tick, leaving items 1..4.
    EXPECT_EQ(s.flow->children.used, 4);
}

TEST(FrameFlow, PlacesItemsOnTheFirstLineThatProjectsTheirKey) {
    FlowScene s;
    s.flow->SetFlowInfo(10, 0, 30);
    // A line without nodes projects nothing, so the next one places the items.
    s.flow->AddPrjLine_Pos(MakeLine({}));
    // Window 0..30 with spacing 10 gives items 0..3. This line maps key k to (100 + k, 0, 2k) and
    // the angle line maps it to (k, 2k, 3k), so item 2 at key 20 sits at x 120, z 40 with
    // rotations 20, 40, 60.
    s.flow->AddPrjLine_Pos(MakeLine({{100, 0, 0, 0, 0}, {130, 0, 60, 30, 0}}));
    s.flow->AddPrjLine_Angle(MakeLine({{0, 0, 0, 0, 0}, {30, 60, 90, 30, 0}}));
    KESTRO_FlowItem* first = s.flow->AddFlowItem(0, 1, nullptr);
    s.Tick();
    ASSERT_EQ(s.flow->items.size(), 4u);
    KESTRO_FlowItem* third = s.flow->items[2];
    EXPECT_EQ(first->x, 100 * ONE);
    EXPECT_EQ(third->x, 120 * ONE);
    EXPECT_EQ(third->z, 40 * ONE);
    EXPECT_EQ(third->rotX, 20 * ONE);
    EXPECT_EQ(third->rotY, 40 * ONE);
    EXPECT_EQ(third->rotZ, 60 * ONE);
    float fx, fy, fz;
    // The float forms return the same projection in plain units.
    ASSERT_EQ(s.flow->ProjFramePos_float(third, fx, fy, fz), 1);
    EXPECT_FLOAT_EQ(fx, 120.0f);
    EXPECT_FLOAT_EQ(fz, 40.0f);
    ASSERT_EQ(s.flow->ProjFrameAngle_float(third, fx, fy, fz), 1);
    EXPECT_FLOAT_EQ(fz, 60.0f);
    int64_t key;
    ASSERT_EQ(s.flow->UnProjFramePos(third, key), 1);
    // Mapping the item's point back gives its key 20 to within one raw unit.
    EXPECT_NEAR(static_cast<double>(key), 20.0 * ONE, 1.0);

    // An item that keeps its own position, and a flow that stops turning its items.
    third->usePosition = 0;
    third->MoveTo_Fixed(5 * ONE, 6 * ONE, 0);
    // With (1, 0), positions still follow the line but angles do not: after the -5 move, item 3 at
    // key 25 goes to x 125 yet keeps rotZ 90 from key 30, and item 2 keeps 60.
    s.flow->SetIsFlowUpdate(1, 0);
    s.flow->Move_Fixed(-5 * ONE, 0, 0);
    s.Tick();
    EXPECT_EQ(third->x, 5 * ONE);
    EXPECT_EQ(third->y, 6 * ONE);
    EXPECT_EQ(third->rotZ, 60 * ONE);
    auto* fourth = dynamic_cast<KESTRO_FlowItem*>(s.flow->GetChildFrame("flowitem3"));
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->x, 125 * ONE);
    EXPECT_EQ(fourth->rotZ, 90 * ONE);

    // With no lines left, each projection and the inverse return 0.
    s.flow->ClearPrjLine();
    int64_t a, b, c;
    EXPECT_EQ(s.flow->ProjFramePos(fourth, a, b, c), 0);
    EXPECT_EQ(s.flow->ProjFrameAngle(fourth, a, b, c), 0);
    EXPECT_EQ(s.flow->ProjFramePosByPos(0, a, b, c), 0);
    EXPECT_EQ(s.flow->UnProjFramePos(fourth, key), 0);
}

// SetFlowInfo alone does not refill the window: the wider range 0..500 takes effect only after a
// move, even a zero one, marks the flow changed, giving keys 0..500 and 6 items.
TEST(FrameFlow, WindowWorksOnlyInTicksInWhichTheFlowChanged) {
    FlowScene s;
    s.flow->SetFlowInfo(100, 0, 300);
    s.flow->AddFlowItem(0, 1, nullptr);
    s.Tick();
    ASSERT_EQ(s.flow->items.size(), 4u);
    s.flow->SetFlowInfo(100, 0, 500);
    s.Tick();
    EXPECT_EQ(s.flow->items.size(), 4u);
    s.flow->Move_Fixed(0, 0, 0);
    s.Tick();
    EXPECT_EQ(s.flow->items.size(), 6u);
}

TEST(FrameFlow, AddAndDeleteItems) {
    FlowScene s;
    // 31 / 2 is truncated to 15 pixels before scaling, so oriX is 15 x ONE.
    s.flow->SetFlowItemWH(31, 10);
    KESTRO_FlowItem* b = s.flow->AddFlowItem(5, 1, nullptr);
    KESTRO_FlowItem* a = s.flow->AddFlowItem(4, 0, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(s.flow->items, (std::vector<KESTRO_FlowItem*>{a, b}));
    // Both ends go into child slot 0.
    EXPECT_EQ(s.flow->GetChildByIndex(0), a);
    // End 1 appends to items and end 0 puts the item in front, so a precedes b.
    EXPECT_EQ(a->oriX, 15 * ONE);
    EXPECT_EQ(a->oriY, 5 * ONE);
    EXPECT_EQ(a->parent, s.flow);

    // A name that is taken: nothing is added; a made item is freed, a given one stays the
    // caller's.
    EXPECT_EQ(s.flow->AddFlowItem(5, 1, nullptr), nullptr);
    auto* mine = new KESTRO_FlowItem;
    EXPECT_EQ(s.flow->AddFlowItem(4, 0, mine), nullptr);
    EXPECT_EQ(s.flow->items.size(), 2u);
    EXPECT_EQ(s.flow->children.used, 2);
    delete mine;

    // Any other end adds the item to neither list; it is returned to the caller.
    KESTRO_FlowItem* loose = s.flow->AddFlowItem(9, 2, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->index, 9);
    EXPECT_STREQ(loose->idName, "flowitem9");
    EXPECT_EQ(s.flow->children.used, 2);
    EXPECT_EQ(s.flow->items.size(), 2u);
    delete loose;

    // DeleteFlowItem takes the item out of the list and sets its life to 0; a null item is
    // ignored.
    s.flow->DeleteFlowItem(a);
    EXPECT_EQ(s.flow->items, (std::vector<KESTRO_FlowItem*>{b}));
    EXPECT_EQ(a->ownSprite->life, 0);
    s.flow->DeleteFlowItem(nullptr);
    s.flow->SetFlowInfo(1, 5, 5); // b's key alone
    s.Tick();
    // The tick removes the dying a, and no index but b's fits the window, leaving one child.
    EXPECT_EQ(s.flow->children.used, 1);
}

// Deleting by name also takes the item out of the flow's list; after the move, index 3 is made
// again because its key 200 is inside the window.
TEST(FrameFlow, ItemDeletedByNameLeavesTheList) {
    FlowScene s;
    s.flow->SetFlowInfo(100, 0, 300);
    s.flow->AddFlowItem(0, 1, nullptr);
    s.Tick();
    s.flow->DeleteFrame("flowitem3");
    s.Tick();
    EXPECT_EQ(s.flow->items.size(), 3u);
    // The list no longer holds the freed item when the window works again.
    s.flow->Move_Fixed(-100 * ONE, 0, 0);
    s.Tick();
    EXPECT_EQ(s.Indexes(), (std::vector<int>{1, 2, 3, 4}));
}

// The flow's own move, scale and rotation do not enter its world matrix, which equals the root's,
// while its colour still combines: alpha 0.5 x 0.5 gives ONE / 4.
TEST(FrameFlow, OwnTransformMovesNothingOnScreen) {
    FlowScene s;
    s.root.MoveTo_Fixed(7 * ONE, 9 * ONE, 0);
    s.flow->MoveTo_Fixed(-250 * ONE, 40 * ONE, 0);
    s.flow->ScaleTo(2, 2, 1);
    s.flow->RotateTo(0, 0, 30);
    s.flow->SetColorTrans(50, 100, 100, 100, 0, 0, 0, 0);
    s.root.SetColorTrans(50, 100, 100, 100, 0, 0, 0, 0);
    s.Tick();
    for (int i = 0; i < 16; i++) EXPECT_EQ(s.flow->worldMatrix.m[i], s.root.worldMatrix.m[i]);
    EXPECT_EQ(s.flow->worldAlpha, ONE / 4);

    // Without a parent the world matrix stays identity despite the move; SetIs3D only sets its 3D
    // flag.
    KESTRO_FrameFlow alone;
    alone.MoveTo_Fixed(3 * ONE, 4 * ONE, 0);
    alone.compute_matrix();
    QVX_MATRIX_FIXED identity;
    for (int i = 0; i < 16; i++) EXPECT_EQ(alone.worldMatrix.m[i], identity.m[i]);
    EXPECT_EQ(alone.worldMatrix.is3d, 0);
    alone.SetIs3D(1, 10);
    alone.compute_matrix();
    for (int i = 0; i < 16; i++) EXPECT_EQ(alone.worldMatrix.m[i], identity.m[i]);
    EXPECT_EQ(alone.worldMatrix.is3d, 1);
}
