// A started canvas view over a fake host, with the skins written beside the editor.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/ui/widgets/edit_context.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/view/view.h"
#include "editor/ui/widgets/property_frame.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "fake_ui_host.h"
#include "render/graphics.h"

inline std::string UiTestFont() {
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(path)) return path;
    return std::string();
}

class UiViewTest : public ::testing::Test {
protected:
    FakeUiHost host;
    std::unique_ptr<CKESTROEDITView> view;

    void SetUp() override {
        view = std::make_unique<CKESTROEDITView>(&host);
        view->SetExeFolder(KESTRO_EDITOR_RESOURCES "/");
        ASSERT_TRUE(view->OnInitialUpdate(UiTestFont()));
    }
    void TearDown() override { view.reset(); }

    QVX_Graphics* Surface() { return view->presenter.Surface(); }
    KESTRO_BFRAME* Current() { return view->workArea->GetCurrentContainer(); }
    CMainMenu_Edit* Menu() { return view->FindMainMenu(); }
    // The B, G, R bytes of a canvas pixel as 0xRRGGBB, as drawn now or in an earlier Canvas().
    uint32_t Pixel(int x, int y) { return Pixel(view->presenter.Pixels(), x, y); }
    uint32_t Pixel(const std::vector<uint8_t>& canvas, int x, int y) {
        return Pixel(canvas.data(), x, y);
    }
    uint32_t Pixel(const uint8_t* canvas, int x, int y) {
        const uint8_t* p = canvas + y * view->presenter.Pitch() + x * 4;
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    // A copy of the canvas as drawn now.
    std::vector<uint8_t> Canvas() {
        const uint8_t* p = view->presenter.Pixels();
        return std::vector<uint8_t>(p, p + view->presenter.Pitch() * view->presenter.Height());
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++) view->OnTimer(EDIT_CANVAS_TIMER);
    }
    void Click(int x, int y) {
        view->OnLButtonDown(x, y);
        view->OnLButtonUp(x, y);
    }
    // Characters typed on the keyboard, each handled at the next tick.
    void Keys(const char* chars) {
        for (const char* c = chars; *c; c++) {
            EDIT_INPUT_MSG m;
            m.kind = EDIT_INPUT_MSG::CHAR;
            m.ch = static_cast<char16_t>(*c);
            view->PreTranslateMessage(m);
            Ticks(1);
        }
    }
    void Backspaces(int n) {
        for (int i = 0; i < n; i++) {
            view->OnKeyDown(8, 1, 0);
            view->OnKeyUp(8, 1, 0);
            Ticks(1);
        }
    }
    // A property panel turned with the wheel until the row lies inside it.
    void ScrollRowIntoView(KESTRO_PropertyFrame* panel, int key) {
        auto y = [](KESTRO_FRAME* f, int dy) {
            return static_cast<int>(f->corners[0].y >> 16) + dy;
        };
        const int midX = static_cast<int>(panel->corners[0].x >> 16) + 150, midY = y(panel, 240);
        Ticks(1);
        for (int i = 0; i < 60 && y(panel->FindRow(key), 24) > y(panel, 480); i++) {
            view->OnMouseWheel(0, -120, midX, midY);
            Ticks(1);
        }
        for (int i = 0; i < 60 && y(panel->FindRow(key), 0) < y(panel, 0); i++) {
            view->OnMouseWheel(0, 120, midX, midY);
            Ticks(1);
        }
    }
    // A form at (100, 100) of the current container with a 60 x 40 frame "box" at (50, 50) of
    // its INIT page: the frame's corners lie at canvas (470, 224) to (530, 264), the work area
    // being at (320, 74). Null when either cannot be added.
    KESTRO_FRAME_EDIT* AddFormWithBox(KESTRO_BFRAME_EDIT** form) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->resourceOwner = f;
        if (!Current()->AddCustomFrame(0, "form", 100, 100, 400, 300, 100, f, -1)) {
            delete f;
            return nullptr;
        }
        *form = f;
        return f->AddInitSubfun()->AddFrame(1, 0, "box", 50, 50, 60, 40, 100, nullptr, 0);
    }
    // A widget added to the root above everything else.
    template <class W> W* AddToRoot(const char* name, int x, int y, int w, int h) {
        auto* widget = new W;
        if (!view->root->AddCustomFrame(0, name, x, y, w, h, 100, widget, -1)) {
            delete widget;
            return nullptr;
        }
        return widget;
    }
};

// The view with the form and its frame of AddFormWithBox.
class UiViewFormTest : public UiViewTest {
protected:
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* box = nullptr;

    void SetUp() override {
        UiViewTest::SetUp();
        box = AddFormWithBox(&form);
        ASSERT_TRUE(box);
    }
};
