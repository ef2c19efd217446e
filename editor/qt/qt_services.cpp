#include "editor/qt/qt_services.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

QString Edit_QtFileFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        if (description.isEmpty() && pattern.isEmpty()) continue;
        if (pattern.isEmpty() ||
            description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            entries << description;
        else
            entries << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

bool QtEditServices::OpenFile(const std::string& filter, std::string* path) {
    QString chosen =
        QFileDialog::getOpenFileName(parent, QString(), QString(), Edit_QtFileFilter(filter));
    if (chosen.isEmpty() || !path) return false;
    *path = chosen.toStdString();
    return true;
}

bool QtEditServices::SaveFile(const std::string& filter, const std::string& fileName,
                              std::string* path) {
    QString chosen = QFileDialog::getSaveFileName(
        parent, QString(), QString::fromStdString(fileName), Edit_QtFileFilter(filter));
    if (chosen.isEmpty() || !path) return false;
    *path = chosen.toStdString();
    return true;
}

int QtEditServices::Message(const std::string& text, bool okCancel) {
    QString message = QString::fromStdString(text);
    if (!okCancel) {
        QMessageBox::information(parent, QStringLiteral("kestro"), message);
        return 1;
    }
    auto answer = QMessageBox::question(parent, QStringLiteral("kestro"), message,
                                        QMessageBox::Ok | QMessageBox::Cancel);
    return answer == QMessageBox::Ok ? 1 : 2;
}
