// CFrameProFrame: the rows, loading them from a frame, and the kind names.
#include "editor/ui/panels/frame_pro_frame.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controls/frame_textinfo.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/frame_edit.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/message.h"
#include "platform/codepage.h"

namespace {

// Short names let each row of kRows fit on one line: the input filter, the row kind and the
// message that commits the row.
constexpr int N = PROP_FILTER_NUMERIC, L = PROP_FILTER_LENGTH;
constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK;
constexpr int TYPED = KESTRO_MSG_EDIT_CHANGED, LEFT = KESTRO_MSG_KILLFOCUS_SURFACE,
              CLICKED = KESTRO_MSG_LCLICK, CHOSEN = KESTRO_MSG_COMBO_SELCHANGE;

// Entry i of each list stands for value i. LoadAlign shows align type i as entry i, LoadLayout
// shows slot i as entry i, and LoadEffect shows effect kind i as entry i.
const char16_t* const kAlignNames[] = {u"无对齐", u"左上角对齐", u"顶对齐", u"右上角对齐",
                                       u"右对齐", u"右下角对齐", u"下对齐", u"左下角对齐",
                                       u"左对齐", u"中心对齐"};
const char16_t* const kSlotNames[] = {u"0", u"1", u"2", u"3", u"4"};
const char16_t* const kEffectNames[] = {u"无", u"阴影"};

// Indexed by a frame's controlKind. Edit_ControlKindLabel gives null past the table, and LoadKind
// then leaves the kind row unchanged.
const char* const kKindLabels[EDIT_CONTROL_KINDS] = {"基础窗体", "富窗体", "文本",   "滚动条",
                                                     "编辑框",   "勾选框", "单选框", "列表框",
                                                     "下拉框",   "遮罩"};

// A null combo adds nothing, so AddRows does not have to check what AddComboRow returned.
template <size_t n> void AddEntries(KESTRO_ComboBox* combo, const char16_t* const (&names)[n]) {
    if (!combo) return;
    for (const char16_t* name : names) combo->AddString(name);
}

} // namespace

// Any kind outside 0 to EDIT_CONTROL_KINDS - 1 gives null.
const char* Edit_ControlKindLabel(int kind) {
    return kind >= 0 && kind < EDIT_CONTROL_KINDS ? kKindLabels[kind] : nullptr;
}

void CFrameProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    AddRows();
    SetMouseWheelFactor(24);
}

// In list order. Combo rows are read-only; their entries follow below.
using P = CFrameProFrame;
// Only the first row of each group has a loader, because one loader fills every row of its group.
// All rows of a group share one commit method, and ShowHeld and HasChoice compare that method to
// find the group. The refreshed flag picks the loaders that Refresh runs.
const CFrameProFrame::Row CFrameProFrame::kRows[FP_ROW_COUNT] = {
    {FP_NAME, "标识", EDIT, L, 24, TYPED, "", true, &P::LoadName, &P::CommitName},
    {FP_KIND, "类型", EDIT, PROP_FILTER_NONE, 0, TYPED, "", true, &P::LoadKind, nullptr},
    {FP_X, "x", EDIT, N, 14, LEFT, "", true, &P::LoadPlace, &P::CommitPlace},
    {FP_Y, "y", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitPlace},
    {FP_Z, "z", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitPlace},
    {FP_WIDTH, "宽", EDIT, N, 14, LEFT, "", true, &P::LoadSize, &P::CommitSize},
    {FP_HEIGHT, "高", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitSize},
    {FP_ORIGIN_X, "原点x", EDIT, N, 14, LEFT, "", true, &P::LoadOrigin, &P::CommitOrigin},
    {FP_ORIGIN_Y, "原点y", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitOrigin},
    {FP_ORIGIN_Z, "原点z", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitOrigin},
    {FP_ALIGN, "对齐方式", COMBO, 0, 0, CHOSEN, nullptr, false, &P::LoadAlign, &P::CommitAlign},
    {FP_SCALE_X, "x缩放系数", EDIT, N, 14, LEFT, "", true, &P::LoadScale, &P::CommitScale},
    {FP_SCALE_Y, "y缩放系数", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitScale},
    {FP_SCALE_Z, "z缩放系数", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitScale},
    {FP_ROTATE_X, "x旋转角度", EDIT, N, 14, LEFT, "", true, &P::LoadRotation, &P::CommitRotation},
    {FP_ROTATE_Y, "y旋转角度", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitRotation},
    {FP_ROTATE_Z, "z旋转角度", EDIT, N, 14, LEFT, "", true, nullptr, &P::CommitRotation},
    {FP_COLOR, "透明度", COLOR, 0, COLOR_MODE_TRANSFORM, LEFT, "", false, &P::LoadColor,
     &P::CommitColor},
    {FP_FREEZE, "冻结", CHECK, 0, 0, CLICKED, "冻结", false, &P::LoadFreeze, &P::CommitFreeze},
    {FP_3D, "是否使用3D", CHECK, 0, 0, CLICKED, "3D", false, &P::Load3D, &P::Commit3D},
    {FP_CLIP, "是否裁剪", CHECK, 0, 0, CLICKED, "是否裁剪", true, &P::LoadClip, &P::CommitClip},
    {FP_CLIP_X, "裁剪x", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitClip},
    {FP_CLIP_Y, "裁剪y", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitClip},
    {FP_CLIP_W, "裁剪宽", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitClip},
    {FP_CLIP_H, "裁剪高", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitClip},
    {FP_FRAME_ID, "frameid", EDIT, N, 4, LEFT, "", false, &P::LoadFrameID, &P::CommitFrameID},
    {FP_LAYOUT, "是否使用布局", CHECK, 0, 0, CLICKED, "是否使用布局", false, &P::LoadLayout,
     &P::CommitLayout},
    {FP_LAYOUT_SLOT, "布局插槽", COMBO, 0, 0, CHOSEN, nullptr, false, nullptr, &P::CommitLayout},
    {FP_LAYOUT_NAME, "布局名", COMBO, 0, 0, CHOSEN, nullptr, false, nullptr, &P::CommitLayout},
    {FP_EFFECT, "滤镜", COMBO, 0, 0, CHOSEN, nullptr, false, &P::LoadEffect, &P::CommitEffect},
    {FP_BLUR, "半径", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitEffect},
    {FP_EFFECT_DX, "X偏移", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitEffect},
    {FP_EFFECT_DY, "Y偏移", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitEffect},
    {FP_EFFECT_COLOR, "颜色", COLOR, 1, COLOR_MODE_SHADOW, LEFT, "", false, nullptr,
     &P::CommitEffect},
    {FP_EDIT_SKIN, "编辑皮肤", CHECK, 0, 0, CLICKED, "编辑皮肤", false, &P::LoadEditSkin,
     &P::CommitEditSkin},
    {FP_TEXT, "文字", EDIT, L, 256, LEFT, "", false, &P::LoadText, &P::CommitText},
    {FP_TEXT_COLOR, "文字颜色", COLOR, 1, COLOR_MODE_TEXT, LEFT, "", false, nullptr,
     &P::CommitText},
    {FP_TEXT_SIZE, "字体大小", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitText},
    {FP_TEXT_ALIGN_H, "水平对齐", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitText},
    {FP_TEXT_ALIGN_V, "垂直对齐", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitText},
    {FP_MASK_KIND, "遮罩类型", EDIT, N, 6, LEFT, "", false, &P::LoadMaskKind, &P::CommitMaskKind},
    {FP_MASK_COUNT, "遮罩影响个数", EDIT, N, 6, LEFT, "", false, nullptr, &P::CommitText},
};

// A linear search; a key with no row gives null.
const CFrameProFrame::Row* CFrameProFrame::Entry(int key) {
    for (const Row& r : kRows)
        if (r.key == key) return &r;
    return nullptr;
}

void CFrameProFrame::AddRows() {
    for (const Row& r : kRows) {
        if (r.kind != COMBO) {
            AddRow(r.key, r.caption, r.checkText, r.filter, r.limit, r.kind, r.commitOn);
            continue;
        }
        // Combo rows get their entries here. The layout-name combo stays empty until
        // FillLayoutNames fills it for a slot.
        KESTRO_ComboBox* combo = AddComboRow(r.key, r.caption, 1, r.commitOn);
        if (r.key == FP_ALIGN) {
            AddEntries(combo, kAlignNames);
            // The alignment combo starts on entry 0 before any frame has been loaded.
            if (combo) combo->SetCursel(0);
        } else if (r.key == FP_LAYOUT_SLOT) {
            AddEntries(combo, kSlotNames);
        } else if (r.key == FP_EFFECT) {
            AddEntries(combo, kEffectNames);
        }
    }
}

// Only the loaders of rows flagged refreshed run: name, kind, place, size, origin, scale, rotation
// and clip. Alignment, colour, freeze, 3D, frame ID, layout, effect, edit skin, text and mask kind
// keep what they show.
void CFrameProFrame::Refresh(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return;
    shown = frame;
    for (const Row& r : kRows)
        if (r.refreshed && r.load) (this->*r.load)(frame);
}

void CFrameProFrame::Load(KESTRO_FRAME_EDIT* frame) {
    if (!frame) return;
    shown = frame;
    // Every loader runs, and each one fills its whole group.
    for (const Row& r : kRows)
        if (r.load) (this->*r.load)(frame);
}

// True only for the groups committed by CommitAlign, CommitLayout and CommitEffect, the ones with
// a combo row. A null method never matches.
bool CFrameProFrame::HasChoice(void (CFrameProFrame::*commit)(KESTRO_FRAME_EDIT*, int)) {
    for (const Row& r : kRows)
        if (commit && r.commit == commit && r.kind == COMBO) return true;
    return false;
}

void CFrameProFrame::ShowHeld(KESTRO_FRAME_EDIT* frame, int key) {
    const Row* committed = Entry(key);
    // The committed group keeps what the designer typed, and so does a row typed into whose own
    // commit has not come yet. A group with a choice row is left: a choice set again commits
    // again, and its rows may hold what the frame has none of (an effect's values while it has
    // no effect, a layout's while it has no layout).
    spareChangedRows = true;
    // Example: after a commit of FP_Y, the place group (CommitPlace) is skipped, and so are
    // LoadAlign, LoadLayout and LoadEffect; every other loader runs. An unknown key skips only the
    // groups with a choice row.
    for (const Row& r : kRows)
        if (r.load && (!committed || r.commit != committed->commit) && !HasChoice(r.commit))
            (this->*r.load)(frame);
    // Lowered again so that later loads overwrite every row, changed or not.
    spareChangedRows = false;
}

void CFrameProFrame::LoadName(KESTRO_FRAME_EDIT* frame) {
    SetText(FP_NAME, frame->idName);
}

void CFrameProFrame::LoadKind(KESTRO_FRAME_EDIT* frame) {
    // The label is converted from UTF-8 to the ANSI code page the edit rows hold.
    if (const char* kind = Edit_ControlKindLabel(frame->controlKind))
        SetText(FP_KIND, CP_ToMultiByte(CP_ACP, CP_ToWide(CP_UTF8, kind)).c_str());
}

void CFrameProFrame::LoadPlace(KESTRO_FRAME_EDIT* frame) {
    SetFixed(FP_X, frame->x);
    SetFixed(FP_Y, frame->y);
    SetFixed(FP_Z, frame->z);
}

void CFrameProFrame::LoadSize(KESTRO_FRAME_EDIT* frame) {
    // Width and height are read from the right and bottom edges of the frame rectangle.
    SetFixed(FP_WIDTH, frame->frameRect.right);
    SetFixed(FP_HEIGHT, frame->frameRect.bottom);
}

void CFrameProFrame::LoadOrigin(KESTRO_FRAME_EDIT* frame) {
    SetFixed(FP_ORIGIN_X, frame->oriX);
    SetFixed(FP_ORIGIN_Y, frame->oriY);
    SetFixed(FP_ORIGIN_Z, frame->oriZ);
}

void CFrameProFrame::LoadScale(KESTRO_FRAME_EDIT* frame) {
    SetFixed(FP_SCALE_X, frame->scaleX);
    SetFixed(FP_SCALE_Y, frame->scaleY);
    SetFixed(FP_SCALE_Z, frame->scaleZ);
}

void CFrameProFrame::LoadRotation(KESTRO_FRAME_EDIT* frame) {
    SetFixed(FP_ROTATE_X, frame->rotX);
    SetFixed(FP_ROTATE_Y, frame->rotY);
    SetFixed(FP_ROTATE_Z, frame->rotZ);
}

void CFrameProFrame::LoadAlign(KESTRO_FRAME_EDIT* frame) {
    const uint32_t align = frame->GetAlignType();
    // Align type 3 selects entry 3. A value above INT32_MAX becomes index -1, so no entry is
    // chosen and its number is shown as text instead.
    Panel_ShowChoice(this, FP_ALIGN, align <= INT32_MAX ? static_cast<int>(align) : -1,
                     std::to_string(align).c_str());
}

void CFrameProFrame::LoadColor(KESTRO_FRAME_EDIT* frame) {
    const int64_t* c = frame->cxform;
    SetColorTrans(FP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
}

void CFrameProFrame::LoadFreeze(KESTRO_FRAME_EDIT* frame) {
    SetInt(FP_FREEZE, frame->frozen ? 1 : 0);
}

void CFrameProFrame::Load3D(KESTRO_FRAME_EDIT* frame) {
    SetInt(FP_3D, frame->mode3D ? 1 : 0);
}

void CFrameProFrame::LoadFrameID(KESTRO_FRAME_EDIT* frame) {
    SetInt(FP_FRAME_ID, static_cast<int>(frame->frameId));
}

void CFrameProFrame::LoadEditSkin(KESTRO_FRAME_EDIT* frame) {
    SetInt(FP_EDIT_SKIN, frame->editSkin ? 1 : 0);
}

void CFrameProFrame::LoadMaskKind(KESTRO_FRAME_EDIT* frame) {
    // A frame without a control shows mask kind 0.
    SetInt(FP_MASK_KIND, frame->control ? frame->control->maskKind : 0);
}

void CFrameProFrame::ShowNothing() {
    shown = nullptr;
    ClearRows();
}

void CFrameProFrame::LoadClip(KESTRO_FRAME_EDIT* frame) {
    // All four clip rows are filled from Edit_ClipOf even when clipping is off.
    const EDIT_CLIP clip = Edit_ClipOf(frame);
    SetInt(FP_CLIP, clip.on ? 1 : 0);
    SetInt(FP_CLIP_X, clip.left);
    SetInt(FP_CLIP_Y, clip.top);
    SetInt(FP_CLIP_W, clip.width);
    SetInt(FP_CLIP_H, clip.height);
}

namespace {

// The layouts of the set bound to a slot of the editor's object; null for none.
const std::vector<QVXUI_LAYOUT*>* LayoutsOfSlot(int slot) {
    QVXUI_APP* app = KESTRO_GetApp(1);
    // A slot outside the app's slot count, or a slot with no set, gives null, so no names are
    // listed for it.
    if (!app || slot < 0 || slot >= app->layoutSlotCount || !app->layoutSlots[slot]) return nullptr;
    return &app->layoutSlots[slot]->layouts;
}

} // namespace

void CFrameProFrame::FillLayoutNames(int slot) {
    KESTRO_ComboBox* combo = Panel_RowCombo(this, FP_LAYOUT_NAME);
    if (!combo) return;
    combo->ClearAllItem();
    // listedSlot is stored even when the slot has no set, so ListedLayoutName reads the same slot
    // the combo was filled from.
    listedSlot = slot;
    if (const std::vector<QVXUI_LAYOUT*>* layouts = LayoutsOfSlot(slot))
        for (const QVXUI_LAYOUT* layout : *layouts)
            if (layout) combo->AddString(CP_ToWide(CP_ACP, layout->name).c_str());
}

const char* CFrameProFrame::ListedLayoutName(int index) {
    const std::vector<QVXUI_LAYOUT*>* layouts = LayoutsOfSlot(listedSlot);
    if (!layouts || index < 0) return nullptr;
    // Null layouts are skipped here just as in FillLayoutNames, so combo index i maps to the i-th
    // non-null layout. With layouts {A, null, B}, index 1 gives B.
    for (const QVXUI_LAYOUT* layout : *layouts)
        if (layout && index-- == 0) return layout->name;
    return nullptr;
}

void CFrameProFrame::LoadLayout(KESTRO_FRAME_EDIT* frame) {
    const bool on = frame->layoutFlag != 0;
    // With the layout off, the slot row shows slot 0 and the name row shows an empty name.
    const int slot = on ? frame->layoutSlot : 0;
    SetInt(FP_LAYOUT, on ? 1 : 0);
    // Both unlisted values are cleared first, so the previous frame's values never carry over to
    // this one.
    unlistedSlot.reset();
    unlistedName.reset();
    // A slot with no entry, such as 7 when only five slots are listed, is kept in unlistedSlot and
    // shown as its number.
    if (!Panel_ShowChoice(this, FP_LAYOUT_SLOT, slot, std::to_string(slot).c_str()))
        unlistedSlot = slot;
    int index = -1;
    if (on) {
        // The name list is refilled only when the layout is on; with it off, the combo keeps the
        // previous slot's names.
        FillLayoutNames(slot);
        if (QVXUI_APP* app = KESTRO_GetApp(1))
            index = app->FindLayoutIndex(slot, frame->layoutName);
    }
    const char* name = on ? frame->layoutName : "";
    // strnlen bounds the copy by the field's size, so a name that fills the whole array without a
    // terminator is still copied whole.
    if (!Panel_ShowChoice(this, FP_LAYOUT_NAME, index, name) && name[0])
        unlistedName = std::string(name, strnlen(name, sizeof frame->layoutName));
}

void CFrameProFrame::LoadEffect(KESTRO_FRAME_EDIT* frame) {
    const bool on = frame->effectKind != 0;
    // A kind past the two entries shows its number instead of a choice.
    Panel_ShowChoice(this, FP_EFFECT, frame->effectKind, std::to_string(frame->effectKind).c_str());
    // With no effect, every value row and the shadow colour show 0.
    SetInt(FP_BLUR, on ? frame->effectBlur : 0);
    SetInt(FP_EFFECT_DX, on ? frame->effectDx : 0);
    SetInt(FP_EFFECT_DY, on ? frame->effectDy : 0);
    const KESTRO_COLOR& c = frame->effectColor;
    // Only the first four sliders, in alpha, red, green, blue order, carry the shadow colour; the
    // other four are zero.
    const int color[COLOR_SLIDER_COUNT] = {
        on ? c.a : 0, on ? c.r : 0, on ? c.g : 0, on ? c.b : 0, 0, 0, 0, 0};
    SetColorTransInts(FP_EFFECT_COLOR, color);
}

void CFrameProFrame::LoadText(KESTRO_FRAME_EDIT* frame) {
    // A control without text shows an empty record, not the previous frame's.
    FRAME_TEXTINFO info;
    if (frame->control) Edit_GetFrameTextInfo(frame->control, frame->controlKind, &info);
    SetText(FP_TEXT, info.text.c_str());
    // The text colour fills the first four sliders in the same alpha, red, green, blue order that
    // LoadEffect uses.
    const int color[COLOR_SLIDER_COUNT] = {info.alpha, info.red, info.green, info.blue, 0, 0, 0, 0};
    SetColorTransInts(FP_TEXT_COLOR, color);
    SetInt(FP_TEXT_SIZE, info.size);
    SetInt(FP_TEXT_ALIGN_H, info.alignH);
    SetInt(FP_TEXT_ALIGN_V, info.alignV);
    // maskValue fills the mask-count row, which commits through CommitText with the text rows.
    SetInt(FP_MASK_COUNT, info.maskValue);
}
