// KESTRO_ListBox: parts, highlights, scrolling by the scroll bar and the wheel, resizing.
#include "kestro/listbox.h"

#include "controls/control.h"
#include "core/profile.h"
#include "core/fixed.h"
#include "core/library.h"
#include "core/message.h"
#include "kestro/animation_kinds.h"
#include "kestro/api.h"
#include "kestro/slider.h"

namespace {

// The length of every highlight slide. The fixed names let FinishSlide find these move and scale
// animations again.
constexpr int kSlideMs = 100;
const char* const kSelMove = "_SYS_SELRECT_MOVE_";
const char* const kSelScale = "_SYS_SELRECT_SCALE_";
const char* const kHoverMove = "_SYS_MOUSEINRECT_MOVE_";
const char* const kHoverScale = "_SYS_MOUSEINRECT_SCALE_";

int64_t Bottom(const KESTRO_FRAME* f) {
    return f->y + f->frameRect.bottom;
}

// Where the scroll bar stands within its range, 0 for an empty range.
float ScrollFraction(const KESTRO_Slider* bar) {
    // A range of 0 to 10 at position 2.5 gives 0.25.
    float lo, hi;
    bar->GetRange(lo, hi);
    return hi != lo ? (bar->GetPos() - lo) / (hi - lo) : 0.0f;
}

} // namespace

KESTRO_ListBox::KESTRO_ListBox() {
    frameType = KESTRO_FRAMETYPE_LISTBOX;
    // The editor's property lists keep their items above the list's first two parts.
    if (KESTRO_IsEditorProfile()) itemsDepth = 2;
    KESTRO_DupString(&fontFile, KESTRO_GetDefaultTextName());
}

KESTRO_ListBox::~KESTRO_ListBox() {
    delete[] fontFile;
}

// Looks up the parts by name. The highlights are disabled even when the system check fails, but
// the page scale is reset to 1 only when it passes.
int KESTRO_ListBox::InitSysControl() {
    scrollBar = KESTRO_FindPart<KESTRO_Slider>(this, "_SYS_VERTSLIDER_");
    selRect = GetChildFrame("_SYS_SELRECT_");
    hoverRect = GetChildFrame("_SYS_MOUSEINRECT_");
    // The highlights lie over the items and must not take their clicks.
    if (selRect) selRect->Enable(0);
    if (hoverRect) hoverRect->Enable(0);
    if (!bGetSysControl()) return 0;
    scrollBar->SetPageScale(1);
    return 1;
}

int KESTRO_ListBox::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    int loaded = KESTRO_BFRAME::LoadFromMem(data, length, take);
    // The loaded children carry the parts, so they are looked up again. The base's result is
    // returned whatever the lookup finds.
    InitSysControl();
    return loaded;
}

void KESTRO_ListBox::SetFontInfo(const char* file, intptr_t engineId, int size,
                                 KESTRO_COLOR color) {
    // A null or empty file name keeps the current font file; engine, size and colour are always
    // replaced.
    if (file && *file) {
        delete[] fontFile;
        fontFile = nullptr;
        KESTRO_DupString(&fontFile, file);
    }
    engine = engineId;
    fontSize = size;
    textColor = color;
}

void KESTRO_ListBox::GetFrameValue(KESTRO_VARIANT* value) {
    // An out-of-range selection is reset to -1, and the value is left untouched.
    if (selection < 0 || selection >= GetCount()) {
        selection = -1;
        return;
    }
    items[static_cast<size_t>(selection)]->GetFrameValue(value);
}

void KESTRO_ListBox::_SYS_MS_Transform(KESTRO_FRAME* highlight, KESTRO_FRAME* item,
                                       const char* moveName, const char* scaleName) {
    if (!highlight) return;
    int hx = static_cast<int>(highlight->x >> 16);
    // Without an item, the highlight slides to 10 pixels above its own height over the list's top,
    // at its current x, and hoverActive is cleared.
    if (!item) {
        VX_RECT_FIXED own = KESTRO_RectInParent(highlight);
        int height = static_cast<int>((own.bottom - own.top) >> 16);
        KESTRO_ReuseMove(this, moveName, highlight, hx, -height - 10, kSlideMs)->Play();
        hoverActive = 0;
        return;
    }
    VX_RECT_FIXED r = KESTRO_RectInParent(item);
    KESTRO_ReuseMove(this, moveName, highlight, hx, static_cast<int>(r.top >> 16), kSlideMs)
        ->Play();
    // Scaled to the item's height; compared with the height it has now, so that a highlight
    // stretched over a taller item shrinks again over a shorter one.
    int64_t frameHeight = highlight->frameRect.bottom;
    // Example: an item 40 pixels tall and a 20-pixel frame give sy 2, and if the scale is already
    // 2 no scale animation starts. A frame of height 0 gets no scale.
    if (frameHeight == 0) return;
    float sy = static_cast<float>(static_cast<double>(r.bottom - r.top) /
                                  static_cast<double>(frameHeight));
    if (FX_FromUnits(sy) == highlight->scaleY) return;
    float sx = static_cast<float>(FX_ToDouble(highlight->scaleX));
    KESTRO_ReuseScale(this, scaleName, highlight, sx, sy, kSlideMs)->Play();
}

void KESTRO_ListBox::SlideSelection(KESTRO_FRAME* item) {
    _SYS_MS_Transform(selRect, item, kSelMove, kSelScale);
}

void KESTRO_ListBox::SlideHover(KESTRO_FRAME* item) {
    _SYS_MS_Transform(hoverRect, item, kHoverMove, kHoverScale);
}

void KESTRO_ListBox::HideHighlights() {
    SlideSelection(nullptr);
    SlideHover(nullptr);
}

// A highlight still sliding jumps to its end before it moves with the items.
void KESTRO_ListBox::FinishSlide(const char* moveName, const char* scaleName,
                                 KESTRO_FRAME* highlight, int64_t dy) {
    // Both animations are ended at their targets, so the shift by dy starts from where each slide
    // would end.
    for (const char* name : {moveName, scaleName}) {
        KESTRO_ANIMATION* anim = GetAnimation(name);
        if (anim && anim->IsPlay()) {
            anim->SetTargetToEnd();
            anim->End();
        }
    }
    KESTRO_MoveFrameBy(highlight, dy, highlight->z);
}

// The scroll bar's fraction of the content that does not fit lies above the list box's top.
void KESTRO_ListBox::PlaceItems() {
    if (items.empty()) return;
    int64_t first = items.front()->y;
    int64_t content = Bottom(items.back()) - first;
    int64_t view = frameRect.bottom;
    double f = ScrollFraction(scrollBar);
    // d moves the first item to -(content - view) x fraction. Example: content 300, view 100,
    // fraction 0.5 and the first item at 0 give d = -100, so every item moves up 100 and the shown
    // highlights follow.
    int64_t d = FX_FromDouble(-static_cast<double>(content - view) * f) - first;
    if (d == 0) return;
    for (KESTRO_FRAME* item : items) KESTRO_MoveFrameBy(item, d, z);
    if (selection != -1) FinishSlide(kSelMove, kSelScale, selRect, d);
    if (hoverActive) FinishSlide(kHoverMove, kHoverScale, hoverRect, d);
}

void KESTRO_ListBox::AutoSizeSliderBlock() {
    if (!bGetSysControl()) return;
    if (!items.empty()) {
        int64_t first = items.front()->y;
        int64_t last = Bottom(items.back());
        int64_t view = frameRect.bottom;
        int64_t content = last - first;
        // Items without height have no content to scroll through.
        if ((last > view || first < 0) && content > 0) {
            float lo, hi;
            scrollBar->GetRange(lo, hi);
            float fraction = ScrollFraction(scrollBar);
            double contentPx = FX_ToDouble(content);
            // One wheel notch scrolls about 50 pixels of content: a range of 0 to 1 over 500
            // pixels gives 0.1 per notch.
            wheelFactor = static_cast<float>(static_cast<double>(hi - lo) * 50.0 / contentPx);
            float oldScale = scrollBar->GetPageScale();
            // The page scale is the visible share of the content, so 100 of 500 pixels gives 0.2.
            scrollBar->SetPageScale(static_cast<float>(FX_ToDouble(view) / contentPx));
            // The old content (view / old page scale) times the old fraction stays where it
            // was in the new content. Without an old scale the list starts at its top.
            float pos = lo;
            if (oldScale > 0) {
                // Example: view 100 at an old scale of 0.25 is 400 old pixels. At fraction 0.5
                // that is 200 pixels, which out of a new 500 puts the position at lo + 0.4 x (hi -
                // lo).
                int64_t before = FX_FromDouble(static_cast<double>(view) / oldScale);
                pos = lo + static_cast<float>(static_cast<double>(before) * fraction /
                                              static_cast<double>(content)) *
                               (hi - lo);
            }
            scrollBar->SetPos(pos);
            return;
        }
    }
    // Reached when the items fit, have no height or there are none; the scroll position is left as
    // it is.
    scrollBar->SetPageScale(1);
}

void KESTRO_ListBox::AddMsg_unity(KESTRO_MSG* msg) {
    if (msg && bGetSysControl()) {
        KESTRO_FRAME* sender = KESTRO_MsgSender(msg, this);
        auto* byFrame = dynamic_cast<KESTRO_MSGINFO_FRAME*>(msg->info);
        int index = -1;
        // Only messages from list items, not from the list itself, map to an item index. Other
        // messages still reach the scroll bar check and the base.
        if (byFrame && byFrame->sender != KESTRO_SENDER_SELF &&
            byFrame->sender >= KESTRO_LIST_ITEM_ID && sender)
            index = GetItemIndex(sender);
        // The hover highlight does not follow the mouse while the scroll bar is being dragged.
        if (index != -1 && msg->code == KESTRO_MSG_MOUSEENTER && !scrollBar->IsSlidering()) {
            hoverActive = 1;
            SlideHover(sender);
        }
        if (index != -1 && msg->code == KESTRO_MSG_LCLICK) {
            if (index != selection) {
                selection = index;
                SlideSelection(sender);
            }
            // Posted on every click on an item, including when the selection does not change; the
            // highlight slides only on a change.
            KESTRO_PostControlCode(this, KESTRO_MSG_LIST_SELCHANGE);
        }
        if (msg->code == KESTRO_MSG_SLIDER_CHANGED && sender == scrollBar) PlaceItems();
    }
    KESTRO_BFRAME::AddMsg_unity(msg);
}

int KESTRO_ListBox::OnMouseWheel(unsigned int keys, short delta, int px, int py, int mode) {
    if (KESTRO_BFRAME::OnMouseWheel(keys, delta, px, py, mode)) return 1;
    // The wheel goes to the base first. Afterwards it scrolls only when the list is enabled, under
    // the pointer, and its content does not fit (page scale below 1).
    if (!enabled || !PtInFramerect(px, py) || !scrollBar || scrollBar->GetPageScale() >= 1)
        return 0;
    float p = scrollBar->GetPos();
    // A delta with the sign bit set raises the position by wheelFactor; any other delta lowers it.
    bool towardsUser = (static_cast<uint16_t>(delta) & 0x8000) != 0;
    scrollBar->SetPos(towardsUser ? p + wheelFactor : p - wheelFactor);
    return 1;
}

void KESTRO_ListBox::SetFrameSize_fixed(int64_t w, int64_t h) {
    // The growth is measured before the base resize replaces frameRect.
    int64_t dw = w - frameRect.right, dh = h - frameRect.bottom;
    KESTRO_BFRAME::SetFrameSize_fixed(w, h);
    if (!bGetSysControl()) return;
    int64_t barWidth = scrollBar->frameRect.right;
    scrollBar->SetFrameSize_fixed(barWidth, scrollBar->frameRect.bottom + dh);
    // The scroll bar keeps its width, grows by the height change and stays at the right edge. The
    // highlights widen by the width change, while their height is left to per-item scaling. The
    // page scale is then recomputed for the new view.
    scrollBar->MoveTo_Fixed(w - barWidth, 0, z);
    for (KESTRO_FRAME* highlight : {selRect, hoverRect})
        highlight->SetFrameSize_fixed(highlight->frameRect.right + dw, highlight->frameRect.bottom);
    AutoSizeSliderBlock();
}
