// CViewBframe: the test window. It runs one edited form, given as a runtime form in memory, in a
// surface of its own (slot 1) through the flat API, exactly as a host program of the engine
// would; nothing flows back into the edited form. The window itself is the host's: it shows the
// surface at the drawing origin and hands its input over in client coordinates.
//
// What the opener does around it (a second application object holding the editor's skins and
// layouts made current, the eye point shifted) it also undoes; the window touches neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "editor/ui/widgets/presenter.h"
#include "editor/ui/widgets/root_wrapper.h"
#include "editor/ui/menu/test_window_runner.h"

class CWindowHost;
class KESTRO_BFRAME;

constexpr int EDIT_TEST_SLOT = 1;
constexpr int EDIT_TEST_WIDTH = 1400;
constexpr int EDIT_TEST_HEIGHT = 800;
constexpr int EDIT_TEST_TIMER = 0;
constexpr int EDIT_TEST_PERIOD_MS = 15;
constexpr int EDIT_TEST_ORIGIN_X = 0;
constexpr int EDIT_TEST_ORIGIN_Y = 50;
constexpr int EDIT_TEST_SAMPLE_COUNT = 10;

// The sample texts that a list box "listbox" and a combo box "combobox" of the form receive.
extern const char16_t* const EDIT_TEST_SAMPLES[EDIT_TEST_SAMPLE_COUNT];

class CViewBframe {
public:
    // Members in this order: the holder goes first at destruction, so the form's tree is
    // deleted while its surface still exists.
    CMFC_GRAPHICS presenter;             // slot 1
    KESTRO_RootFrame_Wrapper rootHolder; // holds and releases the root
    KESTRO_BFRAME* root = nullptr;       // the form's root, owned through the holder
    const uint8_t* formBytes = nullptr;  // the opener's
    size_t formSize = 0;
    int originX = 0, originY = 0; // the surface's top-left corner in the client area
    CWindowHost* host = nullptr;  // the window: not owned
    int64_t tickCount = 0;        // ticks run, for whoever waits on the window

    explicit CViewBframe(CWindowHost* window) : host(window) {}
    CViewBframe(const CViewBframe&) = delete;
    CViewBframe& operator=(const CViewBframe&) = delete;
    ~CViewBframe();

    // The form to run; the bytes stay the caller's and must outlive the set-up.
    void SetForm(const uint8_t* bytes, size_t size);
    // The set-up: surface, root, form, samples, origin, timer. False when surface slot 1 is
    // taken (another modal canvas is open) or the form is larger than the engine reads.
    bool OnInitDialog();
    // Ends the window's life early: timer stopped, root released, then the surface.
    void Close();

    void OnTimer(int id);
    // One tick: draw, and present the whole surface when the tick redrew something.
    void Tick();

    // Input, positions in client coordinates.
    void PreTranslateMessage(const EDIT_INPUT_MSG& msg);
    void OnKeyDown(int key);
    void OnLButtonDown(int x, int y);
    void OnLButtonDblClk(int x, int y) { OnLButtonDown(x, y); }
    void OnLButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    void OnMouseWheel(unsigned flags, int delta, int x, int y);
};

// The ten samples into the root's "listbox" and "combobox", after what they hold, and flag 64
// (children drawn in depth order) on its "3DFRAME"; children of another kind get nothing.
void Edit_PrepareTestForm(KESTRO_BFRAME* root);
