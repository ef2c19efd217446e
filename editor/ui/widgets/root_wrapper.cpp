/*
 * Holds one registered root and feeds it input. AttachRoot releases any held root before
 * registering the new one. ReleaseRoot and the destructor clear the pointer before releasing, so a
 * second release finds nothing to do. Key presses and releases both reach the root's OnKeyDown,
 * with a last argument of 1 or 0. PreTranslateMessage turns Ctrl+V, input-method results and
 * printable characters into text, which goes out through SendText.
 */
#include "editor/ui/widgets/root_wrapper.h"

#include "editor/ui/widgets/window_host.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/input.h"

namespace {
constexpr int kVkV = 86;
}

KESTRO_RootFrame_Wrapper::~KESTRO_RootFrame_Wrapper() {
    ReleaseRoot();
}

void KESTRO_RootFrame_Wrapper::AttachRoot(KESTRO_BFRAME* newRoot) {
    ReleaseRoot();
    root = newRoot;
    KESTRO_HL_RegisterRootBFrame(root);
}

void KESTRO_RootFrame_Wrapper::ReleaseRoot() {
    if (!root) return;
    KESTRO_BFRAME* held = root;
    // The member is cleared before the release call, so anything reached during the release sees
    // no root.
    root = nullptr;
    KESTRO_HL_ReleaseRootBFrame(held);
}

void KESTRO_RootFrame_Wrapper::OnKeyDown(int key, int repeat, int /*flags*/) {
    if (!root) return;
    // Only presses go to the keyboard-input hook; releases reach the root alone.
    KESTRO_HL_SendKeyboardinput(root, key);
    root->OnKeyDown(static_cast<unsigned short>(key), static_cast<unsigned>(repeat), 1);
}

void KESTRO_RootFrame_Wrapper::OnKeyUp(int key, int repeat, int /*flags*/) {
    if (!root) return;
    root->OnKeyDown(static_cast<unsigned short>(key), static_cast<unsigned>(repeat), 0);
}

void KESTRO_RootFrame_Wrapper::SendText(const std::u16string& text) {
    if (root && !text.empty()) KESTRO_HL_SendIMEStr(root, text.c_str());
}

void KESTRO_RootFrame_Wrapper::PreTranslateMessage(const EDIT_INPUT_MSG& msg, CWindowHost* host) {
    switch (msg.kind) {
    case EDIT_INPUT_MSG::KEY_DOWN:
        if (msg.key == kVkV && msg.ctrl && host) {
            std::u16string text;
            if (host->ReadClipboardText(&text)) SendText(text);
        }
        break;
    case EDIT_INPUT_MSG::IME_RESULT:
        SendText(msg.text);
        break;
    case EDIT_INPUT_MSG::CHAR:
        // For example, 'A' (65) goes out and a space (32) does not; an echo is skipped because
        // IME_RESULT already sent it.
        if (!msg.imeEcho && msg.ch >= 33 && msg.ch <= 126) SendText(std::u16string(1, msg.ch));
        break;
    }
}
