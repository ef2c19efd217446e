// The graphics list manager and its companion dialogs, driven through the fake services on a
// real form.
#include <gtest/gtest.h>

#include "dlg3_fixture.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/ltrb_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "kestro/frame_item.h"

namespace dlg3 {
namespace {

using Graphics = Dlg3Form;

// Runs dialog 132 on a list with one scripted session.
void RunManager(Dlg3Form& t, CSpriteManager* list, KESTRO_FRAME* owner, int mode,
                FakeServices::Script script) {
    // The manager dialog edits one list. mode decides what the list holds and which buttons are
    // enabled; the result of DoModal is not used.
    CSpriteMgrDlg dialog;
    dialog.list = list;
    dialog.owner = owner;
    dialog.form = t.form;
    dialog.mode = mode;
    dialog.workArea = &t.area;
    t.services.OnDialog(132, std::move(script));
    dialog.DoModal();
}

// Adds an item that shows g, or nothing when g is null. index is the binding that the tests read
// back as skinSlot. The name is the graphic's name, or empty when g is null.
KESTRO_FRAME_ITEM* AddItem(KESTRO_FRAME* owner, QVX_Graphics_Item* g, int index) {
    KESTRO_FRAME_ITEM* item = owner->AddFrameItem(g, nullptr, 0, 0, 0, 1.0f, 1.0f, 1.0f);
    item->SetSkinInfo(0, index, g ? g->name : "");
    return item;
}

TEST_F(Graphics, EntriesAndTitlesFollowTheMode) {
    AddItem(form, bmp, 0);
    AddItem(form, swf, 1);
    struct Case {
        int mode;
        CSpriteManager* list;
        const char* title;
        std::vector<std::string> entries;
    };
    // Frame entries show the name, two spaces and the frameId. A mirror adds the suffix "镜像" after
    // its id.
    const std::string btnId = "btn  " + std::to_string(btn->frameId);
    const std::string soloId = "solo  " + std::to_string(own1->frameId);
    const std::string mirrorId = "btn  " + std::to_string(btnMirror->frameId) + "镜像";
    // Child-form entries show only the name, still with the mirror suffix. Frame-item entries show
    // their index.
    const Case cases[] = {
        {SPRITEMGR_GRAPHICS, &form->graphicsItems, "编辑图形", {"pic.bmp", "draw.swf"}},
        {SPRITEMGR_FRAMES,
         &init->children,
         "编辑FRAME",
         {btnId, "box  " + std::to_string(box->frameId),
          "inner  " + std::to_string(child->frameId)}},
        {SPRITEMGR_FRAMES, &page1->children, "编辑FRAME", {soloId, mirrorId}},
        {SPRITEMGR_FRAMEITEMS, &form->items, "编辑FRAMEITEM", {"0", "1"}},
        {SPRITEMGR_CHILDFORMS, &page1->children, "编辑FRAME", {"solo", "btn镜像"}},
    };
    for (const Case& c : cases) {
        RunManager(*this, c.list, form, c.mode, [&c](FakeDialogCtx& ctx) {
            EXPECT_EQ(ctx.title, c.title);
            EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items, c.entries) << "mode " << c.mode;
            // The nine-patch and item buttons belong to the frame-item list.
            EXPECT_EQ(ctx.IsEnabled(SPRITEMGR_ID_SCALE9), c.mode == SPRITEMGR_FRAMEITEMS);
        });
    }
}

TEST_F(Graphics, DeletingAFrameWithMirrorsAsksAndCancelKeepsEverything) {
    // Answers queued here reply to the message boxes in order. Cancel on the mirror question keeps
    // both the frame and its mirror.
    services.messageAnswers = {EDIT_DLG_CANCEL};
    RunManager(*this, &init->children, form, SPRITEMGR_FRAMES, [&](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, Slot(init, btn));
        ctx.Click(SPRITEMGR_ID_DELETE);
        EXPECT_EQ(ctx.ItemCount(SPRITEMGR_ID_LIST), 3);
    });
    EXPECT_EQ(services.messages, std::vector<std::string>{kEditMirrorDeleteQuestion});
    EXPECT_EQ(init->FindFrame("btn"), btn);
    EXPECT_EQ(page1->FindFrame("btn"), btnMirror);
}

TEST_F(Graphics, DeletingAFrameTakesItsMirrorsAndTheToolLetsGo) {
    tool->selected = btnMirror;
    // With no answer queued, the delete goes ahead: btn and its mirror on page1 both go, solo
    // stays, and the tool's selection of the mirror is cleared.
    RunManager(*this, &init->children, form, SPRITEMGR_FRAMES, [&](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, Slot(init, btn));
        ctx.Click(SPRITEMGR_ID_DELETE);
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items.size(), 2u);
    });
    EXPECT_EQ(init->FindFrame("btn"), nullptr);
    EXPECT_EQ(page1->FindFrame("btn"), nullptr);
    EXPECT_EQ(page1->FindFrame("solo"), own1);
    EXPECT_EQ(tool->selected, nullptr);
}

TEST_F(Graphics, DeletingAMirrorAsksNothingAndKeepsItsSource) {
    tool->selected = btnMirror;
    RunManager(*this, &page1->children, form, SPRITEMGR_FRAMES, [&](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, Slot(page1, btnMirror));
        ctx.Click(SPRITEMGR_ID_DELETE);
    });
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(page1->FindFrame("btn"), nullptr);
    EXPECT_EQ(init->FindFrame("btn"), btn);
    // Deleting the mirror leaves its source's control in place.
    EXPECT_NE(btn->control, nullptr);
    EXPECT_EQ(tool->selected, nullptr);
}

TEST_F(Graphics, DeletingAChildFormWithoutNamesakesAsksNothing) {
    tool->selected = child;
    RunManager(*this, &init->children, form, SPRITEMGR_CHILDFORMS, [&](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, Slot(init, child));
        ctx.Click(SPRITEMGR_ID_DELETE);
        // With inner gone, the init page lists only btn and box in child-form mode.
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items, (std::vector<std::string>{"btn", "box"}));
    });
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(init->FindFrame("inner"), nullptr);
    EXPECT_EQ(tool->selected, nullptr);
}

TEST_F(Graphics, AGraphicThatItemsShowIsNotDeleted) {
    // Shown by an item of a frame's control, and bound by index from an item of the form.
    AddItem(box, swf, 1);
    // pic.bmp is used only through this item, which has no graphic and is bound by index 0.
    // draw.swf is used directly by box's items.
    KESTRO_FRAME_ITEM* byIndex = AddItem(form, nullptr, 0);
    box->AddFrameItem(swf, nullptr, 0, 0, 0, 1.0f, 1.0f, 1.0f)->SetSkinInfo(0, 1, "draw.swf");
    // Each graphic is refused with kGraphicInUse, and the list keeps both entries.
    for (int slot : {0, 1}) {
        RunManager(*this, &form->graphicsItems, form, SPRITEMGR_GRAPHICS,
                   [slot](FakeDialogCtx& ctx) {
                       ctx.Select(SPRITEMGR_ID_LIST, slot);
                       ctx.Click(SPRITEMGR_ID_DELETE);
                       EXPECT_EQ(ctx.ItemCount(SPRITEMGR_ID_LIST), 2);
                   });
    }
    EXPECT_EQ(services.messages, (std::vector<std::string>{kGraphicInUse, kGraphicInUse}));
    EXPECT_EQ(form->graphicsItems.used, 2);
    // A refused delete leaves the index binding unchanged.
    EXPECT_EQ(byIndex->skinSlot, 0);
}

TEST_F(Graphics, DeletingAGraphicMovesTheIndexBindingsBehindIt) {
    QVX_GITEM_EDIT* third = AddGraphic("third.bmp", new QVX_Graphics_BMPItem);
    // The item is bound to index 2, third.bmp. Deleting index 0 below moves that binding to 1.
    KESTRO_FRAME_ITEM* item = AddItem(btn->control, third, 2);
    RunManager(*this, &form->graphicsItems, form, SPRITEMGR_GRAPHICS, [](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, 0);
        ctx.Click(SPRITEMGR_ID_DELETE);
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items,
                  (std::vector<std::string>{"draw.swf", "third.bmp"}));
    });
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(item->skinSlot, 1);
    // UpdateSkin resolves the moved binding 1 back to third.bmp, so the item still shows the same
    // graphic.
    item->UpdateSkin();
    EXPECT_EQ(item->item, third);
}

// Controls of the frame-item dialog.
enum : int {
    // These are control ids of the frame-item dialog 134 that the tests below type into or click.
    ITEM_X = 1015,
    ITEM_ANGLE = 1007,
    ITEM_GRAPHIC = 1010,
    ITEM_SRCW = 1013,
    ITEM_SRCH = 1014,
    ITEM_MUL_A = 1006,
    ITEM_OFF_R = 1019,
    ITEM_MUL_G = 1020,
    ITEM_SCALE9 = 1070,
    ITEM_USE_SKIN = 1071,
    ITEM_PARENT_CLIP = 1073,
};

TEST_F(Graphics, AddingAFrameItemResizesItsOwner) {
    services.OnDialog(134, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.At(ITEM_GRAPHIC).items, (std::vector<std::string>{"pic.bmp", "draw.swf"}));
        ctx.Select(ITEM_GRAPHIC, 0);
        ctx.Type(ITEM_SRCW, "64");
        ctx.Type(ITEM_SRCH, "48");
        ctx.Type(ITEM_MUL_A, "50");
        // After this click GetParClip returns 0.
        ctx.Click(ITEM_PARENT_CLIP);
        ctx.PressOk();
    });
    RunManager(*this, &box->control->items, box, SPRITEMGR_FRAMEITEMS,
               [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
    // The Add button opens dialog 134, and an OK there adds one item to box's control.
    ASSERT_EQ(box->control->items.used, 1);
    KESTRO_FRAME_ITEM* item = box->control->GetFrameItemByIndex(0);
    EXPECT_EQ(item->item, bmp);
    EXPECT_EQ(item->source->width, 64);
    EXPECT_EQ(item->GetParClip(), 0);
    // 50 % alpha is stored as 65536 / 2 = 32768.
    EXPECT_EQ(item->cxform[0], 65536 / 2);
    float w = 0, h = 0;
    // Adding the 64 by 48 item resizes box to that size.
    box->GetFrameSize(w, h);
    EXPECT_EQ(w, 64.0f);
    EXPECT_EQ(h, 48.0f);
}

TEST_F(Graphics, AFrameItemDialogWithNothingChosenAddsNothing) {
    // In the second pass the skin option is turned on; the slot has no skin, so the graphic list
    // is empty.
    for (bool skin : {false, true}) {
        services.OnDialog(134, [skin](FakeDialogCtx& ctx) {
            if (skin) ctx.Click(ITEM_USE_SKIN); // no skin in the slot: an empty list
            ctx.Select(ITEM_GRAPHIC, -1);
            ctx.Type(ITEM_SRCW, "10");
            ctx.PressOk();
        });
        RunManager(*this, &form->items, form, SPRITEMGR_FRAMEITEMS,
                   [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
    }
    // dialogsRun shows that dialog 134 opened both times. An OK with no graphic still adds
    // nothing.
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{132, 134, 132, 134}));
    EXPECT_EQ(form->items.used, 0);
}

TEST_F(Graphics, FrameItemValuesRoundTripThroughTheItemDialog) {
    KESTRO_FRAME_ITEM* item = AddItem(form, bmp, 0);
    // These values are alpha 50, a green multiplier of 33 stored as 21626, and a red offset of 7.
    item->SetColorTrans(50, 100, 33, 100, 0, 7, 0, 0);
    services.OnDialog(134, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Sel(ITEM_GRAPHIC), 0); // "pic.bmp"
        EXPECT_EQ(ctx.Text(ITEM_MUL_A), "50");
        EXPECT_EQ(ctx.Text(ITEM_MUL_G), "33"); // 33 % is 21626 / 65536, shown to the nearest
        EXPECT_EQ(ctx.Text(ITEM_OFF_R), "7");
        ctx.Type(ITEM_X, "5");
        ctx.Type(ITEM_ANGLE, "30");
        ctx.Click(ITEM_SCALE9);
        ctx.PressOk();
    });
    tool->selectedItem = item;
    RunManager(*this, &form->items, form, SPRITEMGR_FRAMEITEMS, [](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, 0);
        // The FRAMEITEM button opens dialog 134 on the selected row. Its OK writes x 5 as 327680
        // and angle 30 as 1966080, and the Scale9 box sets useScale9.
        ctx.Click(SPRITEMGR_ID_FRAMEITEM);
    });
    EXPECT_EQ(item->x, 5 * 65536);
    EXPECT_EQ(item->angle, 30 * 65536);
    EXPECT_EQ(item->useScale9, 1);
    EXPECT_EQ(item->item, bmp);
    // The alpha multiplier was not touched and stays at 32768.
    EXPECT_EQ(item->cxform[0], 50 * 65536 / 100);
}

TEST_F(Graphics, DeletingAFrameItemDropsTheToolsSelection) {
    KESTRO_FRAME_ITEM* item = AddItem(form, bmp, 0);
    tool->selectedItem = item;
    RunManager(*this, &form->items, form, SPRITEMGR_FRAMEITEMS, [](FakeDialogCtx& ctx) {
        ctx.Select(SPRITEMGR_ID_LIST, 0);
        ctx.Click(SPRITEMGR_ID_DELETE);
        // Deleting the item the tool had selected clears that selection.
        EXPECT_EQ(ctx.ItemCount(SPRITEMGR_ID_LIST), 0);
    });
    EXPECT_EQ(form->items.used, 0);
    EXPECT_EQ(tool->selectedItem, nullptr);
}

TEST_F(Graphics, Scale9StartsFromTheDrawingsGridOrTheDefaults) {
    KESTRO_FRAME_ITEM* onSwf = AddItem(form, swf, 1);
    KESTRO_FRAME_ITEM* onBmp = AddItem(form, bmp, 0);
    VX_RECT_INT margins(3, 4, 5, 6);
    onBmp->SetScale9Rect(&margins);
    // This is the SWF that the swf graphic wraps; its grid fields are checked at the end.
    auto* drawing = static_cast<QVX_Graphics_SwfItem*>(swf->wrapped);
    struct Case {
        int slot;
        std::vector<std::string> shown, typed;
    };
    const Case cases[] = {
        {0, {"10", "10", "30", "30"}, {"1", "2", "3", "4"}}, // SWF without a grid
        {0, {"1", "2", "3", "4"}, {"7", "8", "9", "10"}},    // its grid, made by the first run
        {1, {"3", "4", "5", "6"}, {"11", "12", "13", "14"}}, // a bitmap's margins
    };
    for (const Case& c : cases) {
        services.OnDialog(144, [&c](FakeDialogCtx& ctx) {
            for (int i = 0; i < 4; i++) {
                // The four edit ids follow one another from LTRB_ID_LEFT in the order left, top,
                // right, bottom, which is the order the checks below rely on.
                EXPECT_EQ(ctx.Text(LTRB_ID_LEFT + i), c.shown[i]);
                ctx.Type(LTRB_ID_LEFT + i, c.typed[i]);
            }
            EXPECT_TRUE(ctx.PressOk());
        });
        RunManager(*this, &form->items, form, SPRITEMGR_FRAMEITEMS, [&c](FakeDialogCtx& ctx) {
            ctx.Select(SPRITEMGR_ID_LIST, c.slot);
            ctx.Click(SPRITEMGR_ID_SCALE9);
        });
    }
    EXPECT_EQ(drawing->hasScale9, 1);
    EXPECT_EQ(drawing->gridLeft, 7);
    EXPECT_EQ(drawing->gridBottom, 10);
    // The SWF item keeps the last values typed, 7 and 8, as its own scale9 too.
    EXPECT_EQ(onSwf->scale9.left, 7);
    EXPECT_EQ(onSwf->scale9.top, 8);
    EXPECT_EQ(onBmp->scale9.right, 13);
    EXPECT_EQ(onBmp->scale9.bottom, 14);
}

TEST_F(Graphics, Scale9WithoutASelectionOrAGraphicOpensNothing) {
    AddItem(form, nullptr, 0);
    RunManager(*this, &form->items, form, SPRITEMGR_FRAMEITEMS, [](FakeDialogCtx& ctx) {
        // With no row selected, and then with a row whose item has no graphic, SCALE9 opens
        // nothing. A click on an unknown id is ignored.
        ctx.Click(SPRITEMGR_ID_SCALE9);
        ctx.Select(SPRITEMGR_ID_LIST, 0);
        ctx.Click(SPRITEMGR_ID_SCALE9);
        ctx.Click(SPRITEMGR_ID_DELETE + 100);
    });
    EXPECT_EQ(services.dialogsRun, std::vector<int>{132});
}

TEST_F(Graphics, AddGraphicBrowsesNamesFromThePathAndRefusesATakenName) {
    // Browse takes the path from openPaths and fills the name with the file name. That name,
    // pic.bmp, is already taken, so the first OK is refused with kDuplicateGraphicName.
    services.openPaths = {"/tmp/pictures/pic.bmp"};
    CAddGItemDlg dialog;
    dialog.owner = form;
    services.OnDialog(133, [](FakeDialogCtx& ctx) {
        ctx.Click(ADDGITEM_ID_BROWSE);
        EXPECT_EQ(ctx.Text(ADDGITEM_ID_PATH), "/tmp/pictures/pic.bmp");
        EXPECT_EQ(ctx.Text(ADDGITEM_ID_NAME), "pic.bmp");
        EXPECT_FALSE(ctx.PressOk());
        ctx.Type(ADDGITEM_ID_NAME, "pic2");
        ctx.Click(ADDGITEM_ID_SELFREDRAW);
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(services.openFilters, std::vector<std::string>{kAddGraphicFilter});
    EXPECT_EQ(std::string(kAddGraphicFilter),
              "SWF文件(*.swf)|*.swf|PNG文件(*.png)|*.png|BMP文件(*.BMP)|*.BMP|");
    EXPECT_EQ(services.messages, std::vector<std::string>{kDuplicateGraphicName});
    EXPECT_EQ(dialog.name, "pic2");
    EXPECT_EQ(dialog.selfRedraw, 1);
}

TEST_F(Graphics, AddGraphicNameChecks) {
    struct Case {
        const char* path;
        const char* file;
        KESTRO_BFRAME* owner;
        const char* name;
        bool taken;
    };
    // 40 bytes: stored cut to 31, so it equals a stored name of its first 31 bytes.
    const std::string longName(40, 'x');
    // A name of 31 x characters is stored so that the 40-character name in the last case collides
    // with it after being cut.
    AddGraphic(longName.substr(0, 31).c_str(), new QVX_Graphics_BMPItem);
    const Case cases[] = {
        {"C:\\art\\logo.PNG", "logo.PNG", form, "draw.swf", true},
        {"logo.swf", "logo.swf", form, "draw", false},
        {"/a/b/", "", nullptr, "draw.swf", false}, // no owner: no check
        {"", "", form, longName.c_str(), true},
    };
    for (const Case& c : cases) {
        // FileNameOf keeps the text after the last slash or backslash, with its case, and returns
        // an empty name for a trailing slash.
        EXPECT_EQ(CAddGItemDlg::FileNameOf(c.path), c.file);
        CAddGItemDlg dialog;
        dialog.owner = c.owner;
        // NameTaken matches whole names only, so "draw" is free while "draw.swf" is taken. With no
        // owner it reports nothing as taken.
        EXPECT_EQ(dialog.NameTaken(c.name), c.taken) << c.name;
    }
}

// The model asks its host for the dialog; the ui's host answers with dialog 133.
struct DialogHost : FakeEditHost {
    // This host answers the model's request by running dialog 133.
    bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
        return Edit_RunAddGraphicDialog(owner, choice);
    }
};

TEST(UiDlg3Graphics, AddGraphicFromFileRunsTheDialogThroughTheHost) {
    DialogHost host;
    FakeServices services;
    KESTRO_BFRAME owner;
    services.OnDialog(133, [](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf");
        ctx.Type(ADDGITEM_ID_NAME, "drawn");
        ctx.Click(ADDGITEM_ID_SELFREDRAW);
        EXPECT_TRUE(ctx.PressOk());
    });
    // Self redraw sets param 1, and the file is shown as a SWF graphic.
    std::unique_ptr<QVX_GITEM_EDIT> made(Edit_AddGraphicFromFile(&owner));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "drawn");
    EXPECT_EQ(made->param, 1);
    EXPECT_EQ(QVX_ShownType(made.get()), QVX_GITEM_TYPE_SWF);
    // No script is left for a second run, so the dialog is cancelled and nothing is made.
    EXPECT_EQ(Edit_AddGraphicFromFile(&owner), nullptr); // no script: cancelled
}

TEST_F(Graphics, AddInGraphicsModeAppendsTheNewGraphic) {
    struct Host : FakeEditHost {
        bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
            return Edit_RunAddGraphicDialog(owner, choice);
        }
    } dialogHost;
    services.OnDialog(133, [](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf");
        ctx.Type(ADDGITEM_ID_NAME, "draw.swf");
        // The name is checked against the form's graphics, so "draw.swf" is refused and "shape" is
        // accepted and appended last.
        EXPECT_FALSE(ctx.PressOk()); // the form's list holds that name
        ctx.Type(ADDGITEM_ID_NAME, "shape");
        EXPECT_TRUE(ctx.PressOk());
    });
    RunManager(*this, &form->graphicsItems, form, SPRITEMGR_GRAPHICS, [](FakeDialogCtx& ctx) {
        ctx.Click(SPRITEMGR_ID_ADD);
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items,
                  (std::vector<std::string>{"pic.bmp", "draw.swf", "shape"}));
    });
    EXPECT_EQ(form->graphicsItems.used, 3);
}

TEST_F(Graphics, AnUnreadablePictureInGraphicsModeAddsNothingAndIsNamed) {
    struct Host : FakeEditHost {
        bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
            return Edit_RunAddGraphicDialog(owner, choice);
        }
    } dialogHost;
    services.OnDialog(133, [](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, "/nowhere/shape.swf");
        ctx.Type(ADDGITEM_ID_NAME, "shape");
        // The dialog accepts the path, but the file cannot be read, so nothing is added. The
        // message goes to the host, not to the services.
        EXPECT_TRUE(ctx.PressOk());
    });
    RunManager(*this, &form->graphicsItems, form, SPRITEMGR_GRAPHICS, [](FakeDialogCtx& ctx) {
        ctx.Click(SPRITEMGR_ID_ADD);
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items,
                  (std::vector<std::string>{"pic.bmp", "draw.swf"}));
    });
    EXPECT_EQ(form->graphicsItems.used, 2);
    EXPECT_EQ(dialogHost.messages,
              (std::vector<std::string>{"无法读取图形文件 /nowhere/shape.swf"}));
}

TEST(UiDlg3Copy, TheTwoButtonsSetThePlainFlag) {
    struct Case {
        bool plainButton;
        int plain;
    };
    // Both OK and PLAIN close the dialog with OK; only PLAIN sets the plain flag.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        FakeServices services;
        CCopyDlg dialog;
        services.OnDialog(147, [&c](FakeDialogCtx& ctx) {
            EXPECT_EQ(ctx.Text(COPY_ID_FROM), "0");
            EXPECT_EQ(ctx.Text(COPY_ID_TO), "0");
            ctx.Type(COPY_ID_NAME, "copy");
            ctx.Type(COPY_ID_TO, "3");
            if (c.plainButton)
                ctx.Click(COPY_ID_PLAIN);
            else
                ctx.PressOk();
        });
        EXPECT_EQ(dialog.DoModal(), EDIT_DLG_OK);
        EXPECT_EQ(dialog.choice.plain, c.plain);
        EXPECT_EQ(dialog.choice.name, "copy");
        EXPECT_EQ(dialog.choice.to, 3);
    }
    FakeServices services;
    CCopyDlg cancelled;
    services.OnDialog(147, [](FakeDialogCtx& ctx) {
        ctx.Type(COPY_ID_FROM, "x");
        // From does not parse, so PLAIN leaves the dialog open with end code 0, and Cancel then
        // closes it.
        ctx.Click(COPY_ID_PLAIN); // does not parse: stays open
        EXPECT_EQ(ctx.endCode, 0);
        ctx.PressCancel();
    });
    EXPECT_EQ(cancelled.DoModal(), EDIT_DLG_CANCEL);
}

} // namespace
} // namespace dlg3
