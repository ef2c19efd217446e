// KESTRO_ComboBox: the sliding list, the choice shown in the edit box, and the forwarders.
#include "kestro/combobox.h"

#include "base/fixed.h"
#include "controls/control.h"
#include "core/library.h"
#include "core/message.h"
#include "kestro/animation_kinds.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/movetype.h"

namespace {

// The single slide animation is stored on the combo box under this name and reused for every open
// and close.
const char* const kSlideName = "_SYS_LISTB0X_MOVE_";
// Milliseconds: a button toggle or an outside click slides in 500, closing after a choice takes
// 400.
constexpr int kToggleMs = 500;
constexpr int kChoiceMs = 400;

// True when the frame already forwards to the receiver (a form loaded again binds again).
bool HasReceiver(KESTRO_FRAME* frame, KESTRO_FRAME* receiver) {
    KESTRO_FRAME_PATH_ID from, to;
    KESTRO_GetFramePath(frame, &from);
    KESTRO_GetFramePath(receiver, &to);
    // The list stores its receivers as paths relative to itself, so the combo box's path is made
    // relative before being compared.
    KESTRO_MakeRelativePath(&from, &to);
    for (KESTRO_FRAME_PATH_ID* path : frame->receivers)
        if (path->IsEqual(from.ids, from.count)) return true;
    return false;
}

// Moves the right and bottom edges of the frame's clip rectangle, in both of its forms.
void GrowClip(KESTRO_FRAME* f, int dw, int dh) {
    // Both the clip rectangle in use and the one set on the frame move, so they stay equal.
    f->clipRect.right += dw;
    f->clipRect.bottom += dh;
    f->clipRectSet.right += dw;
    f->clipRectSet.bottom += dh;
    f->SetIsTransform(1);
}

} // namespace

KESTRO_ComboBox::KESTRO_ComboBox() {
    frameType = KESTRO_FRAMETYPE_COMBOBOX;
}

int KESTRO_ComboBox::InitSysControl() {
    sysText = KESTRO_FindPart<KESTRO_EditBox>(this, "_SYS_TEXT_");
    button = GetChildFrame("_SYS_LBUTTON_");
    listContainer = KESTRO_FindPart<KESTRO_BFRAME>(this, "_SYS_LISTBOX_");
    list =
        listContainer ? KESTRO_FindPart<KESTRO_ListBox>(listContainer, "_SYS_LISTBOX_") : nullptr;
    if (list) {
        // A form loaded again would otherwise add the combo box as a receiver a second time and
        // get every list message twice.
        if (!HasReceiver(list, this)) list->SetMsgReceiver(this);
        // The list starts disabled; it takes input only once an open slide finishes.
        list->Enable(0);
    }
    return bGetSysControl();
}

int KESTRO_ComboBox::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    int loaded = KESTRO_BFRAME::LoadFromMem(data, length, take);
    InitSysControl();
    return loaded;
}

void KESTRO_ComboBox::GetFrameValue(KESTRO_VARIANT* value) {
    if (sysText) sysText->GetFrameValue(value);
}

// Open, the list hangs from the top of its container's clip; closed, it waits just above it.
KESTRO_MOVE_ANIM* KESTRO_ComboBox::Slide(bool open, int ms) {
    VX_RECT_INT clip;
    listContainer->GetClipRect(&clip);
    // frameRect.bottom is the height in 16.16. With a height of 100 the closed list sits at
    // clip.top - 110, fully above the clip.
    int height = static_cast<int>(list->frameRect.bottom >> 16);
    int x = static_cast<int>(list->x >> 16);
    int y = open ? clip.top : clip.top - height - 10;
    KESTRO_MOVE_ANIM* slide = KESTRO_ReuseMove(this, kSlideName, list, x, y, ms);
    slide->Play();
    return slide;
}

void KESTRO_ComboBox::Close(int ms) {
    Slide(false, ms);
    list->Enable(0);
    listState = 0;
}

void KESTRO_ComboBox::ShowChoice() {
    const char16_t* choice = list->GetString(list->GetCurSel());
    sysText->SetText(choice ? choice : u"");
}

void KESTRO_ComboBox::AddMsg_unity(KESTRO_MSG* msg) {
    if (msg && bGetSysControl()) {
        KESTRO_FRAME* sender = KESTRO_MsgSender(msg, this);
        if (msg->code == KESTRO_MSG_LBUTTONDOWN && sender == button &&
            dynamic_cast<KESTRO_MSGINFO_FRAME*>(msg->info)) {
            // listState 0 means closed and 1 means open. The button press flips it and slides the
            // list the other way in 500 ms.
            bool opening = listState == 0;
            KESTRO_MOVE_ANIM* slide = Slide(opening, kToggleMs);
            if (opening) {
                if (parent) parent->SetForeground(this);
                slide->SetIsEndEnableFrame(2);
            } else {
                // Closing disables the list at once rather than at the end of the slide.
                list->Enable(0);
            }
            slide->SetMoveType(KESTRO_MOVETYPE::SINUSOIDAL, KESTRO_MOVETYPE::EASE_OUT);
            listState = opening ? 1 : 0;
        } else if (msg->code == KESTRO_MSG_LIST_SELCHANGE && sender == list && listState == 1) {
            Close(kChoiceMs);
            ShowChoice();
            KESTRO_PostControlCode(this, KESTRO_MSG_COMBO_SELCHANGE);
        }
    }
    KESTRO_BFRAME::AddMsg_unity(msg);
}

int KESTRO_ComboBox::OnLButtonDown(int px, int py, int mode) {
    if (bGetSysControl() && listState == 1) {
        // Modes 2 and 3 close the list wherever the press is. Otherwise it closes only when the
        // point is outside both the list's clip and the button.
        bool elsewhere = mode == 2 || mode == 3 ||
                         (!list->PtInCliprect(px, py) && !button->PtInFramerect(px, py));
        if (elsewhere) Close(kToggleMs);
    }
    return KESTRO_BFRAME::OnLButtonDown(px, py, mode);
}

void KESTRO_ComboBox::SetFrameSize(float w, float h) {
    if (bGetSysControl()) {
        int64_t nw = FX_FromUnits(w);
        // dw is the width change in 16.16. The line part and the list take the new width, and the
        // container's clip widens by whole units: going from 120 to 150 gives dw = 30 * 65536 and
        // widens the clip by 30.
        int64_t dw = nw - frameRect.right;
        if (KESTRO_FRAME* line = GetChildFrame("_SYS_LINE_"))
            line->SetFrameSize_fixed(line->frameRect.right + dw, line->frameRect.bottom);
        list->SetFrameSize_fixed(nw, list->frameRect.bottom);
        GrowClip(listContainer, static_cast<int>(dw / 65536), 0);
    }
    KESTRO_FRAME::SetFrameSize(w, h);
}

void KESTRO_ComboBox::SetListHeight(int h) {
    if (!bGetSysControl()) return;
    // h is in whole units. Going from 100 to 160 gives dh = 60 in 16.16. The list's y drops by dh,
    // which keeps y plus height unchanged, and the clip's bottom grows by 60.
    int64_t nh = FX_Shl(h, 16);
    int64_t dh = nh - list->frameRect.bottom;
    list->SetFrameSize_fixed(list->frameRect.right, nh);
    list->MoveTo_Fixed(list->x, list->y - dh, z);
    GrowClip(listContainer, 0, static_cast<int>(dh / 65536));
}

void KESTRO_ComboBox::AddString(const char16_t* text) {
    if (bGetSysControl()) list->AddItem(text, nullptr);
}

void KESTRO_ComboBox::AddString(const char* text) {
    // The converted copy is owned here and deleted once the wide AddString returns.
    char16_t* wide = KESTRO_AnsiToWide(text);
    AddString(wide);
    delete[] wide;
}

void KESTRO_ComboBox::InsertString(int index, const char16_t* text) {
    if (bGetSysControl()) list->InsertString(index, text);
}

const char16_t* KESTRO_ComboBox::GetString(int index) const {
    return bGetSysControl() ? list->GetString(index) : nullptr;
}

char* KESTRO_ComboBox::GetMultiString(int index) const {
    const char16_t* text = GetString(index);
    // Without a list or string, an empty new[] string is returned, so the caller can always
    // delete[] the result.
    if (!text) return new char[1]();
    return KESTRO_WideToAnsi(text);
}

int KESTRO_ComboBox::GetCurSel() const {
    return bGetSysControl() ? list->GetCurSel() : -1;
}

KESTRO_FRAME* KESTRO_ComboBox::GetItem(int index) const {
    return bGetSysControl() ? list->GetItem(index) : nullptr;
}

int KESTRO_ComboBox::GetCount() const {
    return bGetSysControl() ? list->GetCount() : 0;
}

int KESTRO_ComboBox::GetItemIndex(KESTRO_FRAME* frame) const {
    return bGetSysControl() ? list->GetItemIndex(frame) : -1;
}

void KESTRO_ComboBox::SetItemsDepth(int slot) {
    if (bGetSysControl()) list->SetItemsDepth(slot);
}

void KESTRO_ComboBox::SetFontInfo(const char* file, intptr_t engineId, int size,
                                  KESTRO_COLOR color) {
    if (bGetSysControl()) list->SetFontInfo(file, engineId, size, color);
}

void KESTRO_ComboBox::DeleteItem(int index) {
    if (!bGetSysControl()) return;
    list->DeleteItem(index);
    // The edit box is emptied only when the list has no items left.
    if (list->GetCount() == 0) sysText->SetText(u"");
}

void KESTRO_ComboBox::ClearAllItem() {
    if (!bGetSysControl()) return;
    // The shown text is cleared before the items, whatever the list does with its selection.
    sysText->SetText(u"");
    list->ClearAllItem();
}

void KESTRO_ComboBox::SetCursel(int index) {
    if (!bGetSysControl()) return;
    list->SetCursel(index);
    ShowChoice();
    // A selection set from code is reported just like one chosen by clicking.
    KESTRO_PostControlCode(this, KESTRO_MSG_COMBO_SELCHANGE);
}
