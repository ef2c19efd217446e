// The text-engine table. The text engines fill slot 0 (glyphs straight into the surface) and
// slot 1 (cached glyph bitmaps) in KESTRO_InitTextEngines and delete them again in
// KESTRO_ReleaseTextEngines; until they exist the table stays empty.
#include <cstdint>

#include "core/library.h"

static QVX_TextEngine* g_textEngines[KESTRO_MAX_TEXT_ENGINES] = {};

QVX_TextEngine** KESTRO_TextEngineTable() {
    return g_textEngines;
}

void KESTRO_InitTextEngines() {}

void KESTRO_ReleaseTextEngines() {
    for (QVX_TextEngine*& engine : g_textEngines) engine = nullptr;
}

QVX_TextEngine* KESTRO_GetTextEngine(intptr_t value) {
    if (value >= 0 && value < KESTRO_MAX_TEXT_ENGINES) return g_textEngines[value];
    return reinterpret_cast<QVX_TextEngine*>(value);
}
