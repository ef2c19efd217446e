// The skin and layout panels of the menu after the skin or layout dialog changed the libraries
// behind them: their lists show the libraries as they now are, with the entry chosen before still
// chosen where it is still there, what they show in the work area is what their lists choose, and
// their buttons act on the entry shown chosen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/work_file.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/editors/layout_editor.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "editor/ui/view/view.h"
#include "files_form.h"
#include "kestro/combobox.h"
#include "kestro/frame_item.h"
#include "skinlay_fixture.h"

namespace {

using Names = std::vector<std::string>;
using Script = std::function<void(FakeDialogCtx&)>;

constexpr int kPanelX = 1, kPanelY = 78, kHalf = 150;

// A library and the layouts it holds, each a form named as the layout.
struct Library {
    const char* name;
    Names layouts;
};

class PanelAfterDialog : public SkinLayTest {
protected:
    // A click on the panel's child in the right column at that height, handled at the next ticks.
    void ClickRight(int y) {
        Ticks(1);
        Click(kPanelX + kHalf + 4 + 20, kPanelY + y + 12);
        Ticks(2);
    }
    KESTRO_ComboBox* Combo(const char* panel, const char* name) {
        KESTRO_FRAME* p = Menu()->GetChildFrame(panel);
        auto* box = p ? dynamic_cast<KESTRO_BFRAME*>(p) : nullptr;
        return box ? dynamic_cast<KESTRO_ComboBox*>(box->GetChildFrame(name)) : nullptr;
    }
    // A pick in the panel's combo box, as a click on an entry makes it.
    void Choose(const char* panel, const char* name, int index) {
        KESTRO_ComboBox* combo = Combo(panel, name);
        ASSERT_NE(combo, nullptr) << name;
        combo->SetCursel(index);
        Ticks(2);
    }
    // The entries of the panel's combo box, and the one chosen ("" for none).
    std::pair<Names, std::string> Entries(const char* panel, const char* name) {
        Names names;
        std::string chosen;
        KESTRO_ComboBox* combo = Combo(panel, name);
        for (int i = 0; combo && i < combo->GetCount(); i++) {
            std::string text;
            for (const char16_t* c = combo->GetString(i); c && *c; c++)
                text += static_cast<char>(*c);
            if (i == combo->GetCurSel()) chosen = text;
            names.push_back(text);
        }
        return {names, chosen};
    }
    // The menu shows the panel of the edit mode, the panel before it gone.
    void ShowMode(int mode) {
        view->workArea->SetMode(mode);
        Ticks(40);
    }
    void RunDialog(int command, int templateId, Script script) {
        services.OnDialog(templateId, std::move(script));
        view->OnCommand(command);
        Ticks(2);
    }
    // The live children of a container of the work area.
    std::vector<KESTRO_FRAME*> Shown(int mode) {
        std::vector<KESTRO_FRAME*> shown;
        KESTRO_BFRAME* box = view->workArea->EditContainer(mode);
        for (int i = 0; box && i < box->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
            if (sp && sp->life > 0) shown.push_back(sp->frame);
        }
        return shown;
    }
};

// --- layouts ---

// The work form of a form of that name holding the frame "button".
std::vector<uint8_t> LayoutBytes(QVX_Graphics* surface, const std::string& name) {
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, surface, 0);
    form->SetIdname(name.c_str());
    form->AddInitSubfun()->AddFrame(1, 0, "button", 10, 5, 40, 20, 100, nullptr, 0);
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(form, &buf);
    delete form;
    return std::vector<uint8_t>(buf.data, buf.data + buf.used);
}

std::vector<uint8_t> Stored(const QVXUI_LAYOUT* layout) {
    return std::vector<uint8_t>(layout->data, layout->data + layout->length);
}

class LayoutPanelAfterDialog : public PanelAfterDialog {
protected:
    static constexpr const char* kPanel = "layoutframe";

    void AddLibraries(const std::vector<Library>& libraries) {
        for (const Library& l : libraries) {
            QVXUI_LAYOUTMGR* library = App()->AddLayoutSet(l.name);
            ASSERT_NE(library, nullptr);
            for (const std::string& name : l.layouts) {
                std::vector<uint8_t> work = LayoutBytes(Surface(), name);
                auto* owned = new uint8_t[work.size()];
                std::memcpy(owned, work.data(), work.size());
                library->AddLayout(owned, static_cast<int>(work.size()), name.c_str());
            }
        }
    }
    QVXUI_LAYOUTMGR* Find(const char* name) {
        for (QVXUI_LAYOUTMGR* library : App()->layoutSets)
            if (std::string(library->name) == name) return library;
        return nullptr;
    }
    // The form that "layoutedit" shows; null unless it shows exactly one.
    KESTRO_BFRAME_EDIT* ShownForm() {
        std::vector<KESTRO_FRAME*> shown = Shown(EDIT_MODE_LAYOUTS);
        return shown.size() == 1 ? dynamic_cast<KESTRO_BFRAME_EDIT*>(shown[0]) : nullptr;
    }
};

// A button of the layout panel.
enum class Button {
    SetToSlot,     // "settolayoutslot", with slot 3 chosen
    DeleteLibrary, // "dellayoutlib"
    SaveShown,     // "savecurlayout"
};

// What the panel shows after the dialog, and a button of the panel pressed then.
struct LayoutCase {
    const char* what;
    std::vector<Library> before;
    int pickLibrary, pickLayout;        // chosen in the panel before the dialog
    std::vector<Library> file;          // a .qvxlayoutedit file the dialog may open
    void (*dialog)(FakeDialogCtx& ctx); // what the dialog does
    Names libraries, layouts;           // the panel's lists after it
    const char* library;                // chosen after it, and the layout chosen and shown
    const char* layout;
    bool formKept;     // the form shown before (and edited) is still shown
    int chooseLibrary; // then chosen in the panel, -1 for none
    Button button;     // then pressed
    const char* bound; // for SetToSlot: the library that slot 3 then holds
    // The shown form was edited and written back (保存当前编辑布局) before the edit that is not.
    bool writtenBack = false;
};

const LayoutCase kLayoutCases[] = {
    {"a library before the chosen one deleted",
     {{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}},
     1,
     0,
     {},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_LIBRARY_DELETE); },
     {"B", "C"},
     {"b1"},
     "B",
     "b1",
     true,
     -1,
     Button::SetToSlot,
     "B"},
    {"a library before the chosen one deleted, the chosen one then second",
     {{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}},
     2,
     0,
     {},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_LIBRARY_DELETE); },
     {"B", "C"},
     {"c1"},
     "C",
     "c1",
     true,
     -1,
     Button::SetToSlot,
     "C"},
    {"the chosen library deleted",
     {{"A", {"a1"}}, {"B", {"b1", "b2"}}},
     0,
     0,
     {},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_LIBRARY_DELETE); },
     {"B"},
     {"b1", "b2"},
     "B",
     "b1",
     false,
     -1,
     Button::DeleteLibrary,
     nullptr},
    {"a library added",
     {{"A", {"a1"}}},
     0,
     0,
     {},
     [](FakeDialogCtx& ctx) {
         ctx.Type(IDC_LAYOUT_LIBRARY_NAME, "N");
         ctx.Click(IDC_LAYOUT_LIBRARY_ADD);
     },
     {"A", "N"},
     {"a1"},
     "A",
     "a1",
     true,
     1,
     Button::SetToSlot,
     "N"},
    {"libraries opened, the chosen one among them with other layouts",
     {{"A", {"a1"}}, {"B", {"b1"}}},
     1,
     0,
     {{"B", {"b2", "b3"}}, {"X", {"x1"}}},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_OPEN); },
     {"B", "X"},
     {"b2", "b3"},
     "B",
     "b2",
     false,
     -1,
     Button::SetToSlot,
     "B"},
    {"a layout before the chosen one deleted",
     {{"A", {"a1", "a2", "a3"}}},
     0,
     1,
     {},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_DELETE); },
     {"A"},
     {"a2", "a3"},
     "A",
     "a2",
     true,
     -1,
     Button::SaveShown,
     nullptr},
    {"a layout before the chosen one deleted, the chosen one then second",
     {{"A", {"a1", "a2", "a3"}}},
     0,
     2,
     {},
     [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_DELETE); },
     {"A"},
     {"a2", "a3"},
     "A",
     "a3",
     true,
     -1,
     Button::SaveShown,
     nullptr},
    {"a library added after the shown form was written back",
     {{"A", {"a1"}}},
     0,
     0,
     {},
     [](FakeDialogCtx& ctx) {
         ctx.Type(IDC_LAYOUT_LIBRARY_NAME, "N");
         ctx.Click(IDC_LAYOUT_LIBRARY_ADD);
     },
     {"A", "N"},
     {"a1"},
     "A",
     "a1",
     true,
     -1,
     Button::SaveShown,
     nullptr,
     true},
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.what;
}

class LayoutPanelCases : public LayoutPanelAfterDialog,
                         public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutPanelCases, ListsShownFormAndButtonsFollowTheLibraries) {
    const LayoutCase& c = GetParam();
    const std::string file = Path("opened.qvxlayoutedit");
    if (!c.file.empty()) {
        AddLibraries(c.file);
        ASSERT_TRUE(App()->SaveLayoutSetsToFile(file.c_str()));
        while (!App()->layoutSets.empty()) App()->DeleteLayoutSet(0);
    }
    AddLibraries(c.before);
    ShowMode(EDIT_MODE_LAYOUTS);
    ASSERT_NE(Menu()->GetChildFrame(kPanel), nullptr);
    if (c.pickLibrary) Choose(kPanel, "layoutliblist", c.pickLibrary);
    if (c.pickLayout) Choose(kPanel, "layoutlist", c.pickLayout);
    KESTRO_BFRAME_EDIT* before = ShownForm();
    ASSERT_NE(before, nullptr);
    KESTRO_FRAME* button = before->GetSubfun(0)->GetChildFrame("button");
    if (c.writtenBack) {
        button->MoveTo(55, 5, 0);
        ClickRight(234); // "savecurlayout"
    }
    // An edit of the shown form not yet written back.
    button->MoveTo(66, 5, 0);

    if (!c.file.empty()) services.openPaths.push_back(file);
    RunDialog(ID_EDIT_LAYOUTS, IDD_LAYOUT_EDIT, c.dialog);

    EXPECT_EQ(Entries(kPanel, "layoutliblist"),
              std::make_pair(c.libraries, std::string(c.library)));
    EXPECT_EQ(Entries(kPanel, "layoutlist"), std::make_pair(c.layouts, std::string(c.layout)));
    KESTRO_BFRAME_EDIT* shown = ShownForm();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->idName, c.layout);
    EXPECT_EQ(shown == before, c.formKept);
    auto* box = dynamic_cast<CLayoutEdit*>(view->workArea->EditContainer(EDIT_MODE_LAYOUTS));
    ASSERT_NE(box, nullptr);
    QVXUI_LAYOUTMGR* library = Find(c.library);
    ASSERT_NE(library, nullptr);
    ASSERT_GE(box->library, 0);
    ASSERT_GE(box->layout, 0);
    EXPECT_EQ(App()->layoutSets[static_cast<size_t>(box->library)], library);
    EXPECT_STREQ(library->layouts[static_cast<size_t>(box->layout)]->name, c.layout);

    KESTRO_MEMBUF edited;
    Edit_SaveWorkForm(shown, &edited);
    if (c.chooseLibrary >= 0) Choose(kPanel, "layoutliblist", c.chooseLibrary);
    switch (c.button) {
    case Button::SetToSlot:
        Choose(kPanel, "layoutslotlist", 3);
        ClickRight(182); // "settolayoutslot"
        ASSERT_NE(App()->layoutSlots[3], nullptr);
        EXPECT_STREQ(App()->layoutSlots[3]->name, c.bound);
        break;
    case Button::DeleteLibrary:
        ClickRight(78); // "dellayoutlib"
        EXPECT_TRUE(App()->layoutSets.empty());
        EXPECT_EQ(Entries(kPanel, "layoutliblist").first, Names{});
        EXPECT_EQ(ShownForm(), nullptr);
        break;
    case Button::SaveShown:
        ClickRight(234); // "savecurlayout"
        ASSERT_EQ(library->layouts.size(), c.layouts.size());
        EXPECT_EQ(Stored(library->layouts[static_cast<size_t>(box->layout)]),
                  std::vector<uint8_t>(edited.data, edited.data + edited.used));
        break;
    }
    EXPECT_TRUE(services.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutPanelCases, ::testing::ValuesIn(kLayoutCases));

// The layout panel, kept hidden while the forms are edited, shows another layout after the
// dialog: the tool on the forms keeps the frame it has selected.
TEST_F(LayoutPanelAfterDialog, TheFormsToolKeepsItsSelectionWhenTheHiddenPanelShowsAnother) {
    AddLibraries({{"A", {"a1"}}, {"B", {"b1"}}});
    ShowMode(EDIT_MODE_LAYOUTS);
    ShowMode(EDIT_MODE_FORMS);
    ASSERT_NE(Menu()->GetChildFrame(kPanel), nullptr) << "the panel is kept";
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* box = AddFormWithBox(&form);
    ASSERT_NE(box, nullptr);
    Ticks(2);
    Click(500, 244);
    Ticks(2);
    CTransformFrame_ET* tool = view->TransformTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->selected, box);

    RunDialog(ID_EDIT_LAYOUTS, IDD_LAYOUT_EDIT,
              [](FakeDialogCtx& ctx) { ctx.Click(IDC_LAYOUT_LIBRARY_DELETE); });
    ASSERT_NE(ShownForm(), nullptr);
    EXPECT_STREQ(ShownForm()->idName, "b1");
    EXPECT_EQ(view->TransformTool(), tool);
    EXPECT_EQ(tool->selected, box);
}

// --- skins ---

class SkinPanelAfterDialog : public PanelAfterDialog {
protected:
    static constexpr const char* kPanel = "skinframe";

    // Skins "S1" to "S3", each with a picture "p<n>" and a rectangle on it; the picture of S2
    // a playing drawing.
    void SetUp() override {
        PanelAfterDialog::SetUp();
        for (int i = 1; i <= 3; i++) {
            const std::string n = std::to_string(i);
            SKINEDIT* skin = App()->skinManager.AddSkin(("S" + n).c_str());
            QVX_GITEM_EDIT* picture = i == 2 ? edfiles::SwfGraphic(("p" + n).c_str())
                                             : edfiles::PngGraphic(("p" + n).c_str(), 60, 40);
            if (i == 2) picture->GetShownItem()->param = 1;
            skin->AddGraphic(picture);
            skin->AddRect(("r" + n).c_str(), 2, 12, 2, 12, 0);
        }
    }
    SKINEDIT* Find(const char* name) { return App()->skinManager.FindSkin(name); }
    // The picture shown in "skinedit"; null unless one is.
    QVX_Graphics_Item* ShownPicture() {
        std::vector<KESTRO_FRAME*> shown = Shown(EDIT_MODE_SKINS);
        KESTRO_FRAME_ITEM* item = shown.size() == 1 ? shown[0]->GetFrameItemByIndex(0) : nullptr;
        return item ? item->item : nullptr;
    }
    static void DeleteSkin(FakeDialogCtx& ctx, int n) {
        ctx.Select(IDC_SKIN_LIST, n);
        ctx.Click(IDC_SKIN_DELETE);
    }
};

TEST_F(SkinPanelAfterDialog, ListsShownPictureAndButtonsFollowTheSkins) {
    struct Case {
        const char* what;
        int pick, deleted; // S2 chosen in the panel; the skin the dialog deletes
        Names skins;
        const char* skin; // chosen after it, and shown with its first picture
    };
    const Case cases[] = {
        {"a skin before the chosen one", 1, 0, {"S2", "S3"}, "S2"},
        {"the chosen skin", 0, 0, {"S3"}, "S3"},
    };
    ShowMode(EDIT_MODE_SKINS);
    ASSERT_NE(Menu()->GetChildFrame(kPanel), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(kPanel, "skinlist", c.pick);
        ASSERT_EQ(ShownPicture(), Find("S2")->GraphicAt(0));
        RunDialog(ID_EDIT_SKINS, IDD_SKIN_EDIT,
                  [n = c.deleted](FakeDialogCtx& ctx) { DeleteSkin(ctx, n); });

        EXPECT_EQ(Entries(kPanel, "skinlist"), std::make_pair(c.skins, std::string(c.skin)));
        SKINEDIT* skin = Find(c.skin);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(Entries(kPanel, "gitemlist").second, skin->GraphicAt(0)->name);
        EXPECT_EQ(ShownPicture(), skin->GraphicAt(0));
        auto* panel = dynamic_cast<CSkinEditFrame*>(Menu()->GetChildFrame(kPanel));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->core.wrapper.skin, skin);
    }
    // The chosen skin is the one the panel's 删除 deletes.
    ClickRight(78); // "delskin"
    EXPECT_EQ(Find("S3"), nullptr);
    EXPECT_EQ(App()->skinManager.skins.size(), 0u);
    EXPECT_EQ(ShownPicture(), nullptr);
}

// The skin and picture chosen stay chosen by name where they then stand: the dialog deletes the
// skin before the chosen one, then the picture before the chosen one.
TEST_F(SkinPanelAfterDialog, TheChosenSkinAndPictureStayChosenWhereTheyThenStand) {
    SKINEDIT* s3 = Find("S3");
    s3->AddGraphic(edfiles::PngGraphic("q3", 50, 30));
    QVX_GITEM_EDIT* u3 = edfiles::PngGraphic("u3", 40, 20);
    s3->AddGraphic(u3);
    ShowMode(EDIT_MODE_SKINS);
    Choose(kPanel, "skinlist", 2);
    Choose(kPanel, "gitemlist", 2);
    ASSERT_EQ(ShownPicture(), u3);

    RunDialog(ID_EDIT_SKINS, IDD_SKIN_EDIT, [](FakeDialogCtx& ctx) { DeleteSkin(ctx, 0); });
    EXPECT_EQ(Entries(kPanel, "skinlist"), std::make_pair(Names{"S2", "S3"}, std::string("S3")));
    EXPECT_EQ(Entries(kPanel, "gitemlist"),
              std::make_pair(Names{"p3", "q3", "u3"}, std::string("u3")));
    EXPECT_EQ(ShownPicture(), u3);

    RunDialog(ID_EDIT_SKINS, IDD_SKIN_EDIT, [](FakeDialogCtx& ctx) {
        ctx.Select(IDC_SKIN_LIST, 1);
        ctx.Select(IDC_SKIN_PICTURES, 0);
        ctx.Click(IDC_SKIN_PICTURE_DELETE);
    });
    EXPECT_EQ(Entries(kPanel, "skinlist"), std::make_pair(Names{"S2", "S3"}, std::string("S3")));
    EXPECT_EQ(Entries(kPanel, "gitemlist"), std::make_pair(Names{"q3", "u3"}, std::string("u3")));
    EXPECT_EQ(ShownPicture(), u3);
}

// After the panel went with its tab, the picture it showed in "skinedit" goes with a skin that
// the dialog deletes: nothing there points into it.
TEST_F(SkinPanelAfterDialog, TheWorkAreaKeepsNoPictureOfASkinTheDialogDeletes) {
    ShowMode(EDIT_MODE_SKINS);
    Choose(kPanel, "skinlist", 1);
    ASSERT_EQ(ShownPicture(), Find("S2")->GraphicAt(0));
    ShowMode(EDIT_MODE_FORMS); // the skin panel slides out and goes
    ASSERT_EQ(Menu()->GetChildFrame(kPanel), nullptr);
    ASSERT_EQ(Shown(EDIT_MODE_SKINS).size(), 1u);

    RunDialog(ID_EDIT_SKINS, IDD_SKIN_EDIT, [](FakeDialogCtx& ctx) { DeleteSkin(ctx, 1); });
    EXPECT_TRUE(Shown(EDIT_MODE_SKINS).empty());
    ShowMode(EDIT_MODE_SKINS);
    EXPECT_EQ(Entries(kPanel, "skinlist"), std::make_pair(Names{"S1", "S3"}, std::string("S1")));
    EXPECT_EQ(ShownPicture(), Find("S1")->GraphicAt(0));
}

} // namespace
