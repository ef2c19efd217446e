// Action streams run by triggers: pages that create their frames once and start animations by
// name, reusing or throwing them away.
#include <gtest/gtest.h>

#include <string>

#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "form_builder.h"
#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"

namespace {

constexpr int64_t ONE = 65536;

// A root whose form has a child "button" and whose pages are given by the test.
struct Scene {
    KESTRO_FRAME buttonRecord, boxRecord;
    kz::Form form;
    KESTRO_BFRAME* root = nullptr;

    Scene() {
        buttonRecord.SetIdname("button");
        buttonRecord.frameId = 10;
        boxRecord.SetIdname("box");
        boxRecord.frameId = 11;
        boxRecord.x = 5 * ONE;
        form.own = new KESTRO_BFRAME;
        form.init.children = {kz::Child(0, "button", &buttonRecord)};
    }
    ~Scene() {
        delete form.own;
        delete root;
    }

    void Load() {
        kz::Bytes bytes = form.Build();
        root = new KESTRO_BFRAME;
        root->InitBFrame(root, nullptr, nullptr, 0);
        ASSERT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    }

    // A click of the button, handled at the root's next tick.
    void Click() {
        auto* m = new KESTRO_MSG;
        m->code = 8;
        m->info = new KESTRO_MSGINFO_FRAME(root->GetChildFrame("button")->frameId);
        root->AddMsg_unity(m);
    }

    void Ticks(int n) {
        for (int i = 0; i < n; i++) root->Update();
    }

    template <class Anim> Anim* Find(const char* name) {
        return dynamic_cast<Anim*>(root->GetAnimation(name));
    }
};

kz::Target Move(const char* base, const char* child, float x, float y, int reuse = 1) {
    kz::Target t;
    t.base = base;
    t.child = child;
    t.reuse = reuse;
    t.duration = 80; // two ticks
    t.move.skip = false;
    t.move.to[0] = x;
    t.move.to[1] = y;
    return t;
}

} // namespace

TEST(ActionStream, ClickedPageCreatesItsFrameOnceAndStartsItsAnimations) {
    Scene s;
    kz::Target t = Move("show", "box", 30.9f, -4.7f);
    t.rotate.skip = false;
    t.rotate.to[2] = 90;
    t.rotate.hasOrigin = true;
    t.scale.skip = false;
    t.scale.to[0] = 2;
    t.scale.to[1] = 3;
    t.alpha.skip = false;
    t.alpha.to[0] = ONE / 2;
    kz::Stream page;
    page.children = {kz::Child(0, "box", &s.boxRecord)};
    page.targets = {t};
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    EXPECT_EQ(s.root->GetChildFrame("box"), nullptr);

    s.Click();
    s.Ticks(1);
    KESTRO_FRAME* box = s.root->GetChildFrame("box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(s.Find<KESTRO_MOVE_ANIM>("show@m"), nullptr);
    ASSERT_NE(s.Find<KESTRO_ROTATE_ANIM>("show@r"), nullptr);
    ASSERT_NE(s.Find<KESTRO_SCALE_ANIM>("show@s"), nullptr);
    ASSERT_NE(s.Find<KESTRO_ALPHA_ANIM>("show@a"), nullptr);
    EXPECT_NE(s.Find<KESTRO_ALPHA_ANIM>("show@a")->GetColorRecord(), nullptr);
    EXPECT_EQ(s.root->animations.used, 4);
    EXPECT_EQ(s.Find<KESTRO_MOVE_ANIM>("show@m")->GetTarget(), box);

    s.Ticks(3);
    // Move values are truncated toward zero to whole pixels.
    EXPECT_EQ(box->x, 30 * ONE);
    EXPECT_EQ(box->y, -4 * ONE);
    EXPECT_EQ(box->rotZ, 90 * ONE);
    EXPECT_EQ(box->scaleY, 3 * ONE);
    EXPECT_EQ(box->cxform[0], ONE / 2);

    // The second click finds the frame and the animations by name.
    box->MoveTo(0, 0, 0);
    int children = s.root->children.used;
    s.Click();
    s.Ticks(4);
    EXPECT_EQ(s.root->children.used, children);
    EXPECT_EQ(s.root->GetChildFrame("box"), box);
    EXPECT_EQ(s.root->animations.used, 4);
    EXPECT_EQ(box->x, 30 * ONE);
}

TEST(ActionStream, OneShotAnimationRemovesItsTarget) {
    Scene s;
    kz::Stream page;
    page.targets = {Move("away", "button", 100, 0, 0)};
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    s.Click();
    s.Ticks(1);
    KESTRO_ANIMATION* a = s.root->GetAnimation("away@m");
    ASSERT_NE(a, nullptr);
    s.Ticks(3);
    EXPECT_EQ(s.root->GetChildFrame("button"), nullptr);
    EXPECT_EQ(s.root->children.used, 0);
}

TEST(ActionStream, InitPageDisablesItsTargetsUntilTheirAnimationsEnd) {
    Scene s;
    KESTRO_FRAME still;
    still.SetIdname("still");
    s.form.init.children.push_back(kz::Child(0, "still", &still));
    kz::Target quiet = Move("q", "still", 0, 0);
    quiet.move.skip = true;
    quiet.fromTo = 1;
    quiet.rotate.skip = false;
    quiet.rotate.changed = false; // carries a curve, starts nothing
    s.form.init.targets = {Move("in", "button", 20, 0), quiet};
    s.Load();
    KESTRO_FRAME* button = s.root->GetChildFrame("button");
    EXPECT_EQ(button->enabled, 0);
    EXPECT_EQ(s.root->GetChildFrame("still")->enabled, 0);
    EXPECT_EQ(s.root->GetAnimation("q@r"), nullptr);
    // Loading posted nothing about it: no code 10 waits in the queue.
    EXPECT_TRUE(s.root->queue.empty());
    s.Ticks(4);
    EXPECT_EQ(button->enabled, 1);
    EXPECT_EQ(button->x, 20 * ONE);
    EXPECT_EQ(s.root->GetChildFrame("still")->enabled, 0);
}

TEST(ActionStream, FromToValuesAndThreeDimensionalTargets) {
    Scene s;
    s.buttonRecord.mode3D = 1;
    kz::Target t;
    t.base = "z";
    t.child = "button";
    t.fromTo = 1;
    t.duration = 80;
    t.move.skip = false;
    t.move.from[0] = 1;
    t.move.from[2] = 5;
    t.move.to[0] = 2;
    t.move.to[2] = 9;
    t.scale.skip = false;
    t.scale.from[0] = t.scale.from[1] = t.scale.from[2] = 1;
    t.scale.to[0] = 2;
    t.scale.to[1] = 3;
    t.scale.to[2] = 4;
    t.alpha.skip = false;
    t.alpha.from[0] = ONE;
    t.alpha.to[0] = ONE / 4;
    kz::Stream page;
    page.targets = {t};
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    KESTRO_FRAME* button = s.root->GetChildFrame("button");
    s.Click();
    s.Ticks(4);
    EXPECT_EQ(button->x, 2 * ONE);
    EXPECT_EQ(button->z, 9 * ONE);
    EXPECT_EQ(button->scaleZ, 4 * ONE);
    EXPECT_EQ(button->cxform[0], ONE / 4);
    EXPECT_EQ(s.Find<KESTRO_ALPHA_ANIM>("z@a")->GetColorRecord(), nullptr);

    // Reused: the stream's values again, all three scale factors included.
    button->ScaleTo(1, 1, 1);
    button->MoveTo(0, 0, 0);
    s.Click();
    s.Ticks(4);
    EXPECT_EQ(button->scaleX, 2 * ONE);
    EXPECT_EQ(button->scaleZ, 4 * ONE);
    EXPECT_EQ(button->z, 9 * ONE);
    EXPECT_EQ(s.root->animations.used, 3);
}

TEST(ActionStream, NameOfAnotherKindStartsNothing) {
    Scene s;
    kz::Stream page;
    page.targets = {Move("x", "button", 50, 0)};
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    auto* other = new KESTRO_ROTATE_ANIM;
    other->SetIdname("x@m");
    s.root->AddAnimation(other);
    s.Click();
    s.Ticks(4);
    EXPECT_EQ(s.root->animations.used, 1);
    EXPECT_EQ(s.root->GetChildFrame("button")->x, 0);
}

TEST(ActionStream, TargetsOfMissingFramesAndTransitionsAreSteppedOver) {
    Scene s;
    kz::Stream page;
    page.targets = {Move("gone", "nobody", 5, 5), Move("here", "button", 7, 0)};
    page.transitions = {{100, "tr", "from", "to"}, {100, "tr", "", "to"}};
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    s.Click();
    s.Ticks(4);
    EXPECT_EQ(s.root->GetAnimation("gone@m"), nullptr);
    EXPECT_EQ(s.root->GetChildFrame("button")->x, 7 * ONE);
}

TEST(ActionStream, PageTriggeredByName) {
    Scene s;
    kz::Stream page;
    page.children = {kz::Child(0, "box", &s.boxRecord)};
    s.form.containerTable = {{0xFFFFFFFF, 3, {}, "open", page}};
    s.Load();
    s.root->TriggerAnimation("open");
    EXPECT_NE(s.root->GetChildFrame("box"), nullptr);
}

TEST(ActionStream, BlownUpCountsAndSizesReadNothingPastThePage) {
    kz::Stream page;
    page.targets = {Move("go", "button", 30, 0)};
    const kz::Bytes good = page.Build();
    // Offsets in the page: block 1's inline graphic count and child count, block 2's target
    // count and the target's block size, block 3's count after the target's block.
    const size_t inlineCount = 8, children = 16, targets = 20, blockSize = 92;
    const int32_t block = static_cast<int32_t>(LE_GetU32(&good[blockSize]));
    const size_t transitions = blockSize + 4 + static_cast<size_t>(block);
    ASSERT_EQ(transitions + 4, good.size());
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        bool started; // the target's animation runs
    };
    const Case cases[] = {
        {"inline graphic count: records end with the graphics block", inlineCount, 0x7FFFFFFF,
         true},
        {"child count", children, 0x7FFFFFFF, false},
        {"negative child count", children, -1, false},
        {"target count", targets, 0x7FFFFFFF, false},
        {"block size up to the page's end", blockSize, block + 4, true},
        {"block size one past the page's end", blockSize, block + 5, false},
        {"block size far past the page's end", blockSize, 0x7FFFFFF0, false},
        {"negative block size", blockSize, -1, false},
        {"block size cutting the target short", blockSize, 8, false},
        {"transition count", static_cast<size_t>(transitions), 0x7FFFFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kz::Bytes bad = good;
        kz::Put32(bad, c.at, c.value);
        Scene s;
        // The page is the form's last entry: past its end lies the end of the form's buffer.
        s.form.containerTable = {{0xFFFFFFFF, 3, {}, "open", {}, &bad}};
        s.Load();
        s.root->TriggerAnimation("open");
        EXPECT_EQ(s.root->animations.used, c.started ? 1 : 0);
        s.Ticks(4);
        EXPECT_EQ(s.root->GetChildFrame("button")->x, c.started ? 30 * ONE : 0);
    }
}

// A page with many targets: children and reused animations are looked up by name many times in
// one run. Reuse finds the animation in the lowest slot, among those the same run just started
// too; a target of a missing child, or whose name belongs to another kind, starts nothing.
TEST(ActionStream, ManyTargetsFindTheirChildrenAndReusedAnimations) {
    Scene s;
    constexpr int kFrames = 12, kMoved = 9; // c0 .. c8 move to x = i; c9 .. c11 are for "once"
    KESTRO_FRAME records[kFrames];
    std::string names[kFrames];
    kz::Stream page;
    for (int i = 0; i < kFrames; i++) {
        names[i] = "c" + std::to_string(i);
        records[i].SetIdname(names[i].c_str());
        s.form.init.children.push_back(kz::Child(0, names[i].c_str(), &records[i]));
        if (i < kMoved)
            page.targets.push_back(Move(("m" + names[i]).c_str(), names[i].c_str(), i, 0));
    }
    page.targets.push_back(Move("mc0", "button", 50, 0)); // started above in this run
    page.targets.push_back(Move("gone", "nobody", 5, 5)); // no such child
    // One-shot animations remove their targets; the reused one takes over the first of them,
    // which ends at once.
    page.targets.push_back(Move("once", "c9", 9, 0, 0));
    page.targets.push_back(Move("once", "c10", 9, 0, 0));
    page.targets.push_back(Move("once", "c11", 20, 0));
    page.targets.push_back(Move("other", "c1", 30, 0)); // the name holds a rotation
    s.form.childTables = {{"button", {{8, page}}}};
    s.Load();
    auto* rotation = new KESTRO_ROTATE_ANIM;
    rotation->SetIdname("other@m");
    s.root->AddAnimation(rotation);

    auto count = [&](const std::string& name) {
        int n = 0;
        for (int i = 0; i < s.root->animations.used; i++) {
            auto* sp = static_cast<KESTRO_ANIMATIONSP*>(s.root->animations.GetSprite(i));
            if (sp && name == sp->animation->GetidnamePointer()) n++;
        }
        return n;
    };
    auto x = [&](const char* name) { return s.root->GetChildFrame(name)->x; };
    s.Click();
    s.Ticks(1);
    for (int i = 0; i < kMoved; i++) EXPECT_EQ(count("m" + names[i] + "@m"), 1) << i;
    EXPECT_EQ(s.Find<KESTRO_MOVE_ANIM>("mc0@m")->GetTarget(), s.root->GetChildFrame("button"));
    EXPECT_EQ(s.root->GetAnimation("gone@m"), nullptr);
    EXPECT_EQ(count("once@m"), 2);
    EXPECT_EQ(s.Find<KESTRO_MOVE_ANIM>("once@m")->GetTarget(), s.root->GetChildFrame("c11"));
    EXPECT_EQ(s.root->GetChildFrame("c9"), nullptr);
    EXPECT_EQ(count("other@m"), 1);
    EXPECT_NE(s.Find<KESTRO_ROTATE_ANIM>("other@m"), nullptr);
    s.Ticks(4);
    EXPECT_EQ(x("button"), 50 * ONE);
    EXPECT_EQ(x("c0"), 0);
    EXPECT_EQ(x("c1"), 1 * ONE);
    EXPECT_EQ(x("c8"), 8 * ONE);
    EXPECT_EQ(s.root->GetChildFrame("c10"), nullptr);
    EXPECT_EQ(x("c11"), 20 * ONE);

    // Again: every name is found, nothing new starts, the one-shot targets are gone.
    const int animations = s.root->animations.used;
    s.root->GetChildFrame("c11")->MoveTo(0, 0, 0);
    s.Click();
    s.Ticks(5);
    EXPECT_EQ(s.root->animations.used, animations);
    EXPECT_EQ(count("once@m"), 2);
    EXPECT_EQ(x("c11"), 20 * ONE);
}
