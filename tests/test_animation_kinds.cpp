/*
 * Tests that each animation kind (move, rotate, scale, resize, alpha) writes its values into a
 * KESTRO_FRAME as it is updated. Each test builds an animation and binds it to a frame, either
 * through the Init overload that takes the target or through SetTarget. It then calls Play, drives
 * the run with Tick and reads the frame's fixed-point fields. The last tests cover the link
 * between an animation and its target: deleting either one must leave the other holding no pointer
 * to freed memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/fixed.h"
#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"

namespace {

// Frame fields hold fixed-point values, so whole units are scaled by FX_ONE. The half values of
// 32768 used below put FX_ONE at 65536.
constexpr int64_t Px(int64_t v) {
    return v * FX_ONE;
}

// Each Update advances the run one frame. A 400 ms run has 10 frames, so Tick(anim, 5) lands on
// its midpoint; n of 0 or less does nothing.
void Tick(KESTRO_ANIMATION& anim, int n) {
    for (int i = 0; i < n; ++i) anim.Update();
}

// Linear runs of 10 frames (400 ms), sampled after a number of updates.
TEST(AnimationKinds, ValuesAlongTheRun) {
    // make receives the frame so the from-target Init overloads can read start values from it.
    // prepare seeds a field before the run, to show whether the kind overwrites it.
    struct Case {
        const char* name;
        std::function<void(KESTRO_FRAME&)> prepare;
        std::function<KESTRO_ANIMATION*(KESTRO_FRAME*)> make;
        int updates;
        std::function<int64_t(const KESTRO_FRAME&)> read;
        int64_t expect;
    };
    // Most kinds start from explicit from values, so the frame needs no seeding.
    auto none = [](KESTRO_FRAME&) {};
    auto move2d = [](KESTRO_FRAME*) {
        auto* a = new KESTRO_MOVE_ANIM;
        a->Init(0, 0, 100, 50, 400, nullptr);
        return a;
    };
    auto rotate2d = [](KESTRO_FRAME*) {
        auto* a = new KESTRO_ROTATE_ANIM;
        a->Init(0, 90, 400, nullptr);
        return a;
    };
    auto rotate3d = [](KESTRO_FRAME*) {
        // (from, to) pairs in the order z, x, y
        auto* a = new KESTRO_ROTATE_ANIM;
        // Worked value: 3 of 10 frames on a 0 to 90 turn gives 27, the "rotate z" case below.
        a->Init(0, 90, 0, 45, 0, 180, 400, nullptr);
        return a;
    };
    auto scale2d = [](KESTRO_FRAME*) {
        auto* a = new KESTRO_SCALE_ANIM;
        a->Init(1.0f, 1.0f, 2.0f, 3.0f, 400, nullptr);
        return a;
    };
    // Fractions truncate toward zero. 0.3f scales to 19660.8 and becomes 19660; 30 percent alpha
    // after 3 frames gives the same 19660; -10 percent gives -6553.6 and becomes -6553.
    const Case cases[] = {
        {"move x half way", none, move2d, 5, [](auto& f) { return f.x; }, Px(50)},
        {"move y half way", none, move2d, 5, [](auto& f) { return f.y; }, Px(25)},
        {"2D move puts z at 0", [](auto& f) { f.z = Px(40); }, move2d, 1,
         [](auto& f) { return f.z; }, 0},
        {"3D move to", none,
         [](KESTRO_FRAME* t) {
             auto* a = new KESTRO_MOVE_ANIM;
             a->Init(t, 10, 20, 30, 400, nullptr);
             return a;
         },
         10, [](auto& f) { return f.z; }, Px(30)},
        {"rotate z", none, rotate2d, 3, [](auto& f) { return f.rotZ; }, Px(27)},
        {"2D rotation clears x", [](auto& f) { f.rotX = Px(30); }, rotate2d, 1,
         [](auto& f) { return f.rotX; }, 0},
        {"3D rotation about x", none, rotate3d, 10, [](auto& f) { return f.rotX; }, Px(45)},
        {"3D rotation about y", none, rotate3d, 10, [](auto& f) { return f.rotY; }, Px(180)},
        {"scale y", none, scale2d, 10, [](auto& f) { return f.scaleY; }, Px(3)},
        {"2D scale puts z at 1", [](auto& f) { f.scaleZ = Px(2); }, scale2d, 1,
         [](auto& f) { return f.scaleZ; }, FX_ONE},
        {"scale factor truncates", none,
         [](KESTRO_FRAME* t) {
             auto* a = new KESTRO_SCALE_ANIM;
             a->Init(t, 1.5f, 0.3f, 400, nullptr);
             return a;
         },
         10, [](auto& f) { return f.scaleY; }, 19660},
        {"resize width", none,
         [](KESTRO_FRAME*) {
             auto* a = new KESTRO_RESIZE_ANIM;
             a->Init(10, 10, 110, 60, 400, nullptr);
             return a;
         },
         5, [](auto& f) { return f.frameRect.right; }, Px(60)},
        {"alpha in percent", none,
         [](KESTRO_FRAME*) {
             auto* a = new KESTRO_ALPHA_ANIM;
             a->Init(0, 100, 400, nullptr);
             return a;
         },
         3, [](auto& f) { return f.cxform[0]; }, 19660},
        {"alpha reaches 1.0", none,
         [](KESTRO_FRAME*) {
             auto* a = new KESTRO_ALPHA_ANIM;
             a->Init(0, 100, 400, nullptr);
             return a;
         },
         10, [](auto& f) { return f.cxform[0]; }, FX_ONE},
        {"alpha to a percent from the target", [](auto& f) { f.cxform[0] = 0; },
         [](KESTRO_FRAME* t) {
             auto* a = new KESTRO_ALPHA_ANIM;
             a->Init(t, -10, 400, nullptr);
             return a;
         },
         10, [](auto& f) { return f.cxform[0]; }, -6553},
    };
    // Each case gets a fresh frame. Because frame is declared before anim, the animation is
    // destroyed first, while its target still exists.
    for (const Case& c : cases) {
        KESTRO_FRAME frame;
        c.prepare(frame);
        std::unique_ptr<KESTRO_ANIMATION> anim(c.make(&frame));
        // Binding again is harmless for the from-target overloads, which were already given this
        // frame.
        anim->SetTarget(&frame);
        anim->Play();
        Tick(*anim, c.updates);
        EXPECT_EQ(c.read(frame), c.expect) << c.name;
    }
}

TEST(AnimationKinds, ColourTermsFollowTheirOwnOrder) {
    KESTRO_FRAME frame;
    KESTRO_ALPHA_ANIM anim;
    // Multipliers alpha, red, green, blue in percent, then offsets alpha, red, green, blue.
    anim.Init(&frame, 50, 100, 0, 25, 10, 20, 30, 255, 400, nullptr);
    anim.Play();
    Tick(anim, 10);
    // Init takes all multipliers and then all offsets, but cxform interleaves them per channel:
    // alpha multiplier, alpha offset, red multiplier, red offset, and so on. So 25 percent blue
    // lands at index 6 as 16384.
    const int64_t expect[8] = {32768, Px(10), FX_ONE, Px(20), 0, Px(30), 16384, Px(255)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(frame.cxform[i], expect[i]) << i;

    // From-to pairs apply their start values when the run starts.
    KESTRO_ALPHA_ANIM pairs;
    // The eight from-to pairs use the same term order. The red offset pair goes 0 to 40, which is
    // why cxform[3] reads Px(20) after 5 of 10 frames.
    pairs.Init(100, 0, 100, 100, 100, 100, 100, 100, 0, 0, 0, 40, 0, 0, 0, 0, 400, nullptr);
    pairs.SetTarget(&frame);
    pairs.Play();
    EXPECT_EQ(frame.cxform[0], FX_ONE);
    EXPECT_EQ(frame.cxform[3], 0);
    Tick(pairs, 5);
    EXPECT_EQ(frame.cxform[0], 32768);
    EXPECT_EQ(frame.cxform[3], Px(20));

    // A single alpha value drops the colour record: the other terms stay where they are.
    pairs.End();
    // Only the alpha multiplier keeps animating. cxform[3] still shows the Px(20) left by the
    // previous run.
    pairs.SetTo(0);
    EXPECT_EQ(pairs.GetColorRecord(), nullptr);
    frame.cxform[0] = FX_ONE;
    pairs.Play();
    Tick(pairs, 10);
    EXPECT_EQ(frame.cxform[0], 0);
    EXPECT_EQ(frame.cxform[3], Px(20));
}

TEST(AnimationKinds, FromTargetStartsWhereTheTargetIs) {
    KESTRO_FRAME frame;
    frame.x = Px(10);
    KESTRO_MOVE_ANIM anim;
    // The start value is read from the target at Play, here x = 10, so the run covers 100 units.
    anim.Init(&frame, 110, 0, 400, nullptr);
    anim.Play();
    Tick(anim, 10);
    EXPECT_EQ(frame.x, Px(110));
    // The second run starts from wherever the target now is, 110. One frame of the 100-unit run to
    // 210 therefore reads 110 + 10 = 120.
    anim.SetTo(210, 0);
    anim.Play();
    Tick(anim, 1);
    EXPECT_EQ(frame.x, Px(120));

    // From-to values are put on the target again at every start.
    KESTRO_MOVE_ANIM fixed;
    fixed.Init(0, 0, 100, 0, 400, nullptr);
    fixed.SetTarget(&frame);
    fixed.Play();
    // The from value is applied at Play itself, before any Update has run.
    EXPECT_EQ(frame.x, 0);
}

TEST(AnimationKinds, MoveApplyModes) {
    struct Case {
        int mode;
        int64_t x, oriX;
    };
    // From x = 50: a move from 0 to 20.
    const Case cases[] = {
        {0, Px(20), 0},
        {1, Px(70), Px(20)}, // the pivot moves and the picture stays: position follows
        {2, Px(50), Px(30)}, // the position stays and the pivot takes position - value
    };
    // Every case starts from x = 50 with oriX untouched, so the modes differ only in which of x
    // and oriX take the 0 to 20 move.
    for (const Case& c : cases) {
        KESTRO_FRAME frame;
        frame.x = Px(50);
        KESTRO_MOVE_ANIM anim;
        anim.Init(0, 0, 20, 0, 400, nullptr);
        anim.SetIsUseOri(c.mode);
        anim.SetTarget(&frame);
        anim.Play();
        Tick(anim, 10);
        EXPECT_EQ(frame.x, c.x) << c.mode;
        EXPECT_EQ(frame.oriX, c.oriX) << c.mode;
    }
}

TEST(AnimationKinds, SetTargetToEnd) {
    KESTRO_FRAME frame;
    KESTRO_MOVE_ANIM move;
    move.Init(&frame, 100, 40, 400, nullptr);
    move.Play();
    // Called right after Play, while the run is still on frame 0.
    move.SetTargetToEnd();
    EXPECT_EQ(frame.x, Px(100));
    EXPECT_EQ(frame.y, Px(40));
    EXPECT_EQ(move.GetCurFrame(), 0); // the run itself does not move on

    KESTRO_SCALE_ANIM scale;
    scale.Init(&frame, 2.0f, 0.5f, 400, nullptr);
    scale.Play();
    scale.SetTargetToEnd();
    EXPECT_EQ(frame.scaleX, Px(2));
    // A factor of 0.5f becomes half of FX_ONE.
    EXPECT_EQ(frame.scaleY, FX_ONE / 2);

    KESTRO_ALPHA_ANIM alpha;
    alpha.Init(&frame, 25, 400, nullptr);
    alpha.Play();
    alpha.SetTargetToEnd();
    // 25 percent alpha becomes a quarter of FX_ONE.
    EXPECT_EQ(frame.cxform[0], FX_ONE / 4);

    // Rotation and size have no end jump.
    KESTRO_ROTATE_ANIM rotate;
    rotate.Init(&frame, 90, 400, nullptr);
    rotate.Play();
    rotate.SetTargetToEnd();
    EXPECT_EQ(frame.rotZ, 0);
    KESTRO_RESIZE_ANIM resize;
    resize.Init(&frame, 100, 100, 400, nullptr);
    resize.Play();
    resize.SetTargetToEnd();
    EXPECT_EQ(frame.frameRect.right, Px(32));
}

// Every kind without a target still runs its state machine to the end.
TEST(AnimationKinds, RunWithoutTarget) {
    // 80 ms converts to 2 frames, so Tick(anim, 2) is enough to reach the end.
    std::unique_ptr<KESTRO_ANIMATION> anims[5];
    {
        auto* a = new KESTRO_MOVE_ANIM;
        a->Init(0, 0, 10, 10, 80, nullptr);
        anims[0].reset(a);
        auto* r = new KESTRO_ROTATE_ANIM;
        r->Init(0, 10, 80, nullptr);
        anims[1].reset(r);
        auto* s = new KESTRO_SCALE_ANIM;
        s->Init(1.0f, 1.0f, 2.0f, 2.0f, 80, nullptr);
        anims[2].reset(s);
        auto* z = new KESTRO_RESIZE_ANIM;
        z->Init(1, 1, 2, 2, 80, nullptr);
        anims[3].reset(z);
        auto* c = new KESTRO_ALPHA_ANIM;
        c->Init(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, nullptr);
        anims[4].reset(c);
    }
    // No kind has a target or a parent here. The end flags are set so that the end path runs with
    // nothing to post to and no frame to enable, and SetTargetToEnd then runs with no frame to
    // write.
    for (auto& anim : anims) {
        anim->SetIsEndMsg(1);
        anim->SetIsEndEnableFrame(2);
        anim->Play();
        Tick(*anim, 2);
        EXPECT_EQ(anim->GetState(), KESTRO_ANIM_ENDED) << anim->GetAnimationType();
        anim->SetTargetToEnd();
    }
}

// Targets deleted while their animations live on: the animations let go of them and end at their
// next update (the sanitizer build catches any access to the freed frame).
TEST(AnimationTargetLink, DeletedTargetEndsItsAnimations) {
    auto* frame = new KESTRO_FRAME;
    KESTRO_MOVE_ANIM move;
    // 1000 ms is 24 frames, so a single Update leaves the run playing when the frame goes.
    move.Init(frame, 100, 0, 1000, nullptr);
    move.SetIsEndMsg(1);
    move.SetFinishDelete(1);
    KESTRO_ALPHA_ANIM alpha;
    alpha.Init(frame, 0, 1000, nullptr);
    KESTRO_ROTATE_ANIM waiting;
    waiting.Init(frame, 90, 1000, nullptr);
    waiting.SetWaitTime(200);
    move.Play();
    alpha.Play();
    waiting.Play();
    move.Update();
    alpha.Update();
    // alpha is paused when its target is deleted. The later Play resumes it, and the following
    // Update ends it.
    alpha.Stop();

    // Deleting the frame unlinks all three animations, whether playing, paused or still waiting.
    delete frame;
    EXPECT_EQ(move.GetTarget(), nullptr);
    EXPECT_EQ(alpha.GetTarget(), nullptr);
    EXPECT_EQ(waiting.GetTarget(), nullptr);

    move.Update();
    EXPECT_EQ(move.GetState(), KESTRO_ANIM_ENDED);
    EXPECT_EQ(move.GetFinishDelete(), 1); // nothing to delete: its list removes the animation
    alpha.Play();
    alpha.Update();
    EXPECT_EQ(alpha.GetState(), KESTRO_ANIM_ENDED);
    // The wait counts down as usual without a target. Only the Update that would start the run
    // finds the target gone and ends it.
    Tick(waiting, 5);
    EXPECT_EQ(waiting.GetState(), KESTRO_ANIM_WAITING);
    Tick(waiting, 1);
    EXPECT_EQ(waiting.GetState(), KESTRO_ANIM_ENDED);
}

TEST(AnimationTargetLink, AnimationsGoneBeforeTheirTarget) {
    KESTRO_FRAME other;
    auto* frame = new KESTRO_FRAME;
    auto* first = new KESTRO_MOVE_ANIM;
    auto* middle = new KESTRO_MOVE_ANIM;
    auto* last = new KESTRO_MOVE_ANIM;
    auto* moved = new KESTRO_MOVE_ANIM;
    for (KESTRO_MOVE_ANIM* a : {first, middle, last, moved}) a->Init(frame, 10, 10, 400, nullptr);
    // Rebinding takes moved off frame's links, so deleting frame must leave moved bound to other.
    moved->SetTarget(&other);
    // Animations deleted first must drop out of frame's links whatever their place among them,
    // here the middle and then the first.
    delete middle;
    delete first;
    delete frame; // must touch neither deleted animation
    EXPECT_EQ(last->GetTarget(), nullptr);
    EXPECT_EQ(moved->GetTarget(), &other);
    delete last;
    delete moved;
}

TEST(AnimationTargetLink, ChildRemovedUnderAWaitingAnimation) {
    KESTRO_BFRAME root;
    auto* inner = new KESTRO_BFRAME;
    root.AddCustomFrame(0, "inner", 0, 0, 10, 10, 100, inner, -1);
    KESTRO_FRAME* child = inner->AddFrame(0, "child", 0, 0, 10, 10, 100);
    // The animation runs in the root; its target lives one level deeper.
    auto* anim = new KESTRO_SCALE_ANIM;
    // Passing &root makes the root run the animation, while the target is a child of inner.
    anim->Init(child, 2.0f, 2.0f, 400, &root);
    anim->SetIsEndMsg(1);
    anim->SetFinishDelete(1);
    // The 80 ms wait keeps the run from starting until after the child has been removed.
    anim->SetWaitTime(80);
    root.AddAnimation(anim);
    anim->Play();
    inner->DeleteFrame("child");
    root.Update(); // the child goes at the end of the inner container's pass
    EXPECT_EQ(inner->GetChildFrame("child"), nullptr);
    EXPECT_EQ(anim->GetTarget(), nullptr);
    root.Update();
    root.Update(); // the wait is over: the run starts without a target and ends at once
    // With no target left, the finished animation is dropped from the root's list. No end message
    // is queued, even though SetIsEndMsg was set.
    EXPECT_EQ(root.animations.used, 0);
    EXPECT_TRUE(root.queue.empty());
}

} // namespace
