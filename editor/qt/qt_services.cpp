/*
 * Serves the editor's host requests through Qt: edit dialogs, file dialogs, message boxes and
 * toolkit dialogs are either shown, or in script mode answered from queues filled beforehand, with
 * nothing shown. Parent picks the window each dialog belongs to. Edit_QtServices finds the
 * installed services behind the view's host, and Edit_QtRunDialog routes toolkit dialogs through
 * them.
 */
#include "editor/ui/dialogs/dialog_edit_host.h"
#include "editor/qt/qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "editor/qt/dialog_renderer.h"
#include "editor/qt/window_host_util.h"

namespace {

QString Q(const std::string& s) {
    // The size is passed, so exactly the string's bytes are converted, including any null bytes.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString Edit_QtFileFilter(const std::string& filter) {
    QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in description and pattern pairs, and an unpaired last part is dropped.
    // "Work|*.w;*.x|" splits into "Work", "*.w;*.x" and "", so one pair gives "Work (*.w *.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty()) continue;
        // The description often repeats the pattern already: "eani文件(*.eani)".
        if (description.contains(QLatin1Char('(')) && description.endsWith(QLatin1Char(')')))
            description = description.left(description.indexOf(QLatin1Char('('))).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QWidget* QtEditServices::Parent() const {
    // An open modal dialog becomes the parent, so a new dialog stacks above it rather than behind
    // it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // The QPointer reads null once the owner window is destroyed, and the dialog then has no
    // parent.
    return owner.data();
}

void QtEditServices::OnDialog(int templateId, Script script) {
    scripts[templateId].push_back(std::move(script));
}

int QtEditServices::RunModal(CEditDialog& dialog) {
    QtEditDialog window(dialog, Parent());
    if (!scripted) return window.Run();

    int id = dialog.Spec().templateId;
    // The template is recorded even when no script is queued for it, so DialogsRun lists every
    // dialog opened.
    dialogsRun.push_back(id);
    std::deque<Script>& queue = scripts[id];
    // The script acts on the initialised dialog; whatever it leaves open is cancelled.
    window.Init();
    // Each queued script is used once, in order per template, and only on a dialog that is still
    // open after Init.
    if (!queue.empty() && window.Answer() == 0) {
        Script script = std::move(queue.front());
        queue.pop_front();
        script(window);
    }
    if (window.Answer() == 0) window.PressCancel();
    return window.Answer();
}

bool QtEditServices::OpenFile(const std::string& filter, std::string* path) {
    if (scripted) {
        if (openPaths.empty()) return false;
        *path = openPaths.front();
        openPaths.pop_front();
        return true;
    }
    QString chosen =
        QFileDialog::getOpenFileName(Parent(), QString(), QString(), Edit_QtFileFilter(filter));
    if (chosen.isEmpty()) return false;
    *path = chosen.toStdString();
    return true;
}

bool QtEditServices::SaveFile(const std::string& filter, const std::string& fileName,
                              std::string* path) {
    if (scripted) {
        if (savePaths.empty()) return false;
        *path = savePaths.front();
        savePaths.pop_front();
        return true;
    }
    QFileDialog dialog(Parent(), QString(), Q(fileName), Edit_QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the filter's, before the dialog asks whether to
    // replace an existing file.
    dialog.setDefaultSuffix(Q(Edit_FilterExtension(filter)));
    if (dialog.exec() != QDialog::Accepted) return false;
    QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return false;
    *path = chosen.toStdString();
    return true;
}

int QtEditServices::MessageBox(const char* utf8, int buttons) {
    std::string text = utf8 ? utf8 : "";
    bool okCancel = buttons == EDIT_MB_OKCANCEL;
    bool yesNo = buttons == EDIT_MB_YESNO;
    if (scripted) {
        messages.push_back(text);
        // Boxes without a choice take no answer from the queue. An empty queue gives yes to a
        // question and OK to anything else.
        if (!(okCancel || yesNo) || answers.empty()) return yesNo ? EDIT_IDYES : EDIT_IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    if (yesNo) return Edit_QtAskYesNo(Parent(), text) ? EDIT_IDYES : EDIT_IDNO;
    return Edit_QtMessageBox(Parent(), text, okCancel);
}

int QtEditServices::RunQtDialog(QDialog& dialog) {
    if (!scripted) return dialog.exec();
    if (qtScripts.empty()) return QDialog::Rejected;
    QtScript script = std::move(qtScripts.front());
    qtScripts.pop_front();
    return script(dialog);
}

QtEditServices* Edit_QtServices() {
    KESTRO_EditHost* host = Edit_Host();
    // While the canvas runs, the view's host stands before the window system's.
    if (auto* view = dynamic_cast<CDialogEditHost*>(host)) host = view->Outer();
    return dynamic_cast<QtEditServices*>(host);
}

int Edit_QtRunDialog(QDialog& dialog) {
    QtEditServices* services = Edit_QtServices();
    // Without Qt services, the dialog is rejected without being shown.
    return services ? services->RunQtDialog(dialog) : QDialog::Rejected;
}
