// The window system's services for the Qt front end: modal dialogs through QtEditDialog, file
// dialogs through QFileDialog, message boxes through QMessageBox.
//
// Script mode serves runs without a person (the offscreen scripted run): no window waits for
// input. A dialog runs the next script queued for its template against the real dialog, which
// is built and initialised but not shown; a dialog without a script is cancelled. Message boxes
// are recorded and answered from a queue (OK when it is empty); file dialogs answer from queues
// of paths (cancelled when empty).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/ui/edit_services.h"

class QtEditDialog;

class QtEditServices : public CEditServices {
public:
    using Script = std::function<void(QtEditDialog&)>;

    // The window the dialogs belong to while no modal dialog is open.
    explicit QtEditServices(QWidget* parentWindow = nullptr) : owner(parentWindow) {}

    int RunModal(CEditDialog& dialog) override;
    bool OpenFile(const std::string& filter, std::string* path) override;
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override;
    int Message(const std::string& text, bool okCancel) override;

    // Script mode.
    void SetScripted(bool on) { scripted = on; }
    bool Scripted() const { return scripted; }
    // Queues a script for the next run of the template.
    void OnDialog(int templateId, Script script);
    void QueueOpenPath(const std::string& path) { openPaths.push_back(path); }
    void QueueSavePath(const std::string& path) { savePaths.push_back(path); }
    void QueueAnswer(int answer) { answers.push_back(answer); }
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
    std::vector<int> dialogsRun;
    std::vector<std::string> messages;
};

// "description|*.ext|description|*.ext|" as Qt's "description (*.ext);;description (*.ext)".
QString Edit_QtFileFilter(const std::string& filter);
