// What every Qt window that hosts an engine surface does the same way: the pointer in the
// window, the flags of a wheel turn, the clipboard's text, a modal message box and the window
// shown maximised.
#pragma once

#include <QSize>
#include <string>

class QWheelEvent;
class QWidget;

// False on the platforms without a window manager (offscreen, minimal, an X server that runs
// none), where no window is made active again when another one closes.
bool Edit_QtHasWindowManager();
// The pointer's position in the widget's coordinates.
void Edit_QtCursorIn(QWidget* widget, int* x, int* y);
// The button and modifier flags that came with a wheel turn, as the engine expects them.
unsigned Edit_QtWheelFlags(const QWheelEvent& e);
// The clipboard's text; false when it holds none.
bool Edit_QtClipboardText(std::u16string* text);
// A modal message box (UTF-8 text) over the parent, with OK or OK and Cancel: 1 for OK, 2 for
// Cancel.
int Edit_QtMessageBox(QWidget* parent, const std::string& utf8, bool okCancel);
// A modal question (UTF-8 text) over the parent with the buttons 是 and 否, whatever language
// the toolkit speaks; 否 is the default and Escape's. True for 是.
bool Edit_QtAskYesNo(QWidget* parent, const std::string& utf8);
// Asks for the window maximised, where the platform can maximise it. Its size otherwise (and
// once it is restored) is the natural size, bounded by the available area of its screen. Not
// shown yet: a modal dialog is shown by its run.
void Edit_QtMaximize(QWidget* window, QSize natural);
// The same, and the window shown.
void Edit_QtShowMaximized(QWidget* window, QSize natural);
