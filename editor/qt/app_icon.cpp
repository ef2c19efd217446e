/*
 * Builds one icon from a resource PNG per size in EDIT_ICON_SIZES, each added at its own size.
 */
#include "editor/qt/app_icon.h"

#include "editor/resources/app_icon.h"

QIcon Edit_QtAppIcon() {
    QIcon icon;
    for (int size : EDIT_ICON_SIZES)
        icon.addFile(QStringLiteral(":/icon/kestro-%1.png").arg(size), QSize(size, size));
    return icon;
}
