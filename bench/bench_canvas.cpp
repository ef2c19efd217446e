// The editor's canvas tick at 1400 x 800: idle (nothing changed), a full redraw, and one frame
// dragged across a work area full of widgets. The ratio lines compare the drag with the full
// redraw ("canvas_drag/canvas_full") and the full redraw with the 15 ms tick period
// ("canvas_full/tick_budget", a scene that takes exactly 15 ms).
#include <cstdio>
#include <memory>
#include <string>

#include "bench.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/view/view.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

namespace {

class BenchHost : public CWindowHost {
public:
    void PresentCanvas(int, int, int, int) override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void GetCursorInView(int* x, int* y) override { *x = *y = 0; }
    bool IsModalOpen() override { return false; }
    bool ReadClipboardText(std::u16string*) override { return false; }
};

// A started canvas whose form container holds a grid of captioned buttons and one frame to drag.
struct Canvas {
    BenchHost host;
    std::unique_ptr<CKESTROEDITView> view;
    KESTRO_FRAME* dragged = nullptr;
    int dragX = 0;

    Canvas() {
        view = std::make_unique<CKESTROEDITView>(&host);
        view->SetExeFolder(KESTRO_EDITOR_RESOURCES "/");
        view->OnInitialUpdate("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
        CMainMenu_Edit* menu = view->FindMainMenu();
        KESTRO_BFRAME* forms = view->workArea->GetCurrentContainer();
        for (int row = 0; row < 8; row++) {
            for (int col = 0; col < 10; col++) {
                auto* button = new CMNButton;
                char name[16];
                std::snprintf(name, sizeof(name), "b%d", row * 10 + col);
                if (!forms->AddCustomFrame(0, name, 20 + col * 100, 20 + row * 80, 90, 40, 100,
                                           button, -1)) {
                    delete button;
                    continue;
                }
                button->Build(menu->GetSkin(EDIT_SKIN_NBUTTON), u"按钮 Button");
            }
        }
        dragged = forms->AddFrame(0, "dragged", 400, 300, 64, 64, 100);
        dragged->AddFrameItem(menu->GetSkin(EDIT_SKIN_LABEL), nullptr, 0, 0, 0, 1, 1, 1);
        for (int i = 0; i < 3; i++) view->Tick();
    }

    void FullTick() {
        view->presenter.Surface()->SetAllDirty();
        view->Tick();
    }
    void DragTick() {
        dragX = (dragX + 1) % 200;
        dragged->MoveTo(400 + dragX, 300, 0);
        view->Tick();
    }
};

Canvas& TheCanvas() {
    static Canvas canvas;
    return canvas;
}

void Idle(benchmark::State& state) {
    Canvas& c = TheCanvas();
    for (auto _ : state) c.view->Tick();
}

void Full(benchmark::State& state) {
    Canvas& c = TheCanvas();
    for (auto _ : state) c.FullTick();
}

void Drag(benchmark::State& state) {
    Canvas& c = TheCanvas();
    for (auto _ : state) c.DragTick();
}

// The tick period as a scene of its own, so that main prints the full redraw's share of it.
void TickBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(EDIT_CANVAS_PERIOD_MS / 1000.0);
}

// The drag redraws a small area only: fewer pixels change than in a full redraw.
void CheckDrag() {
    Canvas& c = TheCanvas();
    c.DragTick();
    const VX_RECT_INT& r = c.view->presenter.Surface()->keptDirty;
    std::printf("canvas drag redraws %d x %d of 1400 x 800\n", r.right - r.left, r.bottom - r.top);
}

const bool kChecked = KestroRegisterCheck(CheckDrag);

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("canvas_idle/kestro", Idle)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("canvas_full/kestro", Full)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("canvas_full/tick_budget", TickBudget)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("canvas_drag/kestro", Drag)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("canvas_drag/canvas_full", Full)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
