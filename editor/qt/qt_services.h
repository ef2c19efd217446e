// The window system's services for the Qt front end: modal dialogs through QtEditDialog, file
// dialogs through QFileDialog, message boxes through QMessageBox, and the toolkit's own dialogs
// (the print dialogs) run as they are.
//
// Script mode serves runs without a person (the offscreen scripted run): no window waits for
// input. A dialog runs the next script queued for its template against the real dialog, which
// is built and initialised but not shown; a dialog without a script is cancelled. Message boxes
// are recorded and answered from a queue (OK, or 是 for a question, when it is empty); file
// dialogs answer from queues of paths (cancelled when empty); the toolkit's dialogs from a queue
// of scripts that act on the dialog unshown (rejected when empty).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/model/edit_host.h"

class QtEditDialog;

class QtEditServices : public KESTRO_EditHost {
public:
    using Script = std::function<void(QtEditDialog&)>;
    // Acts on a toolkit dialog and gives its answer (QDialog::Accepted or Rejected).
    using QtScript = std::function<int(QDialog&)>;

    // The window the dialogs belong to while no modal dialog is open.
    explicit QtEditServices(QWidget* parentWindow = nullptr) : owner(parentWindow) {}

    int RunModal(CEditDialog& dialog) override;
    bool OpenFile(const std::string& filter, std::string* path) override;
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override;
    int MessageBox(const char* utf8, int buttons) override;
    // A toolkit dialog, modally: QDialog::Accepted or QDialog::Rejected.
    int RunQtDialog(QDialog& dialog);

    // Script mode.
    void SetScripted(bool on) { scripted = on; }
    bool Scripted() const { return scripted; }
    // Queues a script for the next run of the template.
    void OnDialog(int templateId, Script script);
    void QueueOpenPath(const std::string& path) { openPaths.push_back(path); }
    // A save path as typed: the editor adds the filter's extension to a name that has none.
    void QueueSavePath(const std::string& path) { savePaths.push_back(path); }
    void QueueAnswer(int answer) { answers.push_back(answer); }
    void QueueQtDialog(QtScript script) { qtScripts.push_back(std::move(script)); }
    // What the scripted run saw: the templates run and the message texts, in order.
    const std::vector<int>& DialogsRun() const { return dialogsRun; }
    const std::vector<std::string>& Messages() const { return messages; }

private:
    QWidget* Parent() const;

    QPointer<QWidget> owner;
    bool scripted = false;
    std::map<int, std::deque<Script>> scripts;
    std::deque<std::string> openPaths, savePaths;
    std::deque<int> answers;
    std::deque<QtScript> qtScripts;
    std::vector<int> dialogsRun;
    std::vector<std::string> messages;
};

// The Qt services installed as the editor's host (behind the view's while the canvas runs);
// null when none is.
QtEditServices* Edit_QtServices();
// A toolkit dialog through the installed services; without Qt services (tests of the window
// alone) it is rejected unshown, as the quiet default cancels every dialog.
int Edit_QtRunDialog(QDialog& dialog);

// "description|*.ext|description|*.ext|" as Qt's "description (*.ext);;description (*.ext)".
QString Edit_QtFileFilter(const std::string& filter);
