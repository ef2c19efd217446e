/*
 * Exercises frame items, the pictures a frame places and draws, in a small scene: a 300 x 300
 * surface with a root container. Each test adds frames and items, runs a prepare pass, and checks
 * what the pass derived. That covers pixel bounds, effect bounds and dirty areas, composed colour
 * terms, fit-to-frame scales, whether an item must be drawn through a mask, and which graphics
 * item a skin binding resolves to. Scales, reference sizes and colour terms are read back as 16.16
 * fixed-point values, so ONE stands for 1.0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/app.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"

namespace {

// The 16.16 fixed-point unit, so 98304 below is 1.5 x ONE and 10 * ONE is an offset of 10.
constexpr int64_t ONE = 65536;

// A root container on its own 300 x 300 surface and a bitmap to show.
struct ItemScene {
    // The surface every frame of the scene draws into; the shadow test reads its dirty edges back
    // after a pass.
    QVX_Graphics surface;
    KESTRO_BFRAME root;
    // A 100 x 50 picture used by most tests, so unscaled bounds come out 101 x 51 under the
    // add-one rule.
    QVX_Graphics_BMPAItem bitmap;

    ItemScene() {
        // 4 bytes a pixel and a row pitch of 1200, which is 300 x 4.
        surface.CreateSurface(nullptr, 300, 300, 4, 1200);
        // Binds the root to the surface before any frame is added.
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(300, 300);
        bitmap.CreatePixels(100, 50);
    }
    KESTRO_FRAME* Add(const char* name, int x, int y, int w, int h) {
        return root.AddFrame(0, name, x, y, w, h, 100);
    }
    // Runs the pass that fills in bounds, clip decisions and dirty areas; before it runs, only the
    // values the setters left are readable.
    void Prepare() { root.PrepareDraw(0, nullptr); }
};

// Compares all four edges, tagging each failure with the case name.
void ExpectRect(const VX_RECT_INT& r, int l, int t, int rr, int b, const std::string& what = "") {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

} // namespace

// Bounds take the floor of the transformed extent, plus one on the right and bottom. Unscaled, 10
// + 100 = 110 becomes 111. With the frame at 5.5 the item spans 15.5 to 115.5, giving 15 and 116.
// Scaled by 2 it spans 10 to 210, giving 211. Turned 180 degrees about its top-left at (210, 20),
// it covers x 110 to 210 and y -30 to 20.
TEST(FrameItem, ScreenBoundsFloorAndAddOne) {
    struct Case {
        const char* what;
        double frameX;
        float scale, angle;
        VX_RECT_INT want;
    } cases[] = {
        {"plain", 0, 1, 0, {10, 20, 111, 71}},
        {"fractional frame position", 5.5, 1, 0, {15, 20, 116, 71}},
        {"scaled", 0, 2, 0, {10, 20, 211, 121}},
        {"half a turn about the top-left corner", 200, 1, 180, {110, -30, 211, 21}},
    };
    for (const Case& c : cases) {
        ItemScene s;
        KESTRO_FRAME* f = s.Add("f", 0, 0, 300, 300);
        f->MoveTo(c.frameX, 0, 0);
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 10, 20,
                                                static_cast<int>(c.angle), c.scale, c.scale, 1);
        s.Prepare();
        ExpectRect(fi->bounds, c.want.left, c.want.top, c.want.right, c.want.bottom, c.what);
        // The kept top and bottom match the bounds' vertical edges after the pass.
        EXPECT_EQ(fi->keptTop, c.want.top) << c.what;
        EXPECT_EQ(fi->keptBottom, c.want.bottom) << c.what;
        // With no bitmap effect on the frame, the effect bounds keep -65536 as their left edge,
        // unlike in the shadow test.
        EXPECT_EQ(fi->effectBounds.left, -65536) << c.what;
    }
}

// By default the source record describes the whole 100 x 50 picture, with a source point at the
// origin. A part given by the caller becomes the record, and its 30 x 20 size drives the bounds: 5
// + 30 + 1 = 36 and 5 + 20 + 1 = 26.
TEST(FrameItem, SourceRecordOfTheWholeItem) {
    ItemScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 50, 50);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_NE(fi->source, nullptr);
    EXPECT_EQ(fi->source->width, 100);
    EXPECT_EQ(fi->source->height, 50);
    ASSERT_NE(fi->source->source, nullptr); // alpha bitmaps start at (0, 0)
    EXPECT_EQ(fi->source->source->x, 0);

    // A shown part of 30 x 20: the bounds follow the part, not the picture.
    auto* part = new GRAPHICS_EXTINFO;
    part->Set(60, 25, 30, 20);
    KESTRO_FRAME_ITEM* partial = f->AddFrameItem(&s.bitmap, part, 5, 5, 0, 1, 1, 1);
    // The same pointer comes back, so the item holds this record rather than a copy of it.
    EXPECT_EQ(partial->source, part);
    s.Prepare();
    ExpectRect(partial->bounds, 5, 5, 36, 26);

    // Without a surface nothing is set up.
    KESTRO_FRAME_ITEM loose;
    // Init with no surface leaves the source record unset even though a picture is given.
    loose.Init(nullptr, &s.bitmap, nullptr);
    EXPECT_EQ(loose.source, nullptr);
}

// GetWorldColorTrans writes multiplier and offset pairs for alpha, red, green and blue, as the
// want array reads. Each multiplier is the item's times the frame's: red is 0.5 x 1.0 = ONE / 2.
TEST(FrameItem, ColourComposesWithTheFrame) {
    ItemScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
    // Frame terms in 16.16: multipliers 0.5, 1.0, 0.25 and 1.0, then offsets 0, 10, 0 and 0.
    f->SetColorTrans_Fixed(ONE / 2, ONE, ONE / 4, ONE, 0, 10 * ONE, 0, 0);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 0, 0, 0, 1, 1, 0.5f);
    // Item terms as whole numbers: multipliers 50, 50, 100 and 100 per cent, then offsets 4, 20, 0
    // and -8.
    fi->SetColorTrans(50, 50, 100, 100, 4, 20, 0, -8);
    s.Prepare();
    int64_t w[8];
    fi->GetWorldColorTrans(w);
    // Item terms first, then the frame's: alpha 0.5 x 0.5, alpha offset 4 x 0.5 + 0, red offset
    // 20 x 1.0 + 10, green multiplier 1.0 x 0.25, blue offset -8 x 1.0.
    const int64_t want[8] = {ONE / 4, 2 * ONE, ONE / 2, 30 * ONE, ONE / 4, 0, ONE, -8 * ONE};
    for (int i = 0; i < 8; i++) EXPECT_EQ(w[i], want[i]) << i;
}

// Fixing to the frame stores the frame's size as the reference, and the pass scales by frame size
// over reference. Widening from 100 to 150 gives 1.5, stored as 98304, with bounds from 0 to 150 +
// 1. The unchanged height keeps scaleY at ONE.
TEST(FrameItem, FixToFrameFollowsTheFrameSize) {
    ItemScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 50);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 0, 0, 0, 1, 1, 1);
    fi->SetFixToFrame(1);
    fi->ReFixToFrameSize();
    EXPECT_EQ(fi->refX, 100 * ONE);
    EXPECT_EQ(fi->refY, 50 * ONE);
    f->SetFrameSize(150, 50);
    s.Prepare();
    EXPECT_EQ(fi->scaleX, 98304);
    EXPECT_EQ(fi->scaleY, ONE);
    ExpectRect(fi->bounds, 0, 0, 151, 51);

    // Nine-patch: the shown size keeps a fixed margin to the frame, so 30 more pixels of frame
    // show 30 more pixels of item (a 64-pixel item keeps the scales exact).
    QVX_Graphics_BMPAItem narrow;
    narrow.CreatePixels(64, 50);
    KESTRO_FRAME* g = s.Add("g", 0, 0, 84, 50);
    KESTRO_FRAME_ITEM* nine = g->AddFrameItem(&narrow, nullptr, 0, 0, 0, 1, 1, 1);
    // Switched on before the refix, so the reference is taken in nine-patch terms.
    nine->SetUseScale9(1);
    nine->SetFixToFrame(1);
    nine->ReFixToFrameSize();
    EXPECT_EQ(nine->refX, 84 * ONE); // 84 - 64 + 64
    s.Prepare();
    // Shown width 64 at a frame width of 84, so the right edge is 64 + 1.
    ExpectRect(nine->bounds, 0, 0, 65, 51);
    g->SetFrameSize(114, 50);
    s.Prepare();
    // The frame is now 114 wide, 30 more, so 94 pixels show and the right edge is 95.
    ExpectRect(nine->bounds, 0, 0, 95, 51);
}

// With fix-to-frame on, a pass or a refix that would divide by zero leaves the stored reference
// and scale as they were. The cases are a zero reference width, a zero scale, and a nine-patch
// item whose source is absent or zero wide.
TEST(FrameItem, FixToFrameKeepsValuesAgainstZeroDivisors) {
    struct Case {
        const char* what;
        int scale9;
        int sourceWidth; // -1: the item has no shown part
        bool refix;      // ReFixToFrameSize, else a prepare pass
        int64_t refX, scaleX;
    } cases[] = {
        {"zero reference size", 0, 100, false, 0, 3 * ONE},
        {"zero scale", 0, 100, true, 77 * ONE, 0},
        {"nine-patch without a source, prepare", 1, -1, false, 5 * ONE, 2 * ONE},
        {"nine-patch without a source, refix", 1, -1, true, 5 * ONE, 2 * ONE},
        {"nine-patch with a zero-width source", 1, 0, false, 5 * ONE, 2 * ONE},
    };
    for (const Case& c : cases) {
        ItemScene s;
        KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 50);
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 0, 0, 0, 1, 1, 1);
        if (c.sourceWidth < 0) {
            // The item's own source record is freed and cleared to reach the no-source path.
            delete fi->source;
            fi->source = nullptr;
        } else {
            fi->source->width = c.sourceWidth;
        }
        fi->SetUseScale9(c.scale9);
        fi->SetFixToFrame(1);
        // Written after the setters, so the pass or refix sees exactly the case's values.
        fi->refX = c.refX;
        fi->scaleX = c.scaleX;
        if (c.refix)
            fi->ReFixToFrameSize();
        else
            s.Prepare();
        EXPECT_EQ(fi->refX, c.refX) << c.what;
        EXPECT_EQ(fi->scaleX, c.scaleX) << c.what;
    }
}

// The frame sits at (150, 100) and clips to its own 100 x 100 area, turned about its origin. A 10
// x 10 item at x 40 lies inside, while at x 95 it reaches 105, past the clip's right edge. Under a
// turn that overhang needs a mask; obeying only the parent chain ignores the frame's own clip.
TEST(FrameItem, ClipDecision) {
    struct Case {
        const char* what;
        int itemX;
        short parentClip;
        float rotation;
        int wantClip;
    } cases[] = {
        {"inside a rotated own clip", 40, 0, 45, 0},
        {"a corner outside a rotated own clip", 95, 0, 45, 1},
        {"outside but obeying only the parent chain", 95, 1, 45, 0},
        {"outside an unrotated clip needs no mask", 95, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ItemScene s;
        KESTRO_FRAME* f = s.Add("f", 150, 100, 100, 100);
        f->SetClip(1, 0, 0, 100, 100);
        f->RotateTo(0, 0, c.rotation);
        QVX_Graphics_BMPAItem small;
        small.CreatePixels(10, 10);
        KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&small, nullptr, c.itemX, 40, 0, 1, 1, 1);
        // 0 makes the item obey the frame's own clip as well; 1 leaves only the parents' clips.
        fi->SetParClip(c.parentClip);
        s.Prepare();
        EXPECT_EQ(fi->GetIsClip(), c.wantClip) << c.what;
    }

    // An open alpha-mask scope makes every item draw masked.
    ItemScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 0, 0, 0, 1, 1, 1);
    s.surface.forceMasked = 1;
    s.Prepare();
    EXPECT_EQ(fi->GetIsClip(), 1);
}

// The root clips to x below 60 and the frame to y below 40. By default an item obeys only the
// parent chain, so its 10..111 by 20..71 bounds lose just the part right of 60. With SetParClip(0)
// both clips apply. An item starting at x 100 lies wholly right of the root's clip, and its bounds
// collapse to zeros.
TEST(FrameItem, BoundsAreCutToTheClipTheyObey) {
    ItemScene s;
    s.root.SetClip(1, 0, 0, 60, 300);
    KESTRO_FRAME* f = s.Add("f", 0, 0, 300, 300);
    f->SetClip(1, 0, 0, 300, 40);
    KESTRO_FRAME_ITEM* parentOnly = f->AddFrameItem(&s.bitmap, nullptr, 10, 20, 0, 1, 1, 1);
    KESTRO_FRAME_ITEM* ownToo = f->AddFrameItem(&s.bitmap, nullptr, 10, 20, 0, 1, 1, 1);
    ownToo->SetParClip(0);
    KESTRO_FRAME_ITEM* away = f->AddFrameItem(&s.bitmap, nullptr, 100, 20, 0, 1, 1, 1);
    s.Prepare();
    ExpectRect(parentOnly->bounds, 10, 20, 60, 71);
    ExpectRect(ownToo->bounds, 10, 20, 60, 40); // the frame's clip holds the root's
    ExpectRect(away->bounds, 0, 0, 0, 0);       // wholly outside: nothing left
}

// The frame's bitmap effect has size 3 and offset (5, 5). The item's bounds, 10..111 by 20..71,
// move to 15..116 by 25..76 and then grow by 3 on each side.
TEST(FrameItem, ShadowBoundsAndDirtyArea) {
    ItemScene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 200, 200);
    f->SetBmpEffect(1, 3, 5, 5, 0, 0, 0, 255);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(&s.bitmap, nullptr, 10, 20, 0, 1, 1, 1);
    s.Prepare();
    ExpectRect(fi->bounds, 10, 20, 111, 71);
    // Moved by (5, 5) and 3 pixels larger on every side.
    ExpectRect(fi->effectBounds, 12, 22, 119, 79);
    // The frame's area covers both.
    ExpectRect(f->dirtyRect, 10, 20, 119, 79);

    // Resets the surface's dirty state, so the edges checked next come from the move.
    s.surface.SetDirty(0);
    // A one-pixel move shifts the effect's right edge from 119 to 120. The surface's dirty area
    // spans the old and new areas, left 10 and right 120, with 3 more pixels on each side.
    f->MoveTo(1, 0, 0);
    s.Prepare();
    EXPECT_EQ(s.surface.dirtyLeft, 10 - 3);
    EXPECT_EQ(s.surface.dirtyRight, 120 + 3);
    EXPECT_EQ(s.surface.dirtyBottom, 79 + 3);
}

namespace {

// An application object whose skin slot 2 holds one item named "button".
struct SkinApp : QVXUI_APP {
    // The item returned for slot 2 and the name "button".
    QVX_Graphics_Item* button = nullptr;
    QVX_Graphics_Item* GetGitemFromSkinSlot(int slot, unsigned char* name, int* x, int* y, int* w,
                                            int* h) override {
        // Any other slot or name finds nothing and leaves the out-parameters untouched.
        if (slot != 2 || std::strcmp(reinterpret_cast<char*>(name), "button") != 0) return nullptr;
        *x = 4;
        *y = 6;
        *w = 30;
        *h = 12;
        // The part to show is source point (4, 6) with size 30 x 12; the frame item's source
        // record takes these over.
        return button;
    }
};

} // namespace

// Binding kind 1 looks a name up in a skin slot of the current application; kind 0 indexes the
// resource owner's graphics items. The test registers its application under number 3 and puts back
// the earlier registration before the index cases.
TEST(FrameItem, SkinBindingByNameAndByIndex) {
    ItemScene s;
    SkinApp app;
    app.button = &s.bitmap;
    // Saved so that number 3 can be handed back once the name lookups are done.
    QVXUI_APP* saved = KESTRO_GetApp(3);
    KESTRO_RegisterApp(&app, 3);
    KESTRO_SetCurrentApp(3);

    KESTRO_FRAME* f = s.Add("f", 0, 0, 100, 100);
    KESTRO_FRAME_ITEM* fi = f->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
    fi->SetSkinInfo(1, 2, "button");
    // The frame's skin update resolves its items' bindings, taking the found item and the part (4,
    // 6, 30, 12) the application reported.
    f->UpdateSkin();
    EXPECT_EQ(fi->GetGraphicsItem(), &s.bitmap);
    ASSERT_NE(fi->source, nullptr);
    EXPECT_EQ(fi->source->width, 30);
    ASSERT_NE(fi->source->source, nullptr);
    EXPECT_EQ(fi->source->source->y, 6);

    fi->SetSkinInfo(1, 2, "missing");
    f->UpdateSkin();
    EXPECT_EQ(fi->GetGraphicsItem(), nullptr);

    // No current application finds nothing either.
    fi->SetSkinInfo(1, 2, "button");
    // Switches to number 7, under which this test registered nothing, so the lookup has no
    // application to ask.
    KESTRO_SetCurrentApp(7);
    fi->UpdateSkin();
    EXPECT_EQ(fi->GetGraphicsItem(), nullptr);
    KESTRO_RegisterApp(saved, 3);
    KESTRO_SetCurrentApp(0);

    // By index into the resource owner's graphics items; outside the list keeps the item.
    auto* first = new QVX_Graphics_BMPAItem;
    auto* second = new QVX_Graphics_BMPAItem;
    s.root.AddGraphicsItem(first);
    s.root.AddGraphicsItem(second);
    struct Case {
        int index;
        QVX_Graphics_Item* want;
    } cases[] = {{1, second}, {0, first}, {2, first}, {-1, first}};
    for (const Case& c : cases) {
        fi->SetSkinInfo(0, c.index, nullptr);
        fi->UpdateSkin();
        EXPECT_EQ(fi->GetGraphicsItem(), c.want) << c.index;
    }
}

// A name longer than the field is cut to 31 characters and terminated. GetSkinInfo returns the
// kind and reports the slot and a pointer to the kept name.
TEST(FrameItem, SkinNameIsCutAndTerminated) {
    KESTRO_FRAME_ITEM fi;
    std::string longName(40, 'k');
    fi.SetSkinInfo(2, 4, longName.c_str());
    int slot = 0;
    char* name = nullptr;
    EXPECT_EQ(fi.GetSkinInfo(&slot, &name), 2);
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(std::strlen(name), 31u);
}
