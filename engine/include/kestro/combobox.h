// KESTRO_ComboBox: an edit box showing the current choice, an opener button and a list box
// that slides down from behind a clipping container (frame type 8).
//
// Parts: the edit box "_SYS_TEXT_", the button "_SYS_LBUTTON_" (any frame), the clipping
// container "_SYS_LISTBOX_" and, inside it, the list box also named "_SYS_LISTBOX_"; an optional
// "_SYS_LINE_" is only resized. The combo box receives the list's messages (the list's form must
// give it frame flag 2, under which codes above 7 are forwarded), so a click on an item reaches
// it as the list's 401. The list is disabled while closed and from the moment closing starts,
// and enabled when an opening slide ends. The slide is one move animation, "_SYS_LISTB0X_MOVE_"
// (a digit zero after "LISTB"), reused for every slide.
//
// Item operations are forwarded to the list. Code 501, to the parent and to the combo box
// itself, reports a choice.
#pragma once

#include <cstdint>

#include "kestro/bframe.h"
#include "kestro/export.h"
#include "kestro/types.h"

class KESTRO_EditBox;
class KESTRO_ListBox;
class KESTRO_MOVE_ANIM;

constexpr int KESTRO_MSG_COMBO_SELCHANGE = 501;

class KESTRO_API KESTRO_ComboBox : public KESTRO_BFRAME {
public:
    KESTRO_EditBox* sysText = nullptr; // the parts, not owned
    KESTRO_FRAME* button = nullptr;
    KESTRO_ListBox* list = nullptr;
    KESTRO_BFRAME* listContainer = nullptr;
    short listState = 0; // 0 closed, 1 open

    KESTRO_ComboBox();

    // The edit box's value (its text).
    void GetFrameValue(KESTRO_VARIANT* value) override;
    // A press away from the open list and from the button closes the list.
    int OnLButtonDown(int px, int py, int mode) override;
    // Widens the line, the list and the list's clip with the combo box.
    void SetFrameSize(float w, float h) override;
    void AddMsg_unity(KESTRO_MSG* msg) override;
    // The container's load, then InitSysControl.
    int LoadFromMem(unsigned char* data, uint32_t length, int take) override;

    // Binds the parts, receives the list's messages and disables the list; 1 when all four
    // parts exist.
    int InitSysControl();
    int bGetSysControl() const { return sysText && button && list && listContainer; }

    void AddString(const char16_t* text);
    // Multibyte text in the active code page.
    void AddString(const char* text);
    void InsertString(int index, const char16_t* text);
    const char16_t* GetString(int index) const;
    // The item's text in the active code page, as a new string the caller frees with delete[];
    // "" when there is none.
    char* GetMultiString(int index) const;
    int GetCurSel() const;
    KESTRO_FRAME* GetItem(int index) const;
    int GetCount() const;
    int GetItemIndex(KESTRO_FRAME* frame) const;
    void SetItemsDepth(int slot);
    void SetFontInfo(const char* file, intptr_t engineId, int size, KESTRO_COLOR color);
    // Deleting the last item empties the edit text.
    void DeleteItem(int index);
    void ClearAllItem();
    // Selects in the list, shows the choice in the edit box and posts 501 (also for -1).
    void SetCursel(int index);

    short GetListState() const { return listState; }
    KESTRO_EditBox* GetEditBox() { return sysText; }
    // The list's height in pixels; its bottom edge stays where it is.
    void SetListHeight(int h);

private:
    // Slides the list open or closed in ms milliseconds; the slide is playing.
    KESTRO_MOVE_ANIM* Slide(bool open, int ms);
    void Close(int ms);
    void ShowChoice();
};
