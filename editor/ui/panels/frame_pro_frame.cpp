// CFrameProFrame: the rows, loading them from a frame, and the kind names.
#include "editor/ui/panels/frame_pro_frame.h"

#include <cstring>

#include "controls/frame_textinfo.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/frame_edit.h"
#include "editor/ui/panels/color_trans_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/combobox.h"
#include "platform/codepage.h"

namespace {

struct RowSpec {
    int key;
    const char* label;
    int kind;
    int filter; // edit rows: filter type; colour rows: opens upward
    int limit;  // edit rows: length limit; colour rows: colour mode
    int commit;
    const char* caption; // check rows
};

constexpr int N = PROP_FILTER_NUMERIC, L = PROP_FILTER_LENGTH;
constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK;

// In list order. Combo rows are read-only; their entries follow below.
const RowSpec kRows[] = {
    {FP_NAME, "标识", EDIT, L, 24, 201, ""},
    {FP_KIND, "类型", EDIT, PROP_FILTER_NONE, 0, 201, ""},
    {FP_X, "x", EDIT, N, 14, 14, ""},
    {FP_Y, "y", EDIT, N, 14, 14, ""},
    {FP_Z, "z", EDIT, N, 14, 14, ""},
    {FP_WIDTH, "宽", EDIT, N, 14, 14, ""},
    {FP_HEIGHT, "高", EDIT, N, 14, 14, ""},
    {FP_ORIGIN_X, "原点x", EDIT, N, 14, 14, ""},
    {FP_ORIGIN_Y, "原点y", EDIT, N, 14, 14, ""},
    {FP_ORIGIN_Z, "原点z", EDIT, N, 14, 14, ""},
    {FP_ALIGN, "对齐方式", COMBO, 0, 0, 501, nullptr},
    {FP_SCALE_X, "x缩放系数", EDIT, N, 14, 14, ""},
    {FP_SCALE_Y, "y缩放系数", EDIT, N, 14, 14, ""},
    {FP_SCALE_Z, "z缩放系数", EDIT, N, 14, 14, ""},
    {FP_ROTATE_X, "x旋转角度", EDIT, N, 14, 14, ""},
    {FP_ROTATE_Y, "y旋转角度", EDIT, N, 14, 14, ""},
    {FP_ROTATE_Z, "z旋转角度", EDIT, N, 14, 14, ""},
    {FP_COLOR, "透明度", COLOR, 0, COLOR_MODE_TRANSFORM, 14, ""},
    {FP_FREEZE, "冻结", CHECK, 0, 0, 8, "冻结"},
    {FP_3D, "是否使用3D", CHECK, 0, 0, 8, "3D"},
    {FP_CLIP, "是否裁剪", CHECK, 0, 0, 8, "是否裁剪"},
    {FP_CLIP_X, "裁剪x", EDIT, N, 6, 14, ""},
    {FP_CLIP_Y, "裁剪y", EDIT, N, 6, 14, ""},
    {FP_CLIP_W, "裁剪宽", EDIT, N, 6, 14, ""},
    {FP_CLIP_H, "裁剪高", EDIT, N, 6, 14, ""},
    {FP_FRAME_ID, "frameid", EDIT, N, 4, 14, ""},
    {FP_LAYOUT, "是否使用布局", CHECK, 0, 0, 8, "是否使用布局"},
    {FP_LAYOUT_SLOT, "布局插槽", COMBO, 0, 0, 501, nullptr},
    {FP_LAYOUT_NAME, "布局名", COMBO, 0, 0, 501, nullptr},
    {FP_EFFECT, "滤镜", COMBO, 0, 0, 501, nullptr},
    {FP_BLUR, "半径", EDIT, N, 6, 14, ""},
    {FP_EFFECT_DX, "X偏移", EDIT, N, 6, 14, ""},
    {FP_EFFECT_DY, "Y偏移", EDIT, N, 6, 14, ""},
    {FP_EFFECT_COLOR, "颜色", COLOR, 1, COLOR_MODE_SHADOW, 14, ""},
    {FP_EDIT_SKIN, "编辑皮肤", CHECK, 0, 0, 8, "编辑皮肤"},
    {FP_TEXT, "文字", EDIT, L, 256, 14, ""},
    {FP_TEXT_COLOR, "文字颜色", COLOR, 1, COLOR_MODE_TEXT, 14, ""},
    {FP_TEXT_SIZE, "字体大小", EDIT, N, 6, 14, ""},
    {FP_TEXT_ALIGN_H, "水平对齐", EDIT, N, 6, 14, ""},
    {FP_TEXT_ALIGN_V, "垂直对齐", EDIT, N, 6, 14, ""},
    {FP_MASK_KIND, "遮罩类型", EDIT, N, 6, 14, ""},
    {FP_MASK_COUNT, "遮罩影响个数", EDIT, N, 6, 14, ""},
};

const char16_t* const kAlignNames[] = {u"无对齐", u"左上角对齐", u"顶对齐", u"右上角对齐",
                                       u"右对齐", u"右下角对齐", u"下对齐", u"左下角对齐",
                                       u"左对齐", u"中心对齐"};
const char16_t* const kSlotNames[] = {u"0", u"1", u"2", u"3", u"4"};
const char16_t* const kEffectNames[] = {u"无", u"阴影"};

const char* const kKindLabels[EDIT_CONTROL_KINDS] = {"基础窗体", "富窗体", "文本",   "滚动条",
                                                     "编辑框",   "勾选框", "单选框", "列表框",
                                                     "下拉框",   "遮罩"};

template <size_t n> void AddEntries(KESTRO_ComboBox* combo, const char16_t* const (&names)[n]) {
    if (!combo) return;
    for (const char16_t* name : names) combo->AddString(name);
}

float Units(int64_t v) {
    return static_cast<float>(static_cast<double>(v) / 65536.0);
}

} // namespace

const char* Edit_ControlKindLabel(int kind) {
    return kind >= 0 && kind < EDIT_CONTROL_KINDS ? kKindLabels[kind] : nullptr;
}

void CFrameProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    AddRows();
    SetMouseWheelFactor(24);
}

void CFrameProFrame::AddRows() {
    for (const RowSpec& r : kRows) {
        if (r.kind != COMBO) {
            AddRow(r.key, r.label, r.caption, r.filter, r.limit, r.kind, r.commit);
            continue;
        }
        KESTRO_ComboBox* combo = AddComboRow(r.key, r.label, 1, r.commit);
        if (r.key == FP_ALIGN) {
            AddEntries(combo, kAlignNames);
            if (combo) combo->SetCursel(0);
        } else if (r.key == FP_LAYOUT_SLOT) {
            AddEntries(combo, kSlotNames);
        } else if (r.key == FP_EFFECT) {
            AddEntries(combo, kEffectNames);
        }
    }
}

void CFrameProFrame::Refresh(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return;
    shown = frame;
    SetText(FP_NAME, frame->idName);
    if (const char* kind = Edit_ControlKindLabel(frame->controlKind))
        SetText(FP_KIND, CP_ToMultiByte(CP_ACP, CP_ToWide(CP_UTF8, kind)).c_str());
    SetFloat(FP_X, Units(frame->x));
    SetFloat(FP_Y, Units(frame->y));
    SetFloat(FP_Z, Units(frame->z));
    SetFloat(FP_WIDTH, Units(frame->frameRect.right));
    SetFloat(FP_HEIGHT, Units(frame->frameRect.bottom));
    SetFloat(FP_ORIGIN_X, Units(frame->oriX));
    SetFloat(FP_ORIGIN_Y, Units(frame->oriY));
    SetFloat(FP_ORIGIN_Z, Units(frame->oriZ));
    SetFloat(FP_SCALE_X, Units(frame->scaleX));
    SetFloat(FP_SCALE_Y, Units(frame->scaleY));
    SetFloat(FP_SCALE_Z, Units(frame->scaleZ));
    SetFloat(FP_ROTATE_X, Units(frame->rotX));
    SetFloat(FP_ROTATE_Y, Units(frame->rotY));
    SetFloat(FP_ROTATE_Z, Units(frame->rotZ));
}

void CFrameProFrame::Load(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return;
    Refresh(frame);
    SetInt(FP_ALIGN, static_cast<int>(frame->GetAlignType()));
    const int64_t* c = frame->cxform;
    SetColorTrans(FP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
    SetInt(FP_FREEZE, frame->frozen ? 1 : 0);
    SetInt(FP_3D, frame->mode3D ? 1 : 0);
    LoadClip(frame);
    SetInt(FP_FRAME_ID, static_cast<int>(frame->frameId));
    LoadLayout(frame);
    LoadEffect(frame);
    SetInt(FP_EDIT_SKIN, frame->editSkin ? 1 : 0);
    LoadText(frame);
    SetInt(FP_MASK_KIND, frame->control ? frame->control->maskKind : 0);
}

void CFrameProFrame::ShowNothing() {
    shown = nullptr;
    ClearRows();
}

void CFrameProFrame::LoadClip(KESTRO_FRAME_EDIT* frame) {
    // The wrapped control carries the clip when there is one.
    const KESTRO_FRAME* holder = frame->control ? static_cast<KESTRO_FRAME*>(frame->control)
                                                : static_cast<KESTRO_FRAME*>(frame);
    const VX_RECT_INT& r = holder->clipRectSet;
    SetInt(FP_CLIP, holder->clipOn ? 1 : 0);
    SetInt(FP_CLIP_X, r.left);
    SetInt(FP_CLIP_Y, r.top);
    SetInt(FP_CLIP_W, r.right - r.left);
    SetInt(FP_CLIP_H, r.bottom - r.top);
}

void CFrameProFrame::FillLayoutNames(int slot) {
    KESTRO_ComboBox* combo = Panel_RowCombo(this, FP_LAYOUT_NAME);
    if (!combo) return;
    combo->ClearAllItem();
    QVXUI_APP* app = KESTRO_GetApp(1);
    if (!app || slot < 0 || slot >= app->layoutSlotCount || !app->layoutSlots[slot]) return;
    for (const QVXUI_LAYOUT* layout : app->layoutSlots[slot]->layouts)
        if (layout) combo->AddString(CP_ToWide(CP_ACP, layout->name).c_str());
}

void CFrameProFrame::LoadLayout(KESTRO_FRAME_EDIT* frame) {
    const int slot = frame->layoutFlag ? frame->layoutSlot : 0;
    SetInt(FP_LAYOUT, frame->layoutFlag ? 1 : 0);
    SetInt(FP_LAYOUT_SLOT, slot);
    int index = -1;
    if (frame->layoutFlag) {
        FillLayoutNames(slot);
        if (QVXUI_APP* app = KESTRO_GetApp(1))
            index = app->FindLayoutIndex(slot, frame->layoutName);
    }
    SetInt(FP_LAYOUT_NAME, index);
}

void CFrameProFrame::LoadEffect(KESTRO_FRAME_EDIT* frame) {
    const bool on = frame->effectKind != 0;
    SetInt(FP_EFFECT, frame->effectKind);
    SetInt(FP_BLUR, on ? frame->effectBlur : 0);
    SetInt(FP_EFFECT_DX, on ? frame->effectDx : 0);
    SetInt(FP_EFFECT_DY, on ? frame->effectDy : 0);
    const KESTRO_COLOR& c = frame->effectColor;
    const int color[COLOR_SLIDER_COUNT] = {
        on ? c.a : 0, on ? c.r : 0, on ? c.g : 0, on ? c.b : 0, 0, 0, 0, 0};
    SetColorTransInts(FP_EFFECT_COLOR, color);
}

void CFrameProFrame::LoadText(KESTRO_FRAME_EDIT* frame) {
    // A control without text shows an empty record, not the previous frame's.
    FRAME_TEXTINFO info;
    if (frame->control) Edit_GetFrameTextInfo(frame->control, frame->controlKind, &info);
    SetText(FP_TEXT, info.text.c_str());
    const int color[COLOR_SLIDER_COUNT] = {info.alpha, info.red, info.green, info.blue, 0, 0, 0, 0};
    SetColorTransInts(FP_TEXT_COLOR, color);
    SetInt(FP_TEXT_SIZE, info.size);
    SetInt(FP_TEXT_ALIGN_H, info.alignH);
    SetInt(FP_TEXT_ALIGN_V, info.alignV);
    SetInt(FP_MASK_COUNT, info.maskValue);
}
