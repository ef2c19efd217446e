// KESTRO_RootFrame_Wrapper: holds one registered root and feeds it keys, characters,
// input-method results and pasted text. Releasing the registration deletes the root's tree.
#pragma once

#include <string>

class CWindowHost;
class KESTRO_BFRAME;

// A window message as the wrapper's filter sees it, already translated by the host.
struct EDIT_INPUT_MSG {
    enum Kind { KEY_DOWN, IME_RESULT, CHAR } kind = KEY_DOWN;
    int key = 0;       // KEY_DOWN: the virtual-key number
    bool ctrl = false; // KEY_DOWN: Ctrl held
    char16_t ch = 0;   // CHAR: the character code
    // CHAR: the input method's own echo of a character it already delivered as a result.
    bool imeEcho = false;
    std::u16string text; // IME_RESULT: the committed string
};

class KESTRO_RootFrame_Wrapper {
public:
    KESTRO_RootFrame_Wrapper() = default;
    KESTRO_RootFrame_Wrapper(const KESTRO_RootFrame_Wrapper&) = delete;
    KESTRO_RootFrame_Wrapper& operator=(const KESTRO_RootFrame_Wrapper&) = delete;
    ~KESTRO_RootFrame_Wrapper();

    // Releases a held root first, then registers the new one.
    void AttachRoot(KESTRO_BFRAME* root);
    // Releases the held root (and its tree) now.
    void ReleaseRoot();
    KESTRO_BFRAME* Root() const { return root; }

    void OnKeyDown(int key, int repeat, int flags);
    void OnKeyUp(int key, int repeat, int flags);
    // Ctrl+V pastes the clipboard's text, an input-method result is sent whole, a character
    // 33..126 that is not the input method's echo is sent alone. Never consumes the message.
    void PreTranslateMessage(const EDIT_INPUT_MSG& msg, CWindowHost* host);

private:
    void SendText(const std::u16string& text);

    KESTRO_BFRAME* root = nullptr;
};
