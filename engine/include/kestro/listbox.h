// KESTRO_ListBox: a scrolling list of item frames (frame type 7).
//
// Items are stacked from the top of the list box: text frames the list makes from strings
// (with the list's font settings), or any frames the host supplies. The form provides three
// parts: the vertical scroll bar "_SYS_VERTSLIDER_" (a KESTRO_Slider), the selection highlight
// "_SYS_SELRECT_" and the hover highlight "_SYS_MOUSEINRECT_"; the highlights slide to their
// item through move and scale animations that the list makes on first use and reuses by name.
//
// Items are children of the list box with frame IDs 2500 + their index (renumbered after a
// deletion; an inserted item takes 2500 + the old count). The scroll bar's page scale follows
// the part of the content that fits; its position scrolls the items. Code 401 is posted when
// the selection is set: on every click on an item (the selected one included), by SetCursel,
// and when deleting or clearing changes it.
#pragma once

#include <cstdint>
#include <vector>

#include "kestro/bframe.h"
#include "kestro/export.h"
#include "kestro/types.h"

class KESTRO_Slider;

constexpr int KESTRO_MSG_LIST_SELCHANGE = 401;

// Frame ID of the first item.
constexpr uint32_t KESTRO_LIST_ITEM_ID = 2500;

class KESTRO_API KESTRO_ListBox : public KESTRO_BFRAME {
public:
    intptr_t engine = 0; // text engine of string items: a slot 0-4, or an engine pointer
    int fontSize = 16;
    KESTRO_COLOR textColor{0, 0, 0, 255};
    char* fontFile = nullptr;           // owned (new[]); a copy of the default font name
    float wheelFactor = 10.0f;          // scroll-bar position change per wheel notch
    KESTRO_Slider* scrollBar = nullptr; // the parts, not owned
    KESTRO_FRAME* selRect = nullptr;
    KESTRO_FRAME* hoverRect = nullptr;
    std::vector<KESTRO_FRAME*> items; // in list order; the frames are children of the list box
    int selection = -1;
    int hoverActive = 0; // 1 while the hover highlight sits on an item
    int itemsDepth = 0;  // child slot at which items are inserted (0: under every other part)
    int itemLeftOffset = 4;

    KESTRO_ListBox();
    ~KESTRO_ListBox() override;

    // Resizes the scroll bar and the highlights with the list box.
    void SetFrameSize_fixed(int64_t w, int64_t h) override;
    // The selected item's own value; without a valid selection the variant is left as it is.
    void GetFrameValue(KESTRO_VARIANT* value) override;
    // A notch moves the scroll bar by the wheel factor (down when bit 15 of the delta is set).
    int OnMouseWheel(unsigned int keys, short delta, int px, int py, int mode) override;
    void AddMsg_unity(KESTRO_MSG* msg) override;
    // The container's load, then InitSysControl.
    int LoadFromMem(unsigned char* data, uint32_t length, int take) override;

    // Binds the parts (the highlights are disabled whenever found); 1 when all three exist.
    int InitSysControl();
    int bGetSysControl() const { return scrollBar && selRect && hoverRect; }

    // Font settings of string items made afterwards; an empty file keeps the stored one.
    void SetFontInfo(const char* file, intptr_t engineId, int size, KESTRO_COLOR color);
    // Appends frame, or a new string item for text when frame is null. A host frame that cannot
    // be added stays the host's (GetItemIndex then gives -1 for it).
    void AddItem(const char16_t* text, KESTRO_FRAME* frame);
    // A text item from a string in the active code page.
    void AddItem(const char* text);
    // A text frame for text with the list's font settings; null without a usable engine.
    KESTRO_FRAME* CreateStringItem(const char16_t* text);
    // Inserts a string item before index (0 to count - 1); the selection index is kept.
    void InsertString(int index, const char16_t* text);
    void DeleteItem(int index);
    void ClearAllItem();
    // Selects and scrolls into view; outside the items hides the highlights and selects none.
    void SetCursel(int index);
    int GetCurSel() const { return selection; }
    KESTRO_FRAME* GetItem(int index) const;
    int GetCount() const { return static_cast<int>(items.size()); }
    int GetItemIndex(KESTRO_FRAME* frame) const;
    // The item's text when it is a text frame, else null.
    const char16_t* GetString(int index) const;

    void SetItemsDepth(int slot) { itemsDepth = slot; }
    void SetItemLOffset(int pixels) { itemLeftOffset = pixels; }
    void SetMouseWheelFactor(float f) { wheelFactor = f; }
    // Fits the scroll bar's page scale and position to the items.
    void AutoSizeSliderBlock();

    // Slides a highlight to the item in 100 ms, or above the list box when item is null.
    void _SYS_MS_Transform(KESTRO_FRAME* highlight, KESTRO_FRAME* item, const char* moveName,
                           const char* scaleName);

private:
    void PlaceItems();
    void HideHighlights();
    void SlideSelection(KESTRO_FRAME* item);
    void SlideHover(KESTRO_FRAME* item);
    void FinishSlide(const char* moveName, const char* scaleName, KESTRO_FRAME* highlight,
                     int64_t dy);
    void Renumber();
    // Adds an item frame as a child; false (nothing added) on a clash of names.
    bool AddItemFrame(KESTRO_FRAME* frame, const char* name, int px, int py, int w, int h);
};
