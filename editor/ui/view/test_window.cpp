/*
 * The test window runs one form in surface slot 1. SetForm stores the caller's bytes. OnInitDialog
 * then creates the surface, builds and loads the root on it, hands the root to the holder and
 * presenter, adds the samples and starts the timer. Each tick draws, and presents only when part
 * of the surface was redrawn. Mouse input is moved from client to surface coordinates by
 * subtracting the origin. Close and the destructor stop the timer and release the root before the
 * surface.
 */
#include "editor/ui/view/test_window.h"

#include <cstdint>
#include <utility>

#include "editor/ui/widgets/window_host.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/combobox.h"
#include "kestro/listbox.h"

const char16_t* const EDIT_TEST_SAMPLES[EDIT_TEST_SAMPLE_COUNT] = {
    u"安道尔共和国", u"安圭拉岛",    u"阿根廷", u"阿鲁巴岛",     u"澳洲",
    u"奥地利",       u"巴哈马群岛 ", u"巴林 ",  u"巴巴多斯岛  ", u"比利时 ",
};

// A null root does nothing. The samples are added after any items already there, in array order,
// and a missing child or one of another type is skipped.
void Edit_PrepareTestForm(KESTRO_BFRAME* root) {
    if (!root) return;
    if (auto* list = dynamic_cast<KESTRO_ListBox*>(root->GetChildFrame("listbox")))
        for (const char16_t* text : EDIT_TEST_SAMPLES) list->AddItem(text, nullptr);
    if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(root->GetChildFrame("combobox")))
        for (const char16_t* text : EDIT_TEST_SAMPLES) combo->AddString(text);
    if (KESTRO_FRAME* depth = root->GetChildFrame("3DFRAME"))
        depth->SetFrameFlags(KESTRO_FF_DEPTH_ORDER, 1);
}

// Close runs here so the timer stops and the tree is released before the members are destroyed.
CViewBframe::~CViewBframe() {
    Close();
}

void CViewBframe::SetForm(const uint8_t* bytes, size_t size) {
    formBytes = bytes;
    formSize = size;
}

bool CViewBframe::OnInitDialog() {
    // The engine reads a form length of 32 bits.
    if (formSize > UINT32_MAX) return false;
    // The size check comes before the surface is created, so an oversized form fails without
    // taking slot 1.
    if (!presenter.Create(EDIT_TEST_WIDTH, EDIT_TEST_HEIGHT, EDIT_TEST_SLOT)) return false;
    QVX_Graphics* surface = presenter.Surface();
    root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    // Null bytes or a size of 0 leave an empty root, which still runs.
    if (formBytes && formSize)
        root->LoadFromMem(const_cast<uint8_t*>(formBytes), static_cast<uint32_t>(formSize), 0);
    // Both holder and presenter get the root, but only the holder releases it.
    rootHolder.AttachRoot(root);
    presenter.AttachRoot(root);
    presenter.SetClearColor(135, 157, 168, 255);
    Edit_PrepareTestForm(root);
    // The origin (0, 50) is set after creation; it is used to move mouse positions.
    originX = EDIT_TEST_ORIGIN_X;
    originY = EDIT_TEST_ORIGIN_Y;
    if (host) host->StartTimer(EDIT_TEST_TIMER, EDIT_TEST_PERIOD_MS);
    return true;
}

void CViewBframe::Close() {
    if (host) host->StopTimer(EDIT_TEST_TIMER);
    // Frames report to their surface while they are destroyed: the tree goes first.
    rootHolder.ReleaseRoot();
    root = nullptr;
    presenter.Release();
}

void CViewBframe::OnTimer(int id) {
    if (id == EDIT_TEST_TIMER && root) Tick();
}

void CViewBframe::Tick() {
    QVX_Graphics* surface = presenter.Surface();
    if (!surface) return;
    // Only ticks that have a surface are counted.
    tickCount++;
    presenter.Draw();
    int x = 0, y = 0, w = 0, h = 0;
    KESTRO_HL_GetDirtyRect(surface, &x, &y, &w, &h);
    // An idle tick leaves the window showing the last picture: no wait and no copy.
    if (!(x || y || w || h) || !host) return;
    host->WaitVerticalBlank();
    host->PresentCanvas(0, 0, presenter.Width(), presenter.Height());
}

void CViewBframe::PreTranslateMessage(const EDIT_INPUT_MSG& msg) {
    rootHolder.PreTranslateMessage(msg, host);
}

// Key releases are not forwarded.
void CViewBframe::OnKeyDown(int key) {
    // Only the low 16 bits of the key are kept, so 0x12345 becomes 0x2345.
    rootHolder.OnKeyDown(key & 0xFFFF, 1, 1);
}

void CViewBframe::OnLButtonDown(int x, int y) {
    // For example, a click at client (100, 80) reaches the surface at (100, 30).
    presenter.OnLButtonDown(x - originX, y - originY);
}

void CViewBframe::OnLButtonUp(int x, int y) {
    presenter.OnLButtonUp(x - originX, y - originY);
}

void CViewBframe::OnMouseMove(int x, int y) {
    presenter.OnMouseMove(x - originX, y - originY);
}

void CViewBframe::OnRButtonDown(int x, int y) {
    presenter.OnRButtonDown(x - originX, y - originY);
}

void CViewBframe::OnRButtonUp(int x, int y) {
    presenter.OnRButtonUp(x - originX, y - originY);
}

// The wheel goes to the root directly, as the canvas sends it, not through the flat entry.
void CViewBframe::OnMouseWheel(unsigned flags, int delta, int x, int y) {
    // The delta is narrowed to short before it reaches the root.
    if (root) root->OnMouseWheel(flags, static_cast<short>(delta), x - originX, y - originY, 0);
}
