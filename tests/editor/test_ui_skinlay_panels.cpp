// The skin and layout panels of the in-canvas menu: clicks on their buttons reach the editor's
// skins and layout libraries, pictures show in "skinedit" with the work area's rectangle tool,
// and layouts show in "layoutedit".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/work_file.h"
#include "core/app.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "editor/ui/widgets/panel_kit.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "files_form.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "skinlay_fixture.h"
#include "swf/gitem_swf.h"

namespace {

constexpr int kPanelX = 1, kPanelY = 78, kHalf = 150;

class Panels : public SkinLayTest {
protected:
    // A click on the panel's child at (x, y) of the panel, handled at the next ticks.
    void ClickChild(int x, int y) {
        Ticks(1); // a frame added since the last tick has no place to be hit yet
        Click(kPanelX + x + 20, kPanelY + y + 12);
        Ticks(2);
    }
    void ClickLeft(int y) { ClickChild(4, y); }
    void ClickRight(int y) { ClickChild(kHalf + 4, y); }

    template <class P> P* AddPanel(const char* name) {
        auto* panel = new P;
        if (!Menu()->AddCustomFrame(0, name, kPanelX, kPanelY, 2 * kHalf, 480, 100, panel, -1)) {
            delete panel;
            return nullptr;
        }
        return panel;
    }
    static void Type(KESTRO_FRAME* box, const char* text) {
        if (auto* edit = dynamic_cast<KESTRO_EditBox*>(box)) edit->SetText(text);
        if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(box)) combo->GetEditBox()->SetText(text);
    }
    static KESTRO_ComboBox* Combo(KESTRO_BFRAME* panel, const char* name) {
        return dynamic_cast<KESTRO_ComboBox*>(panel->GetChildFrame(name));
    }
    // A work file of a form `name` holding the frame "button"; its path.
    std::string WorkFile(const char* name) {
        auto* form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, Surface(), 0);
        form->SetIdname(name);
        form->AddInitSubfun()->AddFrame(1, 0, "button", 10, 5, 40, 20, 100, nullptr, 0);
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(form, &buf);
        delete form;
        std::string path = Path((std::string(name) + ".qvxwork").c_str());
        WriteFile(path, std::vector<uint8_t>(buf.data, buf.data + buf.used));
        return path;
    }
    // The layout panel set up over the editor's libraries and work area.
    CLayoutEditFrame* LayoutPanel() {
        auto* panel = AddPanel<CLayoutEditFrame>("layoutframe");
        if (!panel) return nullptr;
        panel->SetEnv(view.get());
        panel->Setup(Menu(), App(), view->workArea);
        return panel;
    }
    KESTRO_BFRAME* Container(const char* name) {
        return dynamic_cast<KESTRO_BFRAME*>(view->workArea->GetChildFrame(name));
    }
    static KESTRO_FRAME* LiveChild(KESTRO_BFRAME* box, const char* name) {
        for (int i = 0; i < box->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(i));
            if (sp && sp->life > 0 && std::string(sp->frame->idName) == name) return sp->frame;
        }
        return nullptr;
    }
};

// The nine-patch grid of the skin's picture at that place, which must be an SWF drawing.
void ExpectGrid(SKINEDIT* skin, int at, int left, int top, int right, int bottom) {
    auto* swf = dynamic_cast<QVX_Graphics_SwfItem*>(skin->GraphicAt(at)->GetShownItem());
    ASSERT_NE(swf, nullptr);
    EXPECT_EQ(swf->gridLeft, left);
    EXPECT_EQ(swf->gridTop, top);
    EXPECT_EQ(swf->gridRight, right);
    EXPECT_EQ(swf->gridBottom, bottom);
}

} // namespace

TEST_F(Panels, SkinPanelAddsSkinsAndPicturesAndEditsRectanglesWithTheWorkAreasTool) {
    CSkinEditFrame* panel = AddPanel<CSkinEditFrame>("skinframe");
    ASSERT_NE(panel, nullptr);
    panel->SetEnv(view.get());
    panel->Setup(Menu(), nullptr, nullptr);
    ASSERT_EQ(panel->GetSkinManager(), &App()->skinManager);
    for (const char* name :
         {"openskin", "saveskin", "skinname", "skinlist", "gitemlist", "skinrectname",
          "skinslotlist", "skinfixcheck", "9bottom", "create9scale"})
        EXPECT_NE(panel->GetChildFrame(name), nullptr) << name;
    EXPECT_EQ(Combo(panel, "skinslotlist")->GetCount(), 5);

    Type(panel->GetChildFrame("skinname"), "ui");
    ClickRight(26); // "addskin"
    QVXUI_SKINMGR_EDIT& skins = App()->skinManager;
    ASSERT_EQ(skins.skins.size(), 1u);
    EXPECT_EQ(skins.GetSkinInSlot(0), skins.skins[0]);
    EXPECT_EQ(Combo(panel, "skinlist")->GetCount(), 1);

    // Skin mode's tool, as the work area makes it.
    auto* tool = new CET_EDITRECT(Surface());
    tool->skinPanel = panel;
    tool->skinManager = &skins;
    tool->SetOrigin(320, 74);
    view->workArea->SetTool(tool);

    QueuePicture("sheet", 60, 40);
    ClickRight(156); // "addgitem"
    SKINEDIT* skin = skins.skins[0];
    ASSERT_EQ(skin->GraphicCount(), 1);
    EXPECT_NE(LiveChild(Container("skinedit"), "frameskinedit"), nullptr);
    EXPECT_EQ(tool->list, &panel->core.wrapper);

    Type(panel->GetChildFrame("skinrectname"), "knob");
    ClickRight(182); // "addskinrect"
    ASSERT_EQ(skin->rects.size(), 1u);
    EXPECT_STREQ(skin->rects[0].name, "knob");

    // With no rectangle pressed, "delskinrect" deletes nothing and says that one must be chosen.
    services.messages.clear();
    ClickRight(208); // "delskinrect"
    EXPECT_EQ(skin->rects.size(), 1u);
    EXPECT_EQ(services.messages, std::vector<std::string>{"请先在图形上选择要删除的皮肤矩形"});
    services.messages.clear();

    // A press on the rectangle in the work area selects it; the panel shows its name.
    Type(panel->GetChildFrame("skinrectname"), "");
    tool->OnLButtonDown(320 + 10, 74 + 10);
    tool->OnLButtonUp(320 + 10, 74 + 10);
    EXPECT_EQ(tool->rect, 0);
    EXPECT_EQ(EditPanel_ComboText(Combo(panel, "skinrectname")), "knob");
    ClickRight(208); // "delskinrect"
    EXPECT_TRUE(skin->rects.empty());
    EXPECT_EQ(tool->rect, -1);
    EXPECT_TRUE(services.messages.empty());

    ClickRight(130); // "delgitem"
    EXPECT_EQ(skin->GraphicCount(), 0);
    EXPECT_EQ(LiveChild(Container("skinedit"), "frameskinedit"), nullptr);
    ClickRight(78); // "delskin"
    EXPECT_TRUE(skins.skins.empty());
    EXPECT_EQ(panel->core.wrapper.skin, nullptr);
    Ticks(2);
}

// The skin panel's "addgitem" takes no picture from a file that gives none: any BMP file, whole
// or not, or a PNG that does not read. Each is named to the user.
TEST_F(Panels, SkinPanelAddsNoPictureFromAFileThatGivesNone) {
    CSkinEditFrame* panel = AddPanel<CSkinEditFrame>("skinframe");
    ASSERT_NE(panel, nullptr);
    panel->SetEnv(view.get());
    panel->Setup(Menu(), nullptr, nullptr);
    Type(panel->GetChildFrame("skinname"), "ui");
    ClickRight(26); // "addskin"
    ASSERT_EQ(App()->skinManager.skins.size(), 1u);
    SKINEDIT* skin = App()->skinManager.skins[0];

    const std::string note = "not a picture";
    const std::vector<uint8_t> text(note.begin(), note.end());
    WriteFile(Path("whole.bmp"), kz::Bmp24(4, 3));
    WriteFile(Path("text.bmp"), text);
    WriteFile(Path("text.png"), text);
    for (const char* file : {"whole.bmp", "missing.bmp", "text.bmp", "text.png"}) {
        SCOPED_TRACE(file);
        services.messages.clear();
        const std::string path = Path(file);
        services.OnDialog(133, [path](FakeDialogCtx& ctx) {
            ctx.Type(ADDGITEM_ID_PATH, path);
            ctx.Type(ADDGITEM_ID_NAME, "picture");
            ctx.PressOk();
        });
        ClickRight(156); // "addgitem"
        EXPECT_EQ(services.messages, (std::vector<std::string>{"无法读取图形文件 " + path}));
        EXPECT_EQ(skin->GraphicCount(), 0);
        EXPECT_EQ(Combo(panel, "gitemlist")->GetCount(), 0);
    }
    EXPECT_EQ(PictureRuns(), 4);
    EXPECT_EQ(LiveChild(Container("skinedit"), "frameskinedit"), nullptr);
}

TEST_F(Panels, SkinPanelPutsARectangleOnTheSelectedFrameAndGridsDrawings) {
    CSkinEditFrame* panel = AddPanel<CSkinEditFrame>("skinframe");
    ASSERT_NE(panel, nullptr);
    QVXUI_SKINMGR_EDIT& skins = App()->skinManager;
    SKINEDIT* skin = skins.AddSkin("ui");
    skin->AddGraphic(edfiles::PngGraphic("sheet", 60, 40));
    skin->AddGraphic(edfiles::SwfGraphic("drawing"));
    skin->AddRect("knob", 5, 25, 10, 40, 0);
    panel->SetEnv(view.get());
    panel->Setup(Menu(), &skins, view->workArea);
    EXPECT_EQ(Combo(panel, "gitemlist")->GetCount(), 2);

    // The form editor's tool with a form selected.
    auto* form = new KESTRO_BFRAME_EDIT;
    KESTRO_BFRAME* forms = Container("frameedit");
    form->InitBFrame(form, forms, Surface(), 0);
    form->SetIdname("form");
    form->SetFrameSize(100, 80);
    forms->children.AddSprite(100, new KESTRO_FRAMESP(form));
    auto* tool = new CTransformFrame_ET(Surface());
    tool->selected = form;
    tool->selectedForm = form;
    view->workArea->SetTool(tool);

    Type(panel->GetChildFrame("skinrectname"), "nothing");
    panel->SetToCurrentFrame();
    EXPECT_EQ(form->GetFrameItemByIndex(0), nullptr) << "no rectangle of that name";

    Type(panel->GetChildFrame("skinrectname"), "knob");
    dynamic_cast<KESTRO_CheckBox*>(panel->GetChildFrame("skinfixcheck"))->check = 1;
    panel->SetToCurrentFrame();
    KESTRO_FRAME_ITEM* item = form->GetFrameItemByIndex(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->item, skin->GraphicAt(0));
    ASSERT_NE(item->source, nullptr);
    EXPECT_EQ(item->source->width, 30);
    EXPECT_EQ(item->source->height, 20);
    ASSERT_NE(item->source->source, nullptr) << "a PNG picture shows from the rectangle's corner";
    EXPECT_EQ(item->source->source->x, 10);
    EXPECT_EQ(item->source->source->y, 5);
    EXPECT_EQ(item->skinMode, 1);
    EXPECT_STREQ(item->skinName, "knob");
    EXPECT_EQ(item->fixToFrame, 1);
    float w = 0, h = 0;
    form->GetFrameSize(w, h);
    EXPECT_EQ(w, 100) << "the frame keeps its size";

    // The nine-patch grid goes to a drawing only.
    Type(panel->GetChildFrame("9left"), "4");
    Type(panel->GetChildFrame("9top"), "3");
    Type(panel->GetChildFrame("9right"), "16");
    Type(panel->GetChildFrame("9bottom"), "7");
    panel->CreateScale9(); // the PNG picture is selected: nothing happens
    auto* drawing = dynamic_cast<QVX_Graphics_SwfItem*>(skin->GraphicAt(1)->GetShownItem());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->gridLeft, 3);
    EXPECT_EQ(drawing->gridRight, 17);
    Combo(panel, "gitemlist")->SetCursel(1);
    Ticks(2);
    panel->CreateScale9();
    ExpectGrid(skin, 1, 4, 3, 16, 7);
}

// The nine-patch boxes take typed whole numbers, and "生成9宫格" grids the drawing with them.
TEST_F(Panels, SkinPanelGridsADrawingWithTheNumbersTypedInItsBoxes) {
    CSkinEditFrame* panel = AddPanel<CSkinEditFrame>("skinframe");
    ASSERT_NE(panel, nullptr);
    QVXUI_SKINMGR_EDIT& skins = App()->skinManager;
    SKINEDIT* skin = skins.AddSkin("ui");
    skin->AddGraphic(edfiles::SwfGraphic("drawing"));
    panel->SetEnv(view.get());
    panel->Setup(Menu(), &skins, view->workArea);
    const struct {
        const char* box;
        int y;
        const char* typed;
    } boxes[] = {
        {"9left", 338, "12"}, {"9top", 364, "5"}, {"9right", 390, "140"}, {"9bottom", 416, "61"}};
    for (const auto& b : boxes) {
        ClickRight(b.y);
        Backspaces(3);
        Keys(b.typed);
        EXPECT_EQ(EditPanel_Text(dynamic_cast<KESTRO_EditBox*>(panel->GetChildFrame(b.box))),
                  b.typed)
            << b.box;
    }
    ClickLeft(442); // "create9scale"
    ExpectGrid(skin, 0, 12, 5, 140, 61);
}

TEST_F(Panels, LayoutPanelShowsLayoutsInTheLayoutContainerAndWritesThemBack) {
    // "layoutedit" as the work area makes it.
    auto* box = dynamic_cast<CLayoutEdit*>(Container("layoutedit"));
    ASSERT_NE(box, nullptr);
    std::string work = WorkFile("main");
    CLayoutEditFrame* panel = LayoutPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(box->library, -1);

    Type(panel->GetChildFrame("layoutlibname"), "lib");
    ClickRight(26); // "addlayoutlib"
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(Combo(panel, "layoutliblist")->GetCurSel(), 0);

    Type(panel->GetChildFrame("layoutname"), "main");
    services.openPaths.push_back(work);
    ClickRight(104); // "addlayout"
    ASSERT_EQ(App()->layoutSets[0]->layouts.size(), 1u);
    Ticks(2);
    EXPECT_EQ(box->library, 0);
    EXPECT_EQ(box->layout, 0);
    ASSERT_EQ(box->children.used, 1);
    auto* shown = dynamic_cast<KESTRO_BFRAME_EDIT*>(box->GetChildByIndex(0));
    ASSERT_NE(shown, nullptr);
    shown->GetSubfun(0)->GetChildFrame("button")->MoveTo(66, 5, 0);

    ClickRight(234); // "savecurlayout"
    KESTRO_MEMBUF edited;
    Edit_SaveWorkForm(shown, &edited);
    QVXUI_LAYOUT* layout = App()->layoutSets[0]->layouts[0];
    EXPECT_EQ(std::vector<uint8_t>(layout->data, layout->data + layout->length),
              std::vector<uint8_t>(edited.data, edited.data + edited.used));

    Combo(panel, "layoutslotlist")->SetCursel(3);
    Ticks(2);
    ClickRight(182); // "settolayoutslot"
    EXPECT_EQ(App()->layoutSlots[3], App()->layoutSets[0]);

    ClickRight(156); // "dellayout"
    EXPECT_TRUE(App()->layoutSets[0]->layouts.empty());
    Ticks(2);
    EXPECT_EQ(box->children.used, 0);
    EXPECT_EQ(box->library, -1);
    ClickRight(78); // "dellayoutlib"
    EXPECT_TRUE(App()->layoutSets.empty());
    EXPECT_EQ(Combo(panel, "layoutliblist")->GetCount(), 0);
}

// The 布局库 tab refuses a layout name its library holds, as the layout dialog does.
TEST_F(Panels, LayoutPanelRefusesALayoutNameItsLibraryHolds) {
    std::string work = WorkFile("lay1");
    CLayoutEditFrame* panel = LayoutPanel();
    ASSERT_NE(panel, nullptr);
    Type(panel->GetChildFrame("layoutlibname"), "lib1");
    ClickRight(26); // "addlayoutlib"
    Type(panel->GetChildFrame("layoutname"), "lay1");
    for (int pass = 0; pass < 2; pass++) {
        services.openPaths.push_back(work);
        ClickRight(104); // "addlayout"
    }
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(App()->layoutSets[0]->layouts.size(), 1u);
    EXPECT_EQ(Combo(panel, "layoutlist")->GetCount(), 1);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"已经存在相同名称的布局,请重新命名"}));
}

// Every list of the skin and layout panels opens with each of its entries whole inside the
// panel, however many the editor holds (seven skins, pictures, rectangles, libraries and layouts,
// five slots), and a click on its last entry chooses it.
TEST_F(Panels, TheListsOfTheSkinAndLayoutPanelsOpenWithEveryEntryWholeInThePanel) {
    constexpr int kMany = 7;
    const std::vector<uint8_t> layoutBytes = ReadFile(WorkFile("lay"));
    for (int i = 0; i < kMany; i++) {
        const std::string n = std::to_string(i);
        SKINEDIT* skin = App()->skinManager.AddSkin(("skin" + n).c_str());
        QVXUI_LAYOUTMGR* library = App()->AddLayoutSet(("lib" + n).c_str());
        ASSERT_TRUE(skin && library);
        if (i > 0) continue;
        for (int k = 0; k < kMany; k++) {
            const std::string m = std::to_string(k);
            skin->AddGraphic(edfiles::RawGraphic(("pic" + m).c_str(), 40, 40));
            skin->AddRect(("rect" + m).c_str(), 0, 10, 0, 10, 0);
            auto* bytes = new uint8_t[layoutBytes.size()]; // the library takes them
            std::copy(layoutBytes.begin(), layoutBytes.end(), bytes);
            library->AddLayout(bytes, static_cast<int>(layoutBytes.size()), ("lay" + m).c_str());
        }
    }
    auto top = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[0].y >> 16); };
    auto bottom = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[2].y >> 16); };
    // The combo's list opened by a click on its button, each entry whole in it and in the panel,
    // and its last entry clicked.
    auto openAndChooseLast = [&](KESTRO_BFRAME* panel, const char* name, int entries) {
        SCOPED_TRACE(name);
        KESTRO_ComboBox* combo = Combo(panel, name);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCount(), entries);
        Ticks(1);
        Click(static_cast<int>(combo->corners[1].x >> 16) - 12, top(combo) + 12);
        for (int i = 0; i < 100 && !combo->list->enabled; i++) Ticks(1);
        ASSERT_EQ(combo->GetListState(), 1);
        for (int i = 0; i < entries; i++) {
            KESTRO_FRAME* entry = combo->GetItem(i);
            EXPECT_TRUE(entry->clipActive && top(entry) >= entry->clipBounds.top &&
                        bottom(entry) <= entry->clipBounds.bottom)
                << "entry " << i << " at " << top(entry) << ".." << bottom(entry) << " is cut";
            EXPECT_TRUE(top(entry) >= top(panel) && bottom(entry) <= bottom(panel))
                << "entry " << i;
        }
        KESTRO_FRAME* last = combo->GetItem(entries - 1);
        Click(static_cast<int>(combo->corners[0].x >> 16) + 20, (top(last) + bottom(last)) / 2);
        Ticks(40); // the list closes
        EXPECT_EQ(combo->GetCurSel(), entries - 1);
        EXPECT_EQ(combo->GetListState(), 0);
    };

    CSkinEditFrame* skins = AddPanel<CSkinEditFrame>("skinframe");
    ASSERT_NE(skins, nullptr);
    skins->SetEnv(view.get());
    skins->Setup(Menu(), nullptr, nullptr);
    for (const char* name : {"skinrectname", "gitemlist", "skinslotlist", "skinlist"})
        openAndChooseLast(skins, name, std::string(name) == "skinslotlist" ? 5 : kMany);
    skins->Die();
    Ticks(2);

    CLayoutEditFrame* layouts = LayoutPanel();
    ASSERT_NE(layouts, nullptr);
    for (const char* name : {"layoutlist", "layoutslotlist", "layoutliblist"})
        openAndChooseLast(layouts, name, std::string(name) == "layoutslotlist" ? 5 : kMany);
}
