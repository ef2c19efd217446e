// kestro_editor: the editor's desktop program.
//   kestro_editor [file]                 starts the editor (a file that does not open ends it)
//   kestro_editor --script-shots DIR     runs the scripted run and saves its pictures in DIR
#include <QApplication>
#include <QStringList>
#include <clocale>
#include <cstdio>

#include "editor/qt/app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/script_run.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // Qt takes the user's locale; numbers in the editor's texts and files always use a point.
    std::setlocale(LC_NUMERIC, "C");

    QStringList arguments = QApplication::arguments().mid(1);
    QString shots;
    int at = arguments.indexOf(QStringLiteral("--script-shots"));
    if (at >= 0) {
        shots = at + 1 < arguments.size() ? arguments.at(at + 1) : QStringLiteral("out");
        arguments.remove(at, at + 1 < arguments.size() ? 2 : 1);
    }

    CKESTROEDITApp app;
    QString error;
    if (!app.InitInstance(arguments, &error)) {
        std::fprintf(stderr, "kestro_editor: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    if (shots.isEmpty()) return qt.exec();

    // The scripted run: a window of the canvas's size, whatever the screen.
    app.MainFrame()->showNormal();
    app.MainFrame()->resize(app.MainFrame()->sizeHint());
    CEditScript script(app.MainFrame(), shots);
    Edit_AddStandardSteps(script);
    script.Start();
    int status = qt.exec();
    for (const QString& line : script.Log())
        std::printf("kestro_editor: %s\n", line.toLocal8Bit().constData());
    for (const QString& path : script.Saved())
        std::printf("kestro_editor: saved %s\n", path.toLocal8Bit().constData());
    return status != 0 || script.Failed() ? 1 : 0;
}
