/*
 * Tests the per-tick draw list of QVX_Graphics: entries come from per-kind pools, are filled by
 * frames during PrepareDraw or by direct Push calls, and run in push order in ExecuteDrawList.
 * Each tick starts with ResetDrawList, which rewinds the pools, the mask-id counter and the shadow
 * layer, so entries are reused rather than made anew. SpyItem records each draw with the raster's
 * mask state at that moment. ListScene gives a root frame on a 200 x 200 surface, and Describe and
 * Kinds turn a list into short strings so a whole list compares in one check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame_item.h"
#include "kestro/bframe.h"
#include "render/drawlist.h"
#include "render/gitem.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/span.h"

namespace {

// One in 16.16 fixed point, the unit of matrix translations, corner points and colour-transform
// terms below.
constexpr int64_t ONE = 65536;

// A graphics item of 20 x 10 pixels that records every draw call.
struct SpyItem : QVX_Graphics_Item {
    struct Call {
        QVX_DRAWITEM* entry;
        int32_t threshold; // the raster's at the time of the call
        int32_t maskId;
    };
    std::vector<Call> calls;
    int GetWidth() override { return 20; }
    int GetHeight() override { return 10; }
    void Draw(QVX_Graphics* device, QVX_DRAWITEM* entry) override {
        // Reads the raster state at call time, so a test can tell which threshold and mask
        // commands ran before this item.
        calls.push_back({entry, device->raster->maskThreshold, device->raster->maskId});
    }
};

// A root container on its own 200 x 200 surface.
struct ListScene {
    QVX_Graphics surface;
    KESTRO_BFRAME root;
    SpyItem spy;

    ListScene() {
        surface.CreateSurface(nullptr, 200, 200, 4, 800);
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(200, 200);
    }
    KESTRO_FRAME* Add(const char* name, int x, int y, int w, int h) {
        return root.AddFrame(0, name, x, y, w, h, 100);
    }
    // One tick's list without drawing it.
    void Prepare() {
        // Reset first so the list holds this tick's entries only; PrepareDraw appends to it.
        surface.ResetDrawList();
        root.PrepareDraw(0, nullptr);
    }
};

std::string Describe(const QVX_DRAWINFO* info) {
    // Commands show as threshold or their subtype number. Item entries with a polygon set are rect
    // masks, and the rest show their effect kind: 0 for a plain item and 1 for a shadow pass, as
    // the shadow test shows.
    if (info->kind == QVX_DRAWKIND_COMMAND) {
        auto* c = static_cast<const KESTRO_DRAW_COMMAND*>(info);
        return c->subType == KESTRO_DRAWCMD_THRESHOLD ? "threshold"
                                                      : "command" + std::to_string(c->subType);
    }
    if (info->kind == QVX_DRAWKIND_ITEM) {
        auto* e = static_cast<const QVX_DRAWITEM*>(info);
        if (e->polygon) return "rectmask";
        return "item" + std::to_string(e->effectKind);
    }
    return "kind" + std::to_string(info->kind);
}

std::vector<std::string> Kinds(const QVX_Graphics& g) {
    std::vector<std::string> out;
    for (const QVX_DRAWINFO* info : g.drawList) out.push_back(Describe(info));
    return out;
}

} // namespace

TEST(DrawList, PoolsGrowToTheBusiestTickAndAreReused) {
    ListScene s;
    KESTRO_FRAME_ITEM fi;
    fi.Init(&s.surface, &s.spy, nullptr);
    std::vector<QVX_DRAWINFO*> firstTick;
    struct Tick {
        int pushes;
        size_t wantPool;
    } ticks[] = {{3, 3}, {10, 10}, {3, 10}};
    for (const Tick& t : ticks) {
        s.surface.ResetDrawList();
        for (int i = 0; i < t.pushes; i++) {
            s.surface.PushDrawItem(&s.spy, &fi);
            s.surface.PushMaskThreshold(i);
        }
        EXPECT_EQ(s.surface.drawList.size(), static_cast<size_t>(2 * t.pushes));
        EXPECT_EQ(s.surface.itemPool.size(), t.wantPool);
        EXPECT_EQ(s.surface.commandPool.size(), t.wantPool);
        // itemPoolCount counts the items in use this tick, not the pool's size.
        EXPECT_EQ(s.surface.itemPoolCount, t.pushes);
        // The same entries come back in the same order.
        if (firstTick.empty())
            firstTick = s.surface.drawList;
        else
            for (size_t i = 0; i < firstTick.size(); i++)
                EXPECT_EQ(s.surface.drawList[i], firstTick[i]) << i;
    }
}

// KESTRO_CxformFromFixed turns 16.16 terms into 8.8. Multipliers shift right by 8, so ONE becomes
// 256 and ONE / 2 becomes 128; offsets shift right by 16 to whole units, so 10 * ONE becomes 10.
// Shifts round toward minus infinity: -6553 >> 8 is -26 and -1 >> 16 stays -1. ONE + 255 drops to
// 256, 0xFFFF to 0, and 2^40 saturates at 32767. hasMult is set only when a multiplier differs
// from 256, and hasAdd only when an offset is nonzero.
TEST(DrawList, ColourTransformTo8Point8) {
    struct Case {
        const char* what;
        int64_t terms[8]; // alpha m, alpha o, red m, red o, green m, green o, blue m, blue o
        int16_t multA, multR, addR, addB;
        int8_t hasMult, hasAdd;
    } cases[] = {
        {"identity", {ONE, 0, ONE, 0, ONE, 0, ONE, 0}, 256, 256, 0, 0, 0, 0},
        {"half alpha", {ONE / 2, 0, ONE, 0, ONE, 0, ONE, 0}, 128, 256, 0, 0, 1, 0},
        {"red offset", {ONE, 0, ONE, 10 * ONE, ONE, 0, ONE, 0}, 256, 256, 10, 0, 0, 1},
        {"fractions below 1/256 drop",
         {ONE + 255, 0, ONE, 0xFFFF, ONE, 0, ONE, 0},
         256,
         256,
         0,
         0,
         0,
         0},
        {"negative terms shift toward minus infinity",
         {-6553, 0, ONE, 0, ONE, 0, ONE, -1},
         -26,
         256,
         0,
         -1,
         1,
         1},
        {"out of range saturates",
         {ONE, 0, int64_t{1} << 40, 0, ONE, 0, ONE, 0},
         256,
         32767,
         0,
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        FLASH_CXFORM cx;
        // Both flags start at 1, so the rows expecting 0 prove the conversion clears them.
        cx.hasMult = cx.hasAdd = 1; // stale flags of a pooled entry
        KESTRO_CxformFromFixed(c.terms, &cx);
        EXPECT_EQ(cx.multA, c.multA) << c.what;
        EXPECT_EQ(cx.multR, c.multR) << c.what;
        EXPECT_EQ(cx.addR, c.addR) << c.what;
        EXPECT_EQ(cx.addB, c.addB) << c.what;
        EXPECT_EQ(cx.hasMult, c.hasMult) << c.what;
        EXPECT_EQ(cx.hasAdd, c.hasAdd) << c.what;
    }

    // A pushed item carries the frame item's composed transform.
    ListScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
    f->AlphaTo(50);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.spy, nullptr, 0, 0, 0, 1, 1, 0.5f);
    fi->SetColorTrans(50, 100, 100, 100, 0, 0, 30, 0);
    // The frame's alpha of 50 and the item's first transform term of 50 compose to a quarter, 64
    // out of 256. The 30 arrives as the green offset, so both flags are set.
    s.Prepare();
    // A frame's entries open with a threshold command before its items.
    ASSERT_EQ(Kinds(s.surface), (std::vector<std::string>{"threshold", "item0"}));
    auto* e = static_cast<QVX_DRAWITEM*>(s.surface.drawList[1]);
    EXPECT_EQ(e->cxform.multA, 64);
    EXPECT_EQ(e->cxform.addG, 30);
    EXPECT_EQ(e->cxform.hasMult, 1);
    EXPECT_EQ(e->cxform.hasAdd, 1);
}

// With a bitmap effect the frame's two items are pushed first as shadow-pass entries (effect kind
// 1), then a shadow composite command (subtype 0), then as normal items. The arguments checked
// here are blur radius 2, offset (5, 7) and colour 10, 20, 30 with alpha 200.
TEST(DrawList, ShadowPassThenCompositeThenItems) {
    ListScene s;
    KESTRO_FRAME* f = s.Add("f", 10, 20, 100, 100);
    f->SetBmpEffect(1, 2, 5, 7, 10, 20, 30, 200);
    f->AddFrameItem(&s.spy, nullptr, 0, 0, 0, 1, 1, 1);
    f->AddFrameItem(&s.spy, nullptr, 30, 0, 0, 1, 1, 1);
    s.Prepare();
    ASSERT_EQ(Kinds(s.surface), (std::vector<std::string>{"threshold", "item1", "item1", "command0",
                                                          "item0", "item0"}));
    auto item = [&](int i) { return static_cast<QVX_DRAWITEM*>(s.surface.drawList[i]); };
    for (int i : {1, 2}) {
        // The shadow pass is the normal pass moved by the offset.
        QVX_DRAWITEM* shadow = item(i);
        QVX_DRAWITEM* normal = item(i + 3);
        // The translation terms carry the offset in 16.16, and the pixel bounds carry it in whole
        // pixels.
        EXPECT_EQ(shadow->matrix.m[8], normal->matrix.m[8] + 5 * ONE);
        EXPECT_EQ(shadow->matrix.m[9], normal->matrix.m[9] + 7 * ONE);
        EXPECT_EQ(shadow->bound.left, normal->bound.left + 5);
        EXPECT_EQ(shadow->bound.bottom, normal->bound.bottom + 7);
        // The effect bound reaches further left than the shifted bound by the blur radius of 2.
        EXPECT_EQ(shadow->effectBound.left, normal->bound.left + 5 - 2);
    }
    // The first normal item sits at the frame's position, 10 and 20.
    EXPECT_EQ(item(4)->bound.left, 10);
    EXPECT_EQ(item(4)->bound.top, 20);
    auto* cmd = static_cast<KESTRO_DRAW_COMMAND*>(s.surface.drawList[3]);
    EXPECT_EQ(cmd->blurRadius, 2);
    EXPECT_EQ(cmd->shadowColor.g, 20);
    EXPECT_EQ(cmd->shadowColor.a, 200);
    // Outside any mask scope the composite is neither masked nor building a mask.
    EXPECT_EQ(cmd->masked, 0);
    EXPECT_EQ(cmd->maskBuilding, 0);

    // Inside an alpha-mask scope the composite is masked.
    s.surface.forceMasked = 1;
    f->MoveTo(11, 20, 0);
    s.Prepare();
    cmd = static_cast<KESTRO_DRAW_COMMAND*>(s.surface.drawList[3]);
    // With forceMasked on, the composite is flagged masked and the normal items come out clipped.
    EXPECT_EQ(cmd->masked, 1);
    EXPECT_EQ(item(4)->clip, 1);
}

// Pushes mask entries directly on a bare surface: outside, then inside, then again outside the
// mask-building scope that SetMaskBuilding opens and closes.
TEST(DrawList, MaskIdsAndTheMaskBuildingScope) {
    QVX_Graphics g;
    VX_POINT_FIXED corners[4] = {{0, 0}, {10 * ONE, 0}, {10 * ONE, 10 * ONE}, {0, 10 * ONE}};
    VX_RECT_INT bound(0, 0, 10, 10);
    KESTRO_FRAME_ITEM fi;
    SpyItem spy;
    fi.Init(&g, &spy, nullptr);
    KESTRO_FRAME shadowed;

    g.ResetDrawList();
    g.PushRectMask(corners, 0, -1, bound, 1);
    g.PushRectMask(corners, 1, 1, bound, 1);
    g.PushDrawItem(&spy, &fi);
    g.SetMaskBuilding(1);
    g.PushRectMask(corners, 0, 2, bound, 2);
    g.PushPolygonMask(corners, 3, 1, 2, bound, 2);
    g.PushDrawItem(&spy, &fi);
    g.PushShadowCommand(&shadowed);
    g.SetMaskBuilding(0);
    g.PushRectMask(corners, 0, -1, bound, 0);
    g.PushDrawItem(&spy, &fi);

    // The rows are in push order. Rect masks take a new id each (1, 2, 3, then 4), while the
    // polygon mask pushed after id 3 keeps 3. Items and the shadow command carry the current id
    // and are flagged building only inside the scope, whereas the mask entries here read building
    // 0. A maskId of -1 means the id is not checked, and the nested column is compared only on
    // mask entries.
    struct Want {
        int32_t maskId;
        int16_t building;
        int32_t polygon, nested;
    } want[] = {{1, 0, 1, 0}, {2, 0, 1, 1}, {-1, 0, 0, 0}, {3, 0, 1, 0}, {3, 0, 1, 1},
                {3, 1, 0, 0}, {3, 1, 0, 0}, {4, 0, 1, 0},  {-1, 0, 0, 0}};
    ASSERT_EQ(g.drawList.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); i++) {
        QVX_DRAWINFO* info = g.drawList[i];
        if (info->kind == QVX_DRAWKIND_COMMAND) {
            auto* c = static_cast<KESTRO_DRAW_COMMAND*>(info);
            EXPECT_EQ(c->maskId, want[i].maskId) << i;
            EXPECT_EQ(c->maskBuilding, want[i].building) << i;
            continue;
        }
        auto* e = static_cast<QVX_DRAWITEM*>(info);
        if (want[i].maskId >= 0) {
            EXPECT_EQ(e->maskId, want[i].maskId) << i;
        }
        EXPECT_EQ(e->maskBuilding, want[i].building) << i;
        EXPECT_EQ(e->polygon, want[i].polygon) << i;
        if (e->polygon) {
            EXPECT_EQ(e->clip, want[i].nested) << i;
        }
    }
    // The polygon mask is a shape entry holding the three points given, with 2 as its parent mask
    // id.
    auto* shape = static_cast<QVX_DRAWSHAPE*>(g.drawList[4]);
    EXPECT_EQ(shape->kind, QVX_DRAWKIND_SHAPE);
    ASSERT_EQ(shape->pointCount, 3);
    EXPECT_EQ(shape->points[2].y, 10 * ONE);
    EXPECT_EQ(shape->parentMaskId, 2);
    // The rect mask entry carries the corners it was given.
    EXPECT_EQ(static_cast<QVX_DRAWITEM*>(g.drawList[1])->corners[2].x, 10 * ONE);

    // Resetting also sets the mask id back to 0 and the shadow layer to 1.
    g.ResetDrawList();
    EXPECT_EQ(g.GetMaskId(), 0);
    EXPECT_EQ(g.shadowLayerId, 1);
    EXPECT_TRUE(g.drawList.empty());
}

// Threshold commands set the raster's mask threshold as they run, so each item sees the last
// threshold pushed before it: 5 for the first, 9 for the next two.
TEST(DrawList, ExecutionCallsEachItemInPushOrder) {
    ListScene s;
    SpyItem other;
    KESTRO_FRAME_ITEM a, b;
    a.Init(&s.surface, &s.spy, nullptr);
    b.Init(&s.surface, &other, nullptr);
    VX_POINT_FIXED corners[4] = {};
    s.surface.ResetDrawList();
    s.surface.PushMaskThreshold(5);
    s.surface.PushDrawItem(&s.spy, &a);
    s.surface.PushRectMask(corners, 0, -1, VX_RECT_INT(0, 0, 1, 1), 1);
    s.surface.PushMaskThreshold(9);
    s.surface.PushDrawItem(&other, &b);
    s.surface.PushDrawItem(&s.spy, &a);
    s.surface.PushCommand(3);
    // A text entry whose engine slot is empty, and an entry of no known kind, draw nothing.
    QVX_DRAWTEXT* text = s.surface.NewDrawText();
    text->Clear();
    text->engineId = 3;
    s.surface.drawList.push_back(text);
    QVX_DRAWINFO* unknown = s.surface.NewDrawCommand();
    unknown->kind = 7;
    s.surface.drawList.push_back(unknown);

    s.surface.ExecuteDrawList();
    ASSERT_EQ(s.spy.calls.size(), 2u);
    ASSERT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(s.spy.calls[0].entry, s.surface.drawList[1]);
    EXPECT_EQ(s.spy.calls[0].threshold, 5);
    // The rect mask comes after this item, so the item runs with mask id 0.
    EXPECT_EQ(s.spy.calls[0].maskId, 0);
    EXPECT_EQ(other.calls[0].threshold, 9);
    EXPECT_EQ(s.surface.raster->maskThreshold, 9);
    // Executing makes the surface's raster the current one.
    EXPECT_EQ(KESTRO_GetCurrentRaster(), s.surface.raster);
}

// The composite's two flags pick one of four pixel callbacks. The raster takes the command's mask
// id 6 only when building a mask, and reads 0 otherwise.
TEST(DrawList, ShadowCompositeChoosesItsCallback) {
    struct Case {
        int16_t building, masked;
        QVX_PIXEL_FUNC want;
    } cases[] = {{0, 0, KESTRO_PixelBlend},
                 {0, 1, KESTRO_PixelMasked},
                 {1, 0, KESTRO_PixelMaskWrite},
                 {1, 1, KESTRO_PixelMaskWriteNested}};
    for (const Case& c : cases) {
        ListScene s;
        s.surface.ResetDrawList();
        KESTRO_DRAW_COMMAND* cmd = s.surface.NewDrawCommand();
        cmd->subType = KESTRO_DRAWCMD_SHADOW;
        cmd->maskBuilding = c.building;
        cmd->masked = c.masked;
        cmd->maskId = 6;
        cmd->shadowColor = KESTRO_COLOR(1, 2, 3, 4);
        s.surface.drawList.push_back(cmd);
        // A non-empty shadow area before executing, so its reset to the empty form afterwards
        // shows.
        s.surface.shadowBounds = VX_RECT_INT(0, 0, 5, 5);
        s.surface.ExecuteDrawList();
        EXPECT_EQ(s.surface.pixelFunc, c.want);
        EXPECT_EQ(s.surface.raster->maskId, c.building ? 6 : 0);
        EXPECT_EQ(s.surface.shadowColor[2], 3);
        EXPECT_EQ(s.surface.shadowColor[3], 4);
        // The next shadow starts on a new layer with empty bounds.
        EXPECT_EQ(s.surface.shadowLayerId, 2);
        EXPECT_EQ(s.surface.shadowBounds.left, 65536);
        EXPECT_EQ(s.surface.shadowBounds.right, -65536);
    }
}

// PrepareDraw skips a frame item whose x scale is 0, whose bounds fall outside the frame's 100 x
// 100 clip, or which has no graphics item. Only item entries are counted, so the threshold command
// does not matter.
TEST(DrawList, FrameItemsQueueOnlyWhatCanShow) {
    struct Case {
        const char* what;
        float scaleX;
        int itemX; // far right: clipped away by the frame's clip
        bool graphics;
        size_t wantItems;
    } cases[] = {
        {"a plain item", 1, 0, true, 1},
        {"scale x 0", 0, 0, true, 0},
        {"clipped away", 1, 500, true, 0},
        {"no graphics item", 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        ListScene s;
        KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
        f->SetClip(1, 0, 0, 100, 100);
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.spy, nullptr, c.itemX, 0, 0, c.scaleX, 1, 1);
        fi->SetParClip(0);
        if (!c.graphics) fi->item = nullptr;
        s.Prepare();
        size_t items = 0;
        for (QVX_DRAWINFO* info : s.surface.drawList)
            if (info->kind == QVX_DRAWKIND_ITEM) items++;
        EXPECT_EQ(items, c.wantItems) << c.what;
    }
}

// A pooled entry takes the shown part and the scale-9 settings from the item pushed into it, not
// from its last user.
TEST(DrawList, ReusedEntriesTakeTheShownPartAfresh) {
    ListScene s;
    KESTRO_FRAME_ITEM withPoint, withoutPoint;
    auto* part = new GRAPHICS_EXTINFO;
    // Source point and size, read back below as y 12 and width 5.
    part->Set(10, 12, 5, 6);
    withPoint.Init(&s.surface, &s.spy, part);
    auto* whole = new GRAPHICS_EXTINFO;
    whole->width = 20;
    whole->height = 10;
    withoutPoint.Init(&s.surface, &s.spy, whole);
    withPoint.useScale9 = 1;
    withPoint.scale9 = VX_RECT_INT(1, 2, 3, 4);

    s.surface.ResetDrawList();
    s.surface.PushDrawItem(&s.spy, &withPoint);
    auto* e = static_cast<QVX_DRAWITEM*>(s.surface.drawList[0]);
    ASSERT_NE(e->source.source, nullptr);
    EXPECT_EQ(e->source.source->y, 12);
    EXPECT_EQ(e->source.width, 5);
    EXPECT_EQ(e->useScale9, 1);
    EXPECT_EQ(e->scale9.right, 3);

    // The same pooled entry in the next tick, for a part without a source point.
    s.surface.ResetDrawList();
    s.surface.PushDrawItem(&s.spy, &withoutPoint);
    // Same pointer, so the fields below were rewritten on the reused entry.
    ASSERT_EQ(s.surface.drawList[0], e);
    EXPECT_EQ(e->source.width, 20);
    EXPECT_TRUE(!e->source.source || (e->source.source->x == 0 && e->source.source->y == 0));
    EXPECT_EQ(e->useScale9, 0);
}

// The glyph run and font file are read back through the entry; Clear drops the font file and
// engine id.
TEST(DrawList, TextEntryCopies) {
    QVX_DRAWTEXT t;
    VX_GLYPHPOS run[2];
    run[1].character = u'b';
    t.SetFontFile("face.ttf");
    t.SetGlyphRun(run, 2);
    t.engineId = 1;
    ASSERT_NE(t.glyphs, nullptr);
    EXPECT_EQ(t.glyphCount, 2);
    EXPECT_EQ(t.glyphs[1].character, u'b');
    EXPECT_STREQ(t.fontFile, "face.ttf");
    // A frame without a run keeps a null run and count 0.
    t.SetGlyphRun(nullptr, 0);
    EXPECT_EQ(t.glyphs, nullptr);
    EXPECT_EQ(t.glyphCount, 0);
    t.Clear();
    EXPECT_EQ(t.fontFile, nullptr);
    EXPECT_EQ(t.engineId, 0);
}

// Draw pushes the list every tick but runs it only when something is dirty. The first tick draws,
// the idle one pushes without drawing, and the move makes the next tick draw again, so the spy's
// total goes 1, 1, 2.
TEST(DrawList, TheTickDrawsTheListOnlyWhenSomethingIsDirty) {
    ListScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
    f->AddFrameItem(&s.spy, nullptr, 5, 5, 0, 1, 1, 1);
    s.surface.root = &s.root;
    struct Step {
        const char* what;
        bool move;
        size_t wantCalls; // so far
    } steps[] = {{"first tick", false, 1}, {"idle tick", false, 1}, {"after a move", true, 2}};
    for (const Step& st : steps) {
        if (st.move) f->MoveTo(6, 5, 0);
        s.surface.Draw();
        EXPECT_EQ(s.spy.calls.size(), st.wantCalls) << st.what;
    }
    // Entries are pushed in idle ticks too.
    EXPECT_EQ(s.surface.itemPoolCount, 1);
    // The raster paints into the device's buffers, inside the area the last drawing tick cleared.
    const QVX_RASTER_TARGET* t = s.surface.raster->target;
    ASSERT_EQ(t, s.surface.rasterTarget);
    EXPECT_EQ(t->pixels, s.surface.pixels);
    EXPECT_EQ(t->mask, s.surface.mask);
    EXPECT_EQ(t->width, 200);
    EXPECT_EQ(t->dirtyLeft, s.surface.keptDirty.left);
    EXPECT_EQ(t->dirtyRight, s.surface.keptDirty.right);
    EXPECT_EQ(t->dirtyBottom, s.surface.keptDirty.bottom);
    s.surface.root = nullptr;
}
