// CEditPrinting: the framework's print commands of the canvas view (page setup, print, print
// without the dialog, preview) on one printer kept for the program's run. The view's paint
// routine draws nothing, since the tick presents the canvas, so a print run makes one empty page.
#pragma once

#include <QPrinter>

class QWidget;

class CEditPrinting {
public:
    QPrinter& Printer() { return printer; }

    // The page-setup dialog; what it sets stays for later runs.
    void PageSetup(QWidget* parent);
    // The print dialog, then the run; false when cancelled or the printer refused.
    bool Print(QWidget* parent);
    // The run on the printer as it is set up, without a dialog.
    bool PrintDirect();
    // The preview dialog, where Qt offers one.
    void Preview(QWidget* parent);

private:
    QPrinter printer;
};

// The view's paint output on the printer: nothing is drawn on its one page. False when the
// printer cannot start.
bool Edit_QtPrintView(QPrinter& printer);
