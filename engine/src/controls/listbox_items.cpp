// KESTRO_ListBox: string items, adding, inserting, deleting and selecting items.
#include <algorithm>

#include "controls/control.h"
#include "core/fixed.h"
#include "core/library.h"
#include "core/mouse_action.h"
#include "kestro/listbox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "render/text_engine.h"

namespace {

// Lower edge of an item in the list box's coordinates: its top y plus its frame height. Both
// values are fixed point with 16 fraction bits, which is why other code shifts them right by 16 to
// get pixels.
int64_t Bottom(const KESTRO_FRAME* f) {
    return f->y + f->frameRect.bottom;
}

} // namespace

// Builds a text frame for one row and returns it, or null without allocating. Null comes back when
// no text engine is found or the line height is -1. The row is 500 wide and one pixel taller than
// a line, and clipped to that same box: a line height of 18 gives a 500 x 19 frame and clip (0, 0,
// 500, 19). The caller owns the frame until it is added.
KESTRO_FRAME* KESTRO_ListBox::CreateStringItem(const char16_t* text) {
    QVX_TextEngine* e = KESTRO_GetTextEngine(engine);
    if (!e) return nullptr;
    // The font must be selected first, because the line height asked for next depends on it.
    e->SetFont(fontFile, fontSize);
    int h = e->GetLineHeight();
    if (h == -1) return nullptr;
    auto* item = new KESTRO_TTEXT;
    item->Init(this, surface, 0);
    item->SetFont(fontFile, engine);
    item->SetTextSize(fontSize, 1, 1.0f);
    item->SetTextColor(textColor.r, textColor.g, textColor.b, textColor.a);
    item->SetFrameSize(500, static_cast<float>(h + 1));
    item->SetClip(1, 0, 0, 500, h + 1);
    item->SetText(text);
    item->SetLTOffsetX(static_cast<short>(itemLeftOffset));
    return item;
}

// The name only gets the frame past the container's bookkeeping; it is cleared at once so that
// the next item can use it too.
bool KESTRO_ListBox::AddItemFrame(KESTRO_FRAME* frame, const char* name, int px, int py, int w,
                                  int h) {
    // On false the frame is not attached, and the caller must free anything it allocated.
    if (!AddCustomFrame(0, name, px, py, w, h, 100, frame, itemsDepth)) return false;
    frame->SetIdname("");
    return true;
}

// Gives each item the ID KESTRO_LIST_ITEM_ID plus its index, so IDs stay contiguous after a
// removal.
void KESTRO_ListBox::Renumber() {
    for (size_t i = 0; i < items.size(); i++)
        items[i]->SetFrameID(KESTRO_LIST_ITEM_ID + static_cast<uint32_t>(i));
}

void KESTRO_ListBox::AddItem(const char* text) {
    // Converts from the system ANSI code page, with null treated as an empty string.
    std::u16string wide = CP_ToWide(CP_ACP, text ? text : "");
    AddItem(wide.c_str(), nullptr);
}

void KESTRO_ListBox::AddItem(const char16_t* text, KESTRO_FRAME* frame) {
    // With a null frame, a string item is built from text and deleted here if adding fails. A
    // frame passed in is never deleted here.
    if (!bGetSysControl()) return;
    bool made = frame == nullptr;
    if (made) frame = CreateStringItem(text);
    if (!frame) return;
    // Below the last item with its size; the first one at the top with its own.
    const KESTRO_FRAME* sizeOf = items.empty() ? frame : items.back();
    int w = static_cast<int>(sizeOf->frameRect.right >> 16);
    int h = static_cast<int>(sizeOf->frameRect.bottom >> 16);
    // If the last item's top is at 38 px and its height is 19 px, the new item goes at py 57.
    int py = items.empty()
                 ? 0
                 : static_cast<int>((items.back()->y + items.back()->frameRect.bottom) >> 16);
    if (!AddItemFrame(frame, "_SYS_LISTTEXT_", 0, py, w, h)) {
        if (made) delete frame;
        return;
    }
    // The ID is the index the item is about to take, matching what Renumber assigns.
    frame->SetFrameID(KESTRO_LIST_ITEM_ID + static_cast<uint32_t>(items.size()));
    items.push_back(frame);
    AutoSizeSliderBlock();
}

// The index must name an existing item, so this never appends at the end.
void KESTRO_ListBox::InsertString(int index, const char16_t* text) {
    if (!bGetSysControl() || index < 0 || index >= GetCount()) return;
    KESTRO_FRAME* item = CreateStringItem(text);
    if (!item) return;
    KESTRO_FRAME* at = items[static_cast<size_t>(index)];
    // The new row's height serves both as its frame height and as the distance the later items
    // move.
    int64_t height = item->frameRect.bottom;
    // Into the gap that the items from index on open by moving down.
    if (!AddItemFrame(item, "_SYS_TEXT_", 0, static_cast<int>(at->y >> 16),
                      static_cast<int>(item->frameRect.right >> 16),
                      static_cast<int>(height >> 16))) {
        delete item;
        return;
    }
    // Each item from index on moves down by the new height: inserting a 19 px row at index 1
    // shifts items 1 and after by 19 px.
    for (size_t i = static_cast<size_t>(index); i < items.size(); i++)
        KESTRO_MoveFrameBy(items[i], height, z);
    item->SetFrameID(KESTRO_LIST_ITEM_ID + static_cast<uint32_t>(items.size()));
    items.insert(items.begin() + index, item);
    AutoSizeSliderBlock();
}

void KESTRO_ListBox::DeleteItem(int index) {
    if (!bGetSysControl() || index < 0 || index >= GetCount()) return;
    int oldCount = GetCount();
    KESTRO_FRAME* gone = items[static_cast<size_t>(index)];
    // Items after the removed one move up by its height, closing the gap before it is destroyed.
    for (size_t i = static_cast<size_t>(index) + 1; i < items.size(); i++)
        KESTRO_MoveFrameBy(items[i], -gone->frameRect.bottom, z);
    gone->Die();
    items.erase(items.begin() + index);
    Renumber();
    // Removing the only item leaves no selection and hides the highlights.
    if (oldCount == 1) {
        HideHighlights();
        selection = -1;
        KESTRO_PostControlCode(this, KESTRO_MSG_LIST_SELCHANGE);
    } else if (selection == oldCount - 1) {
        selection = GetCount() - 1;
        SlideSelection(items.back());
        KESTRO_PostControlCode(this, KESTRO_MSG_LIST_SELCHANGE);
    } else if (index < selection) {
        selection--;
    }
    AutoSizeSliderBlock();
}

void KESTRO_ListBox::ClearAllItem() {
    // An already empty list posts no KESTRO_MSG_LIST_SELCHANGE.
    if (!bGetSysControl() || items.empty()) return;
    for (KESTRO_FRAME* item : items) item->Die();
    items.clear();
    HideHighlights();
    selection = -1;
    if (mouseAction) mouseAction->Reset();
    KESTRO_PostControlCode(this, KESTRO_MSG_LIST_SELCHANGE);
    AutoSizeSliderBlock();
}

void KESTRO_ListBox::SetCursel(int index) {
    if (!bGetSysControl()) return;
    // Any out-of-range index, -1 included, clears the selection without posting a change.
    if (index < 0 || index >= GetCount()) {
        HideHighlights();
        selection = -1;
        return;
    }
    if (index == selection) return;
    selection = index;
    KESTRO_FRAME* item = items[static_cast<size_t>(index)];
    int64_t view = frameRect.bottom;
    // The view scrolls only when the item's bottom lies below the visible height.
    if (Bottom(item) > view) {
        // Scrolls so that the item's bottom meets the list box's bottom.
        int64_t first = items.front()->y;
        // Example: first item at 0, view 100 px, item bottom 150 px, last bottom 300 px. Then
        // below is 50 and range is 200, so f is 0.25 and the slider goes a quarter of the way
        // through its range.
        int64_t below = Bottom(item) - first - view;
        int64_t range = Bottom(items.back()) - first - view;
        // The range check keeps the division from dividing by zero when all items fit.
        if (range > 0) {
            float lo, hi;
            scrollBar->GetRange(lo, hi);
            float f = static_cast<float>(static_cast<double>(below) / static_cast<double>(range));
            scrollBar->SetPos(lo + (hi - lo) * f);
        }
    }
    SlideSelection(item);
    SlideHover(item);
    KESTRO_PostControlCode(this, KESTRO_MSG_LIST_SELCHANGE);
}

KESTRO_FRAME* KESTRO_ListBox::GetItem(int index) const {
    return index >= 0 && index < GetCount() ? items[static_cast<size_t>(index)] : nullptr;
}

// Linear search; gives -1 for a frame that is not an item.
int KESTRO_ListBox::GetItemIndex(KESTRO_FRAME* frame) const {
    auto it = std::find(items.begin(), items.end(), frame);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

const char16_t* KESTRO_ListBox::GetString(int index) const {
    // Gives null for an index out of range and for a custom frame that is not a KESTRO_TTEXT.
    auto* text = dynamic_cast<KESTRO_TTEXT*>(GetItem(index));
    return text ? text->GetText() : nullptr;
}
