// The form and frame hubs: which controls a form's state disables, frame-ID renumbering, the
// mirror refusals, the dialogs the buttons open, copy names, the automatic size and the page
// change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/membuf.h"
#include "editor/model/add_transity_et.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/work_file.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/subfun_info_dlg.h"
#include "editor/ui/menu/work_area.h"
#include "render/gitem_bitmap.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"
#include "tests/editor/refused_files.h"

namespace {

using model::ONE;
using Ids = std::vector<int>;

// Each case passes the three flags to Edit_FormHubDisabledIds and compares the whole vector, so
// both the ids and their order count. A frozen form disables the page-off list plus 1030. The
// page-off list already holds every id the root flag disables. So a frozen form gives the frozen
// list whatever the other flags are, and a form whose page is not ready gives the page-off list
// whether or not it is the root.
TEST(UiDlg1FormHub, DisabledIdsByTheFormsState) {
    const Ids pageOff = {1027, 1028, 1029, 1031, 1033, 1034, 1035,
                         1036, 1037, 1045, 1049, 1057, 1058};
    const Ids frozenOff = {1027, 1028, 1029, 1030, 1031, 1033, 1034,
                           1035, 1036, 1037, 1045, 1049, 1057, 1058};
    struct Case {
        bool pageNotInit, frozen, root;
        Ids disabled;
    };
    const Case cases[] = {
        {false, false, false, {}},       {false, false, true, {1034, 1035, 1037, 1057, 1058}},
        {true, false, false, pageOff},   {true, false, true, pageOff},
        {false, true, false, frozenOff}, {true, true, true, frozenOff},
    };
    // The flags stream as digits, so a failing root-only case reads "001".
    for (const Case& c : cases)
        EXPECT_EQ(Edit_FormHubDisabledIds(c.pageNotInit, c.frozen, c.root), c.disabled)
            << c.pageNotInit << c.frozen << c.root;
}

// What the list manager was opened on.
struct ListSeen {
    // The defaults stay if the list manager never runs. A test that expects a real list, owner or
    // mode then fails instead of passing on stale values.
    CSpriteManager* list = nullptr;
    KESTRO_FRAME* owner = nullptr;
    int mode = -1;
};

// Every test here gets a child form named "child" on the form's first page, at (5, 6) and 50 x 40.
// The mirror test checks that place and width on the copy it makes.
struct UiDlg1Hub : model::ModelForm {
    FakeServices services;
    KESTRO_BFRAME_EDIT* child = nullptr;

    void SetUp() override {
        model::ModelForm::SetUp();
        child = init->AddChildForm(0, "child", 5, 6, 50, 40, 100);
        ASSERT_NE(child, nullptr);
    }
    // Runs the form hub over a form with the script.
    int FormHub(KESTRO_BFRAME_EDIT* f, std::function<void(FakeDialogCtx&)> script) {
        services.OnDialog(EDIT_DLG_FORMHUB, std::move(script));
        return Edit_RunFormDialog(f, &f->editSkin, &f->frozen);
    }
    // Same as FormHub, for a single frame: the script is registered under the frame hub's
    // template, and the frame's own skin and frozen fields are passed in.
    int FrameHub(KESTRO_FRAME_EDIT* f, std::function<void(FakeDialogCtx&)> script) {
        services.OnDialog(EDIT_DLG_FRAMEHUB, std::move(script));
        return Edit_RunFrameDialog(f, &f->editSkin, &f->frozen);
    }
    // The next run of the list manager records what it shows.
    void WatchListManager(ListSeen* seen) {
        services.OnDialog(132, [seen](FakeDialogCtx& ctx) {
            auto* manager = dynamic_cast<CSpriteMgrDlg*>(ctx.dialog);
            ASSERT_NE(manager, nullptr);
            *seen = {manager->list, manager->owner, manager->mode};
        });
    }
    // The dialogs run after the hub itself.
    std::vector<int> Opened() const {
        // This needs dialogsRun to start with the hub's own run, so call it only after a hub has
        // run. Skipping that first entry leaves the dialogs the hub's buttons opened, in the order
        // they opened.
        return std::vector<int>(services.dialogsRun.begin() + 1, services.dialogsRun.end());
    }
    // Ids come out in the order ctx.controls yields them, and the expected lists in the tests are
    // written in that order.
    static Ids Enabled(FakeDialogCtx& ctx) {
        Ids ids;
        for (auto& [id, control] : ctx.controls)
            if (control.enabled) ids.push_back(id);
        return ids;
    }
};

// A child form offers its outer form's pages as mirror targets, labelled with the form hub's "%"
// suffix, and with the first page selected. With all 16 controls enabled this is the open state.
// The outer form itself has no page list, and its mirror button is disabled.
TEST_F(UiDlg1Hub, AChildFormListsItsOuterFormsPages) {
    FormHub(child, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.title, "编辑child");
        EXPECT_EQ(ctx.At(IDC_FORMHUB_MIRRORPAGE).items,
                  (std::vector<std::string>{"INIT%", "LCLICK%button", "ONLBUTTONDOWN%",
                                            "ONLBUTTONUP%", "RCLICK%sender"}));
        EXPECT_EQ(ctx.Sel(IDC_FORMHUB_MIRRORPAGE), 0);
        EXPECT_EQ(Enabled(ctx).size(), 16u);
    });
    FormHub(form, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.title, "编辑FRAME_EDIT");
        EXPECT_EQ(ctx.ItemCount(IDC_FORMHUB_MIRRORPAGE), 0);
        EXPECT_FALSE(ctx.IsEnabled(IDC_FORMHUB_MIRROR));
    });
}

// Page 2 is not the first page, so only the pages list, the info button and renumbering stay
// available.
TEST_F(UiDlg1Hub, AFormOnAnotherPageOffersOnlyPagesEditAndRenumber) {
    form->SetCurSubfun(2);
    FormHub(form, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(Enabled(ctx), (Ids{IDC_FORMHUB_PAGES, IDC_FORMHUB_INFO, IDC_FORMHUB_RENUMBER}));
    });
}

// After the lock is clicked only INFO and RENUMBER stay enabled, so the lock disables itself. The
// next run shows it checked but disabled, so this hub cannot unlock a form.
TEST_F(UiDlg1Hub, LockingFreezesTheFormAndDisablesTheLockItself) {
    FormHub(child, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FORMHUB_LOCK);
        EXPECT_EQ(Enabled(ctx), (Ids{IDC_FORMHUB_INFO, IDC_FORMHUB_RENUMBER}));
    });
    EXPECT_EQ(child->frozen, 1u);
    FormHub(child, [](FakeDialogCtx& ctx) {
        EXPECT_TRUE(ctx.Check(IDC_FORMHUB_LOCK));
        EXPECT_FALSE(ctx.IsEnabled(IDC_FORMHUB_LOCK));
    });
}

// The slot at index i gets ID 1000 + i. The check above asks for more than ten children so that
// the expected IDs cover a real range.
TEST_F(UiDlg1Hub, RenumberingGivesPageZerosSlotsTheirIds) {
    FormHub(form, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_RENUMBER); });
    ASSERT_GT(init->children.used, 10);
    for (int i = 0; i < init->children.used; i++)
        EXPECT_EQ(init->GetChildByIndex(i)->GetFrameID(), static_cast<uint32_t>(1000 + i));
    // A mirror shows its source under the source's ID; frames of other pages only keep theirs.
    EXPECT_EQ(buttonMirror->GetFrameID(), 1002u);
    EXPECT_EQ(lateMirror->GetFrameID(), late->GetFrameID());
}

// Renumbering moves every holder of a page-0 frame's ID along: its mirrors, the form's name map
// (which a new mirror takes its ID from) and a path-run page that named it. A frame of another
// page whose ID a page-0 frame now takes moves to a fresh one, with its mirror.
TEST_F(UiDlg1Hub, RenumberingMovesMirrorsNameMapAndPathsAlong) {
    // Page 0 grows until its slots reach the ID of "late", which page 2 owns.
    const uint32_t lateId = late->GetFrameID();
    // Frames are added to the first page until its slot lateId - 1000 exists. For example, with
    // lateId 1015 the loop stops at 16 children. Renumbering then hands late's ID to a first-page
    // frame and has to move late off it.
    for (int i = 0; init->children.used <= static_cast<int>(lateId - 1000); i++)
        ASSERT_NE(
            init->AddFrame(0, 0, ("more" + std::to_string(i)).c_str(), 0, 0, 5, 5, 100, nullptr, 0),
            nullptr);
    // The path starts with the slider's old ID. The 34 and 56 after it must come through
    // renumbering untouched.
    const uint32_t sliderOld = frames[3]->GetFrameID();
    pathPage->path = {static_cast<int32_t>(sliderOld), 34, 56};
    FormHub(form, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_RENUMBER); });

    struct Case {
        const char* name;
        uint32_t id;
    };
    // Expected IDs by slot index: "frame" at 0, "button" at 2, "slider" at 3, "embed" at 11. Each
    // is checked in the name map and in every page that holds a frame of that name, so mirrors
    // carry the new ID too.
    const Case cases[] = {{"frame", 1000}, {"button", 1002}, {"slider", 1003}, {"embed", 1011}};
    for (const Case& c : cases) {
        EXPECT_EQ(form->GetFrameIDByName(c.name), c.id) << c.name;
        for (int p = 0; p < form->GetSubfunCount(); p++) {
            if (KESTRO_FRAME_EDIT* f = form->GetSubfun(p)->FindFrame(c.name)) {
                EXPECT_EQ(f->GetFrameID(), c.id) << c.name << " in page " << p;
            }
        }
    }
    EXPECT_EQ(buttonMirror->GetFrameID(), 1002u);
    // A mirror made after renumbering takes its ID from the form's name map. It shows 1003 only if
    // the map moved along with the slider.
    KESTRO_FRAME_EDIT* sliderMirror = Edit_MirrorFrameToSubfun(form, 2, frames[3]);
    ASSERT_NE(sliderMirror, nullptr);
    EXPECT_EQ(sliderMirror->GetFrameID(), 1003u);
    EXPECT_EQ(pathPage->path, (std::vector<int32_t>{1003, 34, 56}));

    // "late" no longer shares its ID with the page-0 frame in that slot.
    EXPECT_EQ(init->GetChildByIndex(static_cast<int>(lateId - 1000))->GetFrameID(), lateId);
    EXPECT_NE(late->GetFrameID(), lateId);
    EXPECT_GE(late->GetFrameID(), static_cast<uint32_t>(1000 + init->children.used));
    EXPECT_EQ(lateMirror->GetFrameID(), late->GetFrameID());
    EXPECT_EQ(form->GetFrameIDByName("late"), late->GetFrameID());
}

// "编辑TRANSITY" is checked while the work area has a tool, its transform tool included.
// Unchecking it ends transition-state recording: the canvas keeps (or gets back) its transform
// tool on the forms' container, never no tool at all.
TEST_F(UiDlg1Hub, UncheckingTransityStateLeavesTheCanvasItsTransformTool) {
    // The area's containers are created so that it starts with a transform tool, which the first
    // check below asserts.
    CMainResouce_Edit area;
    area.Init(nullptr, &surface, 0);
    area.CreateContainers();
    // The lambda runs the hub dialog class directly so it can give it the work area. It checks
    // that the transition-state box is ticked and then unticks it.
    auto uncheck = [&] {
        CBFRAMEEDITDLG dlg;
        dlg.form = form;
        dlg.workArea = &area;
        services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
            EXPECT_TRUE(ctx.Check(IDC_FORMHUB_TRANSITYSTATE));
            ctx.Click(IDC_FORMHUB_TRANSITYSTATE);
        });
        dlg.DoModal();
    };
    CET_UIEDIT* transform = area.GetTool();
    ASSERT_NE(dynamic_cast<CTransformFrame_ET*>(transform), nullptr);
    // With the transform tool already in place, unticking keeps that very object. The check is
    // pointer equality, not just the type.
    uncheck();
    EXPECT_EQ(area.GetTool(), transform);

    // With a transition tool in place, unticking has to replace it with a fresh transform tool
    // bound to the area's form container.
    area.SetTool(new CAddTransityET(&surface, 500, form, nullptr));
    uncheck();
    auto* back = dynamic_cast<CTransformFrame_ET*>(area.GetTool());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->container, area.GetFormContainer());
}

// First run: the default selection is the current page, so the model refuses, and endCode 0 means
// the hub stays open. The script ends with the hub still open, so DoModal reports cancel.
TEST_F(UiDlg1Hub, MirrorRefusalsAndTheMirror) {
    // The outer form's current page is page 0.
    int answer = FormHub(child, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FORMHUB_MIRROR);
        EXPECT_EQ(ctx.endCode, 0);
    });
    EXPECT_EQ(answer, EDIT_DLG_CANCEL);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"不能镜像到相同的SUBFUN中"}));

    // An ownFlag of 0 marks the child as a mirror itself. The refusal leaves the path page, entry
    // 3 of the list, without a "child" frame.
    child->ownFlag = 0;
    FormHub(child, [](FakeDialogCtx& ctx) {
        ctx.Select(IDC_FORMHUB_MIRRORPAGE, 3);
        ctx.Click(IDC_FORMHUB_MIRROR);
    });
    EXPECT_EQ(services.messages.back(), "本身是镜像的不能镜像");
    EXPECT_EQ(pathPage->FindFrame("child"), nullptr);

    // Now the mirror is made. It has ownFlag 0, originPage 0, the child's place, its 2x scale and
    // its 50 width, and the hub closes with OK. The count of two messages proves that this run
    // added none.
    child->ownFlag = 1;
    child->ScaleTo_Fixed(2 * ONE, ONE, ONE);
    answer = FormHub(child, [](FakeDialogCtx& ctx) {
        ctx.Select(IDC_FORMHUB_MIRRORPAGE, 3);
        ctx.Click(IDC_FORMHUB_MIRROR);
    });
    EXPECT_EQ(answer, EDIT_DLG_OK);
    KESTRO_FRAME_EDIT* m = pathPage->FindFrame("child");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ownFlag, 0);
    EXPECT_EQ(m->originPage, 0);
    EXPECT_EQ(m->x, 5 * ONE);
    EXPECT_EQ(m->scaleX, 2 * ONE);
    EXPECT_EQ(m->frameRect.right, 50 * ONE);
    EXPECT_EQ(services.messages.size(), 2u);
}

// Each button opens exactly one dialog. The child-forms and frames buttons both open the list
// manager on the child's first-page children, told apart only by mode. The graphics button uses
// the outer form's graphicsItems while the owner stays the child.
TEST_F(UiDlg1Hub, FormButtonsOpenTheirDialogs) {
    struct Case {
        int id;
        int dialog;
        CSpriteManager* list;
        int mode;
    };
    const Case cases[] = {
        {IDC_FORMHUB_CHILDFORMS, 132, &child->GetSubfun(0)->children, SPRITEMGR_CHILDFORMS},
        {IDC_FORMHUB_GRAPHICS, 132, &form->graphicsItems, SPRITEMGR_GRAPHICS},
        {IDC_FORMHUB_FRAMES, 132, &child->GetSubfun(0)->children, SPRITEMGR_FRAMES},
        {IDC_FORMHUB_FRAMEITEMS, 132, &child->items, SPRITEMGR_FRAMEITEMS},
        {IDC_FORMHUB_PAGES, 136, nullptr, -1},
        {IDC_FORMHUB_INFO, 135, nullptr, -1},
        {IDC_FORMHUB_TRANSITY, 141, nullptr, -1},
        {IDC_FORMHUB_TRANSITYSTATE, 142, nullptr, -1},
        {IDC_FORMHUB_ANIMOBJECT, 139, nullptr, -1},
    };
    for (const Case& c : cases) {
        // Clearing the record before each case makes Opened() list only the dialogs opened by that
        // case's click.
        services.dialogsRun.clear();
        ListSeen seen;
        // The watcher is registered only for list buttons. Any other case that opened template 132
        // would show up in Opened() as a mismatch.
        if (c.list) WatchListManager(&seen);
        FormHub(child, [&](FakeDialogCtx& ctx) { ctx.Click(c.id); });
        EXPECT_EQ(Opened(), (std::vector<int>{c.dialog})) << c.id;
        if (c.list) {
            EXPECT_EQ(seen.list, c.list) << c.id;
            EXPECT_EQ(seen.owner, child) << c.id;
            EXPECT_EQ(seen.mode, c.mode) << c.id;
        }
    }
    // The graphics list is the resource owner's, the outer form's for a child form.
    EXPECT_EQ(child->resourceOwner, form);
}

// "other" is added after the child, so the child is not last. Bringing it to the front moves it to
// the last index and closes the hub with OK.
TEST_F(UiDlg1Hub, BringToFrontClosesTheHub) {
    KESTRO_BFRAME_EDIT* other = init->AddChildForm(0, "other", 0, 0, 10, 10, 100);
    ASSERT_NE(other, nullptr);
    int answer = FormHub(child, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_FRONT); });
    EXPECT_EQ(answer, EDIT_DLG_OK);
    EXPECT_EQ(init->GetChildByIndex(init->children.used - 1), child);
}

// The frame hub labels pages differently from the form hub. Some entries drop the "%", and the
// path page shows its backtick-joined path. The GOTO list holds only the pages where "button" is a
// child frame.
TEST_F(UiDlg1Hub, FrameHubListsPagesAndTheFramesOwnPages) {
    FrameHub(frames[2], [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.title, "编辑button");
        EXPECT_EQ(ctx.At(IDC_FRAMEHUB_PAGES).items,
                  (std::vector<std::string>{"INIT%", "LCLICK%button", "ONLBUTTONDOWN",
                                            "ONLBUTTONUP%12`34`56", "sender"}));
        // Page 4 names "button" too, but by a custom sender name, not as a child frame.
        EXPECT_EQ(ctx.At(IDC_FRAMEHUB_GOTO).items, (std::vector<std::string>{"INIT", "LCLICK"}));
        EXPECT_EQ(ctx.Sel(IDC_FRAMEHUB_PAGES), 0);
        EXPECT_EQ(ctx.Sel(IDC_FRAMEHUB_GOTO), 0);
    });
}

// Selecting GOTO entry 1 switches the form to its click page, page 1, and the hub closes.
TEST_F(UiDlg1Hub, GoToPageWithNoMatchStaysOpen) {
    int answer = FrameHub(frames[2], [](FakeDialogCtx& ctx) {
        ctx.Select(IDC_FRAMEHUB_GOTO, 1);
        ctx.Click(IDC_FRAMEHUB_GOTOPAGE);
    });
    EXPECT_EQ(answer, EDIT_DLG_OK);
    EXPECT_EQ(form->curPage, 1);

    // The click page's eventCode changes after the list was filled. The hub then refuses the jump
    // and stays open (endCode 0). A jump to entry 0, which still matches, closes it on page 0.
    answer = FrameHub(frames[2], [this](FakeDialogCtx& ctx) {
        ctx.Select(IDC_FRAMEHUB_GOTO, 1);
        clickPage->eventCode = 7; // the listed page no longer matches
        ctx.Click(IDC_FRAMEHUB_GOTOPAGE);
        EXPECT_EQ(ctx.endCode, 0);
        ctx.Select(IDC_FRAMEHUB_GOTO, 0);
        ctx.Click(IDC_FRAMEHUB_GOTOPAGE);
    });
    EXPECT_EQ(answer, EDIT_DLG_OK);
    EXPECT_EQ(form->curPage, 0);
}

// Each click on the lock flips frozen at once and re-enables or disables the listed controls while
// the hub is still open. The third click leaves the frame locked for the next run, which still
// disables MIRROR but keeps INFO enabled.
TEST_F(UiDlg1Hub, LockingAFrameDisablesAndUnlockingEnables) {
    // The controls that a frozen frame disables.
    const int kLockedIds[] = {IDC_FRAMEHUB_PAGES,  IDC_FRAMEHUB_EDITSKIN,   IDC_FRAMEHUB_ITEMS,
                              IDC_FRAMEHUB_MIRROR, IDC_FRAMEHUB_ANIMOBJECT, IDC_FRAMEHUB_BASIC,
                              IDC_FRAMEHUB_FRONT};
    KESTRO_FRAME_EDIT* f = frames[4];
    FrameHub(f, [f, &kLockedIds](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FRAMEHUB_LOCK);
        EXPECT_EQ(f->frozen, 1u);
        for (int id : kLockedIds) EXPECT_FALSE(ctx.IsEnabled(id)) << id;
        ctx.Click(IDC_FRAMEHUB_LOCK);
        EXPECT_EQ(f->frozen, 0u);
        for (int id : kLockedIds) EXPECT_TRUE(ctx.IsEnabled(id)) << id;
        ctx.Click(IDC_FRAMEHUB_LOCK);
    });
    FrameHub(f, [](FakeDialogCtx& ctx) {
        EXPECT_FALSE(ctx.IsEnabled(IDC_FRAMEHUB_MIRROR));
        EXPECT_TRUE(ctx.IsEnabled(IDC_FRAMEHUB_INFO));
    });
}

// frames[1] is 25 x 15, so CENTER puts its origin at half of each side in fixed point. EDITSKIN
// sets editSkin to 1. ITEMS, ANIMOBJECT and INFO each open a dialog, in that order. COPYANIM opens
// none.
TEST_F(UiDlg1Hub, FrameButtonsActAtOnce) {
    KESTRO_FRAME_EDIT* f = frames[1];
    ListSeen seen;
    WatchListManager(&seen);
    FrameHub(f, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FRAMEHUB_CENTER);
        ctx.Click(IDC_FRAMEHUB_EDITSKIN);
        ctx.Click(IDC_FRAMEHUB_ITEMS);
        ctx.Click(IDC_FRAMEHUB_ANIMOBJECT);
        ctx.Click(IDC_FRAMEHUB_INFO);
        ctx.Click(IDC_FRAMEHUB_COPYANIM);
    });
    EXPECT_EQ(f->oriX, 25 * ONE / 2);
    EXPECT_EQ(f->oriY, 15 * ONE / 2);
    EXPECT_EQ(f->editSkin, 1u);
    EXPECT_EQ(Opened(), (std::vector<int>{132, 139, 135}));
    EXPECT_EQ(seen.list, &f->control->items);
    EXPECT_EQ(seen.owner, f);
    EXPECT_EQ(seen.mode, SPRITEMGR_FRAMEITEMS);

    // Mirroring into the current page is refused by the model, and the hub closes either way.
    int answer = FrameHub(frames[5], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_MIRROR); });
    EXPECT_EQ(answer, EDIT_DLG_OK);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"不能镜像到相同的SUBFUN中"}));
    // Page 2 is the page that "check" belongs to, and mirroring into it leaves a frame there
    // marked as a mirror.
    FrameHub(frames[5], [](FakeDialogCtx& ctx) {
        ctx.Select(IDC_FRAMEHUB_PAGES, 2);
        ctx.Click(IDC_FRAMEHUB_MIRROR);
    });
    ASSERT_NE(ownPage->FindFrame("check"), nullptr);
    EXPECT_EQ(ownPage->FindFrame("check")->mirror, 1);
}

// takenOf copies the names into a predicate that says whether a candidate name is already used.
TEST(UiDlg1FrameHub, CopyNames) {
    auto takenOf = [](std::vector<std::string> names) {
        return [names](const char* n) {
            for (const std::string& s : names)
                if (s == n) return true;
            return false;
        };
    };
    // The choice's name as a plain pointer: GCC 12 at -O3 misjudges tables of strings in
    // nested aggregates as read uninitialised.
    struct Case {
        const char* frame;
        const char* name;
        int from, to, plain;
        std::vector<std::string> taken;
        std::vector<std::string> names;
    };
    const std::string longName(31, 'a');
    // Plain copies take the frame's name with "_" and the lowest free number, so with pic_0 and
    // pic_2 taken the copy is pic_1. A range runs from "from" up to but not including "to", and an
    // empty or reversed range gives nothing. Names are cut so the result stays at 31 characters: a
    // 31-character frame name loses two characters before "_0".
    const Case cases[] = {
        {"pic", "", 0, 0, 1, {}, {"pic_0"}},
        {"pic", "", 0, 0, 1, {"pic_0", "pic_2"}, {"pic_1"}},
        {"pic", "row", 2, 5, 0, {}, {"row2", "row3", "row4"}},
        {"pic", "row", 0, 0, 0, {}, {}},
        {"pic", "row", 4, 2, 0, {}, {}},
        {"pic", "", -1, 1, 0, {}, {"-1", "0"}},
        {longName.c_str(), "", 0, 0, 1, {}, {std::string(29, 'a') + "_0"}},
        {"pic",
         longName.c_str(),
         9,
         11,
         0,
         {},
         {std::string(30, 'a') + "9", std::string(29, 'a') + "10"}},
    };
    for (const Case& c : cases) {
        EditCopyChoice choice;
        choice.name = c.name;
        choice.from = c.from;
        choice.to = c.to;
        choice.plain = c.plain;
        EXPECT_EQ(Edit_CopyNames(c.frame, choice, takenOf(c.taken)), c.names)
            << c.frame << " " << c.name;
    }
}

// Since "frame_0" already exists, the plain copy of frames[0] becomes "frame_1". It has the same
// place and width and is its own frame (ownFlag 1).
TEST_F(UiDlg1Hub, CopyTakesTheNextFreeSuffixAndARange) {
    KESTRO_FRAME_EDIT* f = frames[0];
    ASSERT_NE(init->AddFrame(0, 0, "frame_0", 0, 0, 5, 5, 100, nullptr, 0), nullptr);
    auto copy = [&](FakeServices::Script options) {
        if (options) services.OnDialog(147, std::move(options));
        FrameHub(f, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_COPY); });
    };
    copy([](FakeDialogCtx& ctx) { ctx.Click(COPY_ID_PLAIN); });
    KESTRO_FRAME_EDIT* made = init->FindFrame("frame_1");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, f->x);
    EXPECT_EQ(made->frameRect.right, f->frameRect.right);
    EXPECT_EQ(made->ownFlag, 1);

    int before = init->children.used;
    // The copy dialog's defaults give an empty range, so pressing OK at once adds no frame.
    copy([](FakeDialogCtx& ctx) { ctx.PressOk(); }); // "确定" at its defaults: no copy
    EXPECT_EQ(init->children.used, before);
    // The range 1 to 3 stops before 3, so only cell1 and cell2 are made and the child count rises
    // by two.
    copy([](FakeDialogCtx& ctx) {
        ctx.Type(COPY_ID_NAME, "cell");
        ctx.Type(COPY_ID_FROM, "1");
        ctx.Type(COPY_ID_TO, "3");
        ctx.PressOk();
    });
    EXPECT_NE(init->FindFrame("cell1"), nullptr);
    EXPECT_NE(init->FindFrame("cell2"), nullptr);
    EXPECT_EQ(init->children.used, before + 2);
    // Cancelled: nothing.
    copy(nullptr);
    EXPECT_EQ(init->children.used, before + 2);
}

// The helper builds a present extent. Place and scale are in fixed point, and the pixel size is
// kept as is.
TEST(UiDlg1FrameHub, AutoSize) {
    auto item = [](int x, int y, double sx, double sy, int w, int h) {
        EditItemExtent e;
        e.present = true;
        e.x = x * ONE;
        e.y = y * ONE;
        e.scaleX = static_cast<int64_t>(sx * ONE);
        e.scaleY = static_cast<int64_t>(sy * ONE);
        e.width = w;
        e.height = h;
        return e;
    };
    const EditItemExtent empty;
    struct Case {
        const char* what;
        std::vector<EditItemExtent> items;
        int w, h;
    };
    // Each side is the position plus the scaled size: 10 + 20 * 2 = 50 and 5 + 30 * 0.5 = 20.
    // Later items only raise a side. A present first item replaces the current size, even a
    // smaller one, while an empty first slot keeps 100 x 80 as the start. 1.5 * 3 = 4.5 is cut to
    // 4.
    const Case cases[] = {
        {"no items", {}, 100, 80},
        {"one item sets the size, smaller or not", {item(0, 0, 1, 1, 64, 48)}, 64, 48},
        {"position and scale", {item(10, 5, 2, 0.5, 20, 30)}, 50, 20},
        {"a later item raises one side",
         {item(0, 0, 1, 1, 64, 48), item(0, 40, 1, 1, 10, 10)},
         64,
         50},
        {"an empty first slot starts from the current size",
         {empty, item(0, 0, 1, 1, 20, 120)},
         100,
         120},
        {"empty slots are skipped", {item(0, 0, 1, 1, 8, 8), empty, item(1, 1, 1, 1, 8, 8)}, 9, 9},
        {"fractions are cut", {item(0, 0, 1.5, 1.5, 3, 3)}, 4, 4},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Edit_AutoSize(c.items, 100, 80, &w, &h);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
}

// The 64 x 48 picture is placed at item position (3, 2) with scale 1, so the fitted size is 67 x
// 50. A null frame makes Edit_AutoSizeFrame return false.
TEST_F(UiDlg1Hub, AutoSizeFitsTheControlsItems) {
    KESTRO_FRAME_EDIT* f = frames[1];
    auto* picture = new QVX_Graphics_BMPAItem;
    picture->CreatePixels(64, 48);
    form->AddGraphicsItem(picture);
    ASSERT_NE(f->AddFrameItem(picture, nullptr, 3, 2, 0, 1, 1, 1), nullptr);
    FrameHub(f, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_AUTOSIZE); });
    EXPECT_EQ(f->frameRect.right, 67 * ONE);
    EXPECT_EQ(f->frameRect.bottom, 50 * ONE);
    EXPECT_FALSE(Edit_AutoSizeFrame(nullptr));
}

TEST_F(UiDlg1Hub, AnimationSetExportWritesTheWritersBytesAndImportReadsThem) {
    char path[] = "/tmp/kestro_dlg1_XXXXXX.eani";
    // The 5 tells mkstemps to keep the ".eani" suffix when it fills in the X's. The descriptor is
    // closed because the export writes the file by its path.
    int fd = mkstemps(path, 5);
    ASSERT_GE(fd, 0);
    close(fd);
    services.savePaths.push_back(path);
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_EXPORT); });
    EXPECT_EQ(services.saveFilters, (std::vector<std::string>{"eani文件(*.eani)|*.eani"}));
    // The file must match, byte for byte, what the form's own ExportAnimation writes for "button".
    KESTRO_MEMBUF expected;
    form->ExportAnimation("button", &expected);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string(expected.data, expected.used));
    EXPECT_TRUE(services.messages.empty());

    // A cancelled open dialog and a missing file change nothing (the missing file is named); a
    // file is read and imported.
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_IMPORT); });
    services.openPaths.push_back(std::string(path) + ".missing");
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_IMPORT); });
    EXPECT_EQ(services.messages, std::vector<std::string>{"无法读取文件 " + std::string(path) +
                                                          ".missing: 文件不存在"});
    services.messages.clear();
    // What the import must bring back: each object's name, from-to flag, duration and place
    // relative to the frame it animates.
    auto objectsOf = [](KESTRO_FRAME_EDIT* holder, KESTRO_FRAME_EDIT* base, const char* suffix) {
        std::vector<std::string> seen;
        for (int i = 0; i < holder->children.used; i++) {
            auto* a = dynamic_cast<QVXUI_AFRAME_EDIT*>(holder->GetChildByIndex(i));
            if (!a) continue;
            std::string name = a->idName;
            // The import names an object after the frame it lands on.
            if (suffix && name.size() > std::strlen(suffix) &&
                name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                name = name.substr(0, name.size() - std::strlen(suffix)) + "+suffix";
            seen.push_back(name + " " + std::to_string(a->fromTo) + " " +
                           std::to_string(a->duration) + " " + std::to_string(a->x - base->x) +
                           " " + std::to_string(a->y - base->y));
        }
        return seen;
    };
    std::vector<std::string> exported = objectsOf(buttonMirror, frames[2], nullptr);
    ASSERT_EQ(exported.size(), 2u);
    for (std::string& o : exported) o.insert(o.find(' '), "+suffix");
    services.openPaths.push_back(path);
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_IMPORT); });
    // All three import clicks asked for an open path, the cancelled one included, and every queued
    // path has been used up.
    EXPECT_EQ(services.openFilters.size(), 3u);
    EXPECT_TRUE(services.openPaths.empty());
    // Into the frame itself: its click page's mirror holds the same objects again.
    EXPECT_EQ(clickPage->FindFrame("button"), buttonMirror);
    EXPECT_EQ(objectsOf(buttonMirror, frames[2], "_IMA_button"), exported);

    // Into another frame: a click page of its own, with its mirror carrying the objects.
    const int pagesBefore = form->GetSubfunCount();
    services.openPaths.push_back(path);
    // Importing into "slider" adds one page with event code 8 sourced from "slider". The mirror on
    // that page shares the slider's control and holds the same relative objects.
    FrameHub(frames[3], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_IMPORT); });
    ASSERT_EQ(form->GetSubfunCount(), pagesBefore + 1);
    CBFRAME_EDIT_SUBFUN* added = form->GetSubfun(pagesBefore);
    EXPECT_EQ(added->eventCode, 8);
    EXPECT_STREQ(added->sourceName, "slider");
    KESTRO_FRAME_EDIT* sliderMirror = added->FindFrame("slider");
    ASSERT_NE(sliderMirror, nullptr);
    EXPECT_EQ(sliderMirror->ownFlag, 0);
    EXPECT_EQ(sliderMirror->control, frames[3]->control);
    EXPECT_EQ(objectsOf(sliderMirror, frames[3], "_IMA_slider"), exported);
    std::remove(path);

    // A file that cannot be written is reported, in the words of the other failed writes.
    services.savePaths.push_back("/nonexistent-folder/x.eani");
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_EXPORT); });
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "无法写入文件 /nonexistent-folder/x.eani: 文件夹不存在");
}

// A path typed without the extension gets ".eani" added. Nothing is written under the bare name.
TEST_F(UiDlg1Hub, AnAnimationSetTypedWithoutTheExtensionIsSavedUnderIt) {
    char dir[] = "/tmp/kestro_dlg1_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string bare = std::string(dir) + "/set";
    services.savePaths.push_back(bare);
    FrameHub(frames[2], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_EXPORT); });
    EXPECT_TRUE(std::filesystem::exists(bare + ".eani"));
    EXPECT_FALSE(std::filesystem::exists(bare));
    std::filesystem::remove_all(dir);
}

// A set cut short or not a set at all (empty, random bytes included), and a path that names no
// regular file (/dev/zero, a named pipe, a folder): the user is told at once, by the file's name,
// and the form is neither changed nor marked changed.
TEST_F(UiDlg1Hub, AnAnimationSetThatDoesNotReadIsReportedAndChangesNothing) {
    KESTRO_MEMBUF set;
    form->ExportAnimation("button", &set);
    ASSERT_GT(set.used, 8u);
    const std::string whole(set.data, set.used);
    KESTRO_MEMBUF before;
    Edit_SaveWorkForm(form, &before);
    const std::string saved(before.data, before.used);
    const int pages = form->GetSubfunCount();
    special::Files files;
    ASSERT_TRUE(files.Ready());
    std::vector<RefusedFile> refused = RefusedFiles(files, ".eani", whole);
    // Two more broken sets join the shared list: the real set short by three bytes, and two
    // arbitrary bytes. Each file is named by its index.
    for (const std::string& bytes : {whole.substr(0, whole.size() - 3), std::string("\x7f\xff")}) {
        const std::string path = files.Write(std::to_string(refused.size()) + ".eani", bytes);
        refused.push_back(
            {"cut short or not a set", path, "无法读取文件 " + path + ": 文件已损坏或格式不对"});
    }
    for (const RefusedFile& f : refused) {
        SCOPED_TRACE(f.what);
        services.messages.clear();
        // The dirty flag is cleared before each import so that GetIsTransform reading 0 afterwards
        // shows this import did not mark the form.
        form->transformDirty = 0;
        services.openPaths.push_back(f.path);
        {
            // The watchdog sits in its own scope, so it covers only the import run.
            special::Watchdog watchdog(std::string("导入动画 of ") + f.what);
            FrameHub(frames[3], [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_IMPORT); });
        }
        EXPECT_EQ(services.messages, std::vector<std::string>{f.message});
        EXPECT_EQ(form->GetSubfunCount(), pages);
        EXPECT_EQ(form->GetIsTransform(), 0);
        KESTRO_MEMBUF after;
        Edit_SaveWorkForm(form, &after);
        // The saved work form must match the one saved before any import, byte for byte.
        EXPECT_EQ(std::string(after.data, after.used), saved);
    }
}

// The label depends on the page's source kind. The click page adds its sender after "%", the path
// page adds its backtick-joined path, the named page shows only its sender, and a null page gives
// an empty string.
TEST_F(UiDlg1Hub, PageLabelsBySourceKind) {
    EXPECT_EQ(Edit_PageLabel(init), "INIT%");
    EXPECT_EQ(Edit_PageLabel(clickPage), "LCLICK%button");
    EXPECT_EQ(Edit_PageLabel(ownPage), "ONLBUTTONDOWN");
    EXPECT_EQ(Edit_PageLabel(pathPage), "ONLBUTTONUP%12`34`56");
    EXPECT_EQ(Edit_PageLabel(namedPage), "sender");
    EXPECT_EQ(Edit_PageLabel(nullptr), "");
}

// The model's double-click reaches the hubs through its host.
TEST_F(UiDlg1Hub, DoubleClickOpensTheHubs) {
    // The host's double-click callbacks are routed to the real hub runners, so OnEdit opens the
    // hubs through the fake dialog services.
    host.onForm = [](KESTRO_BFRAME_EDIT* f, uint32_t* skin, uint32_t* frozen) {
        return Edit_RunFormDialog(f, skin, frozen);
    };
    host.onFrame = [](KESTRO_FRAME_EDIT* f, uint32_t* skin, uint32_t* frozen) {
        return Edit_RunFrameDialog(f, skin, frozen);
    };
    int formRuns = 0, frameRuns = 0;
    services.OnDialog(EDIT_DLG_FRAMEHUB, [&](FakeDialogCtx& ctx) {
        frameRuns++;
        EXPECT_EQ(ctx.title, "编辑slider");
    });
    // The form must be drawn before OnEdit can find what lies under a point. (102, 22) lands on
    // "slider" and opens the frame hub, and (395, 295) lands on the form and opens the form hub,
    // once each.
    PrepareAndDraw();
    EXPECT_EQ(form->OnEdit(102, 22), 1);
    services.OnDialog(EDIT_DLG_FORMHUB, [&](FakeDialogCtx&) { formRuns++; });
    EXPECT_EQ(form->OnEdit(395, 295), 1);
    EXPECT_EQ(frameRuns, 1);
    EXPECT_EQ(formRuns, 1);
}

} // namespace
