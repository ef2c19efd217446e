// The layout dialog: libraries and layouts kept in step with its lists, a layout shown as an
// editable form and written back, the files it writes, and a canvas that nothing reaches while
// no layout is shown.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/membuf.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_file.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/menu/work_area.h"
#include "files_form.h"
#include "kestro/matrix.h"
#include "skinlay_fixture.h"
#include "transitions_form.h"

namespace {

using Bytes = std::vector<uint8_t>;

class LayoutDialog : public SkinLayTest {
protected:
    std::unique_ptr<CLayoutDlg> dlg;
    std::unique_ptr<FakeDialogCtx> ctx;

    void TearDown() override {
        Close();
        SkinLayTest::TearDown();
    }

    void Open() {
        dlg = std::make_unique<CLayoutDlg>(App());
        ctx = std::make_unique<FakeDialogCtx>(*dlg);
        dlg->OnInit(*ctx);
    }
    void Close() {
        if (ctx && ctx->endCode == 0) ctx->PressCancel();
        ctx.reset();
        dlg.reset();
    }

    // The work form of a form holding one frame, `child`, at x.
    Bytes WorkForm(const char* name, const char* child, int x) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->InitBFrame(f, nullptr, Surface(), 0);
        f->SetIdname(name);
        f->SetFrameSize(200, 100);
        f->AddInitSubfun()->AddFrame(1, 0, child, x, 5, 40, 20, 100, nullptr, 0);
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(f, &buf);
        delete f;
        return Bytes(buf.data, buf.data + buf.used);
    }
    // A library of that name in the editor's object, with layouts {name, bytes}.
    QVXUI_LAYOUTMGR* Library(const char* name,
                             const std::vector<std::pair<const char*, Bytes>>& layouts) {
        QVXUI_LAYOUTMGR* library = App()->AddLayoutSet(name);
        for (const auto& [layoutName, bytes] : layouts) {
            auto* owned = new uint8_t[bytes.size() + 1];
            std::copy(bytes.begin(), bytes.end(), owned);
            library->AddLayout(owned, static_cast<int>(bytes.size()), layoutName);
        }
        return library;
    }
    void AddLibrary(const char* name) {
        ctx->Type(IDC_LAYOUT_LIBRARY_NAME, name);
        ctx->Click(IDC_LAYOUT_LIBRARY_ADD);
    }
    void AddLayoutFile(const char* name, const Bytes& bytes) {
        std::string path = Path((std::string(name) + ".qvxwork").c_str());
        WriteFile(path, bytes);
        services.openPaths.push_back(path);
        ctx->Type(IDC_LAYOUT_NAME, name);
        ctx->Click(IDC_LAYOUT_ADD);
    }
    // The shown form written back (保存当前布局), every layout rewritten, the libraries saved to a
    // file and opened again.
    void WriteBackAndReopenTheLibraries() {
        ctx->Click(IDC_LAYOUT_SAVE_SHOWN);
        ctx->Click(IDC_LAYOUT_REWRITE);
        std::string all = Path("all.qvxlayoutedit");
        services.savePaths.push_back(all);
        ctx->Click(IDC_LAYOUT_SAVE);
        services.openPaths.push_back(all);
        ctx->Click(IDC_LAYOUT_OPEN);
    }
    std::vector<std::string>& Items(int id) { return ctx->At(id).items; }
    KESTRO_BFRAME_EDIT* Shown() {
        return dynamic_cast<KESTRO_BFRAME_EDIT*>(dlg->CurrentContainer());
    }
    // The frame `name` of the shown form's first page.
    KESTRO_FRAME* ShownFrame(const char* name) {
        KESTRO_BFRAME_EDIT* form = Shown();
        CBFRAME_EDIT_SUBFUN* page = form ? form->GetSubfun(0) : nullptr;
        return page ? page->GetChildFrame(name) : nullptr;
    }
    static Bytes BytesOf(const QVXUI_LAYOUT* layout) {
        return Bytes(layout->data, layout->data + layout->length);
    }
    static double XOf(KESTRO_FRAME* f) {
        double x = 0, y = 0, z = 0;
        f->GetTrans(x, y, z);
        return x;
    }
};

// A form at the canvas's top-left corner holding a plain frame and a 3D frame, neither of which
// draws anything of its own: outlines are all that shows them.
Bytes OutlinedForm(QVX_Graphics* surface) {
    auto* f = new KESTRO_BFRAME_EDIT;
    f->InitBFrame(f, nullptr, surface, 0);
    f->SetIdname("main");
    f->SetFrameSize(400, 300);
    CBFRAME_EDIT_SUBFUN* page = f->AddInitSubfun();
    page->AddFrame(1, 0, "flat", 60, 200, 40, 20, 100, nullptr, 0);
    KESTRO_FRAME_EDIT* deep = page->AddFrame(1, 0, "deep", 150, 30, 40, 20, 100, nullptr, 0);
    deep->SetIs3D(1, static_cast<float>(KESTRO_Get3DZ()));
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(f, &buf);
    delete f;
    return Bytes(buf.data, buf.data + buf.used);
}

// Edges of the frame, named, whose middle pixel (or one next to it) is not red.
std::vector<std::string> UnoutlinedEdges(const KESTRO_FRAME* f, const uint8_t* pixels, int w, int h,
                                         int pitch) {
    std::vector<std::string> missing;
    for (int i = 0; i < 4; i++) {
        const VX_POINT_FIXED& a = f->corners[i];
        const VX_POINT_FIXED& b = f->corners[(i + 1) % 4];
        const int x = static_cast<int>(((a.x >> 16) + (b.x >> 16)) / 2);
        const int y = static_cast<int>(((a.y >> 16) + (b.y >> 16)) / 2);
        bool red = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                    red = red || DialogPixel(pixels, pitch, x + dx, y + dy) == 0xFF0000;
        if (!red)
            missing.push_back(std::string(f->idName) + " edge " + std::to_string(i) + " at " +
                              std::to_string(x) + ", " + std::to_string(y));
    }
    return missing;
}

} // namespace

TEST_F(LayoutDialog, ALayoutIsShownEditedWrittenBackAndShownAgain) {
    Open();
    EXPECT_EQ(Items(IDC_LAYOUT_SLOTS).size(), 5u);
    AddLibrary("lib");
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(ctx->Sel(IDC_LAYOUT_LIBRARIES), 0) << "the first library is selected";
    AddLibrary("second");
    EXPECT_EQ(ctx->Sel(IDC_LAYOUT_LIBRARIES), 0) << "a second one leaves the selection";

    AddLayoutFile("main", WorkForm("main", "button", 10));
    AddLayoutFile("other", WorkForm("other", "label", 30));
    QVXUI_LAYOUTMGR* library = App()->layoutSets[0];
    ASSERT_EQ(library->layouts.size(), 2u);
    EXPECT_EQ(Items(IDC_LAYOUT_LIST), (std::vector<std::string>{"main", "other"}));
    ASSERT_NE(ShownFrame("button"), nullptr) << "the only layout is shown";
    EXPECT_EQ(Shown()->GetParent(), static_cast<KESTRO_BFRAME*>(dlg->Root()));

    // An edit that is not written back is dropped when another layout is shown.
    ShownFrame("button")->MoveTo(77, 5, 0);
    ctx->Select(IDC_LAYOUT_LIST, 1);
    ASSERT_NE(ShownFrame("label"), nullptr);
    ctx->Select(IDC_LAYOUT_LIST, 0);
    EXPECT_EQ(XOf(ShownFrame("button")), 10);

    ShownFrame("button")->MoveTo(77, 5, 0);
    ctx->Click(IDC_LAYOUT_SAVE_SHOWN);
    KESTRO_MEMBUF written;
    Edit_SaveWorkForm(Shown(), &written);
    EXPECT_EQ(BytesOf(library->layouts[0]), Bytes(written.data, written.data + written.used));
    ctx->Select(IDC_LAYOUT_LIST, 1);
    ctx->Select(IDC_LAYOUT_LIST, 0);
    ASSERT_NE(ShownFrame("button"), nullptr);
    EXPECT_EQ(XOf(ShownFrame("button")), 77);
    EXPECT_EQ(dlg->Root()->children.used, 1) << "one form at a time";

    // The right button pans the shown form, which stays where it was left.
    dlg->OnCanvasMouse(EditMouse::RDown, 10, 10);
    dlg->OnCanvasMouse(EditMouse::Move, 40, 30);
    dlg->OnCanvasMouse(EditMouse::RUp, 40, 30);
    dlg->OnCanvasMouse(EditMouse::Move, 90, 90);
    EXPECT_EQ(XOf(Shown()), 30);
    dlg->OnCanvasTick();
}

TEST_F(LayoutDialog, WithNothingShownThePointerAndTheTickReachNothing) {
    Open();
    ASSERT_EQ(dlg->CurrentContainer(), nullptr);
    for (int pass = 0; pass < 2; pass++) {
        for (EditMouse kind : {EditMouse::LDown, EditMouse::Move, EditMouse::LUp, EditMouse::RDown,
                               EditMouse::Move, EditMouse::RUp})
            dlg->OnCanvasMouse(kind, 50 + pass, 60);
        dlg->OnCanvasTick();
        EXPECT_EQ(dlg->Root()->children.used, 0);
        EXPECT_EQ(dlg->Root()->panning, 0);
        double x = 1, y = 1, z = 0;
        dlg->Root()->GetTrans(x, y, z);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        // The second pass with a library that holds no layout.
        AddLibrary("empty");
        ASSERT_EQ(dlg->CurrentContainer(), nullptr);
    }
    // Writing back with nothing shown changes nothing.
    ctx->Click(IDC_LAYOUT_SAVE_SHOWN);
    ctx->Click(IDC_LAYOUT_EXPORT_FILE);
    EXPECT_TRUE(services.saveFilters.empty());
}

TEST_F(LayoutDialog, DeletingALibraryRefillsTheLayoutList) {
    Library("A", {{"a1", WorkForm("a1", "x1", 1)}, {"a2", WorkForm("a2", "x2", 2)}});
    Library("B", {{"b1", WorkForm("b1", "y1", 3)}});
    App()->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("A")), 1);
    Open();
    EXPECT_EQ(Items(IDC_LAYOUT_LIBRARIES), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Items(IDC_LAYOUT_LIST), (std::vector<std::string>{"a1", "a2"}));
    ctx->Select(IDC_LAYOUT_LIST, 1);
    ASSERT_NE(ShownFrame("x2"), nullptr);

    ctx->Click(IDC_LAYOUT_LIBRARY_DELETE);
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(App()->layoutSlots[1], nullptr) << "its slot is cleared";
    EXPECT_EQ(Items(IDC_LAYOUT_LIBRARIES), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Items(IDC_LAYOUT_LIST), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(ctx->Sel(IDC_LAYOUT_LIST), 0);
    EXPECT_NE(ShownFrame("y1"), nullptr);
    // Deleting and writing back now reach B's layout, never a stale index.
    ctx->Click(IDC_LAYOUT_SAVE_SHOWN);
    ctx->Click(IDC_LAYOUT_DELETE);
    EXPECT_TRUE(App()->layoutSets[0]->layouts.empty());
    EXPECT_TRUE(Items(IDC_LAYOUT_LIST).empty());
    EXPECT_EQ(dlg->CurrentContainer(), nullptr);

    ctx->Click(IDC_LAYOUT_LIBRARY_DELETE);
    EXPECT_TRUE(App()->layoutSets.empty());
    ctx->Click(IDC_LAYOUT_LIBRARY_DELETE);
}

TEST_F(LayoutDialog, RewritingKeepsEveryLayoutLoadable) {
    Library("A", {{"a1", WorkForm("a1", "x1", 1)}, {"bad", Bytes{1, 2, 3}}});
    Library("B", {{"b1", WorkForm("b1", "y1", 3)}});
    Open();
    KESTRO_BFRAME_EDIT* shown = Shown();
    ASSERT_NE(shown, nullptr);
    ctx->Click(IDC_LAYOUT_REWRITE);
    EXPECT_EQ(Shown(), shown) << "the shown form is not reloaded";
    EXPECT_EQ(BytesOf(App()->layoutSets[0]->layouts[1]), (Bytes{1, 2, 3}))
        << "a layout that does not read keeps its bytes";
    for (QVXUI_LAYOUTMGR* library : App()->layoutSets) {
        for (QVXUI_LAYOUT* layout : library->layouts) {
            if (std::string(layout->name) == "bad") continue;
            KESTRO_BFRAME_EDIT* form = Edit_LoadWorkForm(
                layout->data, static_cast<size_t>(layout->length), nullptr, Surface());
            ASSERT_NE(form, nullptr) << layout->name;
            KESTRO_MEMBUF again;
            Edit_SaveWorkForm(form, &again);
            EXPECT_EQ(BytesOf(layout), Bytes(again.data, again.data + again.used)) << layout->name;
            delete form;
        }
    }
    EXPECT_EQ(dlg->Root()->children.used, 1) << "no temporary form is left";
}

// A layout keeps its form's transitions, a child form's and its pages' durations when the shown
// form is written back, the library rewritten, saved to a file and opened again; it still
// converts for the export.
TEST_F(LayoutDialog, ALayoutKeepsItsTransitionsThroughTheLibraryFile) {
    Library("lib", {{"main", WorkForm("main", "button", 10)}});
    Open();
    KESTRO_BFRAME_EDIT* shown = Shown();
    ASSERT_NE(shown, nullptr);
    KESTRO_BFRAME_EDIT* inner = shown->GetSubfun(0)->AddChildForm(0, "inner", 60, 5, 50, 40, 100);
    KESTRO_TRANSITY_ANIM* open = edtrans::AddTransition(shown, "open");
    edtrans::AddState(open, "shut", {{"button", 5, 25, 10, 50, 1, 0}});
    edtrans::AddState(open, "wide",
                      {{"button", 0, 30, 0, 90, 0.5f, 10}, {"inner", 5, 45, 60, 110, 1, 0}});
    edtrans::AddState(edtrans::AddTransition(inner, "fade"), "gone", {});
    CBFRAME_EDIT_SUBFUN* click = Edit_AddMessageSubfun(shown, 8, EDIT_SOURCE_CHILD, "button", "");
    edtrans::AddPageTransition(click, "open", "wide", 120);
    const std::string made = edtrans::Describe(shown);

    WriteBackAndReopenTheLibraries();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(edtrans::Describe(Shown()), made);
    EXPECT_TRUE(services.messages.empty());
    KESTRO_MEMBUF runtime;
    EXPECT_TRUE(App()->ExportLayoutSet(&runtime, "lib"));
}

// A layout keeps its frozen form and frames when the shown form is written back (保存当前布局),
// the library rewritten, saved to a file and opened again: the form locked whole with one frame
// thawed again comes back so.
TEST_F(LayoutDialog, ALayoutKeepsItsFrozenFramesThroughTheLibraryFile) {
    Library("lib", {{"main", WorkForm("main", "button", 10)}});
    Open();
    KESTRO_BFRAME_EDIT* shown = Shown();
    ASSERT_NE(shown, nullptr);
    KESTRO_FRAME_EDIT* label =
        shown->GetSubfun(0)->AddFrame(1, 0, "label", 60, 5, 40, 20, 100, nullptr, 0);
    ASSERT_NE(label, nullptr);
    shown->SetFreeze(1);
    label->SetFreeze(0);
    const std::string made = edfiles::Frozen(shown);

    WriteBackAndReopenTheLibraries();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(edfiles::Frozen(Shown()), made);
    EXPECT_TRUE(services.messages.empty());
    KESTRO_MEMBUF runtime;
    EXPECT_TRUE(App()->ExportLayoutSet(&runtime, "lib"));
}

TEST_F(LayoutDialog, FilesHoldTheWritersBytesAndFailuresAreReported) {
    Bytes main = WorkForm("main", "button", 10);
    Library("A", {{"main", main}});
    Open();

    std::string work = Path("main.qvxwork");
    services.savePaths.push_back(work);
    ctx->Click(IDC_LAYOUT_EXPORT_FILE);
    EXPECT_EQ(services.saveNames.back(), "main.qvxwork");
    EXPECT_EQ(ReadFile(work), main);

    std::string exported = Path("a.qvxlayout");
    services.savePaths.push_back(exported);
    ctx->Click(IDC_LAYOUT_EXPORT_LIBRARY);
    KESTRO_MEMBUF runtime;
    ASSERT_TRUE(App()->ExportLayoutSet(&runtime, "A"));
    EXPECT_EQ(ReadFile(exported), Bytes(runtime.data, runtime.data + runtime.used));

    std::string all = Path("all.qvxlayoutedit");
    services.savePaths.push_back(all);
    ctx->Click(IDC_LAYOUT_SAVE);
    KESTRO_MEMBUF sets;
    App()->SaveLayoutSets(&sets);
    EXPECT_EQ(ReadFile(all), Bytes(sets.data, sets.data + sets.used));
    EXPECT_TRUE(services.messages.empty());

    std::filesystem::path busy = dir / "busy";
    std::filesystem::create_directories(busy);
    WriteFile((busy / "keep").string(), {7});
    for (int id : {IDC_LAYOUT_SAVE, IDC_LAYOUT_EXPORT_LIBRARY, IDC_LAYOUT_EXPORT_FILE}) {
        services.savePaths.push_back(busy.string());
        ctx->Click(id);
    }
    EXPECT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages, std::vector<std::string>(3, "无法写入文件 " + busy.string() +
                                                                 ": " + std::strerror(EISDIR)));
    EXPECT_EQ(ReadFile((busy / "keep").string()), (Bytes{7}));

    // Opening replaces the libraries and binds the first to the selected slot.
    AddLibrary("extra");
    ctx->Select(IDC_LAYOUT_SLOTS, 2);
    services.openPaths.push_back(all);
    ctx->Click(IDC_LAYOUT_OPEN);
    ASSERT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(Items(IDC_LAYOUT_LIBRARIES), (std::vector<std::string>{"A"}));
    EXPECT_EQ(App()->layoutSlots[2], App()->layoutSets[0]);
    EXPECT_NE(ShownFrame("button"), nullptr);

    ctx->Select(IDC_LAYOUT_SLOTS, 4);
    ctx->Click(IDC_LAYOUT_SLOT_SET);
    EXPECT_EQ(App()->layoutSlots[4], App()->layoutSets[0]);
}

TEST_F(LayoutDialog, ADuplicateLibraryNameIsRefusedAndABrokenLayoutFailsTheExport) {
    Open();
    AddLibrary("lib");
    AddLibrary("lib");
    EXPECT_EQ(App()->layoutSets.size(), 1u);
    EXPECT_EQ(Items(IDC_LAYOUT_LIBRARIES), (std::vector<std::string>{"lib"}));
    EXPECT_EQ(services.messages, (std::vector<std::string>{"已经存在相同名称的布局库,请重新命名"}));

    // A layout that does not convert (添加 refuses one, a library file made elsewhere may hold
    // one): the export names it and the old file stays.
    services.messages.clear();
    AddLayoutFile("main", WorkForm("main", "button", 10));
    std::string exported = Path("lib.qvxlayout");
    WriteFile(exported, {1, 2, 3});
    App()->layoutSets[0]->AddLayout(new uint8_t[4]{0xff, 0xff, 0xff, 0x7f}, 4, "broken");
    services.savePaths.push_back(exported);
    ctx->Click(IDC_LAYOUT_EXPORT_LIBRARY);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "无法写入文件 " + exported + ": 布局 broken 无法转换");
    EXPECT_EQ(ReadFile(exported), (Bytes{1, 2, 3}));
}

// A lookup by name reaches only the first layout of a name, so a library keeps its names apart
// as a layout stores them (cut to the field, bytewise); a refusal leaves the dialog open.
TEST_F(LayoutDialog, ALayoutNameTheSetHoldsIsRefusedAndTheDialogKeepsIt) {
    const std::string longName(40, 'n');
    struct Case {
        const char* what;
        std::string first, second;
        const char* secondLibrary; // null: the same library
        bool refused;
    };
    const Case cases[] = {
        {"the same name", "lay1", "lay1", nullptr, true},
        {"another name", "lay1", "lay2", nullptr, false},
        {"another case", "lay1", "Lay1", nullptr, false},
        {"the same once cut to the field", longName, longName.substr(0, 31) + "x", nullptr, true},
        {"the same name in another library", "lay1", "lay1", "lib2", false},
    };
    const Bytes bytes = WorkForm("form", "button", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        AddLibrary("lib1");
        AddLayoutFile(c.first.c_str(), bytes);
        if (c.secondLibrary) {
            AddLibrary(c.secondLibrary);
            ctx->Select(IDC_LAYOUT_LIBRARIES, 1);
        }
        services.messages.clear();
        AddLayoutFile(c.second.c_str(), bytes);

        QVXUI_LAYOUTMGR* library = App()->layoutSets.back();
        EXPECT_EQ(library->layouts.size(), c.refused ? 1u : (c.secondLibrary ? 1u : 2u));
        EXPECT_EQ(Items(IDC_LAYOUT_LIST).size(), library->layouts.size());
        EXPECT_EQ(services.messages,
                  c.refused ? std::vector<std::string>{"已经存在相同名称的布局,请重新命名"}
                            : std::vector<std::string>{});
        EXPECT_EQ(ctx->endCode, 0);
        EXPECT_EQ(ctx->Text(IDC_LAYOUT_NAME), c.second);

        Close();
        services.openPaths.clear();
        while (!App()->layoutSets.empty()) App()->DeleteLayoutSet(0);
    }
}

// The dialog's canvas has no menu beside it: every frame of the shown form is outlined where it
// lies, the parts left of the main canvas's work area and above it too.
TEST_F(LayoutDialog, EveryFrameIsOutlinedWhereItLies) {
    Library("lib", {{"main", OutlinedForm(Surface())}});
    Open();
    ASSERT_NE(Shown(), nullptr);
    dlg->OnCanvasTick();
    dlg->OnCanvasTick();
    int w = 0, h = 0, pitch = 0;
    const uint8_t* pixels = dlg->CanvasPixels(&w, &h, &pitch);
    ASSERT_NE(pixels, nullptr);
    std::vector<std::string> missing;
    const KESTRO_FRAME* frames[] = {Shown(), ShownFrame("flat"), ShownFrame("deep")};
    for (const KESTRO_FRAME* f : frames) {
        ASSERT_NE(f, nullptr);
        std::vector<std::string> edges = UnoutlinedEdges(f, pixels, w, h, pitch);
        missing.insert(missing.end(), edges.begin(), edges.end());
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The main canvas keeps the menu's band and the strip above the work area free of outlines: the
// same form shown by the layout panel and moved up and left is outlined only inside the work
// area, its edges cut where they cross into the margins.
TEST_F(LayoutDialog, TheCanvasKeepsOutlinesOffItsMargins) {
    Library("lib", {{"main", OutlinedForm(Surface())}});
    view->workArea->SetMode(EDIT_MODE_LAYOUTS);
    Ticks(40);
    KESTRO_BFRAME* box = view->workArea->EditContainer(EDIT_MODE_LAYOUTS);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->children.used, 1);
    KESTRO_FRAME* form = static_cast<KESTRO_FRAMESP*>(box->children.GetSprite(0))->frame;
    // The form from canvas (20, -106) to (420, 194): "flat" and "deep" lie in the margins.
    form->MoveTo(-300, -180, 0);
    const VX_RECT_INT area = view->WorkAreaRect();
    auto drawn = [this](bool borders) {
        view->showBorders = borders ? 1 : 0;
        Surface()->SetAllDirty();
        Ticks(2);
        return Canvas();
    };
    const std::vector<uint8_t> without = drawn(false), with = drawn(true);
    int differing = 0;
    for (int y = 0; y < view->presenter.Height(); y++)
        for (int x = 0; x < view->presenter.Width(); x++)
            if (x <= area.left || y <= area.top)
                differing += Pixel(with, x, y) != Pixel(without, x, y);
    EXPECT_EQ(differing, 0);
    // The form's right and bottom edges, cut where they cross into the margins.
    EXPECT_EQ(Pixel(with, 420, area.top + 1), 0xFF0000u);
    EXPECT_EQ(Pixel(with, area.left + 1, 194), 0xFF0000u);
}

TEST_F(LayoutDialog, ClosingGivesSlotOneBackAndTheCanvasGoesOn) {
    Library("A", {{"main", WorkForm("main", "button", 10)}});
    Open();
    ASSERT_NE(KESTRO_GetSurface(1), nullptr);
    dlg->OnCanvasTick();
    int w = 0, h = 0;
    EXPECT_NE(dlg->CanvasPixels(&w, &h, nullptr), nullptr);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 800);
    Close();
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr);
    EXPECT_EQ(KESTRO_GetSurface(0), Surface());
    Ticks(2);
}
