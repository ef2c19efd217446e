/*
 * Holds the shared refusal messages and small helpers. The refusals show a message through the
 * edit host and return false so the dialog stays open. The list helpers forward to the running
 * dialog's context only when both a context and a non-zero control id are given.
 */
#include "editor/ui/dialogs/dialog_util.h"

#include "editor/model/edit_host.h"

namespace {

const char kWholeNumber[] = "请输入一个整数。";

} // namespace

const char kNameTaken[] = "已经存在相同标识的FRAME,请重新命名标识别";
const char kOutOfReach[] = "位置或大小超出可编辑的范围。";

bool Edit_RefuseField(const std::string& label, bool whole) {
    Edit_Host()->Message(label + ": " + (whole ? kWholeNumber : "请输入一个数字。"), false);
    return false;
}

// The channel is masked to 0 to 3, so channel 5 gives "r", the same as channel 1. Channel 2 with
// offset gives "g +".
std::string Dlg_ColourLabel(int channel, bool offset) {
    return std::string(1, "argb"[channel & 3]) + (offset ? " +" : " * 100%");
}

bool Edit_RefuseReach() {
    Edit_Host()->Message(kOutOfReach, false);
    return false;
}

EditControlSpec Dlg_Ctl(int id, EditCtl kind, const char* text, int x, int y, int w, int h) {
    EditControlSpec c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    return c;
}

void Dlg_ListClear(CEditDialogCtx* ctx, int id) {
    if (id && ctx) ctx->ItemsClear(id);
}

void Dlg_ListAdd(CEditDialogCtx* ctx, int id, const std::string& text) {
    if (id && ctx) ctx->ItemAdd(id, text);
}

void Dlg_ListRemove(CEditDialogCtx* ctx, int id, int index) {
    if (id && ctx) ctx->ItemRemove(id, index);
}

int Dlg_ListCount(CEditDialogCtx* ctx, int id) {
    return id && ctx ? ctx->ItemCount(id) : 0;
}

int Dlg_ListSel(CEditDialogCtx* ctx, int id) {
    return id && ctx ? ctx->Sel(id) : -1;
}

void Dlg_ListSetSel(CEditDialogCtx* ctx, int id, int index) {
    if (id && ctx) ctx->SetSel(id, index);
}

// Clears first so a second fill does not repeat the slots.
void Dlg_FillSlotList(CEditDialogCtx& ctx, int id) {
    ctx.ItemsClear(id);
    for (const char* slot : {"0", "1", "2", "3", "4"}) ctx.ItemAdd(id, slot);
    ctx.SetSel(id, 0);
}
