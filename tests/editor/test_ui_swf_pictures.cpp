// A SWF picture added through the form's graphics list and shown by a frame item of a plain
// frame, as a designer does it: what the canvas, the test window and the exported form loaded by
// the engine show of it, tick after tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/profile.h"
#include "editor/model/bframe_edit.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/menu/test_window_runner.h"
#include "editor/ui/view/test_window.h"
#include "fake_services.h"
#include "tests/tree_fixture.h"
#include "ui_view_fixture.h"

namespace {

enum : int { ITEM_GRAPHIC = 1010, ITEM_SRCW = 1013, ITEM_SRCH = 1014 };

constexpr uint32_t kRed = 0xFF0000;
// Places inside the frame, from its top-left corner, clear of the square's edges.
constexpr int kInside[][2] = {{3, 3}, {20, 20}, {36, 36}};
constexpr int kTicks = 5;

class SwfPictures : public UiViewTest {
protected:
    FakeServices services;
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* box = nullptr;
    std::filesystem::path dir;

    void SetUp() override {
        UiViewTest::SetUp();
        dir = std::filesystem::path(KESTRO_TEST_OUT) / "swf_pictures";
        std::filesystem::create_directories(dir);
        form = view->workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
        ASSERT_NE(form, nullptr);
        box = form->GetSubfun(0)->AddFrame(1, 0, "box", 10, 10, 60, 60, 100, nullptr, 0);
        ASSERT_NE(box, nullptr);
        Ticks(2);
    }
    void TearDown() override {
        Edit_SetTestWindowRunner(nullptr);
        UiViewTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // The form's hub, 图形, ADD: the file under the name, 是否自身重绘 as given.
    void AddGraphic(const std::string& path, const char* name, bool selfRedraw) {
        services.OnDialog(EDIT_DLG_FORMHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_GRAPHICS); });
        services.OnDialog(132, [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
        services.OnDialog(133, [&](FakeDialogCtx& ctx) {
            ctx.Type(ADDGITEM_ID_PATH, path);
            ctx.Type(ADDGITEM_ID_NAME, name);
            EXPECT_FALSE(ctx.Check(ADDGITEM_ID_SELFREDRAW));
            if (selfRedraw) ctx.Click(ADDGITEM_ID_SELFREDRAW);
            EXPECT_TRUE(ctx.PressOk());
        });
        view->OnLButtonDblClk(340 + 280, 94 + 180); // the form, on no frame
        view->OnLButtonUp(340 + 280, 94 + 180);
        Ticks(1);
    }
    // The frame's hub, 添加FRAMEITEM, ADD, the graphic chosen: the size the dialog shows.
    std::vector<int> AddFrameItem() {
        std::vector<int> shown;
        services.OnDialog(138, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_ITEMS); });
        services.OnDialog(132, [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
        services.OnDialog(134, [&shown](FakeDialogCtx& ctx) {
            ctx.Select(ITEM_GRAPHIC, 0);
            shown = {*ctx.Int(ITEM_SRCW), *ctx.Int(ITEM_SRCH)};
            EXPECT_TRUE(ctx.PressOk());
        });
        const int x = static_cast<int>((box->corners[0].x + box->corners[2].x) >> 17);
        const int y = static_cast<int>((box->corners[0].y + box->corners[2].y) >> 17);
        view->OnLButtonDblClk(x, y);
        view->OnLButtonUp(x, y);
        Ticks(1);
        return shown;
    }

    // The pixels at kInside of the frame, as 0xRRGGBB.
    static std::vector<uint32_t> Inside(KESTRO_FRAME* f, const uint8_t* pixels, int pitch) {
        std::vector<uint32_t> seen;
        const int left = static_cast<int>(f->corners[0].x >> 16);
        const int top = static_cast<int>(f->corners[0].y >> 16);
        for (const auto& p : kInside) {
            const uint8_t* px = pixels + (top + p[1]) * pitch + (left + p[0]) * 4;
            seen.push_back((uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0]);
        }
        return seen;
    }
};

// A still picture of a sprite (sprite_timeline.swf: a red 40 x 40 square in its first frame, 50
// px to the right in its second) shows the square where its frame is, tick after tick: the
// frame-item dialog measures the first frame, and the canvas, 测试 and the export draw it.
TEST_F(SwfPictures, AStillSpriteShowsItsFirstFrameWhereverTheFrameIsDrawn) {
    AddGraphic(std::string(KESTRO_TEST_DATA) + "/swf/sprite_timeline.swf", "mover", false);
    ASSERT_EQ(form->graphicsItems.used, 1);
    EXPECT_EQ(AddFrameItem(), (std::vector<int>{40, 40}));
    ASSERT_EQ(box->control->items.used, 1);
    const std::vector<uint32_t> red(std::size(kInside), kRed);

    for (int tick = 0; tick < kTicks; tick++) {
        Ticks(1);
        EXPECT_EQ(Inside(box, view->presenter.Pixels(), view->presenter.Pitch()), red)
            << "canvas, tick " << tick;
    }

    int runs = 0;
    Edit_SetTestWindowRunner([&](const uint8_t* bytes, size_t size) {
        runs++;
        FakeUiHost window;
        CViewBframe test(&window);
        test.SetForm(bytes, size);
        EXPECT_TRUE(test.OnInitDialog());
        KESTRO_FRAME* shown = test.root ? test.root->GetChildFrame("box") : nullptr;
        EXPECT_NE(shown, nullptr);
        for (int tick = 0; shown && tick < kTicks; tick++) {
            test.OnTimer(EDIT_TEST_TIMER);
            EXPECT_EQ(Inside(shown, test.presenter.Pixels(), test.presenter.Pitch()), red)
                << "测试, tick " << tick;
        }
        return true;
    });
    view->workArea->TestRun("form");
    EXPECT_EQ(runs, 1);

    const std::string path = (dir / "form.kz").string();
    ASSERT_TRUE(view->workArea->ExportRuntime("form", path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    KESTRO_ProfileGuard library(false);
    Tree run(200, 150);
    ASSERT_EQ(run.root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    KESTRO_FRAME* shown = run.root.GetChildFrame("box");
    ASSERT_NE(shown, nullptr);
    for (int tick = 0; tick < kTicks; tick++) {
        run.Tick();
        EXPECT_EQ(Inside(shown, run.surface.pixels, run.w * 4), red) << "export, tick " << tick;
    }
}

} // namespace
