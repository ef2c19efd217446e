// The skin dialog: skins, pictures and rectangles kept in step with its lists, the files it
// writes, and its canvas on surface slot 1.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/membuf.h"
#include "core/library.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "kestro/bframe.h"
#include "skinlay_fixture.h"

namespace {

// Expected wherever the canvas shows neither picture nor outline, such as (100, 100), which lies
// beyond a 60 x 40 picture drawn at the origin.
constexpr uint32_t kClear = 0xC7F7AC; // (199, 247, 172)

// Drives CSkinEditDlg on the application's skin manager through a FakeDialogCtx, typing, clicking
// and selecting controls as a user would. Every helper except Close dereferences ctx or dlg, so
// Open must run first.
class SkinDialog : public SkinLayTest {
protected:
    std::unique_ptr<CSkinEditDlg> dlg;
    // ctx is built from *dlg, so Close resets ctx before dlg, the reverse of the order Open builds
    // them in.
    std::unique_ptr<FakeDialogCtx> ctx;

    // Closing before the base teardown ends any dialog a test left open, so its hold on surface
    // slot 1 is given back first.
    void TearDown() override {
        Close();
        SkinLayTest::TearDown();
    }

    QVXUI_SKINMGR_EDIT& Skins() { return App()->skinManager; }

    void Open() {
        dlg = std::make_unique<CSkinEditDlg>(&Skins());
        ctx = std::make_unique<FakeDialogCtx>(*dlg);
        // OnInit fills the lists, selects slot 0 and takes surface slot 1, as the tests below
        // check.
        dlg->OnInit(*ctx);
    }
    void Close() {
        // Cancels only a dialog that has not ended yet. After the resets ctx is null, so the call
        // from TearDown after a test's own Close does nothing.
        if (ctx && ctx->endCode == 0) ctx->PressCancel();
        ctx.reset();
        dlg.reset();
    }
    void AddSkin(const char* name) {
        // The dialog takes the new name from the name field when add is clicked.
        ctx->Type(IDC_SKIN_NAME, name);
        ctx->Click(IDC_SKIN_ADD);
    }
    void AddRect(const char* name) {
        // The rectangle goes on the picture selected in IDC_SKIN_PICTURES, as the picture test
        // shows with rectangle c.
        ctx->Type(IDC_SKIN_RECT_NAME, name);
        ctx->Click(IDC_SKIN_RECT_ADD);
    }
    // Returns a reference into the fake control, so each comparison sees the list as the dialog
    // last filled it.
    std::vector<std::string>& Items(int id) { return ctx->At(id).items; }
    uint32_t Pixel(int x, int y) {
        int pitch = 0;
        // Width and height are not wanted. The pitch is the row stride DialogPixel needs to find
        // (x, y).
        const uint8_t* pixels = dlg->CanvasPixels(nullptr, nullptr, &pitch);
        return DialogPixel(pixels, pitch, x, y);
    }
    // Goes to the dialog directly in canvas coordinates, not through ctx.
    void Mouse(EditMouse kind, int x, int y) { dlg->OnCanvasMouse(kind, x, y); }
};

} // namespace

TEST_F(SkinDialog, TheFirstSkinBindsSlotZeroAndLaterOnesLeaveTheSlots) {
    Open();
    // Five slots, 0 to 4, with slot 0 selected from the start.
    EXPECT_EQ(Items(IDC_SKIN_SLOTS), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(ctx->Sel(IDC_SKIN_SLOTS), 0);

    AddSkin("first");
    ASSERT_EQ(Skins().skins.size(), 1u);
    // Adding a skin while none exists binds it to slot 0 without pressing the slot button.
    EXPECT_EQ(Skins().GetSkinInSlot(0), Skins().skins[0]);
    EXPECT_EQ(Items(IDC_SKIN_LIST), (std::vector<std::string>{"first"}));
    EXPECT_EQ(Items(IDC_SKIN_COPY_SKINS), (std::vector<std::string>{"first"}));
    EXPECT_EQ(ctx->Sel(IDC_SKIN_LIST), 0);

    AddSkin("second");
    EXPECT_EQ(Skins().GetSkinInSlot(0), Skins().skins[0]);
    // The second skin leaves slot 0 to the first and binds none of slots 1 to 4.
    for (int slot = 1; slot < 5; slot++) EXPECT_EQ(Skins().GetSkinInSlot(slot), nullptr);

    // Binding the selected skin to another slot.
    ctx->Select(IDC_SKIN_LIST, 1);
    ctx->Select(IDC_SKIN_SLOTS, 3);
    // The set button binds the selected skin, skins[1], to the selected slot, 3.
    ctx->Click(IDC_SKIN_SLOT_SET);
    EXPECT_EQ(Skins().GetSkinInSlot(3), Skins().skins[1]);
}

TEST_F(SkinDialog, PicturesAreShownAndDeletingOneRemovesItsRectangles) {
    Open();
    AddSkin("ui");
    ctx->Click(IDC_SKIN_BROWSE); // the dialog is cancelled: nothing is added
    // The browse dialog ran once even though it added no picture.
    EXPECT_EQ(PictureRuns(), 1);
    EXPECT_TRUE(Items(IDC_SKIN_PICTURES).empty());

    // Each queued picture is what the next browse returns, here a 60 x 40 picture named sheet.
    QueuePicture("sheet", 60, 40);
    ctx->Click(IDC_SKIN_BROWSE);
    QueuePicture("icons", 30, 20);
    ctx->Click(IDC_SKIN_BROWSE);
    SKINEDIT* skin = Skins().skins[0];
    ASSERT_EQ(skin->GraphicCount(), 2);
    EXPECT_EQ(Items(IDC_SKIN_PICTURES), (std::vector<std::string>{"sheet", "icons"}));
    EXPECT_EQ(Items(IDC_SKIN_COPY_PICTURES), Items(IDC_SKIN_PICTURES));
    // Adding the second picture leaves the first one selected.
    EXPECT_EQ(ctx->Sel(IDC_SKIN_PICTURES), 0);
    // The picture frame shows the selected picture at its own size, 60 x 40.
    KESTRO_FRAME* shown = dlg->core.PictureFrame();
    ASSERT_NE(shown, nullptr);
    float w = 0, h = 0;
    shown->GetFrameSize(w, h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);

    AddRect("a");
    AddRect("b");
    ctx->Select(IDC_SKIN_PICTURES, 1);
    // Rectangles a and b belong to picture 0. Rectangle c, added with picture 1 selected, belongs
    // to the 30 x 20 picture.
    AddRect("c");
    ASSERT_EQ(skin->rects.size(), 3u);
    EXPECT_EQ(skin->rects[2].bottom, 20) << "cut to the picture";
    EXPECT_EQ(skin->rects[2].right, 30);

    ctx->Select(IDC_SKIN_PICTURES, 0);
    // Deleting picture 0 takes a and b with it. Rectangle c's picture index falls from 1 to 0, so
    // it still names icons.
    ctx->Click(IDC_SKIN_PICTURE_DELETE);
    ASSERT_EQ(skin->GraphicCount(), 1);
    ASSERT_EQ(skin->rects.size(), 1u);
    EXPECT_STREQ(skin->rects[0].name, "c");
    EXPECT_EQ(skin->rects[0].graphic, 0) << "renumbered with its picture";
    EXPECT_EQ(Items(IDC_SKIN_PICTURES), (std::vector<std::string>{"icons"}));
    EXPECT_EQ(Items(IDC_SKIN_COPY_PICTURES), (std::vector<std::string>{"icons"}));
    // The wrapper sees the one rectangle on the picture now shown.
    EXPECT_EQ(dlg->core.wrapper.GetRectCount(), 1);
}

TEST_F(SkinDialog, AnUnreadablePictureAddsNothingAndIsNamed) {
    Open();
    AddSkin("ui");
    QueuePicture("sheet", 60, 40);
    ctx->Click(IDC_SKIN_BROWSE);
    std::string path = Path("broken.png");
    WriteFile(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    // Dialog 133 is the add-picture dialog that the browse button opens. This handler fills it
    // with the file that is not a PNG.
    services.OnDialog(133, [path](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, path);
        ctx.Type(ADDGITEM_ID_NAME, "broken");
        ctx.PressOk();
    });
    ctx->Click(IDC_SKIN_BROWSE);
    EXPECT_EQ(Skins().skins[0]->GraphicCount(), 1);
    EXPECT_EQ(Items(IDC_SKIN_PICTURES), (std::vector<std::string>{"sheet"}));
    EXPECT_EQ(Items(IDC_SKIN_COPY_PICTURES), (std::vector<std::string>{"sheet"}));
    // The message names the full path of the file that could not be read.
    EXPECT_EQ(services.messages, (std::vector<std::string>{"无法读取图形文件 " + path}));
}

TEST_F(SkinDialog, CopyingRectanglesOfASkinOntoItselfCopiesWhatItHad) {
    Open();
    AddSkin("ui");
    QueuePicture("sheet", 60, 40);
    ctx->Click(IDC_SKIN_BROWSE);
    AddRect("a");
    AddRect("b");
    ctx->Select(IDC_SKIN_COPY_SKINS, 0);
    ctx->Select(IDC_SKIN_COPY_PICTURES, 0);
    // Source and target are both skin 0, picture 0. Rectangles a and b are copied once each,
    // giving four, so the rectangles added by the copy are not copied again.
    ctx->Click(IDC_SKIN_RECT_COPY);
    SKINEDIT* skin = Skins().skins[0];
    ASSERT_EQ(skin->rects.size(), 4u);
    EXPECT_STREQ(skin->rects[2].name, "a");
    EXPECT_STREQ(skin->rects[3].name, "b");

    // From another skin, onto the selected picture.
    AddSkin("other");
    ctx->Select(IDC_SKIN_LIST, 1);
    QueuePicture("p0", 10, 10);
    ctx->Click(IDC_SKIN_BROWSE);
    ctx->Select(IDC_SKIN_COPY_SKINS, 0);
    ctx->Select(IDC_SKIN_COPY_PICTURES, 0);
    ctx->Click(IDC_SKIN_RECT_COPY);
    // Skin 0 now has four rectangles on picture 0, and all four are copied onto the selected
    // picture p0 of skin other.
    EXPECT_EQ(Skins().skins[1]->rects.size(), 4u);
}

TEST_F(SkinDialog, FilesHoldTheWritersBytesAndFailuresAreReported) {
    Open();
    AddSkin("ui");
    QueuePicture("sheet", 16, 12);
    ctx->Click(IDC_SKIN_BROWSE);
    AddRect("button");

    std::string exported = Path("ui.qvxskinex");
    services.savePaths.push_back(exported);
    ctx->Click(IDC_SKIN_EXPORT);
    KESTRO_MEMBUF buf;
    // ExportSkin writes the same skin into a memory buffer and returns a positive size. The
    // exported file must match those bytes exactly.
    ASSERT_GT(Skins().ExportSkin(&buf, "ui"), 0);
    EXPECT_EQ(ReadFile(exported), std::vector<uint8_t>(buf.data, buf.data + buf.used));
    // For an export, the save dialog offers only qvxskinex files.
    EXPECT_EQ(services.saveFilters.back(), "qvxskinex文件(*.qvxskinex)|*.qvxskinex");

    std::string saved = Path("all.qvxskin");
    services.savePaths.push_back(saved);
    ctx->Click(IDC_SKIN_SAVE);
    KESTRO_MEMBUF all;
    Skins().SaveSkins(&all);
    // Saving writes, byte for byte, what SaveSkins writes for all skins.
    EXPECT_EQ(ReadFile(saved), std::vector<uint8_t>(all.data, all.data + all.used));
    EXPECT_TRUE(services.messages.empty());

    // A target that cannot be replaced: the user is told, and what was there stays.
    std::filesystem::path busy = dir / "busy";
    std::filesystem::create_directories(busy);
    WriteFile((busy / "keep").string(), {1, 2, 3});
    // With a directory as the chosen file, writing fails with EISDIR for both save and export.
    services.savePaths.push_back(busy.string());
    ctx->Click(IDC_SKIN_SAVE);
    ASSERT_EQ(services.messages.size(), 1u);
    services.savePaths.push_back(busy.string());
    ctx->Click(IDC_SKIN_EXPORT);
    EXPECT_EQ(services.messages.size(), 2u);
    // In the words of every failed write: the chosen file and the system's reason.
    EXPECT_EQ(services.messages, std::vector<std::string>(2, "无法写入文件 " + busy.string() +
                                                                 ": " + std::strerror(EISDIR)));
    // The failed writes leave the directory and the file inside it as they were.
    EXPECT_EQ(ReadFile((busy / "keep").string()), (std::vector<uint8_t>{1, 2, 3}));

    // Opening the saved file replaces the skins and refills the lists.
    AddSkin("extra");
    services.openPaths.push_back(saved);
    // Opening discards the skin named extra; only the saved skin ui comes back.
    ctx->Click(IDC_SKIN_OPEN);
    ASSERT_EQ(Skins().skins.size(), 1u);
    EXPECT_EQ(Items(IDC_SKIN_LIST), (std::vector<std::string>{"ui"}));
    EXPECT_EQ(Items(IDC_SKIN_PICTURES), (std::vector<std::string>{"sheet"}));
    // The reloaded skin is bound to slot 0 again and shown by the wrapper, so the wrapper points
    // into the new skins and not the discarded ones.
    EXPECT_EQ(Skins().GetSkinInSlot(0), Skins().skins[0]);
    EXPECT_EQ(dlg->core.wrapper.skin, Skins().skins[0]);
}

TEST_F(SkinDialog, TheCanvasShowsThePictureWithItsRectanglesAndFollowsADrag) {
    Open();
    // Slot 1 is the dialog's canvas, while slot 0 stays the view's surface and the dialog draws
    // its own root.
    QVX_Graphics* canvas = KESTRO_GetSurface(1);
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas, Surface()) << "the dialog has a surface of its own";
    EXPECT_EQ(KESTRO_GetSurface(0), Surface());
    EXPECT_NE(dlg->Root(), view->root);

    AddSkin("ui");
    QueuePicture("sheet", 60, 40);
    ctx->Click(IDC_SKIN_BROWSE);
    AddRect("button");
    SKINEDIT* skin = Skins().skins[0];
    // Set directly on the model, spanning rows 10 to 30 and columns 20 to 50. The tick below
    // redraws from these values.
    skin->rects[0].top = 10, skin->rects[0].bottom = 30, skin->rects[0].left = 20,
    skin->rects[0].right = 50;
    dlg->OnCanvasTick();
    EXPECT_EQ(Pixel(5, 3), 0x050364u) << "the picture's pixel (5, 3)";
    EXPECT_EQ(Pixel(100, 100), kClear);
    // (35, 10) lies on the top edge, between the two corner handles.
    EXPECT_EQ(Pixel(35, 10), 0xFF0000u) << "the rectangle's top edge in red";
    EXPECT_EQ(Pixel(20 - 5, 12), 0x00FF00u) << "a green handle beside the corner";

    // A press on the rectangle selects it and shows its name; a drag moves it.
    Mouse(EditMouse::LDown, 30, 20);
    EXPECT_EQ(ctx->Text(IDC_SKIN_RECT_NAME), "button");
    Mouse(EditMouse::Move, 33, 22);
    Mouse(EditMouse::LUp, 33, 22);
    // The drag moved (3, 2), so left goes from 20 to 23 and top from 10 to 12.
    EXPECT_EQ(skin->rects[0].left, 23);
    EXPECT_EQ(skin->rects[0].top, 12);

    // The right button drags the picture; the outlines follow it.
    Mouse(EditMouse::RDown, 5, 5);
    // Ten moves of (10, 5) from (5, 5) end at (105, 55). That is a total of (100, 50), which
    // becomes the picture's origin.
    for (int i = 1; i <= 10; i++) {
        Mouse(EditMouse::Move, 5 + 10 * i, 5 + 5 * i);
        dlg->OnCanvasTick();
    }
    Mouse(EditMouse::RUp, 105, 55);
    dlg->OnCanvasTick();
    EXPECT_EQ(dlg->core.wrapper.originX, 100);
    EXPECT_EQ(dlg->core.wrapper.originY, 50);
    // The top edge, at row 12 since the left drag, moves with the origin to (135, 62). Its old
    // place now shows the clear colour.
    EXPECT_EQ(Pixel(100 + 35, 50 + 12), 0xFF0000u);
    EXPECT_EQ(Pixel(35, 12), kClear);

    // A press elsewhere selects nothing and clears the name; deleting then deletes nothing and
    // says that a rectangle must be chosen.
    Mouse(EditMouse::LDown, 600, 600);
    Mouse(EditMouse::LUp, 600, 600);
    EXPECT_EQ(ctx->Text(IDC_SKIN_RECT_NAME), "");
    services.messages.clear();
    ctx->Click(IDC_SKIN_RECT_DELETE);
    EXPECT_EQ(skin->rects.size(), 1u);
    EXPECT_EQ(services.messages, std::vector<std::string>{"请先在图形上选择要删除的皮肤矩形"});
    services.messages.clear();
    // On the canvas the rectangle now spans columns 123 to 153 and rows 62 to 82, so (130, 70) is
    // in its body.
    Mouse(EditMouse::LDown, 100 + 30, 50 + 20);
    Mouse(EditMouse::LUp, 100 + 30, 50 + 20);
    ctx->Click(IDC_SKIN_RECT_DELETE);
    EXPECT_TRUE(skin->rects.empty());
    EXPECT_TRUE(services.messages.empty());

    Close();
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr) << "slot 1 is given back";
    EXPECT_EQ(KESTRO_GetSurface(0), Surface());
    // The view keeps ticking on slot 0 once the dialog's surface is gone.
    Ticks(2);
}

TEST_F(SkinDialog, OnlyOneModalCanvasHoldsSlotOne) {
    Open();
    CSkinEditDlg second(&Skins());
    FakeDialogCtx secondCtx(second);
    second.OnInit(secondCtx);
    // While the first dialog holds slot 1, a second one ends itself in OnInit with cancel.
    EXPECT_EQ(secondCtx.endCode, EDIT_DLG_CANCEL) << "slot 1 is taken";
    // The refused dialog has no canvas, so it returns no pixels. Its tick and press leave the
    // first dialog's surface in place.
    EXPECT_EQ(second.CanvasPixels(nullptr, nullptr, nullptr), nullptr);
    second.OnCanvasTick();
    second.OnCanvasMouse(EditMouse::LDown, 1, 1);
    EXPECT_NE(KESTRO_GetSurface(1), nullptr) << "the first dialog keeps its surface";
}

TEST_F(SkinDialog, DeletingTheShownSkinLeavesNothingPointingIntoIt) {
    Open();
    AddSkin("ui");
    QueuePicture("sheet", 60, 40);
    ctx->Click(IDC_SKIN_BROWSE);
    AddRect("a");
    // The press selects rectangle 0 of the shown picture, so the tool holds an index into the skin
    // about to be deleted.
    Mouse(EditMouse::LDown, 10, 10);
    ASSERT_EQ(dlg->tool.rect, 0);
    ctx->Click(IDC_SKIN_DELETE);
    EXPECT_TRUE(Skins().skins.empty());
    // Deleting the skin clears the wrapper's skin and the tool's rectangle, so the drag, tick,
    // delete and add that follow find nothing to act on.
    EXPECT_EQ(dlg->core.wrapper.skin, nullptr);
    EXPECT_EQ(dlg->tool.rect, -1);
    EXPECT_TRUE(Items(IDC_SKIN_LIST).empty());
    EXPECT_TRUE(Items(IDC_SKIN_PICTURES).empty());
    Mouse(EditMouse::Move, 20, 20);
    Mouse(EditMouse::LUp, 20, 20);
    dlg->OnCanvasTick();
    ctx->Click(IDC_SKIN_RECT_DELETE);
    ctx->Click(IDC_SKIN_RECT_ADD);
    // Where the picture was drawn, the canvas is now clear.
    EXPECT_EQ(Pixel(10, 10), kClear);
}

TEST_F(SkinDialog, TheViewsCommandsRunTheEditorsModallyOnSlotOne) {
    services.OnDialog(IDD_SKIN_EDIT, [&](FakeDialogCtx& c) {
        // The skin dialog runs with slot 1 held. After both commands, slot 1 is free again.
        EXPECT_NE(KESTRO_GetSurface(1), nullptr);
        c.Type(IDC_SKIN_NAME, "made");
        c.Click(IDC_SKIN_ADD);
        c.PressCancel();
    });
    services.OnDialog(IDD_LAYOUT_EDIT, [&](FakeDialogCtx& c) {
        c.Type(IDC_LAYOUT_LIBRARY_NAME, "lib");
        c.Click(IDC_LAYOUT_LIBRARY_ADD);
        c.PressCancel();
    });
    // Each command runs its dialog modally, in order. What the dialogs added stays in the
    // application even though they were cancelled.
    view->OnCommand(ID_EDIT_SKINS);
    view->OnCommand(ID_EDIT_LAYOUTS);
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{IDD_SKIN_EDIT, IDD_LAYOUT_EDIT}));
    ASSERT_EQ(Skins().skins.size(), 1u);
    EXPECT_STREQ(Skins().skins[0]->name, "made");
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr);
    Ticks(2);
}
