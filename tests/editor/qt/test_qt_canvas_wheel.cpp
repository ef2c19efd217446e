// The canvas's wheel through real window events: only a vertical turn zooms; a sideways turn
// and a touchpad's phase events without a vertical delta leave the zoom alone.
#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "started_frame.h"

namespace {

TEST_F(QtStartedFrame, OnlyAVerticalWheelDeltaZooms) {
    struct Case {
        const char* what;
        QPoint angle;
        Qt::ScrollPhase phase;
        double zoom;
    };
    // From half size, where a whole step up would still be taken.
    const double start = 0.5, step = double(0.2f);
    const Case cases[] = {
        {"a turn up", {0, 120}, Qt::NoScrollPhase, start + step},
        {"a turn down", {0, -120}, Qt::NoScrollPhase, start - step},
        {"a diagonal touchpad move", {30, 120}, Qt::ScrollUpdate, start + step},
        {"a sideways turn right", {120, 0}, Qt::NoScrollPhase, start},
        {"a sideways turn left", {-120, 0}, Qt::NoScrollPhase, start},
        {"a touchpad's scroll begins", {0, 0}, Qt::ScrollBegin, start},
        {"a touchpad's scroll ends", {0, 0}, Qt::ScrollEnd, start},
    };
    const QPointF at(700, 400); // inside the work area
    for (const Case& c : cases) {
        View().zoom = start;
        QWheelEvent event(at, Canvas()->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton,
                          Qt::NoModifier, c.phase, false);
        QApplication::sendEvent(Canvas(), &event);
        EXPECT_NEAR(View().zoom, c.zoom, 1e-12) << c.what;
    }
}

} // namespace
