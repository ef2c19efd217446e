// QtEditDialog: a real dialog built from a dialog's description. Every control of the table
// becomes a widget at its place (dialog units turned into pixels by the dialog font), keeps its
// id, and reports to the dialog's logic: a button press and a check or radio click as
// OnCommand, a user's edit and a selection change as OnChange. OK (id 1) closes only when OnOk
// agrees; Cancel (id 2), Escape and the close box run OnCancel and close. A dialog described as
// maximised opens maximised in a window that can be resized, and its own canvas follows the
// window; every other dialog keeps its described size.
#pragma once

#include <QDialog>
#include <map>

#include "editor/ui/widgets/dialog.h"

class QButtonGroup;

class QtEditDialog : public QDialog, public CEditDialogCtx {
public:
    explicit QtEditDialog(CEditDialog& logic, QWidget* parent = nullptr);

    // OnInit, then the modal run: EDIT_DLG_OK or EDIT_DLG_CANCEL.
    int Run();
    // OnInit alone, for runs that act on the dialog without showing it.
    void Init();
    // The widget of a control; null for an unknown id.
    QWidget* Control(int id) const;
    // Pixels of dialog units, horizontally and vertically.
    int PixelsX(int units) const;
    int PixelsY(int units) const;

    // What a user does, through the same paths as the widgets' own signals (for scripted runs
    // and tests): typing replaces the field's text.
    void Type(int id, const QString& text);
    void Select(int id, int index);
    void Click(int id);
    void PressOk();
    void PressCancel();
    // The answer once closed, 0 while open.
    int Answer() const { return answer; }

    // CEditDialogCtx.
    std::string Text(int id) override;
    void SetText(int id, const std::string& text) override;
    bool Check(int id) override;
    void SetCheck(int id, bool on) override;
    void ItemsClear(int id) override;
    void ItemAdd(int id, const std::string& text) override;
    void ItemRemove(int id, int index) override;
    int ItemCount(int id) override;
    std::string ItemText(int id, int index) override;
    int Sel(int id) override;
    void SetSel(int id, int index) override;
    void Enable(int id, bool on) override;
    bool IsEnabled(int id) override;
    void Show(int id, bool on) override;
    void SetTitle(const std::string& title) override;
    void End(int code) override;

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        EditCtl kind;
        QWidget* widget;
    };

    void Build(const EditDialogSpec& spec);
    QWidget* MakeControl(const EditControlSpec& c);
    void Connect(const EditControlSpec& c, QWidget* w);
    void Place(const EditControlSpec& c, QWidget* w);
    const Entry* Find(int id) const;
    // Runs a handler of the logic, then closes when it asked to.
    template <class F> void Dispatch(F&& handler);
    void Finish(int code);
    void TryOk();
    // Stops the dialog's own canvases (or starts the shown ones again).
    void StopCanvases(bool stop);

    CEditDialog& logic;
    std::map<int, Entry> controls;
    QButtonGroup* radioGroup = nullptr;
    double unitX = 1.5, unitY = 1.625;
    int pendingEnd = 0;
    int answer = 0;
    bool running = false;
    bool maximized = false;
    int silent = 0; // > 0 while the logic itself changes a control
};
