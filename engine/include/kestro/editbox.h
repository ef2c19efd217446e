// KESTRO_EditBox: the text input control (frame type 4), with an optional KESTRO_TextFilter.
//
// Its form holds a text frame named "_SYS_TEXT_" that gets a caret; without it the edit box
// ignores all input and has no text. Typed text and keys arrive as input records through
// GetInfoFromSender from the host (KESTRO_HL_SendIMEStr, KESTRO_HL_SendKeyboardinput) while the
// edit box is on the focus path. Every change of the text (every 301 of the text frame) is
// reported with code 201 to the parent and to the edit box itself.
//
// Key numbers are those of the host's virtual keys (the low 16 bits), kept as the interface's
// contract: hosts on other systems translate their key codes to these numbers before sending.
#pragma once

#include <cstdint>

#include "kestro/bframe.h"
#include "kestro/export.h"

class KESTRO_TTEXT;

// Message posted when the edit box's text changed.
constexpr int KESTRO_MSG_EDIT_CHANGED = 201;

// The keys the edit box acts on.
enum : int {
    KESTRO_VK_BACK = 8,    // delete before the caret, or the selection
    KESTRO_VK_LEFT = 37,   // caret to the previous character
    KESTRO_VK_UP = 38,     // caret one row up
    KESTRO_VK_RIGHT = 39,  // caret to the next character
    KESTRO_VK_DOWN = 40,   // caret one row down
    KESTRO_VK_DELETE = 46, // delete at the caret, or the selection
};

// Filter kinds.
enum : int {
    KESTRO_FILTER_LENGTH = 0,  // length limit only
    KESTRO_FILTER_NUMERIC = 1, // also needs a digit, "." or "-" in each typed text
};

class KESTRO_API KESTRO_TextFilter {
public:
    int maxLength = -1; // typed text that would make the text longer is dropped
    int kind = KESTRO_FILTER_LENGTH;

    virtual ~KESTRO_TextFilter();

    // 1 accepts the typed text, 0 refuses it. A numeric filter accepts a text holding at least
    // one of "0" to "9", "." or "-" anywhere (so "a1" passes) and refuses an empty one.
    short IsTextValid(const char16_t* s) const;
};

// Edit-box flag: in the editor's build the box ignores typed text and keys.
constexpr uint32_t KESTRO_EDITBOX_READONLY = 1;

class KESTRO_API KESTRO_EditBox : public KESTRO_BFRAME {
public:
    KESTRO_TTEXT* sysText = nullptr;     // the child "_SYS_TEXT_", not owned
    KESTRO_TextFilter* filter = nullptr; // owned
    uint32_t editFlags = 0;              // stored for the host; the library reads nothing here

    KESTRO_EditBox();
    ~KESTRO_EditBox() override;

    // The text part's value (type 3, a copy of the text); without the part it is left as it is.
    void GetFrameValue(KESTRO_VARIANT* value) override;
    void AddMsg_unity(KESTRO_MSG* msg) override;
    // The container's load, then InitSysControl.
    int LoadFromMem(unsigned char* data, uint32_t length, int take) override;
    // Typed text (KESTRO_IMEINFO_SOURCE) and keys (KESTRO_KEYBOARDINFO_SOURCE).
    void GetInfoFromSender(void* source) override;

    // Binds "_SYS_TEXT_" and gives it a caret; 1 when found.
    int InitSysControl();
    int bGetSysControl() const { return sysText != nullptr; }
    KESTRO_TTEXT* GetSysText() { return sysText; }

    void SetText(const char16_t* s);
    // Multibyte text in the active code page.
    void SetText(const char* s);
    // The text, null without a part or without text.
    const char16_t* GetText() const;
    // The text in the active code page, as a new string the caller frees with delete[]; "" when
    // there is no part or no text.
    char* GetMultiText() const;

    void SetEditBoxFlags(uint32_t bits, short on);
    int GetEditBoxFlags(uint32_t bits) const { return (editFlags & bits) != 0 ? 1 : 0; }

    // Replaces the filter: kind 0 or 1 installs one with that maximum length; any other kind
    // leaves the edit box without a filter.
    void SetTextFilter(int kind, int maxLength);

private:
    void TypeText(const char16_t* s);
    void PressKey(int key);
    void DropCaret();
};
