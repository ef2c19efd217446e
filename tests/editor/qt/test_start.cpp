#include <QApplication>
#include <gtest/gtest.h>

// The offscreen platform is there: the Qt tests below it can open windows.
TEST(QtHost, OffscreenApplicationStarts) {
    int argc = 1;
    char name[] = "kestro_editor_qt_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
