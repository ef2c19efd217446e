// CFrameProFrame: committed rows applied to the selected frame.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/fixed.h"
#include "controls/frame_textinfo.h"
#include "core/app.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_names.h"
#include "editor/model/edit_reach.h"
#include "editor/model/edit_shown.h"
#include "editor/model/frame_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_context.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/matrix.h"
#include "kestro/message.h"
#include "kestro/slider.h"
#include "platform/codepage.h"

namespace {

// Control kinds whose reserved children a layout replaces.
void RebindControl(KESTRO_BFRAME* control) {
    if (auto* slider = dynamic_cast<KESTRO_Slider*>(control))
        slider->InitSysControl();
    else if (auto* box = dynamic_cast<KESTRO_EditBox*>(control))
        box->InitSysControl();
    else if (auto* check = dynamic_cast<KESTRO_CheckBox*>(control))
        check->InitSysControl();
    else if (auto* list = dynamic_cast<KESTRO_ListBox*>(control))
        list->InitSysControl();
    else if (auto* combo = dynamic_cast<KESTRO_ComboBox*>(control))
        combo->InitSysControl();
}

} // namespace

KESTRO_FRAME_EDIT* CFrameProFrame::TargetFrame() {
    KESTRO_FRAME_EDIT* frame = KESTRO_PropertyFrame::TargetFrame();
    if (!frame || frame != shown) return nullptr;
    if (frame->frameType != EDIT_KIND_FRAME && frame->frameType != EDIT_KIND_FORM) return nullptr;
    return frame;
}

void CFrameProFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_PropertyFrame::UserAction(info, a, b, code);
    if (code == KESTRO_MSG_KILLFOCUS_SURFACE) ShowNameOnLeave(RowOfSender(info));
}

void CFrameProFrame::CommitRow(KESTRO_PropertyItem* row) {
    // A frame deleted elsewhere, or no longer the one shown, takes nothing.
    KESTRO_FRAME_EDIT* frame = TargetFrame();
    if (!frame) return;
    const Row* r = Entry(row->key);
    if (r && r->commit) {
        (this->*r->commit)(frame, row->key);
        ShowHeld(frame, row->key);
    }
    Edit_Done(env->TransformTool(), frame);
}

namespace {

void Colors(KESTRO_PropertyFrame* p, int key, int v[COLOR_SLIDER_COUNT]) {
    if (KESTRO_PropertyItem* row = p->FindRow(key))
        row->GetColorTrans(v);
    else
        for (int i = 0; i < COLOR_SLIDER_COUNT; i++) v[i] = i < 4 ? 100 : 0;
}

} // namespace

// A row of a group commits its own value only: the group's other values are the frame's as it
// holds them now, which the rows may not show.

bool CFrameProFrame::Fits(KESTRO_FRAME_EDIT* frame, const EDIT_PLACEMENT& p,
                          void (CFrameProFrame::*load)(KESTRO_FRAME_EDIT* frame)) {
    if (Edit_FrameFits(frame, p)) return true;
    (this->*load)(frame);
    return false;
}

void CFrameProFrame::CommitPlace(KESTRO_FRAME_EDIT* frame, int key) {
    int64_t v[3] = {frame->x, frame->y, frame->z};
    v[key - FP_X] = TakeFixed(key, v[key - FP_X]);
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.x = v[0];
    p.y = v[1];
    if (Fits(frame, p, &CFrameProFrame::LoadPlace)) frame->MoveTo_Fixed(v[0], v[1], v[2]);
}

void CFrameProFrame::CommitSize(KESTRO_FRAME_EDIT* frame, int key) {
    int64_t v[2] = {frame->frameRect.right, frame->frameRect.bottom};
    v[key - FP_WIDTH] = TakeFixed(key, v[key - FP_WIDTH]);
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.w = v[0];
    p.h = v[1];
    if (Fits(frame, p, &CFrameProFrame::LoadSize)) Edit_SetSize(frame, v[0], v[1]);
}

void CFrameProFrame::CommitOrigin(KESTRO_FRAME_EDIT* frame, int key) {
    int64_t v[3] = {frame->oriX, frame->oriY, frame->oriZ};
    v[key - FP_ORIGIN_X] = TakeFixed(key, v[key - FP_ORIGIN_X]);
    frame->SetOri(v[0], v[1], v[2]);
}

void CFrameProFrame::CommitAlign(KESTRO_FRAME_EDIT* frame, int) {
    if (int index = Panel_RowInt(this, FP_ALIGN); index >= 0)
        frame->SetAlignType(static_cast<uint32_t>(index));
}

void CFrameProFrame::CommitScale(KESTRO_FRAME_EDIT* frame, int key) {
    int64_t v[3] = {frame->scaleX, frame->scaleY, frame->scaleZ};
    v[key - FP_SCALE_X] = TakeFixed(key, v[key - FP_SCALE_X]);
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.scaleX = v[0];
    p.scaleY = v[1];
    if (Fits(frame, p, &CFrameProFrame::LoadScale)) frame->ScaleTo_Fixed(v[0], v[1], v[2]);
}

void CFrameProFrame::CommitRotation(KESTRO_FRAME_EDIT* frame, int key) {
    int64_t v[3] = {frame->rotX, frame->rotY, frame->rotZ};
    v[key - FP_ROTATE_X] = TakeFixed(key, v[key - FP_ROTATE_X]);
    frame->RotateTo_Fixed(v[0], v[1], v[2]);
}

void CFrameProFrame::CommitColor(KESTRO_FRAME_EDIT* frame, int) {
    // The sliders left where they were shown change nothing: a value past their range stays.
    KESTRO_PropertyItem* row = FindRow(FP_COLOR);
    if (!row || !row->Changed()) return;
    int v[COLOR_SLIDER_COUNT];
    row->GetColorTrans(v);
    Edit_SetSliderTransform(frame, v);
}

void CFrameProFrame::CommitFreeze(KESTRO_FRAME_EDIT* frame, int) {
    frame->SetFreeze(static_cast<uint32_t>(Panel_RowInt(this, FP_FREEZE) != 0));
}

void CFrameProFrame::Commit3D(KESTRO_FRAME_EDIT* frame, int) {
    if (Panel_RowInt(this, FP_3D)) {
        const double z = KESTRO_Get3DZ();
        frame->SetIs3D(1, static_cast<float>(z));
        SetFloat(FP_Z, static_cast<float>(z));
    } else {
        frame->SetIs3D(0, 0);
    }
}

void CFrameProFrame::CommitFrameID(KESTRO_FRAME_EDIT* frame, int) {
    Edit_SetFrameIDInForm(frame, static_cast<uint32_t>(Panel_RowInt(this, FP_FRAME_ID)));
}

void CFrameProFrame::CommitEditSkin(KESTRO_FRAME_EDIT* frame, int) {
    frame->editSkin = Panel_RowInt(this, FP_EDIT_SKIN) != 0;
}

void CFrameProFrame::CommitText(KESTRO_FRAME_EDIT* frame, int key) {
    // Colour sliders left where they were shown keep a colour past their range.
    KESTRO_PropertyItem* row = FindRow(FP_TEXT_COLOR);
    if (key == FP_TEXT_COLOR && (!row || !row->Changed())) return;
    ApplyTextRow(frame, key);
}

void CFrameProFrame::CommitName(KESTRO_FRAME_EDIT* frame, int) {
    KESTRO_PropertyItem* row = FindRow(FP_NAME);
    const char* text = row ? row->GetText() : nullptr;
    std::string name = text ? text : "";
    // The row shows the frame's own name, as it shows it: loading the panel commits this row
    // too, and bytes that the code page has no character for come back as others.
    if (name == CP_ToMultiByte(CP_ACP, CP_ToWide(CP_ACP, frame->idName))) return;
    // Typing passes through names of other frames ("frame" on the way to "frame1"): those
    // steps are left out, so that two frames never share a name, and the status bar says so.
    // Its mirrors and its pages take the name along.
    if (!Edit_TypeName(nameTyping, frame, name.c_str())) {
        env->SetStatusNotice("标识\"" + CP_ToMultiByte(CP_UTF8, CP_ToWide(CP_ACP, name.c_str())) +
                             "\"已被其他FRAME使用, 未改名");
        return;
    }
    env->SetStatusNotice("");
}

void CFrameProFrame::EndKeystrokeTyping() {
    KESTRO_FRAME_EDIT* typed = nameTyping.frame;
    if (!Edit_EndNameTyping(nameTyping, Panel_IsLiveForm(env, nameTyping.form))) return;
    Edit_Done(env->TransformTool(), typed);
    if (typed == shown) SetText(FP_NAME, typed->idName);
}

void CFrameProFrame::ShowNameOnLeave(KESTRO_PropertyItem* row) {
    if (!row || row->parent != this || row->key != FP_NAME) return;
    EndKeystrokeTyping();
    // The row may hold a name that was not taken: it shows the one the frame has.
    KESTRO_FRAME_EDIT* frame = TargetFrame();
    const char* text = row->GetText();
    if (frame && (!text || std::strcmp(text, frame->idName) != 0)) SetText(FP_NAME, frame->idName);
}

void CFrameProFrame::CommitClip(KESTRO_FRAME_EDIT* frame, int key) {
    EDIT_CLIP c = Edit_ClipOf(frame);
    const int typed = Panel_RowInt(this, key);
    switch (key) {
    case FP_CLIP:
        c.on = typed ? 1 : 0;
        break;
    case FP_CLIP_X:
        c.left = typed;
        break;
    case FP_CLIP_Y:
        c.top = typed;
        break;
    case FP_CLIP_W:
        c.width = typed;
        break;
    default:
        c.height = typed;
        break;
    }
    // A rectangle held to the reach as the frame's own: the rows show the clip the frame keeps.
    if (key != FP_CLIP && !Edit_ClipFits(frame, c.left, c.top, c.width, c.height)) {
        LoadClip(frame);
        return;
    }
    frame->SetClip(c.on, c.left, c.top, c.width, c.height);
}

void CFrameProFrame::CommitLayout(KESTRO_FRAME_EDIT* frame, int key) {
    KESTRO_PropertyItem* names = FindRow(FP_LAYOUT_NAME);
    // An entry chosen replaces the value shown for want of one.
    if (Panel_RowInt(this, FP_LAYOUT_SLOT) >= 0) unlistedSlot.reset();
    if (names && names->GetInt() >= 0) unlistedName.reset();
    const bool bound = frame->layoutFlag != 0;
    if (key == FP_LAYOUT && !Panel_RowInt(this, FP_LAYOUT)) {
        if (bound) frame->SetLayout(0, 0, const_cast<char*>(""));
        return;
    }
    // While the frame has no layout the slot and name rows hold the designer's choice, which the
    // flag takes; with a layout each of them changes its own value only.
    if (key == FP_LAYOUT && bound) return;
    if (key != FP_LAYOUT && !bound) return;
    if (key == FP_LAYOUT_NAME && names && names->GetInt() < 0) return; // nothing chosen
    int slot = frame->layoutSlot;
    if (key != FP_LAYOUT_NAME) {
        slot = unlistedSlot ? *unlistedSlot : Panel_RowInt(this, FP_LAYOUT_SLOT);
        // The name row keeps the entry it showed (the frame's name, when it has a layout), now
        // of the new slot's set.
        int kept = names ? names->GetInt() : -1;
        if (QVXUI_APP* app = KESTRO_GetApp(1); app && bound)
            kept = app->FindLayoutIndex(frame->layoutSlot, frame->layoutName);
        FillLayoutNames(slot);
        if (names && names->GetCombo() && kept >= 0) names->GetCombo()->SetCursel(kept);
        // Refilling empties the row: the name it showed is shown again.
        if (names && kept < 0 && unlistedName)
            Panel_ShowChoice(this, FP_LAYOUT_NAME, -1, unlistedName->c_str());
    }
    char stored[sizeof frame->layoutName] = {};
    if (unlistedName) {
        // The frame's own bytes, not their round trip through the row's text.
        std::memcpy(stored, unlistedName->data(),
                    std::min(unlistedName->size(), sizeof stored - 1));
    } else if (const char* listed = names ? ListedLayoutName(names->GetInt()) : nullptr) {
        // The set's bytes, which the row may show as others.
        std::memcpy(stored, listed, Edit_NamePrefix(listed, sizeof stored - 1));
    }
    if (bound && slot == frame->layoutSlot && std::strcmp(stored, frame->layoutName) == 0) return;
    frame->SetLayout(1, slot, stored);
    if (frame->control && frame->controlKind >= 3 && frame->controlKind <= 8)
        RebindControl(frame->control);
}

void CFrameProFrame::CommitEffect(KESTRO_FRAME_EDIT* frame, int key) {
    int v[COLOR_SLIDER_COUNT];
    if (key == FP_EFFECT) {
        const int kind = Panel_RowInt(this, FP_EFFECT);
        // No entry chosen: the row shows a kind of the frame's that it does not offer. The kind
        // the frame has: loading the panel sets this row too, and the frame stays as it is.
        if (kind < 0 || kind == frame->effectKind) return;
        if (kind == 0) {
            frame->SetBmpEffect(0, 0, 0, 0, 0, 0, 0, 0);
            return;
        }
        if (frame->effectKind != 0) {
            // Another kind of effect keeps the frame's values.
            const KESTRO_COLOR c = frame->effectColor;
            frame->SetBmpEffect(static_cast<short>(kind), frame->effectBlur, frame->effectDx,
                                frame->effectDy, c.r, c.g, c.b, c.a);
            return;
        }
        // A new effect takes the values the designer gave the rows while it had none.
        Colors(this, FP_EFFECT_COLOR, v);
        frame->SetBmpEffect(
            static_cast<short>(kind), static_cast<short>(Panel_RowInt(this, FP_BLUR)),
            static_cast<short>(Panel_RowInt(this, FP_EFFECT_DX)),
            static_cast<short>(Panel_RowInt(this, FP_EFFECT_DY)), static_cast<short>(v[1]),
            static_cast<short>(v[2]), static_cast<short>(v[3]), static_cast<short>(v[0]));
        return;
    }
    // Without an effect the other effect rows change nothing.
    if (frame->effectKind == 0) return;
    short blur = frame->effectBlur, dx = frame->effectDx, dy = frame->effectDy;
    KESTRO_COLOR c = frame->effectColor;
    short r = c.r, g = c.g, b = c.b, a = c.a;
    if (key == FP_BLUR) blur = static_cast<short>(Panel_RowInt(this, FP_BLUR));
    if (key == FP_EFFECT_DX) dx = static_cast<short>(Panel_RowInt(this, FP_EFFECT_DX));
    if (key == FP_EFFECT_DY) dy = static_cast<short>(Panel_RowInt(this, FP_EFFECT_DY));
    if (key == FP_EFFECT_COLOR) {
        // Sliders left where they were shown keep a colour past their range.
        KESTRO_PropertyItem* row = FindRow(FP_EFFECT_COLOR);
        if (!row || !row->Changed()) return;
        row->GetColorTrans(v);
        a = static_cast<short>(v[0]);
        r = static_cast<short>(v[1]);
        g = static_cast<short>(v[2]);
        b = static_cast<short>(v[3]);
    }
    frame->SetBmpEffect(frame->effectKind, blur, dx, dy, r, g, b, a);
}

void CFrameProFrame::CommitMaskKind(KESTRO_FRAME_EDIT* frame, int) {
    if (frame->mirror || !frame->control) return;
    const auto kind = static_cast<int16_t>(Panel_RowInt(this, FP_MASK_KIND));
    frame->control->maskKind = kind;
    frame->maskKind = kind;
}

void CFrameProFrame::ApplyTextRecord(KESTRO_FRAME_EDIT* frame) {
    // The text colour's sliders moved.
    ApplyTextRow(frame, FP_TEXT_COLOR);
}

void CFrameProFrame::ApplyTextRow(KESTRO_FRAME_EDIT* frame, int key) {
    if (!frame || !frame->control) return;
    FRAME_TEXTINFO info;
    Edit_GetFrameTextInfo(frame->control, frame->controlKind, &info);
    if (key == FP_TEXT) {
        KESTRO_PropertyItem* row = FindRow(FP_TEXT);
        const char* text = row ? row->GetText() : nullptr;
        info.text = text ? text : "";
    } else if (key == FP_TEXT_COLOR) {
        int v[COLOR_SLIDER_COUNT];
        Colors(this, FP_TEXT_COLOR, v);
        info.alpha = v[0];
        info.red = v[1];
        info.green = v[2];
        info.blue = v[3];
    } else if (key == FP_TEXT_SIZE) {
        info.size = Panel_RowInt(this, FP_TEXT_SIZE);
    } else if (key == FP_TEXT_ALIGN_H) {
        info.alignH = Panel_RowInt(this, FP_TEXT_ALIGN_H);
    } else if (key == FP_TEXT_ALIGN_V) {
        info.alignV = Panel_RowInt(this, FP_TEXT_ALIGN_V);
    } else if (key == FP_MASK_COUNT) {
        info.maskValue = Panel_RowInt(this, FP_MASK_COUNT);
    }
    frame->SetTextRecord(info);
}
