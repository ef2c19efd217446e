// The joins of the canvas's parts: each tab of the menu shows its panel class set up, skin mode
// works with the rectangle tool of the skin panel and never keeps it afterwards, and a
// double-click in the work area reaches the dialogs of forms, frames and animation objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/safe_file.h"
#include "editor/model/skin_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/editors/layout_editor.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "editor/ui/editors/skin_rect_tool.h"
#include "fake_services.h"
#include "kestro/matrix.h"
#include "files_form.h"
#include "ui_view_fixture.h"

namespace {

class Joins : public UiViewTest {
public: // the cases' lambdas act through the fixture
    using UiViewTest::Menu;
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* box = nullptr;

    void SetUp() override {
        UiViewTest::SetUp();
        form = view->workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
        ASSERT_NE(form, nullptr);
        box = form->GetSubfun(0)->AddFrame(1, 0, "box", 10, 10, 60, 40, 100, nullptr, 0);
        ASSERT_NE(box, nullptr);
        Ticks(2);
    }
    CMainResouce_Edit* Area() { return view->workArea; }
    KESTRO_FRAME* Panel() { return Menu()->CurrentPanel(); }
    // The centre of a frame on the canvas, from its corners as last drawn.
    static void Centre(KESTRO_FRAME* f, int* x, int* y) {
        int64_t sx = 0, sy = 0;
        for (const VX_POINT_FIXED& p : f->corners) {
            sx += p.x;
            sy += p.y;
        }
        *x = static_cast<int>((sx / 4) >> 16);
        *y = static_cast<int>((sy / 4) >> 16);
    }
    // A double-click on the frame's centre, a tick after it was last drawn and one after.
    void DoubleClickCentre(KESTRO_FRAME* f) {
        Ticks(1);
        int x = 0, y = 0;
        Centre(f, &x, &y);
        view->OnLButtonDblClk(x, y);
        view->OnLButtonUp(x, y);
        Ticks(1);
    }
};

TEST_F(Joins, EachTabShowsItsPanelClassSetUp) {
    auto* frames = dynamic_cast<CFrameProFrame*>(Panel());
    ASSERT_NE(frames, nullptr) << "the menu starts with its frame panel";
    EXPECT_NE(frames->FindRow(FP_NAME), nullptr);

    struct Case {
        int tab;
        std::function<bool(KESTRO_FRAME*)> isSetUp;
    } cases[] = {
        {EDIT_TAB_CONTROLS,
         [](KESTRO_FRAME* p) {
             auto* box = dynamic_cast<CControlBoxFrame*>(p);
             return box && box->GetCount() == CONTROL_BOX_ENTRIES;
         }},
        {EDIT_TAB_ANILAYERS,
         [](KESTRO_FRAME* p) {
             auto* layers = dynamic_cast<CAniLayerProFrame*>(p);
             return layers && layers->LayerList() && layers->Combo("msgtypelist");
         }},
        {EDIT_TAB_SKINS,
         [](KESTRO_FRAME* p) {
             auto* skins = dynamic_cast<CSkinEditFrame*>(p);
             return skins && skins->GetChildFrame("skinlist") && skins->GetSkinManager();
         }},
        {EDIT_TAB_LAYOUTS,
         [](KESTRO_FRAME* p) {
             auto* layouts = dynamic_cast<CLayoutEditFrame*>(p);
             return layouts && layouts->GetChildFrame("layoutliblist") && layouts->core.app;
         }},
        {EDIT_TAB_PROPERTIES,
         [](KESTRO_FRAME* p) {
             auto* f = dynamic_cast<CFrameProFrame*>(p);
             return f && f->FindRow(FP_FREEZE);
         }},
    };
    for (const Case& c : cases) {
        Menu()->SelectTab(c.tab);
        EXPECT_TRUE(c.isSetUp(Panel())) << c.tab;
        Ticks(30); // the outgoing panel slides away and goes
    }
    EXPECT_NE(dynamic_cast<CLayoutEdit*>(Area()->GetLayoutContainer()), nullptr);
}

TEST_F(Joins, SelectionsLoadIntoTheMenusPanels) {
    box->MoveTo(33, 44, 0);
    Menu()->ShowProperties(box, 0);
    auto* frames = dynamic_cast<CFrameProFrame*>(Panel());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->Shown(), box);
    EXPECT_STREQ(frames->FindRow(FP_X)->GetText(), "33.000000");

    QVXUI_AFRAME_EDIT* object = box->AddAnimationObject(0, "boxai", 1, 1, 0, 100, 0, 0);
    ASSERT_NE(object, nullptr);
    object->duration = 1234;
    Menu()->ShowProperties(object, 0);
    auto* objects = dynamic_cast<CAFrameProFrame*>(Panel());
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->FindRow(AP_DURATION)->GetInt(), 1234);

    KESTRO_FRAME_ITEM* item =
        box->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 4, 6, 0, 2, 3, 1);
    ASSERT_NE(item, nullptr);
    Menu()->ShowFrameItemProperties(item);
    auto* items = dynamic_cast<CFrameItemProFrame*>(Panel());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Shown(), item);

    // The layer panel shows the pages of the selection's form.
    view->TransformTool()->selected = box;
    Menu()->SelectTab(EDIT_TAB_ANILAYERS);
    auto* layers = dynamic_cast<CAniLayerProFrame*>(Panel());
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->form, form);
    EXPECT_EQ(layers->LayerList()->GetCount(), 1);
    EXPECT_EQ(Menu()->GetSelectedForm(), form);
    EXPECT_EQ(Panel_GetSelectedForm(view.get()), form);
    // A form told to die is no longer the selection's form.
    form->Die();
    EXPECT_EQ(Menu()->GetSelectedForm(), nullptr);
}

TEST_F(Joins, SkinModeUsesTheSkinPanelsRectangleToolAndLeavingDropsIt) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get());
    ASSERT_NE(app, nullptr);
    SKINEDIT* skin = app->skinManager.AddSkin("ui");
    skin->AddGraphic(edfiles::RawGraphic("raw", 40, 30));
    skin->AddRect("left", 0, 30, 0, 20, 0);

    struct Case {
        const char* leaveBy;
        std::function<void(Joins*)> leave;
        int mode;
    } cases[] = {
        {"the forms' mode tab", [](Joins* t) { t->Area()->SetMode(EDIT_MODE_FORMS); },
         EDIT_MODE_FORMS},
        {"the properties tab", [](Joins* t) { t->Menu()->SelectTab(EDIT_TAB_PROPERTIES); },
         EDIT_MODE_FORMS},
        {"the layout tab", [](Joins* t) { t->Menu()->SelectTab(EDIT_TAB_LAYOUTS); },
         EDIT_MODE_LAYOUTS},
    };
    for (const Case& c : cases) {
        Area()->SetMode(EDIT_MODE_SKINS);
        auto* rect = dynamic_cast<CET_EDITRECT*>(Area()->GetTool());
        ASSERT_NE(rect, nullptr) << c.leaveBy;
        auto* panel = dynamic_cast<CSkinEditFrame*>(Menu()->GetChildFrame(EDIT_PANEL_SKINS));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Panel(), panel);
        EXPECT_EQ(rect->skinPanel, panel);
        EXPECT_EQ(rect->skinManager, &app->skinManager);
        EXPECT_EQ(rect->list, &panel->core.wrapper) << "the panel showed its skin";
        EXPECT_EQ(rect->list->GetRectCount(), 1);
        EXPECT_EQ(rect->originX, 320);
        EXPECT_EQ(rect->originY, 74);

        // Panning the skin container moves the tool's origin with it.
        Area()->StartPan(500, 400);
        Area()->OnMouseMove(530, 390, 1);
        Area()->StopPan(530, 390);
        EXPECT_EQ(rect->originX, 350);
        EXPECT_EQ(rect->originY, 64);
        Area()->GetSkinContainer()->MoveTo(0, 0, 0);
        Ticks(2);

        c.leave(this);
        EXPECT_EQ(Area()->GetMode(), c.mode) << c.leaveBy;
        auto* transform = dynamic_cast<CTransformFrame_ET*>(Area()->GetTool());
        ASSERT_NE(transform, nullptr) << c.leaveBy;
        EXPECT_EQ(transform->container, Area()->GetCurrentContainer());
        Ticks(30); // the skin panel goes; nothing refers to it any more
        Area()->OnLButtonDown(400, 200, 1);
        Area()->OnLButtonUP(400, 200, 1);
        Area()->SetMode(EDIT_MODE_FORMS);
    }
}

// Records which dialogs the model asks for.
class HubRecorder : public KESTRO_EditHost {
public:
    std::vector<std::string> opened;
    int EditFormDialog(KESTRO_BFRAME_EDIT* f, uint32_t*, uint32_t*) override {
        opened.push_back(std::string("form ") + f->idName);
        return EDIT_IDCANCEL;
    }
    int EditFrameDialog(KESTRO_FRAME_EDIT* f, uint32_t*, uint32_t*) override {
        opened.push_back(std::string("frame ") + f->idName);
        return EDIT_IDCANCEL;
    }
    int EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) override {
        opened.push_back(std::string("object ") + object->idName);
        return EDIT_IDCANCEL;
    }
};

TEST_F(Joins, ADoubleClickOpensTheDialogOfWhatLiesUnderIt) {
    KESTRO_FRAME_EDIT* lone =
        form->GetSubfun(0)->AddFrame(1, 0, "lone", 200, 120, 40, 40, 100, nullptr, 0);
    ASSERT_NE(lone, nullptr);
    QVXUI_AFRAME_EDIT* object = lone->AddAnimationObject(0, "loneai", 1, 1, 0, 100, 0, 0);
    ASSERT_NE(object, nullptr);
    object->MoveTo(150, 100, 0); // a target away from its frame, in page coordinates
    Ticks(3);
    int bx = 0, by = 0, ox = 0, oy = 0;
    Centre(box, &bx, &by);
    Centre(object, &ox, &oy);

    HubRecorder hubs;
    Edit_SetHost(&hubs);
    struct Case {
        int x, y;
        const char* opened; // "" for none
    } cases[] = {
        {bx, by, "frame box"},
        {ox, oy, "object loneai"},
        {340 + 280, 94 + 180, "form form"}, // inside the form, on no frame
        {340 + 500, 94 + 500, ""},          // on no form
        {300, 100, ""},                     // left of the work area
    };
    for (const Case& c : cases) {
        hubs.opened.clear();
        view->OnLButtonDblClk(c.x, c.y);
        view->OnLButtonUp(c.x, c.y);
        std::string got = hubs.opened.empty() ? "" : hubs.opened.back();
        EXPECT_EQ(got, c.opened) << c.x << "," << c.y;
        EXPECT_LE(hubs.opened.size(), 1u);
        Ticks(1);
    }

    // The press of the double-click does not go on dragging after the dialog.
    auto* tool = view->TransformTool();
    ASSERT_NE(tool, nullptr);
    view->OnLButtonDblClk(bx, by);
    EXPECT_EQ(tool->dragging, 0);
    view->OnMouseMove(bx + 40, by + 40);
    Ticks(1);
    EXPECT_EQ(box->x, 10 * 65536);

    // Only the forms' mode offers the point; a form told to die is not offered it.
    hubs.opened.clear();
    Area()->SetMode(EDIT_MODE_LAYOUTS);
    view->OnLButtonDblClk(bx, by);
    Area()->SetMode(EDIT_MODE_FORMS);
    form->Die();
    view->OnLButtonDblClk(bx, by);
    EXPECT_TRUE(hubs.opened.empty());
    Edit_SetHost(&view->modelHost);
}

TEST_F(Joins, ADoubleClickRunsTheHubDialogsThroughTheViewsHost) {
    FakeServices services;
    int bx = 0, by = 0;
    Centre(box, &bx, &by);
    view->OnLButtonDblClk(bx, by);
    view->OnLButtonDblClk(340 + 280, 94 + 180);
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{138, 137}));
}

// A picture file that gives none (any BMP file, a PNG that does not read, a file of a kind the
// editor does not read) adds no graphic to the form through its hub's graphics list, and the user
// is told which file it was.
TEST_F(Joins, AFileThatGivesNoPictureAddsNoGraphicToTheForm) {
    FakeServices services;
    const std::filesystem::path dir = std::filesystem::path(KESTRO_TEST_OUT) / "joins_pictures";
    std::filesystem::create_directories(dir);
    auto write = [&dir](const char* name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    const std::string note = "not a picture";
    const std::vector<uint8_t> text(note.begin(), note.end());
    struct Case {
        const char* what;
        std::string path;
        bool adds;
    };
    const Case cases[] = {
        {"a whole BMP", write("whole.bmp", kz::Bmp24(4, 3)), false},
        {"a missing BMP", (dir / "missing.bmp").string(), false},
        {"text named .bmp", write("text.bmp", text), false},
        {"text named .png", write("text.png", text), false},
        {"a PNG named .gif", write("picture.gif", kz::RgbPng(4, 3)), false},
        {"a PNG named without an extension", write("picture", kz::RgbPng(4, 3)), false},
        {"a whole PNG", write("whole.png", kz::RgbPng(4, 3)), true},
    };
    const int fx = 340 + 280, fy = 94 + 180; // inside the form, on no frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        std::vector<std::string> listed;
        services.OnDialog(EDIT_DLG_FORMHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_GRAPHICS); });
        services.OnDialog(132, [&listed](FakeDialogCtx& ctx) {
            ctx.Click(SPRITEMGR_ID_ADD);
            listed = ctx.At(SPRITEMGR_ID_LIST).items;
        });
        services.OnDialog(133, [&c](FakeDialogCtx& ctx) {
            ctx.Type(ADDGITEM_ID_PATH, c.path);
            ctx.Type(ADDGITEM_ID_NAME, "picture");
            EXPECT_TRUE(ctx.PressOk());
        });
        view->OnLButtonDblClk(fx, fy);
        view->OnLButtonUp(fx, fy);
        Ticks(1);
        const std::vector<std::string> told =
            c.adds ? std::vector<std::string>{}
                   : std::vector<std::string>{"无法读取图形文件 " + c.path};
        EXPECT_EQ(services.messages, told);
        EXPECT_EQ(form->graphicsItems.used, c.adds ? 1 : 0);
        EXPECT_EQ(listed,
                  c.adds ? std::vector<std::string>{"picture"} : std::vector<std::string>{});
    }
    std::filesystem::remove_all(dir);
}

// A frame item's dialog opened on the item (frame hub, 添加FRAMEITEM, FRAMEITEM) shows the item's
// own source rectangle and place, and OK without a change leaves the item, and the saved work
// file, as they were. Choosing the picture again still takes its whole size, at the item's
// corner.
TEST_F(Joins, AFrameItemsDialogReopenedKeepsTheItemsSourceRectangle) {
    enum : int { ID_GRAPHIC = 1010, ID_SRCX = 1011, ID_SRCW = 1013, ID_X = 1015 };
    FakeServices services;
    const std::filesystem::path dir = std::filesystem::path(KESTRO_TEST_OUT) / "joins_reopen";
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "b.png").string();
    const kz::Bytes png = kz::RgbPng(240, 30); // three states of 80 px
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    services.OnDialog(EDIT_DLG_FORMHUB,
                      [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_GRAPHICS); });
    services.OnDialog(132, [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
    services.OnDialog(133, [&picture](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, picture);
        ctx.Type(ADDGITEM_ID_NAME, "b");
        EXPECT_TRUE(ctx.PressOk());
    });
    view->OnLButtonDblClk(340 + 280, 94 + 180); // the form, on no frame
    view->OnLButtonUp(340 + 280, 94 + 180);
    ASSERT_EQ(form->graphicsItems.used, 1);

    // The frame's hub, its item list, and the item dialog run by the script: a new item, or
    // the item in slot 0.
    auto itemDialog = [&](bool add, FakeServices::Script script) {
        services.OnDialog(138, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_ITEMS); });
        services.OnDialog(132, [add](FakeDialogCtx& ctx) {
            if (add) return ctx.Click(SPRITEMGR_ID_ADD);
            ctx.Select(SPRITEMGR_ID_LIST, 0);
            ctx.Click(SPRITEMGR_ID_FRAMEITEM);
        });
        services.OnDialog(134, std::move(script));
        DoubleClickCentre(box);
    };
    auto fields = [](FakeDialogCtx& ctx) {
        return std::vector<int>{*ctx.Int(ID_X), *ctx.Int(ID_SRCX), *ctx.Int(ID_SRCW)};
    };
    auto saved = [&] {
        const std::string path = (dir / "form.qvxwork").string();
        EXPECT_TRUE(Area()->SaveWorkFile(path.c_str(), "form"));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Edit_ReadWholeFile(path.c_str(), bytes));
        return bytes;
    };

    itemDialog(true, [&fields](FakeDialogCtx& ctx) {
        ctx.Select(ID_GRAPHIC, 0);
        EXPECT_EQ(fields(ctx), (std::vector<int>{0, 0, 240})) << "a new item: the whole picture";
        ctx.Type(ID_SRCX, "80");
        ctx.Type(ID_SRCW, "80");
        EXPECT_TRUE(ctx.PressOk());
    });
    KESTRO_FRAME_ITEM* item = box->control->GetFrameItemByIndex(0);
    ASSERT_TRUE(item && item->source && item->source->source);
    EXPECT_EQ(item->source->width, 80);
    EXPECT_EQ(item->source->source->x, 80);
    const std::vector<uint8_t> before = saved();

    std::vector<int> shown;
    itemDialog(false, [&](FakeDialogCtx& ctx) {
        shown = fields(ctx);
        EXPECT_EQ(ctx.Sel(ID_GRAPHIC), 0);
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(shown, (std::vector<int>{0, 80, 80}));
    EXPECT_EQ(item->source->width, 80);
    EXPECT_EQ(item->source->source->x, 80);
    EXPECT_EQ(saved(), before);

    itemDialog(false, [&](FakeDialogCtx& ctx) {
        ctx.Type(ID_X, "5");
        ctx.Select(ID_GRAPHIC, 0);
        shown = fields(ctx);
        ctx.Type(ID_SRCX, "0");
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(shown, (std::vector<int>{0, 80, 240}));
    EXPECT_EQ(item->source->width, 240);
    EXPECT_EQ(item->source->source->x, 0);
    EXPECT_NE(saved(), before);
    std::filesystem::remove_all(dir);
}

} // namespace

// The dialogs that show a value converted from what they edit (whole percent, degrees, a scale to
// six decimals, whole pixels), opened with a double-click on the canvas. A value typed reads back
// as typed (a scale as what is held, to six decimals), and OK without a change, three times over,
// leaves the values, the saved work file and the export as they were: the values typed and those
// no field shows exactly (a fraction of a pixel, an alpha no whole percent gives, a scale six
// decimals do not hold, an origin a float does not hold).
TEST_F(Joins, ADialogShowsWhatIsHeldAndOkWithoutAChangeKeepsIt) {
    using Script = FakeServices::Script;
    // The fields of the frame (135) and frame-item (134) dialogs.
    enum : int { FI_X = 1001, FI_ORIX = 1005, FI_MUL_A, FI_ANGLE, FI_SCALEX, FI_MUL_R = 1011 };
    enum : int { IT_MUL_A = 1006, IT_ANGLE, IT_SCALEX, IT_MUL_R = 1018 };
    const int64_t ONE = 65536;
    FakeServices services;
    const std::filesystem::path dir = std::filesystem::path(KESTRO_TEST_OUT) / "joins_values";
    std::filesystem::create_directories(dir);
    auto file = [](const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Edit_ReadWholeFile(path.c_str(), bytes)) << path;
        return bytes;
    };
    // The work file and the export, as the menu's commands write them.
    auto saved = [&] {
        const std::string work = (dir / "form.qvxwork").string(), kz = (dir / "form.kz").string();
        EXPECT_TRUE(Area()->SaveWorkFile(work.c_str(), "form"));
        EXPECT_TRUE(Area()->ExportRuntime("form", kz.c_str()));
        return std::make_pair(file(work), file(kz));
    };
    // A double-click on the frame with the hubs' scripts queued first.
    auto doubleClick = [&](KESTRO_FRAME* at, std::vector<std::pair<int, Script>> scripts) {
        for (auto& [id, script] : scripts) services.OnDialog(id, std::move(script));
        DoubleClickCentre(at);
    };
    auto click = [](int id) { return [id](FakeDialogCtx& ctx) { ctx.Click(id); }; };
    QVXUI_AFRAME_EDIT* object = nullptr;
    form->AddGraphicsItem(edfiles::RawGraphic("pic", 4, 4));
    KESTRO_FRAME_ITEM* item =
        box->AddFrameItem(form->GetGraphicsItemByIndex(0), nullptr, 2, 3, 0, 1, 1, 1);
    ASSERT_NE(item, nullptr);

    struct Field {
        int id;
        const char* typed; // null: left as shown
        const char* shown; // after the OK that typed it
    };
    struct Case {
        const char* dialog;
        std::function<void()> prepare;
        std::function<void(Script)> open, reopen;
        std::vector<Field> fields;
        std::function<void()> held; // what the values typed and the prepared ones are held as
    };
    auto frameHub = [&](int button, int dialog) {
        return [&, button, dialog](Script s) {
            doubleClick(box, {{138, click(button)}, {dialog, std::move(s)}});
        };
    };
    auto colours = [&](const int64_t* c, int alpha) {
        EXPECT_EQ(c[0], alpha * ONE / 100);
        EXPECT_EQ(c[2], 30 * ONE / 100);
        EXPECT_EQ(c[4], 33 * ONE / 100);
        EXPECT_EQ(c[6], 67 * ONE / 100);
    };
    const Case cases[] = {
        {"animation object",
         [] {},
         [&](Script s) {
             doubleClick(box, {{138, click(IDC_FRAMEHUB_ANIMOBJECT)}, {139, std::move(s)}});
             ASSERT_EQ(box->AnimationObjectCount(), 1);
             object = box->AnimationObjectAt(0);
             object->MoveTo(200, 130, 0); // off its frame, to be clicked
             // Turns about x and y and a z scale, which the panel gives and the dialog lacks.
             object->RotateTo_Fixed(10 * ONE, 20 * ONE, object->rotZ);
             object->ScaleTo_Fixed(object->scaleX, object->scaleY, 2 * ONE);
         },
         [&](Script s) {
             doubleClick(object, {{139, std::move(s)}});
         },
         {{ANIMDLG_ID_NAME, "chkfade", "chkfade"},
          {kAnimMultField[1], "30", "30"},
          {kAnimMultField[2], "33", "33"},
          {kAnimMultField[3], "67", "67"},
          {kAnimMultField[0], "30", "30"},
          {ANIMDLG_ID_SCALEX, "1.3", "1.299988"},
          {ANIMDLG_ID_ANGLE, "30", "30"}},
         [&] {
             colours(object->cxform, 30);
             EXPECT_EQ(object->scaleX, 85196); // 1.3 truncated
             EXPECT_EQ(object->rotZ, 30 * ONE);
             EXPECT_EQ(object->rotX, 10 * ONE);
             EXPECT_EQ(object->scaleZ, 2 * ONE);
         }},
        {"frame",
         [&] {
             box->MoveTo_Fixed(12 * ONE + ONE / 2, 10 * ONE, 0);
             box->AlphaTo_Fixed(29492);           // 45% and a unit
             box->SetOri(300 * ONE + 1, 0, 0);    // and the place with it, to 312.5
             box->ScaleTo_Fixed(ONE, 43690, ONE); // 2/3
         },
         frameHub(IDC_FRAMEHUB_INFO, 135),
         frameHub(IDC_FRAMEHUB_INFO, 135),
         {{FI_X, nullptr, "313"},
          {FI_MUL_R, "30", "30"},
          {FI_MUL_R + 2, "33", "33"},
          {FI_MUL_R + 4, "67", "67"},
          {FI_MUL_A, nullptr, "45"},
          {FI_SCALEX, "1.3", "1.299988"},
          {FI_SCALEX + 1, nullptr, "0.666656"},
          {FI_ANGLE, "30", "30"},
          {FI_ORIX, nullptr, "300.000000"}},
         [&] {
             const int64_t* c = box->cxform;
             EXPECT_EQ(c[0], 29492);
             EXPECT_EQ(c[2], 30 * ONE / 100);
             EXPECT_EQ(c[6], 67 * ONE / 100);
             EXPECT_EQ(box->scaleX, 85196);
             EXPECT_EQ(box->scaleY, 43690);
             EXPECT_EQ(box->oriX, 300 * ONE + 1);
             EXPECT_EQ(box->x, 312 * ONE + ONE / 2 + 1);
         }},
        {"form",
         [&] { form->SetFrameSize_fixed(300 * ONE + ONE / 2, 200 * ONE); },
         [&](Script s) {
             doubleClick(form, {{137, click(IDC_FORMHUB_INFO)}, {135, std::move(s)}});
         },
         [&](Script s) {
             doubleClick(form, {{137, click(IDC_FORMHUB_INFO)}, {135, std::move(s)}});
         },
         {{FI_MUL_R, "30", "30"},
          {FI_MUL_R + 2, "33", "33"},
          {FI_MUL_R + 4, "67", "67"},
          {FI_MUL_A, "100", "100"},
          {FI_ANGLE, "30", "30"}},
         [&] {
             colours(form->cxform, 100);
             EXPECT_EQ(form->frameRect.right, 300 * ONE + ONE / 2);
         }},
        {"frame item",
         [&] {
             item->SetColorTrans_Fixed(29492, ONE, ONE, ONE, 0, 0, 0, 0);
             item->scaleY = 43690; // 2/3
         },
         [&](Script s) {
             doubleClick(box, {{138, click(IDC_FRAMEHUB_ITEMS)},
                               {132,
                                [](FakeDialogCtx& ctx) {
                                    ctx.Select(SPRITEMGR_ID_LIST, 0);
                                    ctx.Click(SPRITEMGR_ID_FRAMEITEM);
                                }},
                               {134, std::move(s)}});
         },
         nullptr,
         {{IT_MUL_R, "30", "30"},
          {IT_MUL_R + 2, "33", "33"},
          {IT_MUL_R + 4, "67", "67"},
          {IT_MUL_A, "100", "100"},
          {IT_SCALEX, "1.3", "1.299988"},
          {IT_SCALEX + 1, nullptr, "0.666656"},
          {IT_ANGLE, "30", "30"}},
         [&] {
             colours(item->cxform, 100);
             EXPECT_EQ(item->scaleX, 85196);
             EXPECT_EQ(item->scaleY, 43690);
         }},
        {"form's place and size",
         [&] { form->MoveTo_Fixed(20 * ONE + ONE / 2, 20 * ONE, 0); },
         [&](Script s) {
             doubleClick(form, {{137, click(IDC_FORMHUB_BASIC)}, {130, std::move(s)}});
         },
         nullptr,
         {{IDC_BASIC_LEFT, nullptr, "21"}, {IDC_BASIC_WIDTH, nullptr, "301"}},
         [&] {
             EXPECT_EQ(form->x, 20 * ONE + ONE / 2);
             EXPECT_EQ(form->frameRect.right, 300 * ONE + ONE / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.prepare();
        c.open([&c](FakeDialogCtx& ctx) {
            for (const Field& f : c.fields)
                if (f.typed) ctx.Type(f.id, f.typed);
            EXPECT_TRUE(ctx.PressOk());
        });
        c.held();
        const auto after = saved();
        for (int round = 1; round <= 3; round++) {
            SCOPED_TRACE(round);
            std::vector<std::string> shown, expected;
            (c.reopen ? c.reopen : c.open)([&](FakeDialogCtx& ctx) {
                for (const Field& f : c.fields) {
                    shown.push_back(ctx.Text(f.id));
                    expected.push_back(f.shown);
                }
                EXPECT_TRUE(ctx.PressOk());
            });
            EXPECT_EQ(shown, expected);
            c.held();
            EXPECT_TRUE(saved() == after) << "the work file or the export changed";
        }
    }
    EXPECT_TRUE(services.messages.empty());
    std::filesystem::remove_all(dir);
}

// What a dialog does not show stays as it was: a 3D frame's and form's z origin and depth through
// the frame dialog, their depth through the place-and-size dialog, OK without a change; and a
// copy made with the copy options holds what its frame holds, those values included. The object's
// values and the saved work file are compared.
TEST_F(Joins, ADialogKeepsWhatItDoesNotShow) {
    using Script = FakeServices::Script;
    const int64_t ONE = 65536;
    FakeServices services;
    const std::filesystem::path dir = std::filesystem::path(KESTRO_TEST_OUT) / "joins_hidden";
    std::filesystem::create_directories(dir);
    auto saved = [&] {
        const std::string work = (dir / "form.qvxwork").string();
        EXPECT_TRUE(Area()->SaveWorkFile(work.c_str(), "form"));
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Edit_ReadWholeFile(work.c_str(), bytes));
        return bytes;
    };
    // The values no field of these dialogs shows, with the place they move along with.
    auto held = [](KESTRO_FRAME* f) {
        std::vector<int64_t> v = {f->x,      f->y,      f->z,      f->oriX,          f->oriY,
                                  f->oriZ,   f->rotX,   f->rotY,   f->rotZ,          f->scaleX,
                                  f->scaleY, f->scaleZ, f->mode3D, f->GetAlignType()};
        v.insert(v.end(), f->cxform, f->cxform + 8);
        return v;
    };
    // A frame or form in 3D with a depth, a z origin, turns about x and y, a z scale and colour.
    auto deepen = [ONE](KESTRO_FRAME* f) {
        f->SetIs3D(1, static_cast<float>(KESTRO_Get3DZ()) + 5.0f);
        f->SetOri(f->oriX, f->oriY, 7 * ONE);
        f->RotateTo_Fixed(10 * ONE, 20 * ONE, f->rotZ);
        f->ScaleTo_Fixed(f->scaleX, f->scaleY, 2 * ONE);
        f->SetColorTrans_Fixed(ONE, 30 * ONE / 100, 33 * ONE / 100, 67 * ONE / 100, 0, 5 * ONE,
                               6 * ONE, 7 * ONE);
        f->SetAlignType(2);
    };
    auto hub = [&](KESTRO_FRAME* at, int hubId, int button, int dialog, Script s) {
        services.OnDialog(hubId, [button](FakeDialogCtx& ctx) { ctx.Click(button); });
        services.OnDialog(dialog, std::move(s));
        DoubleClickCentre(at);
    };
    auto ok = [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); };
    struct Case {
        const char* dialog;
        KESTRO_FRAME* object;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"frame", box, [&] { hub(box, 138, IDC_FRAMEHUB_INFO, 135, ok); }},
        {"frame's place and size", box, [&] { hub(box, 138, IDC_FRAMEHUB_BASIC, 130, ok); }},
        {"form", form, [&] { hub(form, 137, IDC_FORMHUB_INFO, 135, ok); }},
        {"form's place and size", form, [&] { hub(form, 137, IDC_FORMHUB_BASIC, 130, ok); }},
    };
    deepen(box);
    deepen(form);
    Ticks(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::vector<int64_t> before = held(c.object);
        const std::vector<uint8_t> file = saved();
        c.run();
        EXPECT_EQ(services.dialogsRun.size(), 2u);
        services.dialogsRun.clear();
        EXPECT_EQ(held(c.object), before);
        EXPECT_TRUE(saved() == file) << "the work file changed";
    }

    hub(box, 138, IDC_FRAMEHUB_COPY, 147, [](FakeDialogCtx& ctx) { ctx.Click(COPY_ID_PLAIN); });
    auto* copy = form->GetSubfun(0)->FindFrame("box_0");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(held(copy), held(box));
    EXPECT_TRUE(services.messages.empty());
    std::filesystem::remove_all(dir);
}
