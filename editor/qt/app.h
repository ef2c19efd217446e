// CKESTROEDITApp and CKESTROEDITDoc: the program's start and its document, which holds
// nothing. A path on the command line is opened as the document at start; a path that does not
// open ends the program with a message and a non-zero status. The four most recent files are
// kept in the user's settings. The application answers the framework's New, Open and About.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class QtEditServices;

// Qt's own texts (the file dialogs, the overwrite question, the message boxes' buttons) in
// Chinese, as the editor's own: Qt's catalogue from its translations folder, installed on the
// application once. False when the catalogue is not there; Qt's texts then stay English.
bool Edit_QtInstallTranslations();

class CKESTROEDITDoc {
public:
    QString title;

    // A new document: the title "kestro编辑器".
    bool OnNewDocument();
    // The file must open for reading; nothing of it is read.
    bool OnOpenDocument(const QString& path);
};

// The recent-file list of the user's settings, most recent first.
class CRecentFileList {
public:
    static constexpr int kSize = 4;
    QStringList Files() const;
    void Add(const QString& path);
};

class CKESTROEDITApp {
public:
    CKESTROEDITApp();
    ~CKESTROEDITApp();

    // The start: Qt's translations, settings, the document and main window, the command line,
    // the window shown maximised. False (with the message written to errorText) when the command
    // line's file does not open or the canvas cannot start.
    bool InitInstance(const QStringList& arguments, QString* errorText);
    CMainFrame* MainFrame() const { return frame.get(); }
    CKESTROEDITDoc& Document() { return doc; }
    CRecentFileList& RecentFiles() { return recent; }

    // New: the new document's title; nothing on the canvas changes.
    void OnFileNew();
    // Open: the open-file dialog; a chosen file opens as the command line's does (title and
    // recent files), one that does not open leaves the document as it was, with a message.
    void OnFileOpen();
    // About: the modal About box.
    void OnAppAbout();

private:
    bool OpenDocument(const QString& path);
    void ShowTitle();

    std::unique_ptr<QtEditServices> services; // installed while the window lives
    std::unique_ptr<CMainFrame> frame;
    CKESTROEDITDoc doc;
    CRecentFileList recent;
};
