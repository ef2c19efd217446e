/*
 * Builds and runs the frame-item properties dialog. It edits an item's place, scale, turn, source
 * rectangle, colour transform and option boxes, and the graphic the item shows. The graphic list
 * comes either from the form's graphics list or, when the skin box is ticked, from the rectangles
 * of the skin in the chosen slot. FillEntries rebuilds entries from the control states, TakeSource
 * copies an entry's size into the fields, and OnOk takes the choice back from entries. OnOk works
 * on a copy: it refuses a placement that does not fit the owner, then stores the boxes and the
 * chosen entry into values.
 */
#include "editor/ui/dialogs/frame_item_info_dlg.h"

#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_reach.h"
#include "editor/model/skin_edit.h"
#include "editor/ui/dialogs/frame_dialogs_common.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "render/gitem.h"

namespace {

// The IDs are fixed one by one, except the colour run after ID_MUL_R.
enum : int {
    ID_MUL_A = 1006,
    ID_ANGLE = 1007,
    ID_SCALEX = 1008,
    ID_SCALEY = 1009,
    ID_GRAPHIC = 1010,
    ID_SRCX = 1011,
    ID_SRCY = 1012,
    ID_SRCW = 1013,
    ID_SRCH = 1014,
    ID_X = 1015,
    ID_Y = 1016,
    ID_OFF_A = 1017,
    // The colour fields use ID_MUL_R + 0..5 (1018 to 1023), alternating multiplier and offset for
    // red, green and blue; both kIntFields and the loop in Spec rely on this pattern.
    ID_MUL_R = 1018, // 1019 its offset, then green and blue pairs
    ID_SCALE9 = 1070,
    ID_USE_SKIN = 1071,
    ID_FIX_TO_FRAME = 1072,
    ID_PARENT_CLIP = 1073,
    ID_SKIN_SLOT = 1078,
};

constexpr int kSlotCount = 5;

using IntField = DlgNumberField<FRAMEITEM_VALUES, int>;

// The label in each row names the field when Dlg_ReadNumbers finds no number in it.
const IntField kIntFields[] = {
    {ID_X, &FRAMEITEM_VALUES::x, "x"},
    {ID_Y, &FRAMEITEM_VALUES::y, "y"},
    {ID_ANGLE, &FRAMEITEM_VALUES::angle, "angle"},
    {ID_SRCX, &FRAMEITEM_VALUES::srcX, "srcx"},
    {ID_SRCY, &FRAMEITEM_VALUES::srcY, "srcy"},
    {ID_SRCW, &FRAMEITEM_VALUES::srcWidth, "srcwidth"},
    {ID_SRCH, &FRAMEITEM_VALUES::srcHeight, "srcheight"},
    {ID_MUL_R, &FRAMEITEM_VALUES::mulR, Dlg_ColourLabel(1, false)},
    {ID_MUL_R + 1, &FRAMEITEM_VALUES::offR, Dlg_ColourLabel(1, true)},
    {ID_MUL_R + 2, &FRAMEITEM_VALUES::mulG, Dlg_ColourLabel(2, false)},
    {ID_MUL_R + 3, &FRAMEITEM_VALUES::offG, Dlg_ColourLabel(2, true)},
    {ID_MUL_R + 4, &FRAMEITEM_VALUES::mulB, Dlg_ColourLabel(3, false)},
    {ID_MUL_R + 5, &FRAMEITEM_VALUES::offB, Dlg_ColourLabel(3, true)},
    {ID_MUL_A, &FRAMEITEM_VALUES::mulA, Dlg_ColourLabel(0, false)},
    {ID_OFF_A, &FRAMEITEM_VALUES::offA, Dlg_ColourLabel(0, true)},
};

// The scale fields, which take any number.
const DlgNumberField<FRAMEITEM_VALUES, float> kScaleFields[] = {
    {ID_SCALEX, &FRAMEITEM_VALUES::scaleX, "scalex"},
    {ID_SCALEY, &FRAMEITEM_VALUES::scaleY, "scaley"},
};

// Links a check box to an int member: OnInit shows a nonzero member as ticked, and OnOk stores the
// box state back.
struct CheckField {
    int id;
    int FRAMEITEM_VALUES::*member;
};
constexpr CheckField kChecks[] = {
    {ID_SCALE9, &FRAMEITEM_VALUES::scale9},
    {ID_USE_SKIN, &FRAMEITEM_VALUES::skinOn},
    {ID_FIX_TO_FRAME, &FRAMEITEM_VALUES::fixToFrame},
    {ID_PARENT_CLIP, &FRAMEITEM_VALUES::parentClip},
};

} // namespace

EditDialogSpec CFrameItemInfo::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 134;
    spec.title = "FRAMEITEM_INFO";
    DlgRows r(spec);
    r.Field(ID_X, EditCtl::EditText, "x");
    r.Field(ID_Y, EditCtl::EditText, "y");
    r.Field(ID_ANGLE, EditCtl::EditText, "angle");
    r.NextRow();
    r.Field(ID_SCALEX, EditCtl::EditText, "scalex");
    r.Field(ID_SCALEY, EditCtl::EditText, "scaley");
    r.NextRow();
    r.Add(ID_USE_SKIN, EditCtl::Check, "是否使用皮肤库", 70);
    r.Field(ID_SKIN_SLOT, EditCtl::ComboList, "对应的皮肤插槽", 30);
    r.NextRow();
    r.Field(ID_GRAPHIC, EditCtl::ComboList, "图形", 120);
    r.NextRow();
    r.Field(ID_SRCX, EditCtl::EditText, "srcx");
    r.Field(ID_SRCY, EditCtl::EditText, "srcy");
    r.Field(ID_SRCW, EditCtl::EditText, "srcwidth");
    r.Field(ID_SRCH, EditCtl::EditText, "srcheight");
    r.NextRow();
    // ID_MUL_R + 2 * c and + 2 * c + 1 give the multiplier and offset fields for red, green and
    // blue.
    const char* channels[] = {"r = ", "g = ", "b = "};
    for (int c = 0; c < 3; c++) {
        r.Field(ID_MUL_R + 2 * c, EditCtl::EditText, channels[c]);
        r.Field(ID_MUL_R + 2 * c + 1, EditCtl::EditText, "* 100% + ");
        r.NextRow();
    }
    r.Field(ID_MUL_A, EditCtl::EditText, "a = ");
    r.Field(ID_OFF_A, EditCtl::EditText, " + ");
    r.NextRow();
    r.Add(ID_SCALE9, EditCtl::Check, "九宫格", 50);
    r.Add(ID_FIX_TO_FRAME, EditCtl::Check, "绑定FRAMESIZE", 70);
    r.Add(ID_PARENT_CLIP, EditCtl::Check, "是否父裁剪", 60);
    r.NextRow(20);
    r.Add(EDIT_ID_OK, EditCtl::Button, "OK", 50, 0, 14);
    r.Add(EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 50, 0, 14);
    r.Finish();
    return spec;
}

void CFrameItemInfo::OnInit(CEditDialogCtx& ctx) {
    filling = true;
    Dlg_ShowNumbers(ctx, kIntFields, values);
    Dlg_ShowNumbers(ctx, kScaleFields, values);
    // The skin box is set first, because FillEntries reads it from the control to choose the
    // list's source.
    for (const CheckField& f : kChecks) ctx.SetCheck(f.id, values.*f.member != 0);
    ctx.ItemsClear(ID_SKIN_SLOT);
    for (int s = 0; s < kSlotCount; s++) ctx.ItemAdd(ID_SKIN_SLOT, std::to_string(s));
    // A skin slot outside 0..4 is shown as slot 0, and FillEntries then reads that slot.
    bool slotGiven = values.skinSlot >= 0 && values.skinSlot < kSlotCount;
    ctx.SetSel(ID_SKIN_SLOT, slotGiven ? values.skinSlot : 0);

    // The given graphic is selected; the fields keep the source rectangle given (an item's own),
    // as only a pick takes the entry's.
    FillEntries(ctx);
    // The first entry with the same name is selected. With no match, nothing is selected, and OnOk
    // then leaves the given graphic.
    for (int i = 0; i < static_cast<int>(entries.size()); i++) {
        if (entries[i].name != values.graphicName) continue;
        ctx.SetSel(ID_GRAPHIC, i);
        break;
    }
    filling = false;
}

// The skin's rectangles or the form's graphics, as the skin box says.
void CFrameItemInfo::FillEntries(CEditDialogCtx& ctx) {
    // entries and the graphic combo list are rebuilt together, so the list index in the control is
    // always an index into entries.
    entries.clear();
    // skinEntries records the source used for this fill; TakeSource depends on it.
    skinEntries = ctx.Check(ID_USE_SKIN);
    if (skinEntries) {
        QVXUI_APP_EDIT* app = Dlg_EditApp();
        // A missing app or an empty slot leaves the list empty.
        SKINEDIT* skin = app ? app->GetSkinInSlot(ctx.Sel(ID_SKIN_SLOT)) : nullptr;
        if (skin)
            for (const SKINRECT& rect : skin->rects) {
                Entry e;
                e.name = rect.name;
                e.left = rect.left, e.top = rect.top, e.right = rect.right, e.bottom = rect.bottom;
                entries.push_back(e);
            }
    } else if (graphics) {
        for (int i = 0; i < graphics->used; i++) {
            // Sprites that are not QVX_Graphics_ItemSP, or that have no item, are skipped.
            auto* sp = dynamic_cast<QVX_Graphics_ItemSP*>(graphics->GetSprite(i));
            if (!sp || !sp->item) continue;
            Entry e;
            e.name = sp->item->name;
            e.graphic = sp->item;
            // The index keeps the sprite's place in the graphics list, not its place in entries:
            // if sprite 1 is skipped, entries[1] holds index 2.
            e.index = i;
            entries.push_back(e);
        }
    }
    ctx.ItemsClear(ID_GRAPHIC);
    for (const Entry& e : entries) ctx.ItemAdd(ID_GRAPHIC, Dlg_TextFromName(e.name.c_str()));
}

// A skin rectangle gives the whole source rectangle, a graphic only its size.
void CFrameItemInfo::TakeSource(CEditDialogCtx& ctx, int entry) {
    // An out-of-range entry, including -1 for no selection, changes nothing.
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
    const Entry& e = entries[entry];
    if (skinEntries) {
        ctx.SetInt(ID_SRCX, e.left);
        ctx.SetInt(ID_SRCY, e.top);
        // The width and height come from the rectangle's edges: left 10 and right 42 give a width
        // of 32.
        ctx.SetInt(ID_SRCW, e.right - e.left);
        ctx.SetInt(ID_SRCH, e.bottom - e.top);
    } else if (e.graphic) {
        // For a graphic, srcx and srcy keep whatever they held.
        ctx.SetInt(ID_SRCW, e.graphic->GetWidth());
        ctx.SetInt(ID_SRCH, e.graphic->GetHeight());
    }
}

void CFrameItemInfo::RefillAndPickFirst(CEditDialogCtx& ctx) {
    filling = true;
    FillEntries(ctx);
    // The first entry is selected while filling, so OnChange does not also reset x and y.
    ctx.SetSel(ID_GRAPHIC, 0);
    filling = false;
    // The source is then taken directly; on an empty list, Sel gives an index that TakeSource
    // rejects.
    TakeSource(ctx, ctx.Sel(ID_GRAPHIC));
}

void CFrameItemInfo::OnCommand(int id, CEditDialogCtx& ctx) {
    // Ticking or unticking the skin box switches the list between skin rectangles and graphics.
    if (id == ID_USE_SKIN) RefillAndPickFirst(ctx);
}

void CFrameItemInfo::OnChange(int id, CEditDialogCtx& ctx) {
    if (filling) return;
    // A new slot means a different skin, so the list is refilled as well.
    if (id == ID_SKIN_SLOT) {
        RefillAndPickFirst(ctx);
    } else if (id == ID_GRAPHIC) {
        // A newly picked picture starts at the item's corner.
        TakeSource(ctx, ctx.Sel(ID_GRAPHIC));
        // Only a pick by the user resets the place; the initial selection in OnInit keeps x and y.
        ctx.SetInt(ID_X, 0);
        ctx.SetInt(ID_Y, 0);
    }
}

bool CFrameItemInfo::Fits(const FRAMEITEM_VALUES& v) const {
    // With no owner known, any placement is accepted.
    if (!owner) return true;
    // The sizes are widened to 64 bits before scaling by FX_ONE, so large field values cannot
    // overflow int.
    const int64_t w = int64_t{v.srcWidth} * FX_ONE, h = int64_t{v.srcHeight} * FX_ONE;
    if (!Edit_ItemFits(owner, int64_t{v.x} * FX_ONE, int64_t{v.y} * FX_ONE,
                       int64_t{v.angle} * FX_ONE, FX_FromUnits(v.scaleX), FX_FromUnits(v.scaleY), w,
                       h))
        return false;
    // If the owner takes the item's size, its frame must also fit at that size.
    if (!ownerTakesSize) return true;
    EDIT_PLACEMENT p = Edit_PlacementOf(owner);
    p.w = FX_FromUnits(static_cast<float>(v.srcWidth)); // as SetFrameSize takes it
    p.h = FX_FromUnits(static_cast<float>(v.srcHeight));
    return Edit_FrameFits(owner, p);
}

// The placement and source size fields as the dialog started.
void CFrameItemInfo::ShowPlacement(CEditDialogCtx& ctx) {
    // Only the fields Fits depends on are reset; srcx and srcy keep what the user typed.
    for (const IntField& f : kIntFields)
        if (f.id == ID_X || f.id == ID_Y || f.id == ID_ANGLE || f.id == ID_SRCW || f.id == ID_SRCH)
            ctx.SetInt(f.id, values.*f.member);
    Dlg_ShowNumbers(ctx, kScaleFields, values);
}

bool CFrameItemInfo::ReadNumbers(CEditDialogCtx& ctx, FRAMEITEM_VALUES& v) {
    // The scale fields are read only if every integer field holds a number.
    return Dlg_ReadNumbers(ctx, kIntFields, v) && Dlg_ReadNumbers(ctx, kScaleFields, v);
}

bool CFrameItemInfo::OnOk(CEditDialogCtx& ctx) {
    FRAMEITEM_VALUES v = values;
    // A field with no number keeps the dialog open and values unchanged.
    if (!ReadNumbers(ctx, v)) return false;
    // Corners the canvas cannot hold at the largest zoom are refused, saying so; the fields
    // show what is kept.
    if (!Fits(v)) {
        ShowPlacement(ctx);
        return Edit_RefuseReach();
    }
    // The boxes and the slot are read only after the placement passes, into the same copy.
    for (const CheckField& f : kChecks) v.*f.member = ctx.Check(f.id);
    if (ctx.Sel(ID_SKIN_SLOT) >= 0) v.skinSlot = ctx.Sel(ID_SKIN_SLOT);

    // Without a pick the graphic given by the opener (if any) stays.
    int sel = ctx.Sel(ID_GRAPHIC);
    // chosen is true only when a valid entry is selected. Otherwise the graphic fields copied from
    // values stay as they were.
    v.chosen = sel >= 0 && sel < static_cast<int>(entries.size());
    if (v.chosen) {
        const Entry& e = entries[sel];
        v.graphicName = e.name;
        v.graphic = e.graphic;
        v.graphicIndex = e.index;
    }
    // values changes only here, when the dialog is closing with OK.
    values = std::move(v);
    return true;
}

bool Edit_RunFrameItemDialog(CSpriteManager* graphics, FRAMEITEM_VALUES* values,
                             KESTRO_FRAME* owner, bool ownerTakesSize) {
    // A null values pointer opens no dialog.
    if (!values) return false;
    CFrameItemInfo dialog;
    dialog.graphics = graphics;
    dialog.owner = owner;
    dialog.ownerTakesSize = ownerTakesSize;
    dialog.values = *values;
    // On Cancel, the caller's values are left untouched.
    if (dialog.DoModal() != EDIT_DLG_OK) return false;
    *values = dialog.values;
    return true;
}
