// The editor profile and the message sink.
//
// The editor links the same engine as libkestro.so and switches a handful of behaviours with one
// process-wide profile, set before KESTRO_Init: messages shown to the user instead of dropped, a
// read-only edit box, list items inserted above the list's own parts, the move animation's two
// apply modes, and a tick that reports an empty rectangle when it drew nothing and runs the
// root's Draw pass. libkestro.so never sets it.
//
// Messages (UTF-8) go to a replaceable sink, and only in the editor profile. Drawing is not
// re-entrant, so a message raised inside a tick is held until the tick ends.
#pragma once

#include <functional>
#include <string>

void KESTRO_SetEditorProfile(bool on);
bool KESTRO_IsEditorProfile();

// Sets a profile for its lifetime and restores the one before (tests run both profiles).
class KESTRO_ProfileGuard {
public:
    explicit KESTRO_ProfileGuard(bool editor) : saved(KESTRO_IsEditorProfile()) {
        KESTRO_SetEditorProfile(editor);
    }
    ~KESTRO_ProfileGuard() { KESTRO_SetEditorProfile(saved); }
    KESTRO_ProfileGuard(const KESTRO_ProfileGuard&) = delete;
    KESTRO_ProfileGuard& operator=(const KESTRO_ProfileGuard&) = delete;

private:
    bool saved;
};

using KESTRO_MessageSink = std::function<void(const std::string& text)>;

// An empty sink drops messages (the default). Returns the sink it replaces.
KESTRO_MessageSink KESTRO_SetMessageSink(KESTRO_MessageSink sink);
// Shows a message in the editor profile; does nothing otherwise.
void KESTRO_ShowMessage(const std::string& text);
void KESTRO_ShowMessagef(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Holds messages while it lives (nested holds deliver when the outermost ends).
class KESTRO_MessageHold {
public:
    KESTRO_MessageHold();
    ~KESTRO_MessageHold();
    KESTRO_MessageHold(const KESTRO_MessageHold&) = delete;
    KESTRO_MessageHold& operator=(const KESTRO_MessageHold&) = delete;
};
