/*
 * Builds a drop-down colour control: a text box that shows the current values, a hidden
 * "colorframe" panel of eight labelled sliders, and a small tip that follows the thumb during a
 * drag. Build creates these children, and clicking the text box opens or closes the panel. Slider
 * messages refresh the texts, move the tip and call Apply. Apply writes the values to the
 * enclosing panel's frame or item, or else to the live selection, as colour-transform terms, a
 * shadow colour or a text record, depending on the mode. The shown array holds the last values
 * taken, so a position that has not changed writes nothing.
 */
#include "editor/ui/widgets/color_trans_frame.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/fixed.h"
#include "core/frame_transform.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_shown.h"
#include "editor/model/frame_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/sys_builders.h"
#include "kestro/frame_item.h"
#include "kestro/input.h"
#include "kestro/message.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "render/graphics.h"

namespace {

// These are widths in the control's pixels: the label column, the slider track, the whole drop
// panel, and how far above the thumb the tip sits.
constexpr int kLabelWidth = 80;
constexpr int kTrackLength = 320;
constexpr int kDropWidth = 400;
constexpr int kTipLift = 48;

// Label formats by slider, in mode 0 and in the colour modes.
const char* const kTransformLabels[COLOR_SLIDER_COUNT] = {
    "a * %d%%", "r * %d%%", "g * %d%%", "b * %d%%", "a + %d", "r + %d", "g + %d", "b + %d"};
// In the colour modes only these first four labels are ever refreshed; the offset labels keep the
// 0 written by Build.
const char* const kColorLabels[COLOR_SLIDER_COUNT] = {"a: %d%%", "r: %d%%", "g: %d%%", "b: %d%%",
                                                      "a + %d",  "r + %d",  "g + %d",  "b + %d"};

void SetTextOf(KESTRO_FRAME* frame, const char* text) {
    // Text arrives as UTF-8 and is widened for the engine. A frame that is not a text frame, or a
    // null one, is skipped.
    if (auto* t = dynamic_cast<KESTRO_TTEXT*>(frame)) t->SetText(CP_ToWide(CP_UTF8, text).c_str());
}

std::string Format(const char* format, int v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

CColorTarget* PanelOf(KESTRO_FRAME* f) {
    // The search starts at the parent, so the control itself never counts; the nearest ancestor
    // that is a colour target wins.
    for (KESTRO_FRAME* p = f ? f->parent : nullptr; p; p = p->parent)
        if (auto* panel = dynamic_cast<CColorTarget*>(p)) return panel;
    return nullptr;
}

KESTRO_BFRAME* RootOf(KESTRO_FRAME* f) {
    KESTRO_BFRAME* root = nullptr;
    // This returns the outermost ancestor, or null when the frame has no parent.
    for (KESTRO_BFRAME* p = f ? f->parent : nullptr; p; p = p->parent) root = p;
    return root;
}

// The range of slider i in a mode; false keeps the slider's own.
bool RangeOf(int mode, int i, float& lo, float& hi) {
    // In transform mode the four multiplier sliders keep their own range and the offsets run from
    // -255 to 255. The other modes use 0 to 255, but slider 0 goes up to 256, or to 1024 in shadow
    // mode.
    if (mode == COLOR_MODE_TRANSFORM) {
        if (i < 4) return false;
        lo = -255;
        hi = 255;
        return true;
    }
    lo = 0;
    hi = 255;
    if (i == 0) hi = mode == COLOR_MODE_SHADOW ? 1024 : 256;
    return true;
}

} // namespace

KESTRO_Slider* CColorTransFrame::Slider(int i) {
    auto* drop = dynamic_cast<KESTRO_BFRAME*>(GetChildFrame("colorframe"));
    if (!drop) return nullptr;
    char name[16];
    // The sliders are found by their built names "cfs0" to "cfs7" inside the drop panel. A missing
    // panel or slider gives null, which callers treat as value 0 or skip.
    std::snprintf(name, sizeof name, "cfs%d", i);
    return dynamic_cast<KESTRO_Slider*>(drop->GetChildFrame(name));
}

void CColorTransFrame::Build(void* editSkin, void* trackSkin, void* blockSkin, int upward,
                             int mode) {
    colorMode = mode;
    opensUp = upward ? 1 : 0;
    float fw = 0, fh = 0;
    GetFrameSize(fw, fh);
    // The control's frame size sets every row height, h, and the text box fills the whole control.
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);

    auto* field = new KESTRO_TTEXT;
    if (AddCustomFrame(0, "text", 0, 0, w, h, 100, field, -1)) {
        Edit_SetImage(field, editSkin);
        SetTextOf(field, "0");
    } else {
        delete field;
    }

    auto* drop = new KESTRO_BFRAME;
    // There is one row of height h per slider. The panel sits w to the left, and its top is at -8h
    // when it opens upward, or at h when it opens below.
    if (!AddCustomFrame(0, "colorframe", -w, opensUp ? -8 * h : h, kDropWidth, 8 * h, 100, drop,
                        -1)) {
        delete drop;
        drop = nullptr;
    }
    for (int i = 0; drop && i < COLOR_SLIDER_COUNT; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "cfs%d", i);
        auto* slider = new KESTRO_Slider;
        // The slider is made h wide and kTrackLength tall, then turned onto its side and placed at
        // the bottom edge of row i, just right of the label column.
        if (drop->AddCustomFrame(0, name, kLabelWidth, h * i, h, kTrackLength, 100, slider, -1)) {
            Edit_BuildSlider(slider, trackSkin, blockSkin, 15);
            // A vertical slider laid on its side.
            slider->RotateTo(0, 0, 90);
            slider->MoveTo(kLabelWidth, h * (i + 1), 0);
            float lo = 0, hi = 0;
            if (RangeOf(mode, i, lo, hi)) slider->SetRange(lo, hi);
            // The offset sliders start at -255 until SetValues or SetNeutral moves them.
            if (mode == COLOR_MODE_TRANSFORM && i >= 4) slider->SetPos(-255);
        } else {
            delete slider;
        }
        std::snprintf(name, sizeof name, "cft%d", i);
        auto* label = new KESTRO_TTEXT;
        if (drop->AddCustomFrame(0, name, 0, h * i, kLabelWidth, h, 100, label, -1)) {
            Edit_SetImage(label, editSkin);
            label->SetTextAlignType(1, 1);
            const char* format =
                mode == COLOR_MODE_TRANSFORM ? kTransformLabels[i] : kColorLabels[i];
            SetTextOf(label, Format(format, 0).c_str());
        } else {
            delete label;
        }
    }
    // The panel reports its messages to this control. It starts invisible and disabled, and it may
    // draw outside this control's rectangle.
    if (drop) {
        drop->SetMsgReceiver(this);
        drop->AlphaTo(0);
        drop->Enable(0);
        drop->clippedByParent = 0;
    }

    auto* t = new KESTRO_TTEXT;
    if (AddCustomFrame(0, "tiptext", 0, 0, 50, 24, 100, t, -1)) {
        Edit_SetImage(t, editSkin);
        SetTextOf(t, "0");
        t->AlphaTo(0);
        // The tip starts tiny and transparent; StartDrag grows it and fades it in.
        t->SetFrameSize(5, 5);
        t->Enable(0);
        t->clippedByParent = 0;
        tip = t;
    } else {
        delete t;
    }
    // The initial positions are taken as already shown, so the first Apply writes only after a
    // real change.
    GetValues(shown);
}

namespace {

// Held terms in a frame's order (alpha, red, green, blue: multiplier, offset) with the control's
// values: a term whose value is what the row shows for it (KESTRO_PropertyItem::SetColorTrans:
// the nearest percent, the floor of the offset) keeps what it holds.
void TakeSliderTerms(const int values[COLOR_SLIDER_COUNT], int64_t terms[8]) {
    // The terms are 16.16 fixed values, as the >> 16 reads them. An offset of 10.5 shows as 10: a
    // slider at 10 keeps the 10.5, while a slider at 11 writes a whole 11. A multiplier likewise
    // keeps its exact value while its shown percent matches.
    for (int i = 0; i < 4; i++) {
        int64_t& mult = terms[2 * i];
        int64_t& offset = terms[2 * i + 1];
        if (values[i] != Edit_ShownPercent(mult)) mult = FX_FromPercent(values[i]);
        if (values[4 + i] != static_cast<int>(offset >> 16)) offset = FX_Mul(values[4 + i], FX_ONE);
    }
}

// A frame or an item: both hold the eight terms and set them multipliers first.
template <class Target>
void SetSliderTransform(Target* target, const int values[COLOR_SLIDER_COUNT]) {
    if (!target) return;
    int64_t t[8];
    // Starting from the target's own terms lets unchanged terms pass through. The setter takes the
    // four multipliers, which are the even entries, before the four offsets, which are the odd
    // ones.
    std::memcpy(t, target->cxform, sizeof t);
    TakeSliderTerms(values, t);
    target->SetColorTrans_Fixed(t[0], t[2], t[4], t[6], t[1], t[3], t[5], t[7]);
}

} // namespace

void Edit_SetSliderTransform(KESTRO_FRAME* frame, const int values[COLOR_SLIDER_COUNT]) {
    SetSliderTransform(frame, values);
}

void Edit_SetSliderTransform(KESTRO_FRAME_ITEM* item, const int values[COLOR_SLIDER_COUNT]) {
    SetSliderTransform(item, values);
}

void CColorTransFrame::SetValues(const int values[COLOR_SLIDER_COUNT]) {
    for (int i = 0; i < COLOR_SLIDER_COUNT; i++)
        if (KESTRO_Slider* s = Slider(i)) s->SetPos(static_cast<float>(values[i]));
    GetValues(shown);
    RefreshTexts();
}

void CColorTransFrame::SetNeutral() {
    // Neutral means 100% multipliers in transform mode and 0 in the colour modes, with all offsets
    // at 0.
    const int full = colorMode == COLOR_MODE_TRANSFORM ? 100 : 0;
    const int values[COLOR_SLIDER_COUNT] = {full, full, full, full, 0, 0, 0, 0};
    SetValues(values);
}

void CColorTransFrame::GetValues(int values[COLOR_SLIDER_COUNT]) {
    for (int i = 0; i < COLOR_SLIDER_COUNT; i++) {
        KESTRO_Slider* s = Slider(i);
        // Nearest, not truncated: the slider derives its position back from the thumb, which
        // may leave a written 80 at 79.99.
        values[i] = s ? static_cast<int>(std::lround(s->GetPos())) : 0;
    }
}

void CColorTransFrame::RefreshTexts() {
    int v[COLOR_SLIDER_COUNT];
    GetValues(v);
    auto* drop = dynamic_cast<KESTRO_BFRAME*>(GetChildFrame("colorframe"));
    char text[64];
    // Transform mode shows only the alpha multiplier. The colour modes show four values padded to
    // two digits, so 100, 5, 20, 255 becomes "100 05 20 255 ".
    if (colorMode == COLOR_MODE_TRANSFORM)
        std::snprintf(text, sizeof text, "%d", v[0]);
    else
        std::snprintf(text, sizeof text, "%d %02d %02d %02d ", v[0], v[1], v[2], v[3]);
    SetTextOf(GetChildFrame("text"), text);
    if (!drop) return;
    const int labels = colorMode == COLOR_MODE_TRANSFORM ? COLOR_SLIDER_COUNT : 4;
    for (int i = 0; i < labels; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "cft%d", i);
        const char* format =
            colorMode == COLOR_MODE_TRANSFORM ? kTransformLabels[i] : kColorLabels[i];
        SetTextOf(drop->GetChildFrame(name), Format(format, v[i]).c_str());
    }
}

void CColorTransFrame::Apply() {
    int v[COLOR_SLIDER_COUNT];
    GetValues(v);
    // Repeated change messages at the same rounded positions end here, so nothing is written
    // twice.
    if (std::memcmp(v, shown, sizeof v) == 0) return;
    std::memcpy(shown, v, sizeof v);

    CColorTarget* panel = PanelOf(this);
    KESTRO_FRAME_EDIT* frame = nullptr;
    KESTRO_FRAME_ITEM* item = nullptr;
    // The panel's frame comes before its item. Without a panel, the environment's live selection
    // is used.
    if (panel) {
        frame = panel->TargetFrame();
        if (!frame) item = panel->TargetItem();
    } else {
        Edit_LiveSelection(env, &frame, &item);
    }
    if (frame) {
        if (colorMode == COLOR_MODE_TRANSFORM) {
            Edit_SetSliderTransform(frame, v);
        } else if (colorMode == COLOR_MODE_SHADOW) {
            // The shadow colour is written only when the frame already has a blur above 0. The
            // other effect fields are passed back unchanged, with slider 0 given last, after
            // sliders 1 to 3.
            if (frame->effectBlur > 0)
                frame->SetBmpEffect(frame->effectKind, frame->effectBlur, frame->effectDx,
                                    frame->effectDy, static_cast<short>(v[1]),
                                    static_cast<short>(v[2]), static_cast<short>(v[3]),
                                    static_cast<short>(v[0]));
        } else if (colorMode == COLOR_MODE_TEXT && frame->frameType == EDIT_KIND_FRAME && panel) {
            // A text record is applied only to frames of the frame kind that sit inside a panel.
            panel->ApplyTextRecord(frame);
        }
        // Done is reported for every frame target, even when the shadow branch wrote nothing.
        Edit_Done(env->TransformTool(), frame);
    } else if (item && colorMode == COLOR_MODE_TRANSFORM) {
        // An item takes only the transform mode; the other modes leave items alone.
        Edit_SetSliderTransform(item, v);
        // Item setters mark nothing: the frame that shows the item draws it again.
        Edit_Done(env->TransformTool(), item->frame);
    }
}

void CColorTransFrame::ShowTip() {
    KESTRO_FRAME* drop = GetChildFrame("colorframe");
    KESTRO_BFRAME* root = RootOf(this);
    if (!drop || !root || !tip) return;
    // The tip follows whichever slider holds the focus in the root. It shows that slider's rounded
    // value kTipLift above the thumb, whose 16.16 position is mapped to the screen through the
    // slider and then into this control's space.
    auto* slider = dynamic_cast<KESTRO_Slider*>(KESTRO_HL_GetFocusFrame(root, drop));
    if (!slider) return;
    SetTextOf(tip, Format("%d", static_cast<int>(std::lround(slider->GetPos()))).c_str());
    KESTRO_FRAME* block = slider->GetBlock();
    double x = block ? static_cast<double>(block->x) / 65536.0 : 0;
    double y = block ? static_cast<double>(block->y) / 65536.0 : 0;
    Edit_TransformPoint(x, y, slider);
    KESTRO_ScreenToLocal(x, y, this);
    tip->MoveTo(x, y - kTipLift, 0);
}

void CColorTransFrame::Toggle() {
    KESTRO_FRAME* drop = GetChildFrame("colorframe");
    if (!drop) return;
    // Closing goes through Close, which also hides and disables the panel.
    open = open ? 0 : 1;
    if (!open) {
        Close();
        return;
    }
    PlaceDrop(drop);
    drop->AlphaTo(100);
    drop->Enable(1);
    // Drags on the sliders are tracked by this control, whose rectangle does not hold them.
    SetFocusFrame(drop);
}

void CColorTransFrame::PlaceDrop(KESTRO_FRAME* drop) {
    float w = 0, h = 0;
    GetFrameSize(w, h);
    const int dropH = COLOR_SLIDER_COUNT * static_cast<int>(h);
    int top = 0, bottom = 0;
    Edit_CanvasSpan(this, top, bottom);
    const int canvasH = surface ? surface->height : 0;
    const bool fitsAbove = top - dropH >= 0, fitsBelow = bottom + dropH <= canvasH;
    bool up = opensUp != 0;
    // The direction flips only when the preferred side does not fit and the other side does. For
    // example, with h of 24 the panel is 192 tall; opening upward from a top of 100 does not fit,
    // so it opens downward if there is room below. Without a surface the canvas height counts as
    // 0.
    if (up ? !fitsAbove && fitsBelow : !fitsBelow && fitsAbove) up = !up;
    drop->MoveTo(-w, up ? -dropH : h, 0);
}

void CColorTransFrame::Close() {
    open = 0;
    if (KESTRO_FRAME* drop = GetChildFrame("colorframe")) {
        drop->AlphaTo(0);
        drop->Enable(0);
    }
}

void CColorTransFrame::StartDrag() {
    dragging = 1;
    // The same animation names are reused in EndDrag to shrink the tip back to 5 by 5 and make it
    // transparent again.
    Edit_PlayResizeAnim("tiprz", this, 400, 0, 40, 24, tip, 0);
    Edit_PlayAlphaAnim("tipaa", this, 300, 0, 100, tip, 0);
    ShowTip();
}

void CColorTransFrame::EndDrag() {
    dragging = 0;
    Edit_PlayResizeAnim("tiprz", this, 400, 0, 5, 5, tip, 0);
    Edit_PlayAlphaAnim("tipaa", this, 300, 0, 0, tip, 0);
}

void CColorTransFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    // The base class handles the message first. A click opens the panel only when it comes from
    // the text box, and losing the surface focus closes the panel only when this control is the
    // sender.
    KESTRO_BFRAME::UserAction(info, a, b, code);
    KESTRO_FRAME* sender = info ? info->GetSender(this) : nullptr;
    switch (code) {
    case KESTRO_MSG_LBUTTONDOWN:
        if (sender && sender == GetChildFrame("text")) Toggle();
        break;
    case KESTRO_MSG_KILLFOCUS_SURFACE:
        if (sender == this) Close();
        break;
    case KESTRO_MSG_SLIDER_CHANGED:
        // The texts are refreshed before Apply, so the labels show the new position even when
        // Apply finds nothing changed.
        RefreshTexts();
        if (dragging) ShowTip();
        Apply();
        break;
    case KESTRO_MSG_SLIDER_DRAG_START:
        StartDrag();
        break;
    case KESTRO_MSG_SLIDER_DRAG_END:
        EndDrag();
        break;
    default:
        break;
    }
}
