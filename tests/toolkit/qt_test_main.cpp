// Runs the tests inside a QApplication on the offscreen platform, with a
// screen large enough for the windows' layouts.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QT_TEST_PLATFORM);
    QApplication app(argc, argv);
    // Tests close windows one by one; that must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
