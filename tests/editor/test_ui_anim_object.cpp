// The animation-object panel: rows loaded from the selected object, each row's commit reaching
// the object and showing back, the defaults button, and commits after the object went.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/slider.h"
#include "anim_panel_fixture.h"

namespace {

// The fixture gives each test a panel that the menu hosts as a custom frame. It also adds a box
// named "btn" that holds one animation object, which is selected and then loaded into the panel.
// The tests drive rows only through the messages below, as a user would.
class ObjectPanelTest : public AnimPanelTest {
protected:
    CAFrameProFrame* panel = nullptr;
    KESTRO_FRAME_EDIT* frame = nullptr;
    QVXUI_AFRAME_EDIT* object = nullptr;
    // This is a copy of the global animation defaults taken in SetUp and written back in TearDown.
    // Without it, the set-to-default test would leave its values for the tests that run after it.
    AFRAME_DEFAULTS savedDefaults;

    void SetUp() override {
        AnimPanelTest::SetUp();
        // The copy must be taken before any test can press the defaults button.
        savedDefaults = *Edit_GetAnimDefaults();
        panel = new CAFrameProFrame;
        panel->SetEnv(view.get());
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "aframepro", 1, 78, 100, 100, 100, panel, -1));
        panel->InitPanel(300, 480);
        frame = AddBox("btn");
        // The first test reads these back as reuse 1, scales 1.5 and 0.5, z rotation 30, colour 75
        // percent, wait 100 and fixed start 0.
        object = frame->AddAnimationObject(1, "btnai", 1.5f, 0.5f, 30, 0.75f, 100, 0);
        ASSERT_NE(object, nullptr);
        // Selecting comes before loading because commits act only while this object is the
        // selection. The last test shows that a commit with another selection, or with none,
        // changes nothing.
        Select(object);
        panel->Load(object);
    }
    void TearDown() override {
        *Edit_GetAnimDefaults() = savedDefaults;
        AnimPanelTest::TearDown();
    }
    KESTRO_PropertyItem* Row(int key) { return panel->FindRow(key); }
    // A row with no text reads as an empty string, so comparisons never build a std::string from
    // null.
    std::string Text(int key) {
        const char* t = Row(key)->GetText();
        return t ? t : "";
    }
    // Types into an edit row and commits it as the focus leaves.
    void Type(int key, const char* text) {
        dynamic_cast<KESTRO_EditBox*>(Row(key)->Value())->SetText(text);
        // Setting the text alone commits nothing. The kill-focus message is what makes the panel
        // read the row, and a click on an edit row is ignored, as the wait check further down
        // shows.
        Send(panel, Row(key)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
    }
    void Check(int key, int on) {
        dynamic_cast<KESTRO_CheckBox*>(Row(key)->Value())->SetCheck(on);
        // Check rows commit on a left click, not on losing focus.
        Send(panel, Row(key)->Value(), KESTRO_MSG_LCLICK);
    }
    void Choose(int key, int index) {
        Row(key)->GetCombo()->SetCursel(index);
        // The new cursor only reaches the object through the message sent after it.
        Send(panel, Row(key)->Value(), 501);
    }
};

// This turns a 16.16 fixed value into a whole percent, truncating. For example, 32768 gives 50,
// and 29492 gives 2949200 / 65536 = 45.0012, which truncates to 45. The 64-bit product keeps
// values above 65536 from overflowing.
int Percent(int64_t fixed) {
    return static_cast<int>(fixed * 100 / 65536);
}

} // namespace

TEST_F(ObjectPanelTest, RowsShowTheObject) {
    EXPECT_EQ(Row(AP_REUSE)->GetInt(), 1);
    EXPECT_EQ(Row(AP_FIXED_START)->GetInt(), 0);
    // Scale and rotation rows show six decimals, so 1.5 shows as "1.500000".
    EXPECT_EQ(Text(AP_SCALE_X), "1.500000");
    EXPECT_EQ(Text(AP_SCALE_Y), "0.500000");
    EXPECT_EQ(Text(AP_ROTATE_Z), "30.000000");
    EXPECT_EQ(Text(AP_WAIT), "100");
    EXPECT_EQ(Text(AP_DURATION), std::to_string(object->duration));
    int color[8];
    Row(AP_COLOR)->GetColorTrans(color);
    EXPECT_EQ(color[0], 75);
    EXPECT_EQ(color[1], 100);
    EXPECT_EQ(Row(AP_MOVE_EASE)->GetInt(), object->type[EDIT_PART_MOVE]);
    EXPECT_EQ(Row(AP_ALPHA_INOUT)->GetInt(), object->ease[EDIT_PART_ALPHA]);
    ASSERT_NE(panel->GetChildFrame("settodef"), nullptr);
    // The defaults button must exist and must not be clipped by the panel.
    EXPECT_EQ(panel->GetChildFrame("settodef")->clippedByParent, 0);
}

// The name combo lists each distinct animation-object name in the form once. "btnai" is on two
// frames but listed once, and the object on the mirrored frame still counts as the form's.
TEST_F(ObjectPanelTest, NameListHoldsEveryObjectNameOfTheFormOnce) {
    KESTRO_FRAME_EDIT* other = AddBox("pic");
    other->AddAnimationObject(1, "picai", 1, 1, 0, 1, 0, 0);
    other->AddAnimationObject(1, "btnai", 1, 1, 0, 1, 0, 0);
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorInto(form, 1, frame);
    ASSERT_NE(mirror, nullptr);
    QVXUI_AFRAME_EDIT* later = mirror->AddAnimationObject(1, "clickai", 1, 1, 0, 1, 0, 0);
    Select(later);
    panel->Load(later);
    KESTRO_ComboBox* names = Row(AP_NAME)->GetCombo();
    ASSERT_EQ(names->GetCount(), 3);
    const char* expected[] = {"btnai", "picai", "clickai"};
    for (int i = 0; i < 3; i++) {
        char* s = names->GetMultiString(i);
        EXPECT_STREQ(s, expected[i]);
        // GetMultiString hands back a new[] buffer that the caller frees.
        delete[] s;
    }
    // The cursor sits on the loaded object's own name, the third entry.
    EXPECT_EQ(names->GetCurSel(), 2);

    // A typed name renames the object and marks the tool changed.
    names->GetEditBox()->SetText("renamed");
    // The flag is cleared first so the check below proves that the rename set it.
    tool->changed = 0;
    Send(panel, Row(AP_NAME)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
    EXPECT_STREQ(later->idName, "renamed");
    EXPECT_EQ(tool->changed, 1);
}

// Each commit runs on the state the earlier cases left. That is why "scale x" still sees y at
// 32768 (0.5) and "rotate x" still sees z at 30 * 65536, before their own rows are typed.
TEST_F(ObjectPanelTest, EachRowCommitReachesTheObjectAndShowsBack) {
    struct Case {
        const char* what;
        std::function<void()> commit;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"reuse", [&] { Check(AP_REUSE, 0); }, [&] { return object->reuse == 0; }},
        {"fixed start", [&] { Check(AP_FIXED_START, 1); }, [&] { return object->fromTo == 1; }},
        {"scale x", [&] { Type(AP_SCALE_X, "2"); },
         [&] { return object->scaleX == 2 * 65536 && object->scaleY == 32768; }},
        {"scale y", [&] { Type(AP_SCALE_Y, "0.25"); }, [&] { return object->scaleY == 16384; }},
        {"rotate x", [&] { Type(AP_ROTATE_X, "10"); },
         [&] { return object->rotX == 10 * 65536 && object->rotZ == 30 * 65536; }},
        {"rotate y", [&] { Type(AP_ROTATE_Y, "20"); }, [&] { return object->rotY == 20 * 65536; }},
        {"rotate z", [&] { Type(AP_ROTATE_Z, "45"); }, [&] { return object->rotZ == 45 * 65536; }},
        {"duration", [&] { Type(AP_DURATION, "800"); }, [&] { return object->duration == 800; }},
        {"wait", [&] { Type(AP_WAIT, "250"); }, [&] { return object->wait == 250; }},
        {"colour",
         [&] {
             // After a reload, the first value 50 shows in colour slot 0, the third value 25 in
             // slot 2, and the sixth value 10 in slot 5.
             const int v[8] = {50, 100, 25, 100, 0, 10, 0, 0};
             panel->SetColorTransInts(AP_COLOR, v);
             Send(panel, Row(AP_COLOR)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
         },
         [&] { return Percent(object->cxform[0]) == 50 && Percent(object->cxform[4]) == 25; }},
        {"move easing", [&] { Choose(AP_MOVE_EASE, 5); },
         [&] { return object->type[EDIT_PART_MOVE] == 5; }},
        {"move in/out", [&] { Choose(AP_MOVE_INOUT, 2); },
         [&] { return object->ease[EDIT_PART_MOVE] == 2; }},
        {"scale easing", [&] { Choose(AP_SCALE_EASE, 8); },
         [&] { return object->type[EDIT_PART_SCALE] == 8; }},
        {"scale in/out", [&] { Choose(AP_SCALE_INOUT, 0); },
         [&] { return object->ease[EDIT_PART_SCALE] == 0; }},
        {"rotate easing", [&] { Choose(AP_ROTATE_EASE, 10); },
         [&] { return object->type[EDIT_PART_ROTATE] == 10; }},
        {"rotate in/out", [&] { Choose(AP_ROTATE_INOUT, 2); },
         [&] { return object->ease[EDIT_PART_ROTATE] == 2; }},
        {"colour easing", [&] { Choose(AP_ALPHA_EASE, 3); },
         [&] { return object->type[EDIT_PART_ALPHA] == 3; }},
        {"colour in/out", [&] { Choose(AP_ALPHA_INOUT, 0); },
         [&] { return object->ease[EDIT_PART_ALPHA] == 0; }},
        {"ignore scale", [&] { Check(AP_SKIP_SCALE, 1); }, [&] { return object->skipScale == 1; }},
        {"ignore move", [&] { Check(AP_SKIP_MOVE, 1); }, [&] { return object->skipMove == 1; }},
        {"ignore rotate", [&] { Check(AP_SKIP_ROTATE, 1); },
         [&] { return object->skipRotate == 1; }},
        {"ignore colour", [&] { Check(AP_SKIP_ALPHA, 1); }, [&] { return object->skipAlpha == 1; }},
    };
    // The cases run in table order, and each failure is labelled with its case name.
    for (const Case& c : cases) {
        c.commit();
        EXPECT_TRUE(c.reached()) << c.what;
    }

    // x and y change nothing.
    const int64_t x = object->x, y = object->y;
    Type(AP_X, "99");
    Type(AP_Y, "77");
    EXPECT_EQ(object->x, x);
    EXPECT_EQ(object->y, y);

    // A commit on another code than the row's does nothing.
    dynamic_cast<KESTRO_EditBox*>(Row(AP_WAIT)->Value())->SetText("5");
    // The wait row is left holding text "5" that never committed, so the object keeps 250 from the
    // earlier case.
    Send(panel, Row(AP_WAIT)->Value(), KESTRO_MSG_LCLICK);
    EXPECT_EQ(object->wait, 250);

    // Loading again shows the model's values.
    panel->Load(object);
    EXPECT_EQ(Text(AP_WAIT), "250");
    EXPECT_EQ(Text(AP_DURATION), "800");
    EXPECT_EQ(Text(AP_SCALE_X), "2.000000");
    EXPECT_EQ(Text(AP_ROTATE_Z), "45.000000");
    EXPECT_EQ(Row(AP_ROTATE_EASE)->GetInt(), 10);
    EXPECT_EQ(Row(AP_SKIP_MOVE)->GetInt(), 1);
    EXPECT_EQ(Row(AP_REUSE)->GetInt(), 0);
    int color[8];
    Row(AP_COLOR)->GetColorTrans(color);
    EXPECT_EQ(color[0], 50);
    EXPECT_EQ(color[2], 25);
    EXPECT_EQ(color[5], 10);
    Ticks(2);
}

// Rows left as they show what the object holds keep it where six decimals and whole percent do
// not show it; a row typed changes its own value, and the z scale no row shows stays.
TEST_F(ObjectPanelTest, RowsLeftAsTheyShowTheObjectKeepWhatItHolds) {
    // A third of 65536 truncates to 21845, so 1 + 1/3 is stored as 87381. That value is not
    // exactly representable in six decimals, so reparsing the shown text could change it.
    const int64_t third = 65536 / 3;
    object->ScaleTo_Fixed(65536 + third, 65536 + 2 * third, 2 * 65536);
    object->RotateTo_Fixed(third, 2 * third, 30 * 65536 + third);
    // The first channel, 29492, shows as 45 percent. Parsing 45 percent back would give 45 * 65536
    // / 100 = 29491, not 29492.
    object->SetColorTrans_Fixed(29492, 65536, 65536, 65536, 65536 / 2, 0, 0, 0);
    panel->Load(object);
    auto held = [this] {
        std::vector<int64_t> v = {object->scaleX, object->scaleY, object->scaleZ,
                                  object->rotX,   object->rotY,   object->rotZ};
        v.insert(v.end(), object->cxform, object->cxform + 8);
        return v;
    };
    const std::vector<int64_t> before = held();
    // A commit whose row still shows what was loaded must leave all fourteen held values
    // untouched.
    for (int key : {AP_SCALE_X, AP_SCALE_Y, AP_ROTATE_X, AP_ROTATE_Y, AP_ROTATE_Z, AP_COLOR}) {
        SCOPED_TRACE(key);
        Send(panel, Row(key)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
        EXPECT_EQ(held(), before);
    }
    // Typing scale y rewrites only y: x keeps 87381, and z keeps 2 * 65536 because no row shows
    // it.
    Type(AP_SCALE_Y, "0.25");
    EXPECT_EQ(object->scaleX, 65536 + third);
    EXPECT_EQ(object->scaleY, 16384);
    EXPECT_EQ(object->scaleZ, 2 * 65536);
    auto* color = dynamic_cast<CColorTransFrame*>(Row(AP_COLOR)->Value());
    ASSERT_TRUE(color);
    color->Slider(1)->SetPos(30); // the red multiplier
    Send(panel, Row(AP_COLOR)->Value(), KESTRO_MSG_KILLFOCUS_SURFACE);
    EXPECT_EQ(object->cxform[0], 29492);
    EXPECT_EQ(object->cxform[1], 65536 / 2);
    // Only the moved slider's channel is recomputed, as 30 * 65536 / 100 = 19660. Slot 0 keeps
    // 29492 instead of being rounded to 45 percent.
    EXPECT_EQ(object->cxform[2], 30 * 65536 / 100);
}

// The defaults button copies the rows' current values into the global defaults used for new
// objects.
TEST_F(ObjectPanelTest, SetToDefaultStoresTheRowsForNewObjects) {
    Type(AP_ROTATE_Z, "37.9");
    Type(AP_DURATION, "900");
    Type(AP_WAIT, "40");
    Type(AP_SCALE_X, "1.25");
    Check(AP_FIXED_START, 1);
    Check(AP_SKIP_ROTATE, 1);
    Choose(AP_SCALE_EASE, 7);
    Choose(AP_SCALE_INOUT, 2);
    Send(panel, panel->GetChildFrame("settodef"), KESTRO_MSG_LCLICK);

    const AFRAME_DEFAULTS* d = Edit_GetAnimDefaults();
    // 37.9 becomes 37, so the stored angle is truncated. Alpha 75 and scale y 0.5 come from the
    // object SetUp made, since those rows were never typed.
    EXPECT_EQ(d->angle, 37);
    EXPECT_EQ(d->duration, 900);
    EXPECT_EQ(d->wait, 40);
    EXPECT_EQ(d->fromTo, 1);
    EXPECT_EQ(d->skipRotate, 1);
    EXPECT_EQ(d->skipMove, 0);
    EXPECT_EQ(d->alpha, 75);
    EXPECT_FLOAT_EQ(d->scaleX, 1.25f);
    EXPECT_FLOAT_EQ(d->scaleY, 0.5f);
    EXPECT_EQ(d->type[EDIT_PART_SCALE], 7);
    EXPECT_EQ(d->ease[EDIT_PART_SCALE], 2);
    // The move easing row was never touched, so the default takes the object's own value.
    EXPECT_EQ(d->type[EDIT_PART_MOVE], object->type[EDIT_PART_MOVE]);
}

TEST_F(ObjectPanelTest, CommitsAfterTheObjectWentElsewhereDoNothing) {
    const int duration = object->duration;
    object->Die(); // deleted by its dialog
    Type(AP_DURATION, "1234");
    // A dead object that is still selected no longer accepts commits.
    EXPECT_EQ(object->duration, duration);
    Ticks(2); // gone now
    Type(AP_DURATION, "1234");
    Check(AP_REUSE, 0);
    // After the ticks the selection is empty, so these commits have no target.
    EXPECT_EQ(tool->selected, nullptr);

    // Neither does a frame or form selection: this panel edits animation objects only.
    Select(frame);
    Type(AP_SCALE_X, "3");
    // The frame keeps its scale of 1.0, stored as 65536.
    EXPECT_EQ(frame->scaleX, 65536);
}
