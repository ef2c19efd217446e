// QtTestWindow: the test window "测试界面" as a Qt dialog of its own: no parent, resizable with
// minimise and maximise boxes, shown maximised, no controls. It shows the test surface at the
// drawing origin, as far as the window reaches, and hands its input to the host logic in client
// coordinates.
#pragma once

#include <QDialog>
#include <cstddef>
#include <cstdint>

#include "editor/qt/surface_window.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/view/test_window.h"

class QTimer;

using QtTestSurface = QtSurfaceWindow<QDialog, CViewBframe>;

class QtTestWindow : public QtTestSurface, public CWindowHost {
    Q_OBJECT
public:
    QtTestWindow();
    ~QtTestWindow() override;

    // The set-up on the form (the bytes stay the caller's); false when the window cannot run.
    bool Start(const uint8_t* form, size_t size);
    CViewBframe& Logic() { return *logic; }
    // The surface as the window shows it: the presenter's pixels wrapped, not copied.
    const QImage& SurfaceImage() const { return image; }

    // CWindowHost.
    void PresentCanvas(int x, int y, int w, int h) override;
    void StartTimer(int id, int ms) override;
    void StopTimer(int id) override;
    void GetCursorInView(int* x, int* y) override;
    bool IsModalOpen() override { return false; }
    bool ReadClipboardText(std::u16string* text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    QPoint SurfaceOrigin() const override;

private:
    QTimer* timer = nullptr;
};

// The front end's test-run window: opens QtTestWindow modally on the form and returns when it has
// closed; false when it could not open. Installed with Edit_SetTestWindowRunner.
bool Edit_QtRunTestWindow(const uint8_t* form, size_t size);
