/*
 * Implements the editor's engine-drawn widgets. Each Build reads the widget's current size and
 * adds its child frames: text labels, skin frames or a scale-9 background. Message hooks run their
 * own effect, then hand the message to the base class. The check box and tab react only to clicks
 * whose sender record names themselves. The push button sinks by 2 pixels between press and
 * release and tints on hover. The combo box fits its list's height and side, above or below the
 * box, just before the list opens.
 */
#include "editor/ui/widgets/widgets.h"

#include <algorithm>
#include <vector>

#include "base/fixed.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/edit_env.h"
#include "kestro/frame_item.h"
#include "kestro/graphics_items.h"
#include "kestro/listbox.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "render/graphics.h"

namespace {

// A plain child frame sized to the skin, showing it stretched to the frame, then sized (w, h).
KESTRO_FRAME* SkinnedChild(KESTRO_BFRAME* parent, const char* name, void* skin, int w, int h) {
    int sw = 0, sh = 0;
    if (skin) KESTRO_GetGItemWH(skin, &sw, &sh);
    KESTRO_FRAME* f = parent->AddFrame(0, name, 0, 0, sw, sh, 100);
    // A failed add returns null without touching the skin.
    if (!f) return nullptr;
    if (skin) {
        if (KESTRO_FRAME_ITEM* item = f->AddFrameItem(skin, nullptr, 0, 0, 0, 1, 1, 1)) {
            item->SetFixToFrame(1);
            item->ReFixToFrameSize();
        }
    }
    f->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    return f;
}

// True when the message is a plain sender record naming the frame itself.
bool SentBySelf(KESTRO_MSG* msg, KESTRO_BFRAME* self) {
    // Messages whose info is not a frame record, or null messages, count as not from self.
    auto* info = msg ? dynamic_cast<KESTRO_MSGINFO_FRAME*>(msg->info) : nullptr;
    return info && info->GetSender(self) == self;
}

// The frame's width or height, truncated to an int.
int Size(KESTRO_FRAME* f, bool height) {
    float w = 0, h = 0;
    f->GetFrameSize(w, h);
    return static_cast<int>(height ? h : w);
}

} // namespace

int CMainEditFrame::OnLButtonUP(int px, int py, int mode) {
    return KESTRO_BFRAME::OnLButtonUP(px, py, mode);
}

int CMainEditFrame::OnMouseMove(int px, int py, int mode) {
    return KESTRO_BFRAME::OnMouseMove(px, py, mode);
}

int CMainEditFrame::OnLButtonDown(int px, int py, int mode) {
    return KESTRO_BFRAME::OnLButtonDown(px, py, mode);
}

void CMaCheckBox::Build(void* boxSkin, void* markSkin, const char16_t* caption) {
    int w = Size(this, false), h = Size(this, true);
    auto* label = new KESTRO_TTEXT;
    // The label takes the width beside a square box. For example, a 120 x 20 check box gets a
    // 100-wide label at x 20, and 20 x 20 box and mark frames.
    if (AddCustomFrame(0, "text", h, 0, w - h, h, 100, label, -1)) {
        label->SetClip(1, 0, 0, w - h, h);
        label->SetTextAlignType(0, 1);
        label->SetText(caption);
        label->SetAlignType(9);
    } else {
        delete label;
    }
    SkinnedChild(this, "_SELBACK_", boxSkin, h, h);
    // The mark starts fully transparent; FadeMark brings it in when checked.
    if (KESTRO_FRAME* mark = SkinnedChild(this, "_SEL_", markSkin, h, h)) mark->AlphaTo(0);
}

void CMaCheckBox::FadeMark() {
    // Fades the "_SEL_" child to 100 or 0 over 500, following the new check value.
    Edit_PlayAlphaAnim("_SYS_CHECKED_1", this, 500, 0, check ? 100 : 0, GetChildFrame("_SEL_"), 0);
}

void CMaCheckBox::AddMsg_unity(KESTRO_MSG* msg) {
    if (msg && msg->code == KESTRO_MSG_LCLICK && SentBySelf(msg, this)) {
        // The toggle comes before the base call, which the note below keeps from toggling again.
        check = check ? 0 : 1;
        FadeMark();
    }
    // The container's own, so the check box's toggle does not run a second time.
    KESTRO_BFRAME::AddMsg_unity(msg);
}

void CMaCheckBox::SetCheck(int v) {
    if (v == check) return;
    check = v;
    FadeMark();
}

void CMLabelButton::Build(void* skin) {
    int w = Size(this, false), h = Size(this, true);
    if (KESTRO_FRAME* back = AddFrame(0, "mlback", 0, 0, w, h, 100)) Edit_SetScale9Skin(skin, back);
    auto* caption = new KESTRO_TTEXT;
    if (AddCustomFrame(0, "_SYS_TEXT_", 0, 0, w, h, 100, caption, -1)) {
        caption->SetClip(1, 0, 0, w, h);
        caption->SetTextAlignType(1, 1);
        caption->SetAlignType(9);
    } else {
        delete caption;
    }
    // Starts dimmed at 90, the same value as an unchecked tab in Raise.
    SetColorTrans(100, 90, 90, 90, 0, 0, 0, 0);
    InitSysControl();
}

void CMLabelButton::SetFrameSize(float w, float h) {
    KESTRO_FRAME::SetFrameSize(w, h);
}

void CMLabelButton::Raise(bool up) {
    float w = 0, h = 0;
    GetFrameSize(w, h);
    double px = 0, py = 0, pz = 0;
    GetTrans(px, py, pz);
    int step = up ? 1 : -1;
    // A raise adds 3 to the height and lowers y by 2; a lower undoes both exactly.
    SetFrameSize(w, h + 3.0f * step);
    MoveTo(px, py - 2.0 * step, pz);
    int c = up ? 100 : 90;
    SetColorTrans(100, c, c, c, 0, 0, 0, 0);
}

void CMLabelButton::AddMsg_unity(KESTRO_MSG* msg) {
    // Raises only a tab that is not yet checked. The base call then handles the click, and
    // SetCheck's guard keeps it from raising a second time.
    if (msg && msg->code == KESTRO_MSG_LCLICK && SentBySelf(msg, this) && !check) Raise(true);
    KESTRO_RadioBox::AddMsg_unity(msg);
}

void CMLabelButton::SetCheck(int v) {
    // Moves only on a real change, so repeated SetCheck calls cannot stack heights.
    if (v != check) Raise(v == 1);
    KESTRO_RadioBox::SetCheck(v);
}

void CMNButton::Build(void* skin, const char16_t* caption) {
    int w = Size(this, false), h = Size(this, true);
    auto* label = new KESTRO_TTEXT;
    if (AddCustomFrame(0, "text", 0, 0, w, h, 100, label, -1)) {
        text = label;
    } else {
        delete label;
    }
    Edit_SetScale9Skin(skin, this);
    // Without a label, the skin is still applied and the rest is skipped.
    if (!text) return;
    text->SetClip(1, 0, 0, w, h);
    text->SetTextAlignType(1, 1);
    text->SetText(caption);
    text->SetAlignType(9);
}

void CMNButton::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_BFRAME::UserAction(info, a, b, code);
    // The base handler runs for every action; the effects below apply only when this button is the
    // sender.
    if (!info || info->GetSender(this) != this) return;
    float w = 0, h = 0;
    GetFrameSize(w, h);
    switch (code) {
    case KESTRO_MSG_LBUTTONDOWN:
        pressed = 1;
        // The button shrinks by 2 in each direction while held.
        SetFrameSize(w - 2, h - 2);
        break;
    case KESTRO_MSG_LBUTTONUP:
        // A release without a recorded press does not grow the button.
        if (pressed) {
            SetFrameSize(w + 2, h + 2);
            pressed = 0;
        }
        break;
    case KESTRO_MSG_MOUSEENTER:
        if (text) text->SetColorTrans(100, 100, 90, 90, 0, 0, 50, 200);
        // Hover enables a bitmap effect that the leave case turns off.
        SetBmpEffect(1, 5, 0, 0, 0, 0, 0, 200);
        break;
    case KESTRO_MSG_MOUSELEAVE:
        if (text) text->SetColorTrans(100, 100, 100, 100, 0, 0, 0, 0);
        SetBmpEffect(0, 5, 0, 0, 0, 0, 0, 200);
        break;
    default:
        break;
    }
}

void CMComboBox::AddMsg_unity(KESTRO_MSG* msg) {
    // The press on the button that opens the list: the list is fitted before it slides.
    if (msg && msg->code == KESTRO_MSG_LBUTTONDOWN && listState == 0 && bGetSysControl() &&
        dynamic_cast<KESTRO_MSGINFO_FRAME*>(msg->info) && msg->info->GetSender(this) == button)
        FitList();
    KESTRO_ComboBox::AddMsg_unity(msg);
}

void CMComboBox::FitList() {
    float w = 0, h = 0;
    list->GetFrameSize(w, h);
    // The first opening records the list's height and the holder's y as built; later openings
    // restore from these values.
    if (builtHeight == 0) {
        builtHeight = static_cast<int>(h);
        belowY = listContainer->y;
    }
    std::vector<int> entries;
    int all = 0;
    for (int i = 0; i < list->GetCount(); i++) {
        float ew = 0, eh = 0;
        // A null entry counts as 0 high.
        if (KESTRO_FRAME* entry = list->GetItem(i)) entry->GetFrameSize(ew, eh);
        entries.push_back(static_cast<int>(eh));
        all += entries.back();
    }
    // The canvas rows in which the list is seen: the canvas, the clips that hold the box, and
    // the menu's panel that holds it.
    int top = 0, bottom = 0;
    Edit_CanvasSpan(this, top, bottom);
    // Without a surface, the bottom has no canvas limit, since bottom plus all always leaves room.
    int seenTop = 0, seenBottom = surface ? surface->height : bottom + all;
    if (clipActive) {
        seenTop = std::max(seenTop, clipBounds.top);
        seenBottom = std::min(seenBottom, clipBounds.bottom);
    }
    KESTRO_FRAME* panel = parent;
    while (panel && !dynamic_cast<CEditEnvMenu*>(panel->parent)) panel = panel->parent;
    if (panel) {
        int panelTop = 0, panelBottom = 0;
        Edit_CanvasSpan(panel, panelTop, panelBottom);
        seenTop = std::max(seenTop, panelTop);
        seenBottom = std::min(seenBottom, panelBottom);
    }
    const int below = seenBottom - bottom, above = top - seenTop;
    const int wanted = std::max(builtHeight, all);
    // For example, five 20-high entries built at 60 want 100. If below is 70 and above is 200, the
    // list opens up and stays 100 high. If above were 50, it opens down, and the 70 rows hold
    // three whole entries, so it is 60 high.
    bool up = wanted > below && above > below;
    int height = wanted;
    if (const int room = up ? above : below; wanted > room) {
        // The whole entries that fit; when not one does, the list as built.
        height = 0;
        for (size_t i = 0; i < entries.size() && height + entries[i] <= room; i++)
            height += entries[i];
        // When not one whole entry fits, the list falls back to opening below at its built height.
        if (height == 0) {
            up = false;
            height = builtHeight;
        }
    }
    if (height != static_cast<int>(h)) SetListHeight(height);
    VX_RECT_INT clip;
    listContainer->GetClipRect(&clip);
    // An upward list sits its height above the box, offset by the clip's top, in 16.16 fixed
    // point. A downward list returns to its built place.
    const int64_t y = up ? FX_Shl(-height - clip.top, 16) : belowY;
    listContainer->MoveTo_Fixed(listContainer->x, y, listContainer->z);
}
