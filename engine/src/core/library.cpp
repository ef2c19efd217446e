// Module-wide state of the library and the flat functions that build and tear it down.
#include "core/library.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>

#include "core/app.h"
#include "core/mouse_action.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "platform/codepage.h"
#include "render/graphics.h"

namespace {

// The state is what it is at load until KESTRO_Init, and KESTRO_Release returns it there.
QVX_Graphics* g_surfaces[KESTRO_MAX_SURFACES] = {};
// Slot 0 holds the library's own application after KESTRO_Init; the other slots hold what hosts
// register and are not owned here.
QVXUI_APP* g_apps[KESTRO_MAX_APPS] = {};
int g_currentApp = 0;
std::unique_ptr<QVXUI_APP> g_libraryApp;
// Keyed by root pointer; each record owns its tracker, deleted by ForgetAllRoots or
// KESTRO_HL_ReleaseRootBFrame.
std::map<KESTRO_BFRAME*, KESTRO_ROOTRECORD> g_roots;
char* g_defaultFontName = nullptr;
// 1000 * 65536 / 25 = 2621440.
constexpr int64_t kFramePeriod = (1000 * 65536) / 25; // 40 ms in 16.16

void ForgetAllRoots() {
    for (auto& [root, record] : g_roots) delete record.tracker;
    g_roots.clear();
}

} // namespace

KESTRO_ROOTRECORD* KESTRO_FindRootRecord(KESTRO_BFRAME* root) {
    auto it = g_roots.find(root);
    return it == g_roots.end() ? nullptr : &it->second;
}

void KESTRO_RegisterApp(QVXUI_APP* app, int index) {
    if (index >= 0 && index < KESTRO_MAX_APPS) g_apps[index] = app;
}

void KESTRO_SetCurrentApp(int index) {
    g_currentApp = index;
}

int KESTRO_GetCurrentAppIndex() {
    return g_currentApp;
}

QVXUI_APP* KESTRO_GetCurrentApp() {
    return KESTRO_GetApp(g_currentApp);
}

QVXUI_APP* KESTRO_GetApp(int index) {
    return index >= 0 && index < KESTRO_MAX_APPS ? g_apps[index] : nullptr;
}

int64_t KESTRO_GetFramePeriod() {
    return kFramePeriod;
}

// Computed wide and clamped, so that a long life stays long instead of wrapping.
int KESTRO_LifeFromMs(int64_t ms) {
    // Scaling by 2^32 before dividing by the 16.16 period leaves 16 fraction bits of frames: 40 ms
    // gives (40 << 32) / 2621440 = 65536, one frame.
    __int128 v = static_cast<__int128>(ms) * (static_cast<__int128>(1) << 32);
    v /= kFramePeriod;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// An empty string still gets a one-byte copy and returns 1; a NULL source leaves *out unchanged.
int KESTRO_DupString(char** out, const char* s) {
    if (!s) return 0;
    size_t n = std::strlen(s) + 1;
    *out = new char[n]();
    std::memcpy(*out, s, n);
    return static_cast<int>(n);
}

char* KESTRO_WideToAnsi(const char16_t* s) {
    if (!s) return nullptr;
    std::string mb = CP_ToMultiByte(CP_ACP, std::u16string_view(s, CP_WideLen(s)));
    char* out = new char[mb.size() + 1];
    std::memcpy(out, mb.c_str(), mb.size() + 1);
    return out;
}

char16_t* KESTRO_AnsiToWide(const char* s) {
    if (!s) return nullptr;
    std::u16string w = CP_ToWide(CP_ACP, s);
    char16_t* out = new char16_t[w.size() + 1];
    std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(char16_t));
    return out;
}

void KESTRO_HL_ForgetFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame) {
    if (KESTRO_ROOTRECORD* record = KESTRO_FindRootRecord(root))
        record->tracker->ForgetDestroyedFrame(frame);
}

QVX_Graphics* KESTRO_GetSurface(int slot) {
    return slot >= 0 && slot < KESTRO_MAX_SURFACES ? g_surfaces[slot] : nullptr;
}

// Clears every surface slot, creates the library's application only when none exists yet, and
// makes it current at index 0; always returns 1.
int KESTRO_Init() {
    for (QVX_Graphics*& s : g_surfaces) s = nullptr;
    KESTRO_InitTextEngines();
    if (!g_libraryApp) g_libraryApp = std::make_unique<QVXUI_APP>();
    KESTRO_RegisterApp(g_libraryApp.get(), 0);
    KESTRO_SetCurrentApp(0);
    return 1;
}

// The library application is removed from every table slot before it is destroyed; surfaces are
// deleted next and the root trackers last. Roots themselves are not deleted here.
void KESTRO_Release() {
    delete[] g_defaultFontName;
    g_defaultFontName = nullptr;
    for (QVXUI_APP*& app : g_apps)
        if (app == g_libraryApp.get()) app = nullptr;
    g_libraryApp.reset();
    g_currentApp = 0;
    KESTRO_ReleaseTextEngines();
    for (QVX_Graphics*& s : g_surfaces) {
        delete s;
        s = nullptr;
    }
    ForgetAllRoots();
}

// Stores value as the application's data and returns it, so 0 is returned both for an unknown
// index and for a stored 0.
intptr_t KESTRO_AppInit(int app, intptr_t value) {
    QVXUI_APP* a = KESTRO_GetApp(app);
    if (!a) return 0;
    a->SetAppData(value);
    return value;
}

// A NULL or empty path keeps the previous name; the old name is freed only once the copy exists.
void KESTRO_SetDefaultTextName(const char* path) {
    if (!path || !*path) return;
    char* copy = nullptr;
    KESTRO_DupString(&copy, path);
    delete[] g_defaultFontName;
    g_defaultFontName = copy;
}

char* KESTRO_GetDefaultTextName() {
    return g_defaultFontName;
}

// An occupied slot returns its existing device and ignores the new arguments; when CreateSurface
// fails the new device is freed and the slot stays empty.
QVX_Graphics* KESTRO_CreateGraphics(void* pixels, int width, int height, int bytesPerPixel,
                                    int pitch, int slot) {
    if (slot < 0 || slot >= KESTRO_MAX_SURFACES) return nullptr;
    if (g_surfaces[slot]) return g_surfaces[slot];
    auto device = std::make_unique<QVX_Graphics>();
    if (!device->CreateSurface(pixels, width, height, bytesPerPixel, pitch)) return nullptr;
    g_surfaces[slot] = device.release();
    return g_surfaces[slot];
}

QVX_Graphics* KESTRO_ResizeGraphics(QVX_Graphics* surface, int width, int height) {
    if (surface) surface->Resize(width, height);
    return surface;
}

void KESTRO_ResetGraphics(QVX_Graphics* surface) {
    if (surface) surface->Reset();
}

// Only a device found in a slot is deleted; any other pointer is left alone.
void KESTRO_ReleaseGraphics(QVX_Graphics* surface) {
    if (!surface) return;
    for (QVX_Graphics*& s : g_surfaces) {
        if (s != surface) continue;
        // A root attached to it no longer has a surface.
        for (auto& [root, record] : g_roots)
            if (record.surface == surface) record.surface = nullptr;
        delete s;
        s = nullptr;
        return;
    }
}

void KESTRO_HLG_SetClearColor(QVX_Graphics* surface, int r, int g, int b, int a) {
    if (surface) surface->SetClearColor(r, g, b, a);
}

QVX_Graphics* KESTRO_HLG_SetHDC(QVX_Graphics* surface, intptr_t handle) {
    if (surface) surface->hdc = handle;
    return surface;
}

intptr_t KESTRO_HLG_GetHDC(QVX_Graphics* surface) {
    return surface ? surface->hdc : 0;
}

// Links both ways: the record points to the surface, and the surface takes the root and its
// tracker, which its pointer relays need. An unregistered root is ignored; a later root replaces
// the earlier one on the same surface.
void KESTRO_HLG_AttachToRootBFrame(KESTRO_BFRAME* root, QVX_Graphics* surface) {
    KESTRO_ROOTRECORD* record = KESTRO_FindRootRecord(root);
    if (!record || !surface) return;
    record->surface = surface;
    surface->root = root;
    surface->mouseAction = record->tracker;
}

void KESTRO_HLG_Draw(QVX_Graphics* surface) {
    if (surface) surface->Draw();
}

// Reports the rectangle kept by the last Draw as origin and size; any output pointer may be NULL.
void KESTRO_HL_GetDirtyRect(QVX_Graphics* surface, int* x, int* y, int* w, int* h) {
    if (!surface) return;
    const VX_RECT_INT& r = surface->keptDirty;
    if (x) *x = r.left;
    if (y) *y = r.top;
    if (w) *w = r.right - r.left;
    if (h) *h = r.bottom - r.top;
}

// Width and height become right and bottom edges: (10, 20, 30, 40) adds (10,20)-(40,60).
void KESTRO_HL_SetDirtyRect(QVX_Graphics* surface, int x, int y, int w, int h) {
    if (surface) surface->AddDirtyRect(x, y, x + w, y + h);
}

// A root registered twice keeps its first tracker; a new record starts with no surface.
void KESTRO_HL_RegisterRootBFrame(KESTRO_BFRAME* root) {
    if (!root || g_roots.count(root)) return;
    g_roots[root] = KESTRO_ROOTRECORD{new QVXUI_MouseAction(1), nullptr};
}

// Surfaces referring to the root or its tracker are detached before the tracker is deleted; the
// root is deleted whether registered or not, and 0 is always returned.
int KESTRO_HL_ReleaseRootBFrame(KESTRO_BFRAME* root) {
    auto it = g_roots.find(root);
    if (it != g_roots.end()) {
        QVXUI_MouseAction* tracker = it->second.tracker;
        g_roots.erase(it);
        // Surfaces must not keep the root or its tracker once they are gone.
        for (QVX_Graphics* s : g_surfaces) {
            if (s && (s->root == root || s->mouseAction == tracker)) {
                s->root = nullptr;
                s->mouseAction = nullptr;
            }
        }
        delete tracker;
    }
    delete root;
    return 0;
}
