/*
 * Holds the process-wide editor flag, the current message sink, and a hold depth with its queue of
 * held messages. Outside the editor profile messages are dropped; while any KESTRO_MessageHold
 * lives they are queued; otherwise they go straight to the sink.
 */
#include "core/profile.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

bool g_editorProfile = false;
KESTRO_MessageSink g_sink;
int g_holdDepth = 0;
std::vector<std::string> g_held;

void Deliver(const std::string& text) {
    // Held messages released while no sink is set are dropped as well.
    if (g_sink) g_sink(text);
}

} // namespace

void KESTRO_SetEditorProfile(bool on) {
    g_editorProfile = on;
}

bool KESTRO_IsEditorProfile() {
    return g_editorProfile;
}

KESTRO_MessageSink KESTRO_SetMessageSink(KESTRO_MessageSink sink) {
    return std::exchange(g_sink, std::move(sink));
}

void KESTRO_ShowMessage(const std::string& text) {
    if (!g_editorProfile) return;
    // The profile is checked when a message is raised, not when a held message is delivered.
    if (g_holdDepth > 0)
        g_held.push_back(text);
    else
        Deliver(text);
}

void KESTRO_ShowMessagef(const char* format, ...) {
    if (!g_editorProfile) return;
    char text[512];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts off any output longer than 511 bytes.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    KESTRO_ShowMessage(text);
}

KESTRO_MessageHold::KESTRO_MessageHold() {
    g_holdDepth++;
}

KESTRO_MessageHold::~KESTRO_MessageHold() {
    if (--g_holdDepth > 0) return;
    // A sink may raise messages of its own: take the list first.
    std::vector<std::string> held = std::move(g_held);
    g_held.clear();
    for (const std::string& text : held) Deliver(text);
}
