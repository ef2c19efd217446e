// Transitions: named states looked up, built and jumped to, and a page's transition records
// selecting the states of a transition that the loading container holds.
#include <gtest/gtest.h>

#include "form_builder.h"
#include "kestro/bframe.h"
#include "kestro/transity.h"

namespace {

constexpr int64_t ONE = 65536;

KESTRO_TRANSITY_PART* Part(const char* frame, float alpha, int angle) {
    auto* p = new KESTRO_TRANSITY_PART;
    p->SetName(frame);
    p->alpha = alpha;
    p->angle = angle;
    return p;
}

} // namespace

TEST(Transition, StatesAreFoundByNameUnlessLocked) {
    KESTRO_BFRAME form;
    KESTRO_TRANSITY_ANIM t(&form);
    EXPECT_EQ(t.GetAnimationType(), KESTRO_ANIM_TRANSITY);
    EXPECT_EQ(t.FindState("open"), nullptr); // no states
    EXPECT_EQ(t.IsPlay(), 0);                // no parts

    CMgrSprite* first = t.BeginState("open");
    t.CommitState();
    t.BeginState("open"); // the same name again: found second
    t.CommitState();
    EXPECT_EQ(t.pending, nullptr);
    EXPECT_EQ(t.states.used, 2);
    EXPECT_EQ(t.FindState("open"), first);
    EXPECT_EQ(t.FindState("ope"), nullptr);
    t.lookupLock = 1;
    EXPECT_EQ(t.FindState("open"), nullptr);
}

TEST(Transition, OnlyTheLastPendingStateIsKept) {
    KESTRO_BFRAME form;
    KESTRO_TRANSITY_ANIM t(&form);
    t.BeginState("dropped");
    CMgrSprite* kept = t.BeginState("kept");
    t.CommitState();
    t.CommitState(); // nothing pending: nothing added
    ASSERT_EQ(t.states.used, 1);
    EXPECT_EQ(t.GetState(0), kept);
    EXPECT_EQ(t.FindState("dropped"), nullptr);
    // A pending state not committed goes with the transition (the sanitizer build checks).
    t.BeginState("left");
}

TEST(Transition, SetTransitySelectsStatesAndDuration) {
    KESTRO_BFRAME form;
    KESTRO_TRANSITY_ANIM t(&form);
    t.BeginState("a");
    t.CommitState();
    t.BeginState("b");
    t.CommitState();
    t.SetTransity("a", "b", 250);
    EXPECT_EQ(t.fromState, t.FindState("a"));
    EXPECT_EQ(t.toState, t.FindState("b"));
    EXPECT_EQ(t.duration, 250);
    t.SetTransity("nowhere", "a", 100);
    EXPECT_EQ(t.fromState, nullptr);
    EXPECT_EQ(t.toState, t.FindState("a"));
    t.SetTransity("b", 40);
    EXPECT_EQ(t.fromState, nullptr);
    EXPECT_EQ(t.toState, t.FindState("b"));
    EXPECT_EQ(t.duration, 40);
    // Deleting a selected state deselects it instead of leaving it dangling.
    t.DeleteState(1);
    EXPECT_EQ(t.toState, nullptr);
    EXPECT_EQ(t.states.used, 1);
}

TEST(Transition, JumpToStateSetsAlphaAndAngleOfNamedFrames) {
    KESTRO_BFRAME form;
    form.InitBFrame(&form, nullptr, nullptr, 0);
    KESTRO_FRAME* panel = form.AddFrame(0, "panel", 0, 0, 10, 10, 100);
    KESTRO_TRANSITY_ANIM t(&form);
    CMgrSprite* s = t.BeginState("half");
    s->list.AddSprite(100, Part("panel", 0.5f, 30));
    s->list.AddSprite(100, Part("missing", 0.0f, 90));
    t.CommitState();
    t.JumpToState("unknown");
    EXPECT_EQ(panel->cxform[0], ONE);
    t.JumpToState("half");
    EXPECT_EQ(panel->cxform[0], ONE / 2);
    EXPECT_EQ(panel->rotZ, 30 * ONE);
    EXPECT_EQ(panel->rotX, 0);
    EXPECT_EQ(panel->rotY, 0);
}

// A page whose block 3 names a transition: the one the container holds gets the record's states
// and duration; a name without a transition, or an animation of another kind, changes nothing.
TEST(Transition, PageRecordsSelectTheStatesOfAHeldTransition) {
    KESTRO_FRAME button;
    button.SetIdname("button");
    button.frameId = 10;
    kz::Form f;
    f.own = new KESTRO_BFRAME;
    f.init.children = {kz::Child(0, "button", &button)};
    kz::ContainerEntry page;
    page.kind = 3;
    page.key = 0xFFFFFFFFu;
    page.name = "go";
    page.stream.create = false;
    page.stream.transitions = {
        {300, "slide", "left", "right"}, {120, "slide2", "", "right"}, {50, "absent", "", "left"}};
    f.containerTable.push_back(page);
    kz::Bytes bytes = f.Build();
    delete f.own;

    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    auto* slide = new KESTRO_TRANSITY_ANIM(&root);
    slide->SetIdname("slide");
    auto* slide2 = new KESTRO_TRANSITY_ANIM(&root);
    slide2->SetIdname("slide2");
    for (KESTRO_TRANSITY_ANIM* t : {slide, slide2}) {
        t->BeginState("left");
        t->CommitState();
        t->BeginState("right");
        t->CommitState();
        root.AddAnimation(t);
    }
    ASSERT_EQ(root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    EXPECT_EQ(slide->toState, nullptr);

    root.TriggerAnimation("go");
    EXPECT_EQ(slide->fromState, slide->FindState("left"));
    EXPECT_EQ(slide->toState, slide->FindState("right"));
    EXPECT_EQ(slide->duration, 300);
    EXPECT_EQ(slide2->fromState, nullptr);
    EXPECT_EQ(slide2->toState, slide2->FindState("right"));
    EXPECT_EQ(slide2->duration, 120);
}
