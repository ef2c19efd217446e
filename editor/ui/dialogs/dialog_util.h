// Small helpers shared by the dialogs of this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "editor/ui/widgets/dialog.h"

// OK with a field that holds no number: the message names the field by the label it is shown
// with and asks for a whole number or any number; false, so the dialog stays open. Every
// dialog's number fields are refused this way.
bool Edit_RefuseField(const std::string& label, bool whole);
// A number field of a dialog: its id, the member of the dialog's values that it fills (a whole
// number for an int, any number for a float) and the label it is shown with, which names it in a
// refusal.
template <class Values, class T> struct DlgNumberField {
    int id;
    T Values::*member;
    std::string label;
};

// Shows the fields' values: whole numbers as they are, any number with six decimals.
template <class Values, class T, size_t N>
void Dlg_ShowNumbers(CEditDialogCtx& ctx, const DlgNumberField<Values, T> (&fields)[N],
                     const Values& v) {
    for (const DlgNumberField<Values, T>& f : fields) {
        if constexpr (std::is_same_v<T, int>)
            ctx.SetInt(f.id, v.*f.member);
        else
            ctx.SetFloat(f.id, v.*f.member);
    }
}

// Takes the fields into v in table order; false, having refused the first that holds no number,
// when one does not. A field that still shows v's own value as Dlg_ShowNumbers wrote it keeps
// that value: six decimals do not hold every float, and reading them back would give another.
template <class Values, class T, size_t N>
bool Dlg_ReadNumbers(CEditDialogCtx& ctx, const DlgNumberField<Values, T> (&fields)[N], Values& v) {
    for (const DlgNumberField<Values, T>& f : fields) {
        if constexpr (std::is_same_v<T, int>) {
            if (ctx.Text(f.id) == CEditDialogCtx::IntText(v.*f.member)) continue;
            std::optional<int> n = ctx.Int(f.id);
            if (!n) return Edit_RefuseField(f.label, true);
            v.*f.member = *n;
        } else {
            if (ctx.Text(f.id) == CEditDialogCtx::FloatText(v.*f.member)) continue;
            std::optional<double> n = ctx.Float(f.id);
            if (!n) return Edit_RefuseField(f.label, false);
            v.*f.member = static_cast<T>(*n);
        }
    }
    return true;
}

// The name of a colour field of a row "r = [multiplier] * 100% + [offset]" (channel 0 to 3 for
// a, r, g, b): "r * 100%" or "r +".
std::string Dlg_ColourLabel(int channel, bool offset);

// The refusal of a name that another frame or form already holds: the dialog stays open for
// another name.
extern const char kNameTaken[];

// The refusal of a place, size, scale or turn whose corners the canvas cannot hold at the
// largest zoom; every dialog that checks the reach says the same.
extern const char kOutOfReach[];
// Shows kOutOfReach; false, so the dialog stays open.
bool Edit_RefuseReach();

// One control of a dialog's table; most are one line (14 units) high.
EditControlSpec Dlg_Ctl(int id, EditCtl kind, const char* text, int x, int y, int w, int h = 14);

// A list or combo of a running dialog, as the editors' fronts reach it: nothing happens (and the
// answer is empty) while no dialog runs (null ctx) or for a list the dialog does not show (id 0).
void Dlg_ListClear(CEditDialogCtx* ctx, int id);
void Dlg_ListAdd(CEditDialogCtx* ctx, int id, const std::string& text);
void Dlg_ListRemove(CEditDialogCtx* ctx, int id, int index);
int Dlg_ListCount(CEditDialogCtx* ctx, int id);
int Dlg_ListSel(CEditDialogCtx* ctx, int id);
void Dlg_ListSetSel(CEditDialogCtx* ctx, int id, int index);

// The surface-slot combo: slots 0 to 4, the first chosen.
void Dlg_FillSlotList(CEditDialogCtx& ctx, int id);
