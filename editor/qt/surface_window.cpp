/*
 * Fills one damaged area of a window from an engine surface placed at an origin.
 */
#include "editor/qt/surface_window.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

void Edit_QtPaintSurface(QWidget* widget, const QRect& area, const QImage& image, QPoint origin) {
    QPainter painter(widget);
    QRect shown = image.isNull() ? QRect() : image.rect().translated(origin);
    QRegion outside = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : outside) painter.fillRect(r, widget->palette().window());
    QRect part = area.intersected(shown);
    // The source is in image coordinates: origin (5,5), area (10,10,50x50) reads image
    // (5,5,50x50).
    if (!part.isEmpty()) painter.drawImage(part.topLeft(), image, part.translated(-origin));
}
