/*
 * Starts the program: Qt's Chinese catalogue and the window icon, the main frame and the services
 * host, the New, Open and About handlers, then the command line's file or a new document, the
 * maximised window and the canvas. The document keeps only a title, and opening only checks that
 * the path is a regular file that opens for reading. The recent-file list lives in QSettings under
 * one key, read and rewritten whole on each Add. Teardown drops the frame first, then uninstalls
 * the host only if the installed one is still this application's.
 */
#include "editor/qt/app.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include "editor/qt/accelerators.h"
#include "editor/qt/app_icon.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/qt_services.h"
#include "editor/qt/window_host_util.h"
#include "editor/ui/dialogs/about_dlg.h"
#include "editor/model/edit_host.h"

namespace {

// Each call returns a fresh QSettings on the same organisation and application names, so Files and
// Add see what the other wrote.
QSettings Settings() {
    return QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                     QStringLiteral("kestro"));
}

const QString kRecentKey = QStringLiteral("Recent File List/files");

// The document's file filter: it names no kind of its own, so every file is offered.
const char* const kOpenFilter = "所有文件(*.*)|*|";

QString OpenFailedText(const QString& path) {
    return QStringLiteral("无法打开文件: ") + path;
}

} // namespace

bool CKESTROEDITDoc::OnNewDocument() {
    title = QStringLiteral("kestro编辑器");
    return true;
}

bool CKESTROEDITDoc::OnOpenDocument(const QString& path) {
    // Only a regular file: the open of a named pipe would wait for a writer, holding the window.
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    title = QFileInfo(path).fileName();
    return true;
}

QStringList CRecentFileList::Files() const {
    return Settings().value(kRecentKey).toStringList();
}

// The path is made absolute first, so two spellings of one file collapse. With [a, b, c, d],
// adding e gives [e, a, b, c, d], cut to kSize 4 as [e, a, b, c]. Adding c instead gives [c, a, b,
// d].
void CRecentFileList::Add(const QString& path) {
    QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kSize) files.removeLast();
    QSettings settings = Settings();
    settings.setValue(kRecentKey, files);
}

bool Edit_QtInstallTranslations() {
    // Owned by the application object: a later application gets a catalogue of its own.
    static QPointer<QTranslator> installed;
    QCoreApplication* qt = QCoreApplication::instance();
    if (!qt) return false;
    // An early return keeps repeated calls from stacking catalogues on one application.
    if (installed) return true;
    auto* translator = new QTranslator(qt);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

CKESTROEDITApp::CKESTROEDITApp() = default;
CKESTROEDITApp::~CKESTROEDITApp() {
    frame.reset();
    // A host installed by someone else since is left alone. The frame has already gone while these
    // services were still the host.
    if (services && Edit_Host() == services.get()) Edit_SetHost(nullptr);
}

bool CKESTROEDITApp::InitInstance(const QStringList& arguments, QString* errorText) {
    Edit_QtInstallTranslations();
    // Every window of the program, and its entry in the desktop's task list, shows it.
    QApplication::setWindowIcon(Edit_QtAppIcon());
    frame = std::make_unique<CMainFrame>();
    // The folder ends in a slash, so file names can be appended to it directly.
    frame->Canvas()->View().SetExeFolder(QCoreApplication::applicationDirPath().toStdString() +
                                         "/");
    services = std::make_unique<QtEditServices>(frame.get());
    Edit_SetHost(services.get());
    frame->SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame->SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame->SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    if (arguments.isEmpty()) {
        doc.OnNewDocument();
    } else if (!OpenDocument(arguments.first())) {
        *errorText = OpenFailedText(arguments.first());
        return false;
    }
    ShowTitle();
    Edit_QtShowMaximized(frame.get(), frame->sizeHint());
    // The canvas starts once its window exists (the view's initial update).
    if (!frame->Canvas()->Start(Edit_DefaultFontPath())) {
        *errorText = QStringLiteral("the canvas surface could not be created");
        return false;
    }
    return true;
}

bool CKESTROEDITApp::OpenDocument(const QString& path) {
    if (!doc.OnOpenDocument(path)) return false;
    recent.Add(path);
    return true;
}

void CKESTROEDITApp::OnFileNew() {
    doc.OnNewDocument();
    ShowTitle();
}

void CKESTROEDITApp::OnFileOpen() {
    std::string chosen;
    if (!Edit_Host()->OpenFile(kOpenFilter, &chosen)) return;
    QString path = QString::fromStdString(chosen);
    if (OpenDocument(path))
        ShowTitle();
    else
        Edit_Host()->Message(OpenFailedText(path).toStdString(), false);
}

void CKESTROEDITApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CKESTROEDITApp::ShowTitle() {
    frame->setWindowTitle(doc.title + QStringLiteral(" - kestro"));
}
