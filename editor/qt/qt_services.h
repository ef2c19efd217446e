// QtEditServices: the window system's services of the editor in Qt: the system's file dialogs
// and message boxes. Modal dialogs are left to the dialog renderer where one is installed.
#pragma once

#include <QString>
#include <string>

#include "editor/ui/edit_services.h"

class QWidget;

class QtEditServices : public CEditServices {
public:
    explicit QtEditServices(QWidget* parentWindow = nullptr) : parent(parentWindow) {}

    bool OpenFile(const std::string& filter, std::string* path) override;
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override;
    int Message(const std::string& text, bool okCancel) override;

private:
    QWidget* parent;
};

// A filter in the form "description|*.ext|description|*.ext|" as Qt's file dialogs take it:
// "description (*.ext);;...". A description that already names its pattern in brackets is kept
// as it stands.
QString Edit_QtFileFilter(const std::string& filter);
