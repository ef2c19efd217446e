// CFrameProFrame: committed rows applied to the selected frame.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/fixed.h"
#include "controls/frame_textinfo.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_reach.h"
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

int64_t ToFixed(float v) {
    return static_cast<int64_t>(v * 65536.0f);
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
    if (r && r->commit) (this->*r->commit)(frame, row->key);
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

void CFrameProFrame::CommitPlace(KESTRO_FRAME_EDIT* frame, int) {
    const float x = Panel_RowFloat(this, FP_X), y = Panel_RowFloat(this, FP_Y);
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.x = FX_FromUnits(x);
    p.y = FX_FromUnits(y);
    // A place whose corners the canvas cannot hold at the largest zoom is refused: the rows show
    // the place the frame keeps.
    if (!Edit_FrameFits(frame, p)) {
        SetFloat(FP_X, static_cast<float>(FX_ToDouble(frame->x)));
        SetFloat(FP_Y, static_cast<float>(FX_ToDouble(frame->y)));
        SetFloat(FP_Z, static_cast<float>(FX_ToDouble(frame->z)));
        return;
    }
    frame->MoveTo(x, y, Panel_RowFloat(this, FP_Z));
}

void CFrameProFrame::CommitSize(KESTRO_FRAME_EDIT* frame, int) {
    const float w = Panel_RowFloat(this, FP_WIDTH), h = Panel_RowFloat(this, FP_HEIGHT);
    EDIT_PLACEMENT p = Edit_PlacementOf(frame);
    p.w = FX_FromUnits(w);
    p.h = FX_FromUnits(h);
    // Likewise a size: the rows show the size the frame keeps.
    if (!Edit_FrameFits(frame, p)) {
        SetFloat(FP_WIDTH, static_cast<float>(FX_ToDouble(frame->frameRect.right)));
        SetFloat(FP_HEIGHT, static_cast<float>(FX_ToDouble(frame->frameRect.bottom)));
        return;
    }
    frame->SetFrameSize(w, h);
}

void CFrameProFrame::CommitOrigin(KESTRO_FRAME_EDIT* frame, int) {
    frame->SetOri(ToFixed(Panel_RowFloat(this, FP_ORIGIN_X)),
                  ToFixed(Panel_RowFloat(this, FP_ORIGIN_Y)),
                  ToFixed(Panel_RowFloat(this, FP_ORIGIN_Z)));
}

void CFrameProFrame::CommitAlign(KESTRO_FRAME_EDIT* frame, int) {
    if (int index = Panel_RowInt(this, FP_ALIGN); index >= 0)
        frame->SetAlignType(static_cast<uint32_t>(index));
}

void CFrameProFrame::CommitScale(KESTRO_FRAME_EDIT* frame, int) {
    frame->ScaleTo(Panel_RowFloat(this, FP_SCALE_X), Panel_RowFloat(this, FP_SCALE_Y),
                   Panel_RowFloat(this, FP_SCALE_Z));
}

void CFrameProFrame::CommitRotation(KESTRO_FRAME_EDIT* frame, int) {
    frame->RotateTo(Panel_RowFloat(this, FP_ROTATE_X), Panel_RowFloat(this, FP_ROTATE_Y),
                    Panel_RowFloat(this, FP_ROTATE_Z));
}

void CFrameProFrame::CommitColor(KESTRO_FRAME_EDIT* frame, int) {
    int v[COLOR_SLIDER_COUNT];
    Colors(this, FP_COLOR, v);
    frame->SetColorTrans(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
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

void CFrameProFrame::CommitText(KESTRO_FRAME_EDIT* frame, int) {
    ApplyTextRecord(frame);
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
    if (!Edit_NameIsFree(frame, name.c_str())) {
        env->SetStatusNotice("标识\"" + CP_ToMultiByte(CP_UTF8, CP_ToWide(CP_ACP, name.c_str())) +
                             "\"已被其他FRAME使用, 未改名");
        return;
    }
    if (name == frame->idName) return;
    // Its mirrors take the name along: they find their source by name when a file is read.
    Edit_RenameFrameFamily(frame, name.c_str());
    env->SetStatusNotice("");
}

void CFrameProFrame::ShowNameOnLeave(KESTRO_PropertyItem* row) {
    if (!row || row->parent != this || row->key != FP_NAME) return;
    // The row may hold a name that was not taken: it shows the one the frame has.
    KESTRO_FRAME_EDIT* frame = TargetFrame();
    const char* text = row->GetText();
    if (frame && (!text || std::strcmp(text, frame->idName) != 0)) SetText(FP_NAME, frame->idName);
}

void CFrameProFrame::CommitClip(KESTRO_FRAME_EDIT* frame, int) {
    frame->SetClip(Panel_RowInt(this, FP_CLIP) ? 1 : 0, Panel_RowInt(this, FP_CLIP_X),
                   Panel_RowInt(this, FP_CLIP_Y), Panel_RowInt(this, FP_CLIP_W),
                   Panel_RowInt(this, FP_CLIP_H));
}

void CFrameProFrame::CommitLayout(KESTRO_FRAME_EDIT* frame, int key) {
    const int flag = Panel_RowInt(this, FP_LAYOUT) ? 1 : 0;
    KESTRO_PropertyItem* names = FindRow(FP_LAYOUT_NAME);
    // An entry chosen replaces the value shown for want of one.
    if (Panel_RowInt(this, FP_LAYOUT_SLOT) >= 0) unlistedSlot.reset();
    if (names && names->GetInt() >= 0) unlistedName.reset();
    const int slot = unlistedSlot ? *unlistedSlot : Panel_RowInt(this, FP_LAYOUT_SLOT);
    if ((key == FP_LAYOUT || key == FP_LAYOUT_SLOT) && flag) {
        const int kept = names ? names->GetInt() : -1;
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
    } else {
        const char* text = names ? names->GetText() : nullptr;
        std::string name = text ? text : "";
        CP_CopyName(stored, sizeof stored, name.c_str());
    }
    if (flag == (frame->layoutFlag ? 1 : 0) && slot == frame->layoutSlot &&
        std::strcmp(stored, frame->layoutName) == 0)
        return;
    if (!flag) {
        frame->SetLayout(0, 0, const_cast<char*>(""));
        return;
    }
    frame->SetLayout(1, slot, stored);
    if (frame->control && frame->controlKind >= 3 && frame->controlKind <= 8)
        RebindControl(frame->control);
}

void CFrameProFrame::CommitEffect(KESTRO_FRAME_EDIT* frame, int key) {
    int v[COLOR_SLIDER_COUNT];
    if (key == FP_EFFECT) {
        const int kind = Panel_RowInt(this, FP_EFFECT);
        // No entry chosen: the row shows a kind of the frame's that it does not offer.
        if (kind < 0) return;
        if (kind == 0) {
            // Loading the panel sets this row too: a frame without an effect stays as it is.
            if (frame->effectKind != 0) frame->SetBmpEffect(0, 0, 0, 0, 0, 0, 0, 0);
            return;
        }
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
    if (key == FP_EFFECT_DX || key == FP_EFFECT_DY) {
        dx = static_cast<short>(Panel_RowInt(this, FP_EFFECT_DX));
        dy = static_cast<short>(Panel_RowInt(this, FP_EFFECT_DY));
    }
    if (key == FP_EFFECT_COLOR) {
        Colors(this, FP_EFFECT_COLOR, v);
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
    if (!frame || !frame->control) return;
    FRAME_TEXTINFO info;
    KESTRO_PropertyItem* textRow = FindRow(FP_TEXT);
    const char* text = textRow ? textRow->GetText() : nullptr;
    info.text = text ? text : "";
    int v[COLOR_SLIDER_COUNT];
    Colors(this, FP_TEXT_COLOR, v);
    info.alpha = v[0];
    info.red = v[1];
    info.green = v[2];
    info.blue = v[3];
    info.size = Panel_RowInt(this, FP_TEXT_SIZE);
    info.alignH = Panel_RowInt(this, FP_TEXT_ALIGN_H);
    info.alignV = Panel_RowInt(this, FP_TEXT_ALIGN_V);
    info.maskValue = Panel_RowInt(this, FP_MASK_COUNT);
    frame->SetTextRecord(info);
}
