// The save-file dialog on the offscreen platform: it is given the filter's extension as its
// default suffix, adds it where the editor's own rule adds it to a scripted answer, and each
// save of the skin and layout editors opens it with its own extension.
// Engine headers first: Qt's keyword macros would rename their members.
#include "../editor_saves.h"
#include "editor/model/edit_host.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fake_services.h"
#include "editor/ui/dialogs/dialog_edit_host.h"
#include "editor/qt/qt_services.h"
#include "started_frame.h"

namespace {

const char kSkinFilter[] = "qvxskin文件(*.qvxskin)|*.qvxskin";

// What the next save-file dialog was given and what it answered: the name typed, then Save.
struct SaveDialogSeen {
    QString suffix;
    bool shown = false;
};

void TypeNameAndSave(const QString& typed, SaveDialogSeen* seen) {
    QTimer::singleShot(0, [typed, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files) {
            if (modal) modal->close();
            return;
        }
        seen->shown = true;
        seen->suffix = files->defaultSuffix();
        files->selectFile(typed);
        static_cast<QDialog*>(files)->accept(); // Save, as a click on it
    });
}

} // namespace

// The dialog's default suffix and the rule the editor applies to a scripted answer agree.
TEST(QtSaveSuffix, TheDialogAddsTheExtensionWhereTheEditorWould) {
    QtEditServices services;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dotted.d")));
    for (const char* typed : {"myskins", "myskins.qvxskin", "MYSKINS.QVXSKIN", "my.skins",
                              "myskins.", ".hidden", "dotted.d/myskins"}) {
        SCOPED_TRACE(typed);
        const QString full = dir.filePath(QString::fromUtf8(typed));
        SaveDialogSeen seen;
        TypeNameAndSave(full, &seen);
        std::string path;
        ASSERT_TRUE(services.SaveFile(kSkinFilter, "", &path));
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.suffix.toStdString(), "qvxskin");
        EXPECT_EQ(path, Edit_WithDefaultSuffix(full.toStdString(), "qvxskin"));
    }
}

class QtSaveSuffixEditors : public QtStartedFrame {
protected:
    std::unique_ptr<QtEditServices> services;
    CDialogEditHost* viewHost = nullptr;
    KESTRO_EditHost* outer = nullptr;

    // The window system's services behind the view's host, as the program runs them.
    void SetUp() override {
        QtStartedFrame::SetUp();
        viewHost = dynamic_cast<CDialogEditHost*>(Edit_Host());
        ASSERT_NE(viewHost, nullptr);
        outer = viewHost->Outer();
        services = std::make_unique<QtEditServices>(frame.get());
        viewHost->SetOuter(services.get());
        edsaves::AddSkinAndLayout(App(), View().presenter.Surface());
    }
    void TearDown() override {
        if (viewHost) viewHost->SetOuter(outer);
        QtStartedFrame::TearDown();
    }
};

TEST_F(QtSaveSuffixEditors, EachSaveOfTheSkinAndLayoutEditorsGivesTheDialogItsExtension) {
    ASSERT_EQ(Edit_QtServices(), services.get());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const edsaves::EditorSave& save : edsaves::EditorSaves()) {
        SCOPED_TRACE(save.button);
        const QString extension = QString::fromLatin1(save.extension);
        const QString bare = dir.filePath(QStringLiteral("saved-") + extension);
        std::unique_ptr<CEditDialog> dialog = edsaves::EditorOf(save, App());
        FakeDialogCtx ctx(*dialog);
        dialog->OnInit(ctx);
        SaveDialogSeen seen;
        TypeNameAndSave(bare, &seen);
        ctx.Click(save.id);
        ctx.PressCancel();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.suffix.toStdString(), save.extension);
        EXPECT_TRUE(QFileInfo::exists(bare + QLatin1Char('.') + extension));
        EXPECT_FALSE(QFileInfo::exists(bare));
    }
}
