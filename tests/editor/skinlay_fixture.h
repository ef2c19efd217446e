// The skin and layout editors over a started canvas view: the editor's application object, fake
// window services (which answer the add-graphic dialog), files in a folder of the test's own, and
// dialogs driven through a fake context.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../form_builder.h"
#include "editor/model/app_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/editors/skin_editor.h"
#include "editor/ui/menu/test_window_runner.h"
#include "editor/ui/view/test_window.h"
#include "files_form.h"
#include "fake_services.h"
#include "ui_view_fixture.h"

class SkinLayTest : public UiViewTest {
protected:
    FakeServices services;
    std::filesystem::path dir;

    void SetUp() override {
        UiViewTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kestro_skinlay_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        UiViewTest::TearDown();
    }

    QVXUI_APP_EDIT* App() { return dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get()); }
    std::string Path(const char* name) { return (dir / name).string(); }

    // A w x h PNG file whose pixel (x, y) is (x, y, 100); the next add-graphic dialog answers it.
    void QueuePicture(const char* name, int w, int h) {
        std::string path = Path((std::string(name) + ".png").c_str());
        WriteFile(path, kz::RgbPng(w, h));
        services.OnDialog(133, [path, name = std::string(name)](FakeDialogCtx& ctx) {
            ctx.Type(ADDGITEM_ID_PATH, path);
            ctx.Type(ADDGITEM_ID_NAME, name);
            ctx.PressOk();
        });
    }
    // How often the add-graphic dialog ran.
    int PictureRuns() const {
        int runs = 0;
        for (int id : services.dialogsRun) runs += id == 133;
        return runs;
    }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

// A canvas pixel of a dialog as 0xRRGGBB.
inline uint32_t DialogPixel(const uint8_t* pixels, int pitch, int x, int y) {
    const uint8_t* p = pixels + y * pitch + x * 4;
    return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// The form of AddFormWithBox on a picture of its own, whose frame "box" shows what it is bound
// to: a few of its pixels on the canvas, and the same places of "box" in the test window that the
// work area's test run opens on the form.
class BoundFrameTest : public SkinLayTest {
protected:
    using Pixels = std::vector<uint32_t>;

    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* box = nullptr;

    void SetUp() override {
        SkinLayTest::SetUp();
        box = AddFormWithBox(&form);
        ASSERT_NE(box, nullptr);
        QVX_GITEM_EDIT* ground = edfiles::PngGraphic("ground", 200, 150);
        form->graphicsItems.AddSprite(100, new QVX_Graphics_ItemSP(ground));
        form->KESTRO_FRAME::AddFrameItem(ground, nullptr, 0, 0, 0, 1, 1, 1);
    }
    void TearDown() override {
        Edit_SetTestWindowRunner(nullptr);
        SkinLayTest::TearDown();
    }

    // Places inside the frame, from its top-left corner, clear of its border.
    static Pixels Probe(KESTRO_FRAME* frame, const uint8_t* pixels, int pitch) {
        static constexpr int kProbes[][2] = {{5, 5}, {30, 20}, {54, 34}};
        Pixels seen;
        const int left = static_cast<int>(frame->corners[0].x >> 16);
        const int top = static_cast<int>(frame->corners[0].y >> 16);
        for (const auto& p : kProbes)
            seen.push_back(DialogPixel(pixels, pitch, left + p[0], top + p[1]));
        return seen;
    }
    Pixels CanvasPixels() {
        Ticks(2);
        return Probe(box, view->presenter.Pixels(), view->presenter.Pitch());
    }
    Pixels TestWindowPixels() {
        Pixels seen;
        Edit_SetTestWindowRunner([&seen](const uint8_t* bytes, size_t size) {
            FakeUiHost window;
            CViewBframe test(&window);
            test.SetForm(bytes, size);
            if (!test.OnInitDialog()) return false;
            test.OnTimer(EDIT_TEST_TIMER);
            if (KESTRO_FRAME* shown = test.root->GetChildFrame("box"))
                seen = Probe(shown, test.presenter.Pixels(), test.presenter.Pitch());
            return true;
        });
        view->workArea->TestRun("form");
        Edit_SetTestWindowRunner(nullptr);
        return seen;
    }
};
