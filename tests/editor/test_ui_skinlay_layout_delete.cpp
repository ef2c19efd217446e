// Frames of a canvas form bound to a layout whose library or layout is deleted, or whose layout is
// written back from the form shown or added again, from the layout dialog or the layout panel: the
// canvas then
// shows them as the test window runs them, they keep their binding in the work file and what they
// own, and opening the library again brings the layout's content back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "controls/frame_textinfo.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_file.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "files_form.h"
#include "kestro/ttext.h"
#include "skinlay_fixture.h"

namespace {

enum class Front { Dialog, Panel };

// A button of both front ends: the dialog's control, and the panel's child at that height of its
// right column.
struct LayoutButton {
    int dialogId;
    int panelY;
};
constexpr LayoutButton kDeleteLibrary{IDC_LAYOUT_LIBRARY_DELETE, 78};
constexpr LayoutButton kDeleteLayout{IDC_LAYOUT_DELETE, 156};
constexpr LayoutButton kSaveShown{IDC_LAYOUT_SAVE_SHOWN, 234};
constexpr LayoutButton kAddLayout{IDC_LAYOUT_ADD, 104};

class DeletedLayouts : public BoundFrameTest {
protected:
    CLayoutEditFrame* panel = nullptr; // on the menu, made at its first use

    // "box" bound to layout "lay" of library "lib" (which also holds "other") through slot 0; the
    // libraries saved to a file.
    void SetUp() override {
        BoundFrameTest::SetUp();

        QVXUI_LAYOUTMGR* lib = App()->AddLayoutSet("lib");
        for (const char* name : {"lay", "other"}) {
            std::vector<uint8_t> work = PictureForm(name);
            auto* owned = new uint8_t[work.size()];
            std::memcpy(owned, work.data(), work.size());
            lib->AddLayout(owned, static_cast<int>(work.size()), name);
        }
        App()->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(lib->name), 0);
        box->SetLayout(1, 0, const_cast<char*>("lay"));
        ASSERT_TRUE(App()->SaveLayoutSetsToFile(Path("libs.qvxlayoutedit").c_str()));
    }

    // The work form of a 60 x 40 form holding "part", a frame that fills it with a picture.
    std::vector<uint8_t> PictureForm(const char* name) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->InitBFrame(f, nullptr, Surface(), 0);
        f->SetIdname(name);
        f->SetFrameSize(60, 40);
        QVX_GITEM_EDIT* picture = edfiles::PngGraphic("picture", 60, 40);
        f->graphicsItems.AddSprite(100, new QVX_Graphics_ItemSP(picture));
        KESTRO_FRAME_EDIT* part =
            f->AddInitSubfun()->AddFrame(1, 0, "part", 0, 0, 60, 40, 100, nullptr, 0);
        part->AddFrameItem(picture, nullptr, 0, 0, 0, 1, 1, 1);
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(f, &buf);
        delete f;
        return std::vector<uint8_t>(buf.data, buf.data + buf.used);
    }

    // The binding of "box" as the work file that the work area saves reads back.
    std::string SavedBinding() {
        const std::string path = Path("form.qvxwork");
        if (!view->workArea->SaveWorkFile(path.c_str(), "form")) return "not saved";
        const std::vector<uint8_t> saved = ReadFile(path);
        KESTRO_BFRAME_EDIT* back =
            Edit_LoadWorkForm(saved.data(), saved.size(), nullptr, Surface());
        KESTRO_FRAME_EDIT* frame = back ? back->GetSubfun(0)->FindFrame("box") : nullptr;
        std::string binding = frame
                                  ? std::to_string(frame->layoutFlag) + " " +
                                        std::to_string(frame->layoutSlot) + " " + frame->layoutName
                                  : "no box";
        delete back;
        return binding;
    }

    // A click on the button of the front end; the dialog opens for it and closes after it. Before
    // the click, edit sees the form the front end shows.
    void Press(Front front, LayoutButton button,
               const std::function<void(KESTRO_BFRAME* shown)>& edit = nullptr) {
        if (front == Front::Dialog) {
            CLayoutDlg dlg(App(), view.get());
            FakeDialogCtx ctx(dlg);
            dlg.OnInit(ctx);
            if (edit) edit(dlg.CurrentContainer());
            ctx.Click(button.dialogId);
            ctx.PressCancel();
            return;
        }
        if (!panel) {
            panel = new CLayoutEditFrame;
            if (!Menu()->AddCustomFrame(0, "layoutframe", 1, 78, 300, 480, 100, panel, -1)) {
                delete panel;
                panel = nullptr;
                return;
            }
            panel->SetEnv(view.get());
            panel->Setup(Menu(), App(), view->workArea);
        }
        // The dialog may have replaced the libraries since the panel's lists were filled.
        panel->FillLibraryList();
        Ticks(1);
        if (edit) {
            KESTRO_BFRAME* shown = nullptr;
            KESTRO_BFRAME* box = view->workArea->GetLayoutContainer();
            for (int i = 0; box && i < box->children.used; i++) {
                auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
                if (sp && sp->life > 0) shown = dynamic_cast<KESTRO_BFRAME*>(sp->frame);
            }
            edit(shown);
        }
        Click(1 + 150 + 4 + 20, 78 + button.panelY + 12);
        Ticks(2);
    }
    // Opens the saved libraries through the front end; the first is bound to slot 0.
    void OpenLibraries(Front front) {
        services.openPaths.push_back(Path("libs.qvxlayoutedit"));
        if (front == Front::Dialog) {
            Press(front, {IDC_LAYOUT_OPEN, 0});
            return;
        }
        Ticks(1);
        Click(1 + 4 + 20, 78 + 0 + 12); // "openlayout", on the left
        Ticks(2);
    }
};

// The live children of a container, by name.
std::string LiveChildren(KESTRO_BFRAME* c) {
    std::string names;
    for (int i = 0; i < c->children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(c->children.GetSprite(i));
        if (!sp || sp->life <= 0) continue;
        if (!names.empty()) names += ' ';
        names += sp->frame->idName;
    }
    return names;
}

} // namespace

TEST_F(DeletedLayouts, TheCanvasShowsTheFrameAsTheTestWindowDoesAndTheBindingBringsItBack) {
    // A check box bound to the same layout: its text part is its own, the layout's part is not.
    KESTRO_FRAME_EDIT* check =
        form->GetSubfun(0)->AddFrame(5, 0, "check", 150, 50, 60, 40, 100, nullptr, 0);
    ASSERT_NE(check, nullptr);
    Edit_ControlText(check->control, check->controlKind)->SetText(u"ok");
    check->SetLayout(1, 0, const_cast<char*>("lay"));
    auto checkText = [check] {
        KESTRO_TTEXT* text = Edit_ControlText(check->control, check->controlKind);
        return std::u16string(text && text->GetText() ? text->GetText() : u"<none>");
    };
    const Pixels content = CanvasPixels();
    ASSERT_EQ(TestWindowPixels(), content) << "the layout's picture, on both";
    ASSERT_EQ(LiveChildren(check->control), "_SYS_TEXT_ part");

    struct Case {
        const char* what;
        Front front;
        LayoutButton button;
        size_t librariesLeft;
    };
    const Case cases[] = {
        {"the library, from the dialog", Front::Dialog, kDeleteLibrary, 0},
        {"the layout, from the dialog", Front::Dialog, kDeleteLayout, 1},
        {"the library, from the panel", Front::Panel, kDeleteLibrary, 0},
        {"the layout, from the panel", Front::Panel, kDeleteLayout, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.front, c.button);
        ASSERT_EQ(App()->layoutSets.size(), c.librariesLeft);
        const Pixels test = TestWindowPixels();
        ASSERT_EQ(test.size(), content.size());
        EXPECT_NE(test, content) << "the test window shows no layout";
        EXPECT_EQ(CanvasPixels(), test);
        EXPECT_EQ(LiveChildren(check->control), "_SYS_TEXT_");
        EXPECT_EQ(checkText(), u"ok");
        EXPECT_EQ(SavedBinding(), "1 0 lay");

        OpenLibraries(c.front);
        ASSERT_EQ(App()->layoutSets.size(), 1u);
        EXPECT_EQ(CanvasPixels(), content) << "the layout's content is back";
        EXPECT_EQ(TestWindowPixels(), content);
        EXPECT_EQ(LiveChildren(check->control), "_SYS_TEXT_ part");
        EXPECT_EQ(checkText(), u"ok");
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DeletedLayouts, ALayoutSavedFromItsShownFormShowsOnTheCanvasAsInTheTestWindow) {
    Pixels before = CanvasPixels();
    ASSERT_EQ(TestWindowPixels(), before);
    const struct {
        const char* what;
        Front front;
        int partX;
    } cases[] = {{"from the dialog", Front::Dialog, 20}, {"from the panel", Front::Panel, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The designer moves the layout's part in the shown form and writes the form back.
        Press(c.front, kSaveShown, [&c](KESTRO_BFRAME* shown) {
            auto* layout = dynamic_cast<KESTRO_BFRAME_EDIT*>(shown);
            KESTRO_FRAME_EDIT* part = layout ? layout->GetSubfun(0)->FindFrame("part") : nullptr;
            ASSERT_NE(part, nullptr);
            part->MoveTo_Fixed(int64_t{c.partX} << 16, 0, 0);
        });
        const Pixels test = TestWindowPixels();
        EXPECT_NE(test, before) << "the test window runs the saved layout";
        EXPECT_EQ(CanvasPixels(), test);
        EXPECT_EQ(SavedBinding(), "1 0 lay");
        before = test;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DeletedLayouts, ALayoutAddedUnderTheBoundNameShowsOnTheCanvasAsInTheTestWindow) {
    const Pixels content = CanvasPixels();
    ASSERT_EQ(TestWindowPixels(), content);
    const std::string file = Path("lay.qvxwork");
    WriteFile(file, PictureForm("lay"));
    for (Front front : {Front::Dialog, Front::Panel}) {
        SCOPED_TRACE(front == Front::Dialog ? "from the dialog" : "from the panel");
        OpenLibraries(Front::Dialog); // "lay" first, chosen
        Press(front, kDeleteLayout);
        ASSERT_NE(CanvasPixels(), content) << "the bound layout is gone";
        // The designer adds a layout of the name the frame is bound to.
        services.openPaths.push_back(file);
        if (front == Front::Dialog) {
            CLayoutDlg dlg(App(), view.get());
            FakeDialogCtx ctx(dlg);
            dlg.OnInit(ctx);
            ctx.Type(IDC_LAYOUT_NAME, "lay");
            ctx.Click(IDC_LAYOUT_ADD);
            ctx.PressCancel();
        } else {
            Click(1 + 4 + 20, 78 + kAddLayout.panelY + 12); // the name box, on the left
            Keys("lay");
            Press(front, kAddLayout);
        }
        const Pixels test = TestWindowPixels();
        EXPECT_EQ(test, content) << "the test window runs the added layout";
        EXPECT_EQ(CanvasPixels(), test);
        EXPECT_EQ(SavedBinding(), "1 0 lay");
    }
    EXPECT_TRUE(services.messages.empty());
}
