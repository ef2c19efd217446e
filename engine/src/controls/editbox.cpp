// KESTRO_EditBox: typed text through the filter, keys to caret moves and deletions, and the
// 201 that follows every change of the text part.
#include "kestro/editbox.h"

#include <cstdlib>
#include <cstring>

#include "controls/control.h"
#include "core/profile.h"
#include "core/library.h"
#include "core/message.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"

KESTRO_TextFilter::~KESTRO_TextFilter() = default;

short KESTRO_TextFilter::IsTextValid(const char16_t* s) const {
    // A length filter accepts any text because its limit is checked in TypeText. A numeric filter
    // accepts s when any single unit is a digit, '.' or '-', so "a1" passes and "ab" does not.
    if (kind == KESTRO_FILTER_LENGTH) return 1;
    if (kind != KESTRO_FILTER_NUMERIC || !s) return 0;
    for (; *s; s++)
        if ((*s >= u'0' && *s <= u'9') || *s == u'.' || *s == u'-') return 1;
    return 0;
}

KESTRO_EditBox::KESTRO_EditBox() {
    frameType = KESTRO_FRAMETYPE_EDITBOX;
}

KESTRO_EditBox::~KESTRO_EditBox() {
    // The box owns its filter; SetTextFilter replaces it and the destructor frees it.
    delete filter;
}

int KESTRO_EditBox::InitSysControl() {
    sysText = KESTRO_FindPart<KESTRO_TTEXT>(this, "_SYS_TEXT_");
    if (!sysText) return 0;
    sysText->SetIsHasCursor(1);
    return 1;
}

int KESTRO_EditBox::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    int loaded = KESTRO_BFRAME::LoadFromMem(data, length, take);
    InitSysControl();
    return loaded;
}

void KESTRO_EditBox::SetText(const char16_t* s) {
    if (sysText) sysText->SetText(s);
}

void KESTRO_EditBox::SetText(const char* s) {
    char16_t* wide = KESTRO_AnsiToWide(s);
    SetText(wide);
    delete[] wide;
}

const char16_t* KESTRO_EditBox::GetText() const {
    return sysText ? sysText->GetText() : nullptr;
}

char* KESTRO_EditBox::GetMultiText() const {
    const char16_t* text = GetText();
    if (!text) return new char[1]();
    return KESTRO_WideToAnsi(text);
}

void KESTRO_EditBox::GetFrameValue(KESTRO_VARIANT* value) {
    if (sysText) sysText->GetFrameValue(value);
}

void KESTRO_EditBox::SetEditBoxFlags(uint32_t bits, short on) {
    if (on)
        editFlags |= bits;
    else
        editFlags &= ~bits;
}

void KESTRO_EditBox::SetTextFilter(int kind, int maxLength) {
    // Any earlier filter is freed first. An unknown kind leaves the box with no filter, so typing
    // goes straight to the text.
    delete filter;
    filter = nullptr;
    if (kind != KESTRO_FILTER_LENGTH && kind != KESTRO_FILTER_NUMERIC) return;
    filter = new KESTRO_TextFilter;
    filter->kind = kind;
    filter->maxLength = maxLength;
}

// The text after typing s replaces the selection; the filter judges that length and s itself.
void KESTRO_EditBox::TypeText(const char16_t* s) {
    if (filter) {
        int n = static_cast<int>(CP_WideLen(s));
        int t = static_cast<int>(CP_WideLen(sysText->GetText()));
        int sel = 0;
        // A selection counts only when both the caret and the selection end are set; its length is
        // their distance.
        if (sysText->caretIndex != -1 && sysText->selEnd != -1)
            sel = std::abs(sysText->caretIndex - sysText->selEnd);
        // With maxLength 10, 8 units of text and 3 selected, typing 4 gives 9 and is accepted,
        // while typing 6 gives 11 and adds nothing.
        if (filter->maxLength < n + t - sel || !filter->IsTextValid(s)) return;
    }
    sysText->Text_Add(s);
}

void KESTRO_EditBox::PressKey(int key) {
    switch (key) {
    case KESTRO_VK_BACK:
        sysText->Text_BackSpace();
        break;
    case KESTRO_VK_LEFT:
        sysText->CursorPre();
        break;
    case KESTRO_VK_UP:
        sysText->CursorUp(1);
        break;
    case KESTRO_VK_RIGHT:
        sysText->CursorNext();
        break;
    case KESTRO_VK_DOWN:
        sysText->CursorDown(1);
        break;
    case KESTRO_VK_DELETE:
        sysText->Text_Delete();
        break;
    default:
        break;
    }
}

void KESTRO_EditBox::GetInfoFromSender(void* source) {
    if (!sysText || !source) return;
    // The editor's read-only boxes take no typing; the library keeps the flag for its host.
    if (KESTRO_IsEditorProfile() && (editFlags & KESTRO_EDITBOX_READONLY)) return;
    auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
    // The record is matched by its dynamic type: IME text is typed through the filter, keyboard
    // records become key presses, and any other record is ignored.
    if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record))
        TypeText(ime->text);
    else if (auto* keys = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record))
        PressKey(keys->key);
}

// Losing the focus hides the caret at once and drops it with any selection.
void KESTRO_EditBox::DropCaret() {
    // A counter of 0 or more means the caret is blinking. Setting -1 stops it, and the dirty mark
    // makes the hidden caret show.
    if (sysText->blinkCounter >= 0) {
        sysText->blinkCounter = -1;
        sysText->SetCursorDirty();
    }
    // Resetting the cursor drops the caret together with any selection.
    if (sysText->caretIndex != -1) sysText->ResetTextCursor();
}

void KESTRO_EditBox::AddMsg_unity(KESTRO_MSG* msg) {
    if (msg) {
        KESTRO_FRAME* sender = KESTRO_MsgSender(msg, this);
        // Only a text change from the box's own direct child named _SYS_TEXT_ becomes EDIT_CHANGED
        // for the parent and the box itself.
        if (msg->code == KESTRO_MSG_TEXT_CHANGED && sender && sender->parent == this &&
            std::strcmp(sender->idName, "_SYS_TEXT_") == 0)
            KESTRO_PostControlCode(this, KESTRO_MSG_EDIT_CHANGED);
        // DropCaret reads sysText without a check, so it runs only when the text part exists.
        if (msg->code == KESTRO_MSG_KILLFOCUS && sender && sysText) DropCaret();
    }
    KESTRO_BFRAME::AddMsg_unity(msg);
}
