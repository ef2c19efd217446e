/*
 * Each modal dialog runs against an in-memory copy of its controls: the template seeds them, the
 * dialog's own init, change, OK and cancel handlers run on that copy, and a queued answer plays
 * the user. File dialogs pop queued paths and messages only log, so a run with no queued answers
 * cancels every dialog and file choice.
 */
#include "editor/qt/script_services.h"

#include <cstdio>

// Controls start as the template states them; checks are clear, lists empty and nothing selected.
CScriptDialogCtx::CScriptDialogCtx(CEditDialog& d) : dialog(&d) {
    for (const EditControlSpec& c : d.Spec().controls) {
        Control& control = controls[c.id];
        control.kind = c.kind;
        control.text = c.text;
        control.enabled = !(c.flags & EDIT_CTL_DISABLED);
        control.shown = !(c.flags & EDIT_CTL_HIDDEN);
    }
}

void CScriptDialogCtx::Type(int id, const std::string& text) {
    SetText(id, text);
    dialog->OnChange(id, *this);
}

void CScriptDialogCtx::Choose(int id, int index) {
    SetSel(id, index);
    dialog->OnChange(id, *this);
}

void CScriptDialogCtx::ItemsClear(int id) {
    controls[id].items.clear();
    controls[id].sel = -1;
}

void CScriptDialogCtx::ItemRemove(int id, int index) {
    Control& c = controls[id];
    if (index < 0 || index >= static_cast<int>(c.items.size())) return;
    c.items.erase(c.items.begin() + index);
    // Only a selection now past the end is dropped: 3 items with sel 2, removing index 0, leaves 2
    // items and sel -1.
    if (c.sel >= static_cast<int>(c.items.size())) c.sel = -1;
}

std::string CScriptDialogCtx::ItemText(int id, int index) {
    Control& c = controls[id];
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[index] : std::string();
}

void CScriptDialogCtx::SetSel(int id, int index) {
    Control& c = controls[id];
    // An index outside the list, such as 5 of 3 items, clears the selection to -1.
    c.sel = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
    // A combo box shows its selection as its text.
    if ((c.kind == EditCtl::ComboList || c.kind == EditCtl::ComboEdit) && c.sel >= 0)
        c.text = c.items[c.sel];
}

int CScriptServices::RunModal(CEditDialog& dialog) {
    int id = dialog.Spec().templateId;
    CScriptDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    std::deque<Answer>& queue = answers[id];
    // A dialog whose init already ended it is cancelled like one with no answer, and its queued
    // answer stays for the next opening.
    if (queue.empty() || ctx.endCode != 0) {
        log << QStringLiteral("dialog %1 cancelled").arg(id);
        dialog.OnCancel(ctx);
        return EDIT_DLG_CANCEL;
    }
    // Answers for one template are used in order, one per opening.
    Answer answer = std::move(queue.front());
    queue.pop_front();
    answer(ctx);
    // A false OnOk turns the close into a cancel, which then gets OnCancel below.
    if (ctx.endCode == 0) ctx.endCode = dialog.OnOk(ctx) ? EDIT_DLG_OK : EDIT_DLG_CANCEL;
    if (ctx.endCode != EDIT_DLG_OK) dialog.OnCancel(ctx);
    log << QStringLiteral("dialog %1 %2")
               .arg(id)
               .arg(ctx.endCode == EDIT_DLG_OK ? "OK" : "cancelled");
    return ctx.endCode;
}

bool CScriptServices::OpenFile(const std::string& filter, std::string* path) {
    (void)filter;
    // An empty queue reads as a cancelled dialog and leaves *path unchanged.
    if (openPaths.empty() || !path) return false;
    *path = openPaths.front();
    openPaths.pop_front();
    log << QStringLiteral("open %1").arg(QString::fromStdString(*path));
    return true;
}

bool CScriptServices::SaveFile(const std::string& filter, const std::string& fileName,
                               std::string* path) {
    (void)filter;
    (void)fileName;
    if (savePaths.empty() || !path) return false;
    *path = savePaths.front();
    savePaths.pop_front();
    log << QStringLiteral("save %1").arg(QString::fromStdString(*path));
    return true;
}

int CScriptServices::Message(const std::string& text, bool okCancel) {
    (void)okCancel;
    log << QStringLiteral("message: %1").arg(QString::fromStdString(text));
    std::fprintf(stderr, "kestro_editor: message: %s\n", text.c_str());
    // Every box counts as OK, even one offering Cancel.
    return 1;
}
