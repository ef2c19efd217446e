// Module-wide state behind the flat API: surface slots, the application table with its current
// index, the root registry, the text-engine table, the default font name and the frame period.
// Everything here is single-threaded, like every entry point of the library.
#pragma once

#include <cstdint>

class KESTRO_BFRAME;
class KESTRO_FRAME;
class QVX_Graphics;
class QVX_TextEngine;
class QVXUI_APP;
class QVXUI_MouseAction;

constexpr int KESTRO_MAX_SURFACES = 5;
constexpr int KESTRO_MAX_APPS = 5;
constexpr int KESTRO_MAX_TEXT_ENGINES = 5;

// What the registry keeps for a registered root.
struct KESTRO_ROOTRECORD {
    QVXUI_MouseAction* tracker = nullptr; // the surface-level tracker, owned
    QVX_Graphics* surface = nullptr;      // attached surface, not owned
};

// The record of a registered root, NULL for any other frame.
KESTRO_ROOTRECORD* KESTRO_FindRootRecord(KESTRO_BFRAME* root);

void KESTRO_RegisterApp(QVXUI_APP* app, int index);
// No range check: an index outside 0..4 makes KESTRO_GetCurrentApp return NULL.
void KESTRO_SetCurrentApp(int index);
// NULL means "no application": callers find nothing through it.
QVXUI_APP* KESTRO_GetCurrentApp();
// The current index (0 the library's own object; a host that links the engine uses 1-4). Who
// changes it restores it: there is one for every surface.
int KESTRO_GetCurrentAppIndex();

// Makes an application current for its lifetime and restores the one before.
class KESTRO_CurrentAppGuard {
public:
    explicit KESTRO_CurrentAppGuard(int index) : saved(KESTRO_GetCurrentAppIndex()) {
        KESTRO_SetCurrentApp(index);
    }
    ~KESTRO_CurrentAppGuard() { KESTRO_SetCurrentApp(saved); }
    KESTRO_CurrentAppGuard(const KESTRO_CurrentAppGuard&) = delete;
    KESTRO_CurrentAppGuard& operator=(const KESTRO_CurrentAppGuard&) = delete;

private:
    int saved;
};
QVXUI_APP* KESTRO_GetApp(int index);

// The text-engine table: slot 0 draws glyphs straight into the surface, slot 1 from cached glyph
// bitmaps, slots 2-4 empty. Built by KESTRO_Init, freed by KESTRO_Release.
void KESTRO_InitTextEngines();
void KESTRO_ReleaseTextEngines();
// A value 0-4 selects a slot; any other value is an engine pointer and is returned as it is.
QVX_TextEngine* KESTRO_GetTextEngine(intptr_t value);

// 40 ms in 16.16.
int64_t KESTRO_GetFramePeriod();
// A child's sprite life from its life in milliseconds: (ms << 32) / frame period, clamped to int.
int KESTRO_LifeFromMs(int64_t ms);

// A new zero-filled copy (new[]) of s in *out; returns its size with the terminator, 0 for NULL.
int KESTRO_DupString(char** out, const char* s);
// Copies (new[]) between UTF-16 and the active code page; NULL for NULL.
char* KESTRO_WideToAnsi(const char16_t* s);
char16_t* KESTRO_AnsiToWide(const char* s);

// A frame being destroyed is dropped from the surface-level tracker of a registered root.
void KESTRO_HL_ForgetFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame);

// The device in a surface slot, NULL when out of range or empty.
QVX_Graphics* KESTRO_GetSurface(int slot);
