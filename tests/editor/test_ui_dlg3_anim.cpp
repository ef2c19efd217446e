// The animation-object dialog and the transition dialogs, driven through the fake services on a
// real form.
#include <gtest/gtest.h>

#include "dlg3_fixture.h"
#include "editor/model/add_transity_et.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "kestro/transity.h"

namespace dlg3 {
namespace {

using AnimDialogs = Dlg3Form;

// The first session confirms new values and the second only inspects the form it opens, so every
// field checked there shows what the first run left in the editor's defaults for the next new
// object. The name, the alpha multiplier and the offsets start fresh each time.
TEST_F(AnimDialogs, ConfirmedDefaultsStartTheNextNewObjectButNotItsAlpha) {
    // The animation defaults are shared by the whole editor and outlive a test, so they are reset
    // here and again at the end. A reset gives a duration of 500, which the first session checks.
    Edit_ResetAnimDefaults();
    // Both scripts are registered before either run; the first call below gets the first script
    // and the second call gets the second.
    services.OnDialog(139, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.title, "btn的动画对象_编辑");
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_DURATION), "500");
        // A new object has nothing to delete yet, so the Delete button starts disabled.
        EXPECT_FALSE(ctx.IsEnabled(ANIMDLG_ID_DELETE));
        ctx.Type(ANIMDLG_ID_NAME, "grow");
        ctx.Type(ANIMDLG_ID_DURATION, "800");
        ctx.Type(ANIMDLG_ID_SCALEX, "2.5");
        ctx.Type(ANIMDLG_ID_ANGLE, "90");
        // Field 0 of the multiplier row is the alpha multiplier, as the message "a * 100%" used
        // further down for the same field shows. It is typed here to prove that it does not become
        // a default.
        ctx.Type(kAnimMultField[0], "40");
        ctx.Type(kAnimOffsetField[1], "12");
        // Entry 8 of the scale type combo is the one the second session reads back with the text
        // "Elastic".
        ctx.Select(kAnimTypeCombo[EDIT_PART_SCALE], 8);
        ctx.Select(kAnimEaseCombo[EDIT_PART_SCALE], 2);
        ctx.Click(ANIMDLG_ID_SKIP_ALPHA);
        EXPECT_TRUE(ctx.PressOk());
    });
    services.OnDialog(139, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_DURATION), "800");
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_ANGLE), "90");
        // A kept scale is written back with six decimals, so 2.5 comes back as "2.500000" and not
        // as "2.5".
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_SCALEX), "2.500000");
        EXPECT_EQ(ctx.Text(kAnimMultField[0]), "100"); // alpha is not kept
        EXPECT_EQ(ctx.Text(kAnimOffsetField[1]), "0");
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_NAME), "");
        EXPECT_EQ(ctx.Sel(kAnimTypeCombo[EDIT_PART_SCALE]), 8);
        EXPECT_EQ(ctx.Text(kAnimTypeCombo[EDIT_PART_SCALE]), "Elastic");
        EXPECT_EQ(ctx.Sel(kAnimEaseCombo[EDIT_PART_SCALE]), 2);
        EXPECT_TRUE(ctx.Check(ANIMDLG_ID_SKIP_ALPHA));
        ctx.PressCancel();
    });
    QVXUI_AFRAME_EDIT* made = Edit_RunNewAnimationObjectDialog(form, btn);
    ASSERT_NE(made, nullptr);
    // The second session presses Cancel, so no object is made and the call returns a null pointer.
    EXPECT_EQ(Edit_RunNewAnimationObjectDialog(form, btn), nullptr);
    // Alpha 40 was confirmed, but the default alpha is still 100.
    EXPECT_EQ(Edit_GetAnimDefaults()->alpha, 100);
    EXPECT_STREQ(made->idName, "grow");
    EXPECT_EQ(made->parent, btn);
    EXPECT_EQ(made->duration, 800);
    EXPECT_EQ(made->type[EDIT_PART_SCALE], 8);
    EXPECT_EQ(made->ease[EDIT_PART_SCALE], 2);
    EXPECT_EQ(made->skipAlpha, 1);
    // Scales are stored times 65536, so 2.5 becomes 163840.
    EXPECT_EQ(made->scaleX, static_cast<int64_t>(2.5 * 65536));
    EXPECT_EQ(made->rotZ, 90 * 65536);
    // A percentage multiplier is stored as percent times 65536 divided by 100. For 40 that is
    // 2621440 / 100, which truncates to 26214.
    EXPECT_EQ(made->cxform[0], 40 * 65536 / 100);
    // An offset is stored as the whole number times 65536, so 12 becomes 786432.
    EXPECT_EQ(made->cxform[3], 12 * 65536);
    EXPECT_EQ(made->x, btn->x); // placed on its frame
    Edit_ResetAnimDefaults();
}

// ExistingNames walks the frames in order (btn, box, btnMirror, own1) and keeps only the first
// "fade". The name that only the form itself uses is left out.
TEST_F(AnimDialogs, ExistingNamesAppearOnceInTheOrderMet) {
    btn->AddAnimationObject(0, "fade", 1, 1, 0, 1, 0, 0);
    box->AddAnimationObject(0, "spin", 1, 1, 0, 1, 0, 0);
    btnMirror->AddAnimationObject(0, "fade", 1, 1, 0, 1, 0, 0);
    own1->AddAnimationObject(0, "drop", 1, 1, 0, 1, 0, 0);
    form->AddAnimationObject(0, "formonly", 1, 1, 0, 1, 0, 0);
    // The form's own objects are not among its frames'.
    EXPECT_EQ(CAnimationEditDlg::ExistingNames(form),
              (std::vector<std::string>{"fade", "spin", "drop"}));
    // Choosing a row in the names list copies that name into the name field, and that name is what
    // the new object gets.
    services.OnDialog(139, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.At(ANIMDLG_ID_NAMES).items,
                  (std::vector<std::string>{"fade", "spin", "drop"}));
        ctx.Select(ANIMDLG_ID_NAMES, 1);
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_NAME), "spin");
        EXPECT_TRUE(ctx.PressOk());
    });
    QVXUI_AFRAME_EDIT* made = Edit_RunNewAnimationObjectDialog(form, box);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->idName, "spin");
    Edit_ResetAnimDefaults();
}

TEST_F(AnimDialogs, EditingShowsTheObjectAndWritesItBack) {
    // This object starts with scale X 1.5, which is 98304 in storage, and angle 45.5. Both are
    // checked below: the first stays as it was and the second is shown rounded.
    QVXUI_AFRAME_EDIT* a = btn->AddAnimationObject(1, "old", 1.5f, 1.0f, 45.5f, 1.0f, 200, 1);
    a->duration = 300;
    a->type[EDIT_PART_ROTATE] = 3;
    // A multiplier of 33 is stored as 2162688 / 100 = 21626. Shown again, 21626 * 100 / 65536 is
    // about 32.998, so the dialog must round to the nearest to display "33"; truncating would show
    // 32.
    a->SetColorTrans(100, 33, 100, 100, 0, 0, 0, 9);
    services.OnDialog(139, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_NAME), "old");
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_ANGLE), "46"); // 45.5 to the nearest
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_WAIT), "200");
        EXPECT_EQ(ctx.Text(ANIMDLG_ID_DURATION), "300");
        EXPECT_EQ(ctx.Text(kAnimMultField[1]), "33"); // 21626 / 65536, to the nearest
        EXPECT_EQ(ctx.Text(kAnimOffsetField[3]), "9");
        EXPECT_TRUE(ctx.Check(ANIMDLG_ID_REUSE));
        EXPECT_TRUE(ctx.Check(ANIMDLG_ID_FROMTO));
        EXPECT_EQ(ctx.Sel(kAnimTypeCombo[EDIT_PART_ROTATE]), 3);
        EXPECT_TRUE(ctx.IsEnabled(ANIMDLG_ID_DELETE));
        ctx.Type(ANIMDLG_ID_NAME, "new");
        ctx.Type(ANIMDLG_ID_ANGLE, "10");
        ctx.Type(ANIMDLG_ID_SCALEY, "3");
        // Clicking the rotate origin checkbox is what lets the typed ROTATE_OX value be used and
        // sets rotateOriginSet.
        ctx.Click(ANIMDLG_ID_ROTATE_ORIGIN);
        ctx.Type(ANIMDLG_ID_ROTATE_OX, "7");
        EXPECT_TRUE(ctx.PressOk());
    });
    // Only the fields typed in the session change. Duration, scale X and the multiplier all keep
    // the values set above.
    EXPECT_EQ(Edit_RunAnimationObjectDialog(a), EDIT_DLG_OK);
    EXPECT_STREQ(a->idName, "new");
    EXPECT_EQ(a->rotZ, 10 * 65536);
    EXPECT_EQ(a->scaleY, 3 * 65536);
    // 98304 is 1.5 * 65536, the scale X the object was created with.
    EXPECT_EQ(a->scaleX, 98304);
    EXPECT_EQ(a->rotateOriginSet, 1);
    EXPECT_EQ(a->rotateOriginX, 7);
    EXPECT_EQ(a->duration, 300);
    EXPECT_EQ(a->cxform[2], 33 * 65536 / 100); // as it was
    Edit_ResetAnimDefaults();
}

// OK with a number field that holds no number names the field and asks for a number, or for a
// whole number; the dialog stays open, and neither the object nor the editor's defaults change.
TEST_F(AnimDialogs, AFieldThatHoldsNoNumberIsNamed) {
    // Each case names one field, the text typed into it, and the single message that OK must show
    // for it.
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // Only the scale fields accept a fraction. Every other field wants a whole number, so "1.5"
    // fails for ANGLE, and "9999999999" fails because it does not fit the field's integer. An
    // empty field fails in both kinds.
    const Case cases[] = {
        {ANIMDLG_ID_SCALEX, "abc", "XSCALE: 请输入一个数字。"},
        {ANIMDLG_ID_SCALEY, "", "YSCALE: 请输入一个数字。"},
        {ANIMDLG_ID_ANGLE, "1.5", "ANGLE: 请输入一个整数。"},
        {ANIMDLG_ID_WAIT, "abc", "等待时间: 请输入一个整数。"},
        {ANIMDLG_ID_DURATION, "abc", "DURATION: 请输入一个整数。"},
        {ANIMDLG_ID_SCALE_OX, "abc", "缩放中心X: 请输入一个整数。"},
        {ANIMDLG_ID_SCALE_OY, "abc", "缩放中心Y: 请输入一个整数。"},
        {ANIMDLG_ID_ROTATE_OX, "abc", "旋转中心X: 请输入一个整数。"},
        {ANIMDLG_ID_ROTATE_OY, "9999999999", "旋转中心Y: 请输入一个整数。"},
        {kAnimMultField[1], "", "r * 100%: 请输入一个整数。"},
        {kAnimOffsetField[1], "abc", "r +: 请输入一个整数。"},
        {kAnimMultField[0], "abc", "a * 100%: 请输入一个整数。"},
        {kAnimOffsetField[3], "abc", "b +: 请输入一个整数。"},
    };
    Edit_ResetAnimDefaults();
    QVXUI_AFRAME_EDIT* a = btn->AddAnimationObject(0, "kept", 1.5f, 1.0f, 0, 1.0f, 200, 0);
    a->duration = 300;
    for (const Case& c : cases) {
        // Messages are cleared for each case so that the check after OK sees only the message that
        // case produced.
        services.messages.clear();
        // The script captures by reference because it reads the case and the services during the
        // run.
        services.OnDialog(139, [&](FakeDialogCtx& ctx) {
            ctx.Type(ANIMDLG_ID_NAME, "changed");
            ctx.Type(ANIMDLG_ID_DURATION, "900");
            ctx.Type(c.id, c.text);
            // A rejected OK returns false and leaves the dialog open, so the same session can
            // still press Cancel.
            EXPECT_FALSE(ctx.PressOk()) << c.message;
            EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
            // The valid duration 900 typed earlier in the session does not reach the defaults
            // while another field is invalid.
            EXPECT_EQ(Edit_GetAnimDefaults()->duration, 500) << c.message;
            ctx.PressCancel();
        });
        EXPECT_EQ(Edit_RunAnimationObjectDialog(a), EDIT_DLG_CANCEL) << c.message;
        EXPECT_STREQ(a->idName, "kept") << c.message;
        EXPECT_EQ(a->duration, 300) << c.message;
        EXPECT_EQ(a->scaleX, 98304) << c.message;
    }
    // The same field with a number goes through.
    services.OnDialog(139, [](FakeDialogCtx& ctx) {
        // A field rejected once can be corrected in the same session; the second OK then closes
        // the dialog and writes 2 * 65536 = 131072.
        ctx.Type(ANIMDLG_ID_SCALEX, "abc");
        EXPECT_FALSE(ctx.PressOk());
        ctx.Type(ANIMDLG_ID_SCALEX, "2");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(Edit_RunAnimationObjectDialog(a), EDIT_DLG_OK);
    EXPECT_EQ(a->scaleX, 2 * 65536);
    Edit_ResetAnimDefaults();
}

TEST_F(AnimDialogs, DeleteRemovesTheObjectAtItsFramesNextUpdate) {
    QVXUI_AFRAME_EDIT* a = btn->AddAnimationObject(0, "gone", 1, 1, 0, 1, 0, 0);
    tool->selected = a;
    // Delete ends the dialog without OK, so the run reports Cancel even though the object is
    // removed.
    services.OnDialog(139, [](FakeDialogCtx& ctx) { ctx.Click(ANIMDLG_ID_DELETE); });
    EXPECT_EQ(Edit_RunAnimationObjectDialog(a), EDIT_DLG_CANCEL);
    // This run has no work area, so the host's tool is reset once instead of being told to release
    // the object.
    EXPECT_EQ(host.toolResets, 1); // without a view the host resets its tool
    // With the work area at hand its tool lets go of the object.
    QVXUI_AFRAME_EDIT* b = btn->AddAnimationObject(0, "also", 1, 1, 0, 1, 0, 0);
    tool->selected = b;
    // The dialog is built by hand here so that it can be given the work area, which the plain run
    // above does not set.
    CAnimationEditDlg d;
    d.object = b;
    d.workArea = &area;
    services.OnDialog(139, [](FakeDialogCtx& ctx) { ctx.Click(ANIMDLG_ID_DELETE); });
    EXPECT_EQ(d.DoModal(), EDIT_DLG_CANCEL);
    EXPECT_EQ(d.deleted, 1);
    EXPECT_EQ(tool->selected, nullptr);
    // Deletion is deferred: both "gone" and "also" stay in the list until the frame's next Update
    // removes them.
    EXPECT_EQ(btn->AnimationObjectCount(), 2); // still there until the frame updates
    btn->Update();
    EXPECT_EQ(btn->AnimationObjectCount(), 0);
}

// A form with transitions "A" (states a1, a2) and "B" (states b1, b2).
struct Transitions : Dlg3Form {
    // These point to the two transitions that SetUp adds, A and B, in that order.
    KESTRO_TRANSITY_ANIM *ta = nullptr, *tb = nullptr;

    void SetUp() override {
        Dlg3Form::SetUp();
        ta = Add("A", {"a1", "a2"});
        tb = Add("B", {"b1", "b2"});
    }
    // Each state is opened with BeginState and closed with CommitState before the next one starts.
    // Transitions are added to the form in call order, which is the order the dialog lists them.
    KESTRO_TRANSITY_ANIM* Add(const char* name, std::vector<const char*> states) {
        auto* t = new KESTRO_TRANSITY_ANIM(form);
        t->SetIdname(name);
        for (const char* s : states) {
            t->BeginState(s);
            t->CommitState();
        }
        form->AddAnimation(t);
        return t;
    }
    // This returns a transition dialog bound to the fixture's form and work area.
    CTransityEditDlg Dialog() {
        CTransityEditDlg d;
        d.form = form;
        d.workArea = &area;
        return d;
    }
};

TEST_F(Transitions, PickerPreselection) {
    // stateRow -1 means no state row is selected, and an empty states list means no transition was
    // found.
    struct Case {
        const char* name;
        const char* state;
        int transition, stateRow;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"", "", 0, 0, {"a1", "a2"}},     // nothing asked: the first of each
        {"B", "", 1, 0, {"b1", "b2"}},    // no state asked: the first
        {"B", "b2", 1, 1, {"b1", "b2"}},  // both found
        {"B", "zz", 1, -1, {"b1", "b2"}}, // an unknown state: none
        {"gone", "b1", -1, -1, {}},       // an unknown transition: nothing
    };
    for (const Case& c : cases) {
        CTransityEditDlg d = Dialog();
        d.preName = c.name;
        d.preState = c.state;
        services.OnDialog(141, [&c](FakeDialogCtx& ctx) {
            EXPECT_EQ(ctx.At(TRANSITY_ID_LIST).items, (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(ctx.Sel(TRANSITY_ID_LIST), c.transition) << c.name << "/" << c.state;
            EXPECT_EQ(ctx.Sel(TRANSITY_ID_STATES), c.stateRow) << c.name << "/" << c.state;
            EXPECT_EQ(ctx.At(TRANSITY_ID_STATES).items, c.states);
            EXPECT_TRUE(ctx.PressOk());
        });
        EXPECT_EQ(d.DoModal(), EDIT_DLG_OK);
        // The dialog only reports a choice when a state row is selected. When no name was asked,
        // the first transition, A, is preselected and becomes the result.
        const bool chosen = c.stateRow >= 0;
        EXPECT_EQ(d.chosen, chosen ? 1 : 0);
        EXPECT_EQ(d.resultName, chosen ? c.name[0] ? c.name : "A" : "");
    }
    // Through the picker function, a vanished transition gives no choice.
    std::string name = "gone", state = "b1";
    services.OnDialog(141, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    // When the asked transition is gone, an OK with nothing selected returns false and leaves the
    // name as it was.
    EXPECT_FALSE(Edit_PickTransityState(form, &name, &state));
    EXPECT_EQ(name, "gone");
    services.OnDialog(141, [](FakeDialogCtx& ctx) {
        // Selecting transition B refills the states list and selects its first state, so OK
        // returns B and b1.
        ctx.Select(TRANSITY_ID_LIST, 1);
        EXPECT_EQ(ctx.Sel(TRANSITY_ID_STATES), 0);
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_TRUE(Edit_PickTransityState(form, &name, &state));
    EXPECT_EQ(name, "B");
    EXPECT_EQ(state, "b1");
}

TEST_F(Transitions, AddingAndDeletingTransitionsAndStates) {
    CTransityEditDlg d = Dialog();
    // btn is set to alpha 50 before the state is recorded, so the recorded part can be checked to
    // show 0.5.
    btn->AlphaTo(50);
    services.OnDialog(141, [&](FakeDialogCtx& ctx) {
        // Adding gives a new transition with an empty name at the end of the list and selects it.
        ctx.Click(TRANSITY_ID_ADD); // an empty name is accepted
        EXPECT_EQ(ctx.At(TRANSITY_ID_LIST).items, (std::vector<std::string>{"A", "B", ""}));
        EXPECT_EQ(ctx.Sel(TRANSITY_ID_LIST), 2);
        ctx.Click(TRANSITY_ID_ADDSTATE); // an empty state name is ignored
        EXPECT_EQ(ctx.ItemCount(TRANSITY_ID_STATES), 0);
        ctx.Type(TRANSITY_ID_NEWSTATE, "open");
        ctx.Click(TRANSITY_ID_ADDSTATE);
        EXPECT_EQ(ctx.At(TRANSITY_ID_STATES).items, std::vector<std::string>{"open"});
        // Switching back to A lists a1 and a2; deleting row 1 removes a2. The state list then has
        // no selection, so the second Delete does nothing.
        ctx.Select(TRANSITY_ID_LIST, 0);
        ctx.Select(TRANSITY_ID_STATES, 1);
        ctx.Click(TRANSITY_ID_DELSTATE);
        EXPECT_EQ(ctx.At(TRANSITY_ID_STATES).items, std::vector<std::string>{"a1"});
        ctx.Click(TRANSITY_ID_DELSTATE); // no state selected: nothing
        ctx.Select(TRANSITY_ID_LIST, 1);
        ctx.Click(TRANSITY_ID_DELETE);
        EXPECT_EQ(ctx.At(TRANSITY_ID_LIST).items, (std::vector<std::string>{"A", ""}));
        // Cancel undoes nothing: every add and delete was already applied to the form.
        ctx.PressCancel();
    });
    d.DoModal();
    std::vector<KESTRO_TRANSITY_ANIM*> left = Dlg_Transitions(form);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], ta);
    EXPECT_EQ(ta->states.used, 1);
    // The unnamed transition holds the single state "open" added in the session.
    ASSERT_EQ(left[1]->states.used, 1);
    // The new state recorded the frames of the current page.
    CMgrSprite* open = left[1]->GetState(0);
    ASSERT_EQ(open->list.used, init->children.used);
    KESTRO_TRANSITY_PART* first = open->GetPart(0);
    EXPECT_STREQ(first->name, "btn");
    EXPECT_EQ(first->left, 10);
    EXPECT_EQ(first->right, 50);
    EXPECT_EQ(first->bottom, 30);
    // Alpha 50 from AlphaTo is recorded as the fraction 0.5.
    EXPECT_FLOAT_EQ(first->alpha, 0.5f);
}

TEST_F(Transitions, DeletingTheArmedToolsStateBringsBackATransformTool) {
    struct Case {
        // armedOn is the state index the installed add-state tool is working on. state is -1 when
        // no state row is selected.
        int transition, state, armedOn, button;
    };
    // A's second state, then A itself while the tool shows its first.
    const Case cases[] = {{0, 1, 1, TRANSITY_ID_DELSTATE}, {0, -1, 0, TRANSITY_ID_DELETE}};
    for (const Case& c : cases) {
        // The first case removes A's second state and leaves A in place, so the second case still
        // finds A first and then deletes it.
        KESTRO_TRANSITY_ANIM* t = Dlg_Transitions(form)[0];
        area.SetTool(new CAddTransityET(&surface, 500, form, t->GetState(c.armedOn)));
        CTransityEditDlg d = Dialog();
        services.OnDialog(141, [&c](FakeDialogCtx& ctx) {
            ctx.Select(TRANSITY_ID_LIST, c.transition);
            if (c.state >= 0) ctx.Select(TRANSITY_ID_STATES, c.state);
            ctx.Click(c.button);
            ctx.PressCancel();
        });
        d.DoModal();
        // When the state the tool was working on is removed, the work area gets a transform tool
        // in its place.
        EXPECT_NE(dynamic_cast<CTransformFrame_ET*>(area.GetTool()), nullptr) << c.button;
    }
    // A tool on a state that stays is kept: B (now the first) loses its second state.
    auto* armed = new CAddTransityET(&surface, 500, form, tb->GetState(0));
    area.SetTool(armed);
    CTransityEditDlg d = Dialog();
    services.OnDialog(141, [](FakeDialogCtx& ctx) {
        ctx.Select(TRANSITY_ID_LIST, 0);
        ctx.Select(TRANSITY_ID_STATES, 1);
        ctx.Click(TRANSITY_ID_DELSTATE);
        ctx.PressCancel();
    });
    d.DoModal();
    EXPECT_EQ(area.GetTool(), armed);
    EXPECT_EQ(tb->states.used, 1);
}

// The state sets the alpha and the angle in the plane; a frame turned in 3D keeps its turns about
// x and y.
TEST_F(Transitions, JumpShowsTheStateOnTheCurrentPage) {
    // State a1 of A gets one part for box and one for btn, each with alpha 0.25 and angle 30.
    CMgrSprite* s = ta->GetState(0);
    for (const char* name : {"box", "btn"}) {
        auto* part = new KESTRO_TRANSITY_PART;
        part->SetName(name);
        part->alpha = 0.25f;
        part->angle = 30;
        s->list.AddSprite(100, part);
    }
    btn->SetIs3D(1, 0);
    // btn is turned in 3D so that the checks below can show the jump replaces rotZ with 30 while
    // rotX 10 and rotY 40 stay.
    btn->RotateTo_Fixed(10 * 65536, 40 * 65536, 5 * 65536);
    CTransityEditDlg d = Dialog();
    services.OnDialog(141, [](FakeDialogCtx& ctx) {
        // Jump applies the preselected state, A's a1, to the frames on the current page.
        ctx.Click(TRANSITY_ID_JUMP);
        ctx.PressCancel();
    });
    d.DoModal();
    EXPECT_EQ(box->rotZ, 30 * 65536);
    // Alpha 0.25 is stored as 65536 / 4 = 16384.
    EXPECT_EQ(box->cxform[0], 65536 / 4);
    EXPECT_EQ(btn->rotZ, 30 * 65536);
    EXPECT_EQ(btn->rotY, 40 * 65536);
    EXPECT_EQ(btn->rotX, 10 * 65536);
    EXPECT_EQ(btn->cxform[0], 65536 / 4);
}

TEST_F(Transitions, RecordingAStateNeedsASelectionAndInstallsTheTool) {
    // A bare form has no transitions, so there is nothing to choose and OK keeps the dialog open.
    CAddTransityState empty;
    KESTRO_BFRAME_EDIT bare;
    empty.form = &bare;
    empty.workArea = &area;
    services.OnDialog(142, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(TRANSITY_ID_DURATION), "500");
        EXPECT_FALSE(ctx.PressOk()); // nothing to choose: stays open
        ctx.PressCancel();
    });
    EXPECT_EQ(empty.DoModal(), EDIT_DLG_CANCEL);
    // The cancelled dialog leaves the work area's tool unchanged.
    EXPECT_EQ(area.GetTool(), tool);

    CAddTransityState d;
    d.form = form;
    d.workArea = &area;
    services.OnDialog(142, [](FakeDialogCtx& ctx) {
        // On a form with transitions, the first transition and its first state start selected.
        EXPECT_EQ(ctx.Sel(TRANSITY_ID_LIST), 0);
        EXPECT_EQ(ctx.Sel(TRANSITY_ID_STATES), 0);
        ctx.Select(TRANSITY_ID_LIST, 1);
        ctx.Select(TRANSITY_ID_STATES, 1);
        ctx.Type(TRANSITY_ID_DURATION, "750");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(d.DoModal(), EDIT_DLG_OK);
    // OK installs an add-state tool that carries the chosen state b2, the typed duration 750 and
    // the form as its container.
    auto* armed = dynamic_cast<CAddTransityET*>(area.GetTool());
    ASSERT_NE(armed, nullptr);
    EXPECT_EQ(armed->state, tb->GetState(1));
    EXPECT_EQ(armed->duration, 750);
    EXPECT_EQ(armed->container, form);
}

} // namespace
} // namespace dlg3
