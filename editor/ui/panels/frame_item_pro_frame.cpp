// CFrameItemProFrame: the frame-item panel's rows, loading and commits.
#include <cstring>
#include <string>

#include "base/fixed.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_reach.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame.h"
#include "kestro/frame_item.h"
#include "kestro/message.h"
#include "platform/codepage.h"
#include "render/gitem.h"

namespace {

constexpr int EDIT = PROP_KIND_EDIT, COLOR = PROP_KIND_COLOR, COMBO = PROP_KIND_COMBO,
              CHECK = PROP_KIND_CHECK, TEXT = PROP_KIND_TEXT;
constexpr int kNumberLength = 14; // characters an edit row takes
constexpr int LEFT = KESTRO_MSG_KILLFOCUS_SURFACE, CLICKED = KESTRO_MSG_LCLICK,
              CHOSEN = KESTRO_MSG_COMBO_SELCHANGE;

void EraseShownText(KESTRO_ComboBox* combo) {
    if (combo && combo->GetEditBox()) combo->GetEditBox()->SetText(u"");
}

} // namespace

void CFrameItemProFrame::InitPanel(int width, int height) {
    KESTRO_PropertyFrame::InitPanel(width, height);
    AddRows();
    SetMouseWheelFactor(24);
}

// In list order.
using P = CFrameItemProFrame;
const CFrameItemProFrame::Row CFrameItemProFrame::kRows[FIP_ROW_COUNT] = {
    {FIP_X, "x", EDIT, LEFT, "", &P::LoadPlace, &P::CommitPlace},
    {FIP_Y, "y", EDIT, LEFT, "", nullptr, &P::CommitPlace},
    {FIP_SCALE_X, "x缩放系数", EDIT, LEFT, "", nullptr, &P::CommitPlace},
    {FIP_SCALE_Y, "y缩放系数", EDIT, LEFT, "", nullptr, &P::CommitPlace},
    {FIP_ANGLE, "旋转角度", EDIT, LEFT, "", nullptr, &P::CommitPlace},
    {FIP_COLOR, "透明度", COLOR, LEFT, "", &P::LoadColor, &P::CommitColor},
    {FIP_SRC_X, "srcx", TEXT, LEFT, "", &P::LoadSource, nullptr},
    {FIP_SRC_Y, "srcy", TEXT, LEFT, "", nullptr, nullptr},
    {FIP_SRC_W, "宽", TEXT, LEFT, "", nullptr, nullptr},
    {FIP_SRC_H, "高", TEXT, LEFT, "", nullptr, nullptr},
    {FIP_SCALE9, "九宫格", CHECK, CLICKED, "九宫格", &P::LoadFlags, &P::CommitScale9},
    {FIP_FIX_TO_FRAME, "是否绑定尺寸", CHECK, CLICKED, "绑定尺寸", nullptr, &P::CommitFixToFrame},
    {FIP_SKIN_MODE, "是否使用皮肤库", CHECK, CLICKED, "使用皮肤库", nullptr, nullptr},
    {FIP_SKIN_SLOT, "皮肤插槽", COMBO, CHOSEN, nullptr, &P::LoadSkin, &P::CommitSkin},
    {FIP_SKIN_RECT, "图形列表", COMBO, CHOSEN, nullptr, nullptr, &P::CommitSkin},
};

const CFrameItemProFrame::Row* CFrameItemProFrame::Entry(int key) {
    for (const Row& r : kRows)
        if (r.key == key) return &r;
    return nullptr;
}

void CFrameItemProFrame::AddRows() {
    for (const Row& r : kRows) {
        if (r.kind == COLOR) {
            AddRow(r.key, r.caption, r.checkText, 0, COLOR_MODE_TRANSFORM, r.kind, r.commitOn);
            continue;
        }
        if (r.kind != COMBO) {
            AddRow(r.key, r.caption, r.checkText, PROP_FILTER_NUMERIC, kNumberLength, r.kind,
                   r.commitOn);
            continue;
        }
        KESTRO_ComboBox* combo = AddComboRow(r.key, r.caption, 1, r.commitOn);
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
    for (const Row& r : kRows)
        if (r.load) (this->*r.load)(item);
}

void CFrameItemProFrame::LoadPlace(KESTRO_FRAME_ITEM* item) {
    SetFixed(FIP_X, item->x);
    SetFixed(FIP_Y, item->y);
    SetFixed(FIP_SCALE_X, item->scaleX);
    SetFixed(FIP_SCALE_Y, item->scaleY);
    SetFixed(FIP_ANGLE, item->angle);
}

void CFrameItemProFrame::LoadColor(KESTRO_FRAME_ITEM* item) {
    const int64_t* c = item->cxform;
    SetColorTrans(FIP_COLOR, c[0], c[2], c[4], c[6], c[1], c[3], c[5], c[7]);
}

void CFrameItemProFrame::LoadSource(KESTRO_FRAME_ITEM* item) {
    // Items without a source record leave the source rows empty, not the last item's.
    const GRAPHICS_EXTINFO* src = item->source;
    const bool point = src && src->source;
    SetText(FIP_SRC_X, point ? Edit_FormatInt(src->source->x).c_str() : "");
    SetText(FIP_SRC_Y, point ? Edit_FormatInt(src->source->y).c_str() : "");
    SetText(FIP_SRC_W, src ? Edit_FormatInt(src->width).c_str() : "");
    SetText(FIP_SRC_H, src ? Edit_FormatInt(src->height).c_str() : "");
}

void CFrameItemProFrame::LoadFlags(KESTRO_FRAME_ITEM* item) {
    SetInt(FIP_SCALE9, item->useScale9 ? 1 : 0);
    SetInt(FIP_FIX_TO_FRAME, item->fixToFrame ? 1 : 0);
    SetInt(FIP_SKIN_MODE, item->skinMode ? 1 : 0);
}

void CFrameItemProFrame::LoadSkin(KESTRO_FRAME_ITEM* item) {
    // The rows keep the last item's entries when this one has no skin, but not a value they
    // showed for want of an entry. Only the text goes: a selection set would bind the item.
    if (unlistedSlot) EraseShownText(Panel_RowCombo(this, FIP_SKIN_SLOT));
    if (unlistedName) EraseShownText(Panel_RowCombo(this, FIP_SKIN_RECT));
    unlistedSlot.reset();
    unlistedName.reset();
    if (!item->skinMode) return;
    if (!Panel_ShowChoice(this, FIP_SKIN_SLOT, item->skinSlot,
                          std::to_string(item->skinSlot).c_str()))
        unlistedSlot = item->skinSlot;
    FillSkinRects(item->skinSlot);
    int index = -1;
    if (KESTRO_ComboBox* combo = Panel_RowCombo(this, FIP_SKIN_RECT)) {
        for (int i = 0; i < combo->GetCount() && index < 0; i++) {
            const char16_t* name = combo->GetString(i);
            if (name && CP_ToMultiByte(CP_ACP, name) == item->skinName) index = i;
        }
    }
    if (!Panel_ShowChoice(this, FIP_SKIN_RECT, index, item->skinName) && item->skinName[0])
        unlistedName = item->skinName;
}

KESTRO_FRAME_ITEM* CFrameItemProFrame::TargetItem() {
    KESTRO_FRAME_ITEM* item = KESTRO_PropertyFrame::TargetItem();
    return item && item == shown ? item : nullptr;
}

void CFrameItemProFrame::CommitRow(KESTRO_PropertyItem* row) {
    // An item deleted elsewhere, or no longer the one shown, takes nothing.
    KESTRO_FRAME_ITEM* item = TargetItem();
    if (!item) return;
    // The frame that shows the item draws it again, and its parent.
    const Row* r = Entry(row->key);
    const bool applied = r && r->commit && (this->*r->commit)(item, row->key);
    if (applied) ShowHeld(item, row->key);
    KESTRO_FRAME* holder = applied ? item->frame : nullptr;
    Edit_Done(env->TransformTool(), holder, holder ? holder->parent : nullptr);
}

void CFrameItemProFrame::ShowHeld(KESTRO_FRAME_ITEM* item, int key) {
    const Row* committed = Entry(key);
    // An item's position and angle are whole numbers: the committed place row shows what the
    // item took, not what was typed. The committed colour row keeps its sliders; a row typed
    // into whose commit has not come yet keeps what was typed, and the skin rows, whose choices
    // commit again when set, are left.
    const bool place = committed && committed->commit == &CFrameItemProFrame::CommitPlace;
    if (KESTRO_PropertyItem* row = place ? FindRow(key) : nullptr) row->NoteShown();
    spareChangedRows = true;
    for (const Row& r : kRows)
        if (r.load && (place || !committed || r.commit != committed->commit) && r.kind != COMBO)
            (this->*r.load)(item);
    spareChangedRows = false;
}

bool CFrameItemProFrame::CommitPlace(KESTRO_FRAME_ITEM* item, int key) {
    // Item positions and angles are whole numbers. The row commits its own value only; the
    // others, and the alpha, are the item's as it holds them.
    KESTRO_PropertyItem* row = FindRow(key);
    if (!row) return false;
    int64_t x = item->x, y = item->y, angle = item->angle;
    int64_t sx = item->scaleX, sy = item->scaleY;
    // A row left showing what the item holds gives that back.
    auto whole = [&](int64_t& held) {
        if (!ShowsFixed(key, held)) held = FX_Mul(row->GetInt(), FX_ONE);
    };
    if (key == FIP_X) whole(x);
    if (key == FIP_Y) whole(y);
    if (key == FIP_ANGLE) whole(angle);
    if (key == FIP_SCALE_X) sx = TakeFixed(key, sx);
    if (key == FIP_SCALE_Y) sy = TakeFixed(key, sy);
    // A place whose picture the canvas cannot hold at the largest zoom is refused: the rows show
    // the place the item keeps.
    const int64_t w = item->source ? FX_Mul(item->source->width, FX_ONE) : 0;
    const int64_t h = item->source ? FX_Mul(item->source->height, FX_ONE) : 0;
    if (!Edit_ItemFits(item->frame, x, y, angle, sx, sy, w, h)) {
        LoadPlace(item);
        return false;
    }
    item->SetFrameItemInfo_fixed(x, y, angle, sx, sy, item->cxform[0]);
    return true;
}

bool CFrameItemProFrame::CommitColor(KESTRO_FRAME_ITEM* item, int) {
    // Sliders left where they were shown keep a value past their range.
    KESTRO_PropertyItem* row = FindRow(FIP_COLOR);
    if (!row || !row->Changed()) return false;
    int v[COLOR_SLIDER_COUNT];
    row->GetColorTrans(v);
    Edit_SetSliderTransform(item, v);
    return true;
}

bool CFrameItemProFrame::CommitScale9(KESTRO_FRAME_ITEM* item, int) {
    item->SetUseScale9(Panel_RowInt(this, FIP_SCALE9) ? 1 : 0);
    return true;
}

bool CFrameItemProFrame::CommitFixToFrame(KESTRO_FRAME_ITEM* item, int) {
    item->SetFixToFrame(static_cast<short>(Panel_RowInt(this, FIP_FIX_TO_FRAME) ? 1 : 0));
    return true;
}

bool CFrameItemProFrame::CommitSkin(KESTRO_FRAME_ITEM* item, int) {
    KESTRO_PropertyItem *slot = FindRow(FIP_SKIN_SLOT), *rect = FindRow(FIP_SKIN_RECT);
    if (!slot || !rect) return false;
    // An entry chosen replaces the value shown for want of one; a row that still shows one
    // keeps it, as the item's own bytes.
    if (slot->GetInt() >= 0) unlistedSlot.reset();
    if (rect->GetInt() >= 0) unlistedName.reset();
    std::string name;
    if (unlistedName) {
        name = *unlistedName;
    } else {
        const char* text = rect->GetText();
        name = text ? text : "";
    }
    Edit_BindItemSkin(item, 1, unlistedSlot ? *unlistedSlot : slot->GetInt(), name.c_str());
    return true;
}
