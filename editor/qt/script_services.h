// CScriptServices: the window system's services during the scripted run. No window opens: each
// modal dialog is answered by the next answer the script queued for its template (filling the
// controls, after which OK is pressed), file dialogs take queued paths, and message boxes are
// written to the run's log and answered with OK.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/ui/dialog.h"
#include "editor/ui/edit_services.h"

// The controls of a dialog kept in memory.
class CScriptDialogCtx : public CEditDialogCtx {
public:
    struct Control {
        EditCtl kind = EditCtl::Label;
        std::string text;
        bool checked = false, enabled = true, shown = true;
        std::vector<std::string> items;
        int sel = -1;
    };

    CEditDialog* dialog;
    std::map<int, Control> controls;
    int endCode = 0; // 0 while open

    explicit CScriptDialogCtx(CEditDialog& d);

    // A user's typing or choice, followed by the dialog's change handler.
    void Type(int id, const std::string& text);
    void Choose(int id, int index);

    std::string Text(int id) override { return controls[id].text; }
    void SetText(int id, const std::string& text) override { controls[id].text = text; }
    bool Check(int id) override { return controls[id].checked; }
    void SetCheck(int id, bool on) override { controls[id].checked = on; }
    void ItemsClear(int id) override;
    void ItemAdd(int id, const std::string& text) override { controls[id].items.push_back(text); }
    void ItemRemove(int id, int index) override;
    int ItemCount(int id) override { return static_cast<int>(controls[id].items.size()); }
    std::string ItemText(int id, int index) override;
    int Sel(int id) override { return controls[id].sel; }
    void SetSel(int id, int index) override;
    void Enable(int id, bool on) override { controls[id].enabled = on; }
    bool IsEnabled(int id) override { return controls[id].enabled; }
    void Show(int id, bool on) override { controls[id].shown = on; }
    void SetTitle(const std::string&) override {}
    void End(int code) override { endCode = code; }
};

class CScriptServices : public CEditServices {
public:
    using Answer = std::function<void(CScriptDialogCtx&)>;

    std::map<int, std::deque<Answer>> answers; // by template number
    std::deque<std::string> openPaths, savePaths;
    QStringList log;

    // Without an answer the dialog is cancelled; after the answer OK is pressed unless the
    // answer closed the dialog itself. A dialog that refuses OK is cancelled.
    int RunModal(CEditDialog& dialog) override;
    bool OpenFile(const std::string& filter, std::string* path) override;
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override;
    int Message(const std::string& text, bool okCancel) override;
};
