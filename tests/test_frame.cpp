/*
 * Tests a frame and its root container. Plain numbers become 16.16 fixed values by truncation,
 * names are cut to fit, and PrepareDraw combines each frame's matrix, colour terms and clip with
 * its parent's. Scene gives each test a 200 x 200 surface with a root initialised on itself;
 * children are added and changed, then Prepare runs before corners, world values or clip bounds
 * are read. Later tests follow change flags and dirty rectangles through PrepareDraw and Update,
 * the messages Enable posts, hit tests against mouse trackers, and the removal of a frame one pass
 * after Die.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/geometry.h"
#include "core/frame_transform.h"
#include "core/message.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "render/graphics.h"

namespace {

// One unit in 16.16 fixed point; the positions, colour terms and origins below are compared in
// these raw units.
constexpr int64_t ONE = 65536;

// A root container on its own 200 x 200 surface, with children added by code.
struct Scene {
    QVX_Graphics surface;
    KESTRO_BFRAME root;

    Scene() {
        surface.CreateSurface(nullptr, 200, 200, 4, 800);
        // The root is its own root, has no parent and draws to this surface.
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(200, 200);
    }
    KESTRO_FRAME* Add(const char* name, int x, int y, int w, int h) {
        return root.AddFrame(0, name, x, y, w, h, 100);
    }
    // Runs the prepare pass from the root, which fills the corners, world colour and clip values
    // the tests read.
    void Prepare() { root.PrepareDraw(0, nullptr); }
};

// Scales the expected pixels by ONE and truncates them; tol is in raw 1/65536 units, and the
// expected value is printed on failure.
void ExpectPoint(const VX_POINT_FIXED& p, double x, double y, int64_t tol = 0) {
    EXPECT_NEAR(p.x, static_cast<int64_t>(x * ONE), tol) << x;
    EXPECT_NEAR(p.y, static_cast<int64_t>(y * ONE), tol) << y;
}

void ExpectRect(const VX_RECT_INT& r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

} // namespace

// AlphaTo takes a percent and truncates toward zero: 33 gives 33 x 65536 / 100 = 21626.88, so
// 21626, and -10 gives -6553.6, so -6553 and not -6554.
TEST(Frame, PlainUnitsConvertByTruncation) {
    KESTRO_FRAME f;
    struct Case {
        int percent;
        int64_t want;
    } alphas[] = {{50, 32768}, {-10, -6553}, {100, 65536}, {33, 21626}};
    for (const Case& c : alphas) {
        f.AlphaTo(c.percent);
        EXPECT_EQ(f.cxform[0], c.want) << c.percent;
    }
    // 0.00001 x 65536 is about 0.66, which truncates to 0.
    f.MoveTo(1.5, -2.25, 0.00001);
    EXPECT_EQ(f.x, 98304);
    EXPECT_EQ(f.y, -147456);
    EXPECT_EQ(f.z, 0);
    // Four percents then four offsets go in and are stored interleaved: multipliers at even
    // indices (10 percent gives 6553), offsets at odd ones, scaled by ONE with no percent.
    f.SetColorTrans(50, 25, 10, 200, 1, -2, 3, 255);
    const int64_t want[8] = {32768, 65536, 16384, -131072, 6553, 196608, 131072, 255 * ONE};
    for (int i = 0; i < 8; i++) EXPECT_EQ(f.cxform[i], want[i]) << i;
}

TEST(Frame, NamesAreTruncatedAndTerminated) {
    KESTRO_FRAME f;
    char longName[64];
    // 63 characters plus the terminator; only the first 31 are kept and the stored name stays
    // terminated.
    std::memset(longName, 'n', sizeof(longName) - 1);
    longName[63] = 0;
    f.SetIdname(longName);
    EXPECT_EQ(std::strlen(f.idName), 31u);
    f.SetIdname("ok");
    EXPECT_STREQ(f.idName, "ok");
}

TEST(Frame, WorldMatrixCornersAndColour) {
    Scene s;
    s.root.MoveTo(100, 50, 0);
    s.root.ScaleTo(2, 2, 1);
    s.root.AlphaTo(50);
    // Root alpha multiplier ONE/2 times the child's ONE/2 gives the world alpha ONE/4 checked
    // below.
    s.root.SetColorTrans_Fixed(ONE / 2, ONE, ONE, ONE, 0, 10 * ONE, 0, 0);
    KESTRO_FRAME* child = s.Add("child", 10, 20, 30, 40);
    child->SetColorTrans_Fixed(ONE / 2, ONE / 2, ONE, ONE, 0, 20 * ONE, 0, 0);
    s.Prepare();

    // Child space -> parent space -> surface: (x + 10) * 2 + 100, (y + 20) * 2 + 50.
    ExpectPoint(child->corners[0], 120, 90);
    // Corner 1 is the child's top-right: (30 + 10) x 2 + 100 = 180; the corners run top-left,
    // top-right, bottom-right, bottom-left.
    ExpectPoint(child->corners[1], 180, 90);
    ExpectPoint(child->corners[2], 180, 170);
    ExpectPoint(child->corners[3], 120, 170);
    // The child's terms apply first: red 0.5 x 1.0; offset 20 x 1.0 + 10.
    EXPECT_EQ(child->worldAlpha, ONE / 4);
    EXPECT_EQ(child->worldCx[1], ONE / 2);
    EXPECT_EQ(child->worldCx[2], 30 * ONE);

    // Rotation about the origin point: the origin lands on the position.
    KESTRO_FRAME* spun = s.Add("spun", 50, 50, 20, 10);
    spun->SetOri(10 * ONE, 5 * ONE, 0); // the pivot moves, the picture stays
    spun->RotateTo(0, 0, 90);
    s.Prepare();
    // Centre of the 20 x 10 frame stays at parent (50 + 10, 50 + 5); rotated it spans 10 x 20.
    VX_RECT_INT b;
    KESTRO_BoundPoints(spun->corners, 4, &b);
    // The rotated span x 55..65, y 45..65 maps through scale 2 and offset (100, 50) to 210, 140,
    // 230, 180, which may lie past the 200-pixel surface.
    ExpectRect(b, 2 * 55 + 100, 2 * 45 + 50, 2 * 65 + 100, 2 * 65 + 50);
}

// SetOri moves the pivot and shifts the position to compensate, so x and y change while the
// corners stay within 8 raw units under scale and rotation.
TEST(Frame, SetOriKeepsThePicture) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 30, 40, 50, 20);
    f->ScaleTo(1.5f, 0.5f, 1);
    f->RotateTo(0, 0, 30);
    s.Prepare();
    VX_POINT_FIXED before[4];
    // Taken after a prepare, since the corners are filled by PrepareDraw.
    std::memcpy(before, f->corners, sizeof(before));
    int64_t x0 = f->x, y0 = f->y;
    f->SetOri(25 * ONE, 10 * ONE, 0);
    s.Prepare();
    EXPECT_NE(f->x, x0);
    EXPECT_NE(f->y, y0);
    for (int i = 0; i < 4; i++)
        ExpectPoint(f->corners[i], before[i].x / 65536.0, before[i].y / 65536.0, 8);
}

// The root clips to (0,0,60,60) and the child sits at (10,10); an own clip is shifted by the
// child's position and cut by the parent's, so x = 5 gives (15,10,55,50), and x = 200 gives
// 210..250, which misses the parent's clip and becomes all zeros. Each case leaves clipActive set.
TEST(Frame, ClipBoundsAndMask) {
    struct Case {
        const char* what;
        int childClipX;   // child clip (x, 0, 40, 40) in child pixels; -1: no own clip
        float rotation;   // of the child
        VX_RECT_INT want; // clip bounds
        int wantMask;
    } cases[] = {
        {"own clip inside the parent's", 5, 0, {15, 10, 55, 50}, 0},
        {"disjoint clips give zeros", 200, 0, {0, 0, 0, 0}, 0},
        {"inherited clip", -1, 0, {0, 0, 60, 60}, 0},
        {"rotated own clip needs a mask", 5, 90, {0, 0, 0, 0}, 1},
        {"rotated without own clip takes the parent's", -1, 90, {0, 0, 60, 60}, 0},
    };
    for (const Case& c : cases) {
        Scene s;
        s.root.SetClip(1, 0, 0, 60, 60);
        KESTRO_FRAME* f = s.Add("f", 10, 10, 100, 100);
        if (c.childClipX >= 0) f->SetClip(1, c.childClipX, 0, 40, 40);
        f->RotateTo(0, 0, c.rotation);
        s.Prepare();
        EXPECT_EQ(f->clipActive, 1) << c.what;
        EXPECT_EQ(f->clipNeedsMask, c.wantMask) << c.what;
        // Bounds are checked only in the unrotated cases; a rotated own clip is flagged for a mask
        // instead.
        if (c.rotation == 0) {
            EXPECT_EQ(f->clipBounds.left, c.want.left) << c.what;
            EXPECT_EQ(f->clipBounds.top, c.want.top) << c.what;
            EXPECT_EQ(f->clipBounds.right, c.want.right) << c.what;
            EXPECT_EQ(f->clipBounds.bottom, c.want.bottom) << c.what;
        }
    }
}

TEST(Frame, ClipInParentSpaceAndResize) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 200, 200);
    f->ScaleTo(2, 2, 1);
    // With the clip in parent space the stored rectangle is divided by the child's scale 2, so 100
    // becomes 50, while GetClipRect returns the values as set.
    f->SetFrameFlags(KESTRO_FF_CLIP_IN_PARENT, 1);
    f->SetClip(1, 0, 0, 100, 100);
    s.Prepare();
    ExpectRect(f->clipRect, 0, 0, 50, 50);
    VX_RECT_INT asSet;
    f->GetClipRect(&asSet);
    ExpectRect(asSet, 0, 0, 100, 100);

    // Without flag 32 a resize moves the clip's right and bottom by whole pixels.
    KESTRO_FRAME* g = s.Add("g", 0, 0, 30, 30);
    g->SetClip(1, 2, 3, 20, 20);
    // Width 30 to 40.5 grows by 10.5, of which 10 whole pixels move the right from 22 to 32;
    // height 30 to 25 moves the bottom from 23 to 18. clipRectSet keeps the rectangle as given,
    // (x, y, w, h) = (2, 3, 20, 20).
    g->SetFrameSize_fixed(40 * ONE + ONE / 2, 25 * ONE);
    ExpectRect(g->clipRect, 2, 3, 32, 18);
    ExpectRect(g->clipRectSet, 2, 3, 22, 23);
}

// A frame whose items cover a fixed area.
struct AreaFrame : KESTRO_FRAME {
    VX_RECT_INT area;
    explicit AreaFrame(VX_RECT_INT r) : area(r) {}
    void ChildPrepareDraw(int force) override {
        KESTRO_FRAME::ChildPrepareDraw(force);
        if (force) dirtyRect = area;
    }
};

TEST(Frame, ChangeMarkingAndDirtyRectangles) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 10, 10, 20, 20);
    s.Prepare();
    // Clears the surface's dirty flag so the next change can be seen setting it.
    s.surface.SetDirty(0);
    EXPECT_EQ(f->GetIsTransform(), 0);
    EXPECT_EQ(s.root.GetIsChildTransform(), 0);

    // A move marks the frame's own transform and the parent's child flag but not the parent's own,
    // and it dirties the surface.
    f->MoveTo(12, 10, 0);
    EXPECT_EQ(f->GetIsTransform(), 1);
    EXPECT_EQ(s.root.GetIsChildTransform(), 1);
    EXPECT_EQ(s.root.GetIsTransform(), 0);
    EXPECT_EQ(s.surface.IsDirty(), 1);
    int changed = -1;
    f->PrepareDraw(0, &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(f->GetIsTransform(), 0);
    // An unchanged frame is not recomputed and reports no change.
    f->PrepareDraw(0, &changed);
    EXPECT_EQ(changed, 0);

    // The children's areas merge into the container's.
    s.root.AddCustomFrame(0, "a", 0, 0, 10, 10, 100, new AreaFrame(VX_RECT_INT(10, 10, 20, 20)),
                          -1);
    s.root.AddCustomFrame(0, "b", 0, 0, 10, 10, 100, new AreaFrame(VX_RECT_INT(30, 5, 40, 15)), -1);
    s.Prepare();
    ExpectRect(s.root.dirtyRect, 10, 5, 40, 20);

    // A moved frame posts the area it covered, with a 3-pixel margin; the others post nothing.
    s.surface.SetDirty(0);
    s.root.GetChildFrame("a")->MoveTo(1, 0, 0);
    s.Prepare();
    // a's area (10,10,20,20) grown by 3 on each side gives 7..23; b is unchanged and adds nothing.
    EXPECT_EQ(s.surface.dirtyLeft, 7);
    EXPECT_EQ(s.surface.dirtyTop, 7);
    EXPECT_EQ(s.surface.dirtyRight, 23);
    EXPECT_EQ(s.surface.dirtyBottom, 23);
}

// Enabling a frame that is already enabled posts nothing; disabling posts one message, code 10, to
// the parent's queue, and its sender id resolves back to the frame through the root.
TEST(Frame, EnablePostsToTheParent) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 10, 10);
    f->Enable(1);
    EXPECT_TRUE(s.root.queue.empty());
    f->Enable(0);
    ASSERT_EQ(s.root.queue.size(), 1u);
    EXPECT_EQ(s.root.queue[0]->code, 10);
    auto* info = dynamic_cast<KESTRO_MSGINFO_FRAME*>(s.root.queue[0]->info);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sender, f->frameId);
    EXPECT_EQ(info->GetSender(&s.root), f);

    // A container posts to itself, sender -1.
    s.root.Enable(0);
    ASSERT_EQ(s.root.queue.size(), 2u);
    EXPECT_EQ(s.root.queue[1]->info->GetSender(&s.root), &s.root);
}

TEST(Frame, HitTests) {
    Scene s;
    // A second tracker, on the surface and apart from the root's own, records left-down hits only
    // in mode 1.
    QVXUI_MouseAction surfaceTracker(1);
    s.surface.mouseAction = &surfaceTracker;
    KESTRO_FRAME* f = s.Add("f", 10, 10, 20, 20);
    s.Prepare();

    struct Case {
        int x, y, mode;
        int want;
    } cases[] = {{15, 15, 1, 1}, {15, 15, 0, 1}, {15, 15, 2, 0},
                 {15, 15, 3, 0}, {40, 15, 1, 0}, {10, 15, 1, 0}}; // the left edge is outside
    for (const Case& c : cases) {
        // Both trackers are reset so each case sees only its own hit.
        s.root.mouseAction->Reset();
        surfaceTracker.Reset();
        EXPECT_EQ(f->OnLButtonDown(c.x, c.y, c.mode), c.want) << c.x << "," << c.mode;
        EXPECT_EQ(s.root.mouseAction->leftDownHit, c.want ? f : nullptr);
        EXPECT_EQ(surfaceTracker.leftDownHit, c.want && c.mode == 1 ? f : nullptr);
    }
    EXPECT_EQ(f->OnMouseMove(15, 15, 1), 1);
    EXPECT_EQ(s.root.mouseAction->lastHit, f);

    // A disabled frame and a dying one both refuse mouse events.
    f->Enable(0);
    EXPECT_EQ(f->OnLButtonUP(15, 15, 1), 0);
    f->Enable(1);
    f->Die();
    EXPECT_EQ(f->OnRButtonDown(15, 15, 1), 0);
    // surfaceTracker is declared after s and so is destroyed first; the surface must not keep its
    // address.
    s.surface.mouseAction = nullptr;
}

// Die sets the sprite's life to 0, drops the tracker's left-down reference and hides the name at
// once, but the child stays in the list until the next Update removes it.
TEST(Frame, DieRemovesAtTheEndOfTheNextPassAndForgetsTheFrame) {
    Scene s;
    KESTRO_FRAME* a = s.Add("a", 0, 0, 10, 10);
    s.Add("b", 0, 0, 10, 10);
    s.root.mouseAction->SetLButtonDownFrame(a);
    a->Die();
    EXPECT_EQ(a->ownSprite->life, 0);
    EXPECT_EQ(s.root.mouseAction->leftDownHit, nullptr);
    EXPECT_EQ(s.root.GetChildFrame("a"), nullptr);
    int changed = -1;
    // Returns 1 and does not write changed.
    EXPECT_EQ(a->PrepareDraw(1, &changed), 1);
    EXPECT_EQ(changed, -1); // a dying frame is not prepared
    s.root.Update();
    EXPECT_EQ(s.root.children.used, 1);
    EXPECT_STREQ(s.root.GetChildByIndex(0)->idName, "b");
}

// A playing SWF item (param 1) marks the frame as animated, so each Update marks the transform
// again after Prepare has cleared it; once the frame dies, Update no longer does.
TEST(Frame, PlayingSwfItemRedrawsEveryTickUntilItDies) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 0, 0, 10, 10);
    QVX_Graphics_Item swf;
    swf.type = QVX_GITEM_TYPE_SWF;
    swf.param = 1;
    f->AddFrameItem(&swf, nullptr, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(f->animatedContent, 1);
    for (int tick = 0; tick < 3; tick++) {
        s.Prepare();
        EXPECT_EQ(f->GetIsTransform(), 0);
        s.root.Update();
        EXPECT_EQ(f->GetIsTransform(), 1) << tick;
    }
    f->Die();
    // Cleared by hand so the check sees only what Update sets.
    f->transformDirty = 0;
    f->Update();
    EXPECT_EQ(f->GetIsTransform(), 0);
}

// A bare frame with no surface, parent or wrapper: each call runs without them; PrepareDraw
// returns 1 and (6, 6) counts as a hit.
TEST(Frame, FrameWithoutSurfaceParentOrWrapper) {
    KESTRO_FRAME f;
    f.MoveTo(5, 5, 0);
    f.dirtyRect = VX_RECT_INT(0, 0, 10, 10);
    f.Set_DirtyRect();
    f.Die();
    f.Enable(0);
    f.Enable(1);
    EXPECT_EQ(f.PrepareDraw(0, nullptr), 1);
    EXPECT_EQ(f.OnLButtonDown(6, 6, 1), 1);
}

// Inverts the world transform: ((110 - 100) / 2, (70 - 50) / 2) = (5, 10).
TEST(Frame, ScreenToLocal) {
    Scene s;
    KESTRO_FRAME* f = s.Add("f", 100, 50, 10, 10);
    f->ScaleTo(2, 2, 1);
    s.Prepare();
    double x = 110, y = 70;
    KESTRO_ScreenToLocal(x, y, f);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 10);
}
