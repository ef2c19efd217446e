// CFrameItemProFrame: the frame-item panel's rows, loading and commits.
#include <cstring>
#include <string>

#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/panels/color_trans_frame.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/combobox.h"
#include "kestro/frame.h"
#include "kestro/frame_item.h"
#include "platform/codepage.h"
#include "render/gitem.h"

namespace {

struct RowSpec {
    int key;
    const char* label;
    int kind;
    int commit;
    const char* caption; // check rows
};

constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK, TEXT = PROP_KIND_TEXT;

const RowSpec kRows[] = {
    {FIP_X, "x", EDIT, 14, ""},
    {FIP_Y, "y", EDIT, 14, ""},
    {FIP_SCALE_X, "x缩放系数", EDIT, 14, ""},
    {FIP_SCALE_Y, "y缩放系数", EDIT, 14, ""},
    {FIP_ANGLE, "旋转角度", EDIT, 14, ""},
    {FIP_COLOR, "透明度", COLOR, 14, ""},
    {FIP_SRC_X, "srcx", TEXT, 14, ""},
    {FIP_SRC_Y, "srcy", TEXT, 14, ""},
    {FIP_SRC_W, "宽", TEXT, 14, ""},
    {FIP_SRC_H, "高", TEXT, 14, ""},
    {FIP_SCALE9, "九宫格", CHECK, 8, "九宫格"},
    {FIP_FIX_TO_FRAME, "是否绑定尺寸", CHECK, 8, "绑定尺寸"},
    {FIP_SKIN_MODE, "是否使用皮肤库", CHECK, 8, "使用皮肤库"},
    {FIP_SKIN_SLOT, "皮肤插槽", COMBO, 501, nullptr},
    {FIP_SKIN_RECT, "图形列表", COMBO, 501, nullptr},
};

float Units(int64_t v) {
    return static_cast<float>(static_cast<double>(v) / 65536.0);
}

} // namespace

void CFrameItemProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    AddRows();
    SetMouseWheelFactor(24);
}

void CFrameItemProFrame::AddRows() {
    for (const RowSpec& r : kRows) {
        if (r.kind == COLOR) {
            AddRow(r.key, r.label, r.caption, 0, COLOR_MODE_TRANSFORM, r.kind, r.commit);
            continue;
        }
        if (r.kind != COMBO) {
            AddRow(r.key, r.label, r.caption, PROP_FILTER_NUMERIC, 14, r.kind, r.commit);
            continue;
        }
        KESTRO_ComboBox* combo = AddComboRow(r.key, r.label, 1, r.commit);
        if (combo && r.key == FIP_SKIN_SLOT)
            for (const char16_t* s : {u"0", u"1", u"2", u"3", u"4"}) combo->AddString(s);
    }
}

void CFrameItemProFrame::FillSkinRects(int slot) {
    KESTRO_ComboBox* combo = Panel_RowCombo(this, FIP_SKIN_RECT);
    if (!combo) return;
    combo->ClearAllItem();
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    SKINEDIT* skin = app ? app->GetSkinInSlot(slot) : nullptr;
    if (!skin) return;
    for (const SKINRECT& r : skin->rects) combo->AddString(CP_ToWide(CP_ACP, r.name).c_str());
}

void CFrameItemProFrame::ShowNothing() {
    shown = nullptr;
    ClearRows();
}

void CFrameItemProFrame::Load(KESTRO_FRAME_ITEM* item) {
    if (!item) return;
    shown = item;
    SetFloat(FIP_X, Units(item->x));
    SetFloat(FIP_Y, Units(item->y));
    SetFloat(FIP_SCALE_X, Units(item->scaleX));
    SetFloat(FIP_SCALE_Y, Units(item->scaleY));
    SetFloat(FIP_ANGLE, Units(item->angle));
    const int64_t* c = item->cxform;
    SetColorTrans(FIP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
    // Items without a source record leave the source rows empty, not the last item's.
    const GRAPHICS_EXTINFO* src = item->source;
    const bool point = src && src->source;
    SetText(FIP_SRC_X, point ? Edit_FormatInt(src->source->x).c_str() : "");
    SetText(FIP_SRC_Y, point ? Edit_FormatInt(src->source->y).c_str() : "");
    SetText(FIP_SRC_W, src ? Edit_FormatInt(src->width).c_str() : "");
    SetText(FIP_SRC_H, src ? Edit_FormatInt(src->height).c_str() : "");
    SetInt(FIP_SCALE9, item->useScale9 ? 1 : 0);
    SetInt(FIP_FIX_TO_FRAME, item->fixToFrame ? 1 : 0);
    SetInt(FIP_SKIN_MODE, item->skinMode ? 1 : 0);
    if (!item->skinMode) return;
    SetInt(FIP_SKIN_SLOT, item->skinSlot);
    FillSkinRects(item->skinSlot);
    int index = -1;
    if (KESTRO_ComboBox* combo = Panel_RowCombo(this, FIP_SKIN_RECT)) {
        for (int i = 0; i < combo->GetCount() && index < 0; i++) {
            const char16_t* name = combo->GetString(i);
            if (name && CP_ToMultiByte(CP_ACP, name) == item->skinName) index = i;
        }
    }
    SetInt(FIP_SKIN_RECT, index);
}

KESTRO_FRAME_ITEM* CFrameItemProFrame::TargetItem() {
    KESTRO_FRAME_ITEM* item = KESTRO_PropertyFrame::TargetItem();
    return item && item == shown ? item : nullptr;
}

void CFrameItemProFrame::CommitRow(KESTRO_PropertyItem* row) {
    // An item deleted elsewhere, or no longer the one shown, takes nothing.
    KESTRO_FRAME_ITEM* item = TargetItem();
    if (!item) return;
    Commit(row, item);
    if (CTransformFrame_ET* tool = env->TransformTool()) tool->changed = 1;
}

void CFrameItemProFrame::Commit(KESTRO_PropertyItem* row, KESTRO_FRAME_ITEM* item) {
    auto value = [this](int key) { return FindRow(key); };
    switch (row->key) {
    case FIP_X:
    case FIP_Y:
    case FIP_SCALE_X:
    case FIP_SCALE_Y:
    case FIP_ANGLE: {
        // Item positions and angles are whole numbers; the alpha is kept.
        KESTRO_PropertyItem *x = value(FIP_X), *y = value(FIP_Y), *a = value(FIP_ANGLE);
        KESTRO_PropertyItem *sx = value(FIP_SCALE_X), *sy = value(FIP_SCALE_Y);
        if (!x || !y || !a || !sx || !sy) return;
        item->SetFrameItemInfo(x->GetInt(), y->GetInt(), a->GetInt(), sx->GetFloat(),
                               sy->GetFloat(), Units(item->cxform[0]));
        break;
    }
    case FIP_COLOR: {
        int v[COLOR_SLIDER_COUNT];
        row->GetColorTrans(v);
        item->SetColorTrans(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    }
    case FIP_SCALE9:
        item->SetUseScale9(row->GetInt() ? 1 : 0);
        break;
    case FIP_FIX_TO_FRAME:
        item->SetFixToFrame(static_cast<short>(row->GetInt() ? 1 : 0));
        break;
    case FIP_SKIN_SLOT:
    case FIP_SKIN_RECT: {
        KESTRO_PropertyItem *slot = value(FIP_SKIN_SLOT), *rect = value(FIP_SKIN_RECT);
        if (!slot || !rect) return;
        const char* text = rect->GetText();
        std::string name = text ? text : "";
        item->SetSkinInfo(1, slot->GetInt(), name.c_str());
        // Bound against the editor's skins: with the library's object current the item would
        // lose its picture.
        EditAppScope editorApp;
        item->UpdateSkin();
        break;
    }
    default:
        return;
    }
    // The frame that shows the item draws it again.
    if (KESTRO_FRAME* holder = item->frame) {
        holder->SetIsTransform(1);
        if (holder->parent) holder->parent->SetIsTransform(1);
    }
}
