// The text-engine table: slot 0 draws glyphs straight into the surface, slot 1 from cached glyph
// bitmaps, slots 2-4 empty. The table owns the engines.
#include <cstdint>

#include "render/text_engine.h"

static QVX_TextEngine* g_textEngines[KESTRO_TEXT_ENGINE_SLOTS] = {};

void KESTRO_InitTextEngines() {
    KESTRO_ReleaseTextEngines();
    KESTRO_InitTextEngines(g_textEngines);
}

void KESTRO_ReleaseTextEngines() {
    for (QVX_TextEngine*& engine : g_textEngines) {
        delete engine;
        engine = nullptr;
    }
}

QVX_TextEngine* KESTRO_GetTextEngine(intptr_t value) {
    if (value >= 0 && value < KESTRO_TEXT_ENGINE_SLOTS) return g_textEngines[value];
    return reinterpret_cast<QVX_TextEngine*>(value);
}
