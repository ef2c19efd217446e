/*
 * Keeps one QPrinter in CEditPrinting that is shared by page setup, the print dialog, direct
 * printing and preview, so settings chosen in one dialog carry over to the others. Each dialog
 * runs through Edit_QtRunDialog.
 */
#include "editor/qt/print_support.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QtPrintSupport/qtprintsupportglobal.h>
#if QT_CONFIG(printpreviewdialog)
#include <QPrintPreviewDialog>
#endif

#include "editor/qt/qt_services.h"

bool Edit_QtPrintView(QPrinter& printer) {
    QPainter painter;
    // The result is true only when painting on the printer both begins and ends.
    if (!painter.begin(&printer)) return false;
    return painter.end();
}

void CEditPrinting::PageSetup(QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    Edit_QtRunDialog(dialog);
}

bool CEditPrinting::Print(QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // A cancelled dialog returns false without painting.
    if (Edit_QtRunDialog(dialog) != QDialog::Accepted) return false;
    return Edit_QtPrintView(printer);
}

bool CEditPrinting::PrintDirect() {
    return Edit_QtPrintView(printer);
}

void CEditPrinting::Preview(QWidget* parent) {
#if QT_CONFIG(printpreviewdialog)
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [](QPrinter* target) { Edit_QtPrintView(*target); });
    Edit_QtRunDialog(dialog);
#else
    (void)parent;
#endif
}
