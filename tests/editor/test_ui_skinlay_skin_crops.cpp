// A frame of a canvas form whose item shows a skin rectangle by name, while the skin dialog or the
// skin panel changes the skin's rectangles: a rectangle or a corner dragged, a rectangle deleted,
// added under the bound name or copied in. The canvas then shows the frame as the test window,
// which imports the skins afresh, runs it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "files_form.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "skinlay_fixture.h"

namespace {

enum class Front { Dialog, Panel };

// The panel's place on the menu and its right column.
constexpr int kPanelX = 1, kPanelY = 78, kHalf = 150;

class SkinCrops : public BoundFrameTest {
protected:
    std::unique_ptr<CSkinEditDlg> dlg;
    std::unique_ptr<FakeDialogCtx> ctx;

    // Skin "ui" in slot 0, with rectangle "btn" on its picture, whose every pixel differs from
    // the others; skin "src" holds another "btn" to copy. The item of "box" shows "ui"'s "btn".
    void SetUp() override {
        BoundFrameTest::SetUp();
        QVXUI_SKINMGR_EDIT& skins = App()->skinManager;
        for (const char* name : {"ui", "src"}) {
            SKINEDIT* skin = skins.AddSkin(name);
            QVX_GITEM_EDIT* picture = edfiles::PngGraphic("sheet", 100, 80);
            picture->index = 0;
            skin->AddGraphic(picture);
        }
        skins.FindSkin("ui")->AddRect("btn", 10, 40, 10, 50, 0);
        skins.FindSkin("src")->AddRect("btn", 20, 50, 30, 70, 0);
        skins.SetSkinToSkinSlot("ui", 0);
        KESTRO_FRAME_ITEM* item = box->AddFrameItem(nullptr, nullptr, 0, 0, 0, 1, 1, 1);
        ASSERT_NE(item, nullptr);
        item->SetSkinInfo(1, 0, "btn");
        Edit_RefreshWorkAreaSkins(view.get());
    }
    void TearDown() override {
        CloseDialog();
        BoundFrameTest::TearDown();
    }

    SKINEDIT* Ui() { return App()->skinManager.FindSkin("ui"); }
    // The rectangle "btn" of skin "ui"; null when there is none.
    SKINRECT* Button() {
        for (SKINRECT& r : Ui()->rects)
            if (std::string(r.name) == "btn") return &r;
        return nullptr;
    }

    // The front end opened on skin "ui" and its picture. The panel comes with skin mode.
    void Open(Front front) {
        if (front == Front::Panel) {
            view->workArea->SetMode(EDIT_MODE_SKINS);
            Ticks(40);
            return;
        }
        dlg = std::make_unique<CSkinEditDlg>(&App()->skinManager, view.get());
        ctx = std::make_unique<FakeDialogCtx>(*dlg);
        dlg->OnInit(*ctx);
    }
    // The canvas then shows the forms again.
    void Close(Front front) {
        if (front == Front::Panel)
            view->workArea->SetMode(EDIT_MODE_FORMS);
        else
            CloseDialog();
        Ticks(40); // the panel slides out
    }
    void CloseDialog() {
        if (ctx && ctx->endCode == 0) ctx->PressCancel();
        ctx.reset();
        dlg.reset();
    }

    // A press at (x, y) of the shown picture, dragged by (dx, dy) in three steps, and let go.
    void Drag(Front front, int x, int y, int dx, int dy) {
        for (int step = 0; step <= 4; step++) {
            const EditMouse kind = step == 0   ? EditMouse::LDown
                                   : step == 4 ? EditMouse::LUp
                                               : EditMouse::Move;
            const int at = step < 4 ? step : 3;
            Mouse(front, kind, x + dx * at / 3, y + dy * at / 3);
        }
    }
    void Mouse(Front front, EditMouse kind, int x, int y) {
        if (front == Front::Dialog) {
            dlg->OnCanvasMouse(kind, x, y);
            return;
        }
        auto* tool = dynamic_cast<CET_EDITRECT*>(view->workArea->GetTool());
        auto* panel = dynamic_cast<CSkinEditFrame*>(Menu()->GetChildFrame(EDIT_PANEL_SKINS));
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(panel, nullptr);
        x += tool->originX + panel->core.wrapper.originX;
        y += tool->originY + panel->core.wrapper.originY;
        if (kind == EditMouse::LDown) view->OnLButtonDown(x, y);
        if (kind == EditMouse::Move) view->OnMouseMove(x, y);
        if (kind == EditMouse::LUp) view->OnLButtonUp(x, y);
        Ticks(1);
    }
    // A click on a command of the front end: the dialog's control, or the panel's button at that
    // height of its right column.
    void Command(Front front, int dialogId, int panelY) {
        if (front == Front::Dialog) {
            ctx->Click(dialogId);
            return;
        }
        Ticks(1);
        Click(kPanelX + kHalf + 4 + 20, kPanelY + panelY + 12);
        Ticks(2);
    }
    void DeleteButton(Front front) {
        const SKINRECT* r = Button();
        ASSERT_NE(r, nullptr);
        const int x = (r->left + r->right) / 2, y = (r->top + r->bottom) / 2;
        Mouse(front, EditMouse::LDown, x, y);
        Mouse(front, EditMouse::LUp, x, y);
        Command(front, IDC_SKIN_RECT_DELETE, 208); // "delskinrect"
    }
    void AddButton(Front front) {
        if (front == Front::Dialog) {
            ctx->Type(IDC_SKIN_RECT_NAME, "btn");
        } else {
            auto* panel = dynamic_cast<CSkinEditFrame*>(Menu()->GetChildFrame(EDIT_PANEL_SKINS));
            ASSERT_NE(panel, nullptr);
            auto* names = dynamic_cast<KESTRO_ComboBox*>(panel->GetChildFrame("skinrectname"));
            ASSERT_NE(names, nullptr);
            names->GetEditBox()->SetText("btn");
        }
        Command(front, IDC_SKIN_RECT_ADD, 182); // "addskinrect"
    }
    // The rectangles of skin "src" copied onto the shown picture.
    void CopyButton(Front front) {
        ASSERT_EQ(front, Front::Dialog) << "the panel copies no rectangles";
        ctx->Select(IDC_SKIN_COPY_SKINS, 1);
        ctx->Select(IDC_SKIN_COPY_PICTURES, 0);
        ctx->Click(IDC_SKIN_RECT_COPY);
    }
};

TEST_F(SkinCrops, TheCanvasShowsTheBoundRectangleAsTheTestWindowDoes) {
    using Step = std::function<void(Front)>;
    struct Case {
        const char* what;
        Step step;
        bool panel; // the panel has the command too
    };
    const Case cases[] = {
        {"a drag of the rectangle",
         [this](Front f) {
             const SKINRECT* r = Button();
             ASSERT_NE(r, nullptr);
             Drag(f, (r->left + r->right) / 2, (r->top + r->bottom) / 2, 9, 6);
         },
         true},
        {"a drag of its top-left corner",
         [this](Front f) {
             const SKINRECT* r = Button();
             ASSERT_NE(r, nullptr);
             Drag(f, r->left, r->top, -6, -4);
         },
         true},
        {"a delete", [this](Front f) { DeleteButton(f); }, true},
        {"an add under the bound name", [this](Front f) { AddButton(f); }, true},
        {"a delete and a copy of another skin's rectangle under the bound name",
         [this](Front f) {
             DeleteButton(f);
             CopyButton(f);
         },
         false},
    };
    Pixels before = CanvasPixels();
    ASSERT_EQ(TestWindowPixels(), before);
    for (Front front : {Front::Dialog, Front::Panel}) {
        for (const Case& c : cases) {
            if (front == Front::Panel && !c.panel) continue;
            SCOPED_TRACE(std::string(front == Front::Dialog ? "dialog: " : "panel: ") + c.what);
            Open(front);
            c.step(front);
            Close(front);
            const Pixels test = TestWindowPixels();
            EXPECT_NE(test, before) << "the step changed what the test window shows";
            EXPECT_EQ(CanvasPixels(), test);
            before = test;
        }
    }
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
