#include <QApplication>
#include <gtest/gtest.h>

// The offscreen platform is there: the Qt tests below it can open windows.
TEST(QtHost, OffscreenApplicationStarts) {
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
}

// One application object for every Qt test of the binary.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the binary without the test environment, and no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
