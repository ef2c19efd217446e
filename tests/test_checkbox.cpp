// Check boxes and radio boxes: clicks and SetCheck run the transition of the new state, radio
// groups keep one member checked and stay consistent when members come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "control_fixture.h"
#include "kestro/checkbox.h"
#include "kestro/radiobox.h"

using ctl::Look;
using ctl::Make;
using ctl::Running;

namespace {

class CheckBoxTest : public ctl::ControlTest {
protected:
    // Lets the transitions finish.
    void Settle() { Tick(4); }
    int64_t MarkAlpha(KESTRO_BFRAME* box) { return box->GetChildFrame("_SYS_MARK_")->cxform[0]; }
    // Radio boxes a, b and c down a column, a joined to b and b to c.
    std::array<KESTRO_RadioBox*, 3> ChainedRadios(const kz::Bytes& look) {
        auto* a = Make<KESTRO_RadioBox>(root, "a", 10, 10, look);
        auto* b = Make<KESTRO_RadioBox>(root, "b", 10, 40, look);
        auto* c = Make<KESTRO_RadioBox>(root, "c", 10, 70, look);
        a->SetRelativeRadio(b);
        b->SetRelativeRadio(c);
        return {a, b, c};
    }
};

bool SamePeers(const KESTRO_RadioBox* box, std::vector<KESTRO_RadioBox*> expected) {
    std::vector<KESTRO_RadioBox*> got;
    box->GetRelativeRadio(got);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    return got == expected;
}

} // namespace

TEST_F(CheckBoxTest, ClicksFlipTheStateAndRunTheNewStatesTransition) {
    kz::Bytes look = Look::Box();
    auto* box = Make<KESTRO_CheckBox>(root, "box", 10, 10, look);
    ASSERT_EQ(box->InitSysControl(), 1);
    Tick();
    struct Step {
        int check;
        const char* ran;
        int64_t alpha;
    };
    for (const Step& step : {Step{1, "on", 65536}, Step{0, "off", 0}, Step{1, "on", 65536}}) {
        SCOPED_TRACE(step.ran);
        Click(15, 15);
        EXPECT_EQ(box->GetCheck(), step.check);
        EXPECT_TRUE(Running(box, step.ran));
        EXPECT_FALSE(Running(box, step.check ? "off" : "on"));
        Settle();
        EXPECT_EQ(MarkAlpha(box), step.alpha);
        KESTRO_VARIANT v;
        box->GetFrameValue(&v);
        EXPECT_EQ(v.type, 0);
        EXPECT_EQ(*static_cast<int32_t*>(v.data), step.check);
        v.Clear();
    }
    // The box posts nothing of its own: its parent sees only the click about it.
    EXPECT_EQ(root->Take(), "");
}

TEST_F(CheckBoxTest, SetCheckRunsATransitionOnlyForANewState) {
    struct Case {
        int from, to;
        int check;       // afterwards
        const char* ran; // nullptr: nothing ran
    };
    const Case cases[] = {
        {0, 0, 0, nullptr}, {0, 1, 1, "on"},  {0, 7, 7, "on"},
        {1, 1, 1, nullptr}, {1, 0, 0, "off"}, {7, 1, 1, "on"},
    };
    kz::Bytes look = Look::Box();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto* box = Make<KESTRO_CheckBox>(root, "box", 10, 10, look);
        box->check = c.from;
        box->SetCheck(c.to);
        EXPECT_EQ(box->GetCheck(), c.check);
        EXPECT_EQ(Running(box, "on"), c.ran && std::string(c.ran) == "on");
        EXPECT_EQ(Running(box, "off"), c.ran && std::string(c.ran) == "off");
        root->DeleteFrame("box");
        Tick();
    }
}

TEST_F(CheckBoxTest, LabelIsOptional) {
    kz::Bytes plain = Look::Box(false), labelled = Look::Box(true);
    auto* bare = Make<KESTRO_CheckBox>(root, "bare", 10, 10, plain);
    auto* box = Make<KESTRO_CheckBox>(root, "box", 10, 40, labelled);
    EXPECT_EQ(bare->bGetSysControl(), 0);
    EXPECT_EQ(bare->GetSysText(), nullptr);
    bare->SetText(u"ignored");
    Tick();
    Click(15, 15);
    EXPECT_EQ(bare->GetCheck(), 1);
    EXPECT_TRUE(Running(bare, "on"));

    ASSERT_NE(box->GetSysText(), nullptr);
    short h, v;
    box->GetSysText()->GetTextAlignType(&h, &v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);
    box->SetText(u"new label");
    EXPECT_EQ(std::u16string(box->GetSysText()->GetText()), u"new label");
}

TEST_F(CheckBoxTest, RadioGroupsJoinWhole) {
    kz::Bytes look = Look::Box();
    auto [a, b, c] = ChainedRadios(look);
    EXPECT_TRUE(SamePeers(a, {b, c}));
    EXPECT_TRUE(SamePeers(b, {a, c}));
    EXPECT_TRUE(SamePeers(c, {a, b}));
    // Joining a box to itself or to a peer changes nothing.
    a->SetRelativeRadio(a);
    c->SetRelativeRadio(a);
    EXPECT_EQ(a->peers.size(), 2u);
    EXPECT_EQ(c->peers.size(), 2u);
    // No check state changed on the way.
    EXPECT_EQ(a->GetCheck() + b->GetCheck() + c->GetCheck(), 0);
}

TEST_F(CheckBoxTest, CheckingOneRadioBoxUnchecksItsPeers) {
    kz::Bytes look = Look::Box();
    auto* a = Make<KESTRO_RadioBox>(root, "a", 10, 10, look);
    auto* b = Make<KESTRO_RadioBox>(root, "b", 10, 40, look);
    a->SetRelativeRadio(b);
    a->SetCheck(1);
    EXPECT_TRUE(Running(a, "on"));
    Tick(4);

    Click(15, 45); // b
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_TRUE(Running(b, "on"));
    EXPECT_TRUE(Running(a, "off"));
    Tick(4);

    // Clicking the checked box changes nothing visible.
    Click(15, 45);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_FALSE(Running(b, "on"));
    EXPECT_FALSE(Running(a, "off"));

    // SetCheck(0) on the checked member leaves none checked; any other value unchecks too.
    b->SetCheck(0);
    EXPECT_EQ(a->GetCheck() + b->GetCheck(), 0);
    a->SetCheck(1);
    a->SetCheck(2);
    EXPECT_EQ(a->GetCheck(), 0);
}

TEST_F(CheckBoxTest, DeletedRadioBoxLeavesItsGroup) {
    kz::Bytes look = Look::Box();
    auto [a, b, c] = ChainedRadios(look);
    root->DeleteFrame("b");
    Tick();
    ASSERT_EQ(root->GetChildFrame("b"), nullptr);
    EXPECT_TRUE(SamePeers(a, {c}));
    EXPECT_TRUE(SamePeers(c, {a}));
    // The group still works without it.
    c->SetCheck(1);
    a->SetCheck(1);
    EXPECT_EQ(c->GetCheck(), 0);
}
