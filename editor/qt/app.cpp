#include "editor/qt/app.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/qt_services.h"
#include "editor/ui/edit_context.h"
#include "editor/ui/edit_services.h"

namespace {

QSettings Settings() {
    return QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                     QStringLiteral("kestro"));
}

const QString kRecentKey = QStringLiteral("Recent File List/files");

} // namespace

bool CKESTROEDITDoc::OnNewDocument() {
    title = QStringLiteral("kestro编辑器");
    return true;
}

bool CKESTROEDITDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    title = QFileInfo(path).fileName();
    return true;
}

QStringList CRecentFileList::Files() const {
    return Settings().value(kRecentKey).toStringList();
}

void CRecentFileList::Add(const QString& path) {
    QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kSize) files.removeLast();
    QSettings settings = Settings();
    settings.setValue(kRecentKey, files);
}

CKESTROEDITApp::CKESTROEDITApp() = default;
CKESTROEDITApp::~CKESTROEDITApp() {
    frame.reset();
    if (services && Edit_GetServices() == services.get()) Edit_SetServices(nullptr);
}

bool CKESTROEDITApp::InitInstance(const QStringList& arguments, QString* errorText) {
    Edit_SetExeFolder(QCoreApplication::applicationDirPath().toStdString() + "/");
    frame = std::make_unique<CMainFrame>();
    services = std::make_unique<QtEditServices>(frame.get());
    Edit_SetServices(services.get());
    if (arguments.isEmpty()) {
        doc.OnNewDocument();
    } else if (doc.OnOpenDocument(arguments.first())) {
        recent.Add(arguments.first());
    } else {
        *errorText = QStringLiteral("无法打开文件: ") + arguments.first();
        return false;
    }
    ShowTitle();
    frame->showMaximized();
    // The canvas starts once its window exists (the view's initial update).
    if (!frame->Canvas()->Start(Edit_DefaultFontPath())) {
        *errorText = QStringLiteral("the canvas surface could not be created");
        return false;
    }
    return true;
}

void CKESTROEDITApp::ShowTitle() {
    frame->setWindowTitle(doc.title + QStringLiteral(" - kestro"));
}
