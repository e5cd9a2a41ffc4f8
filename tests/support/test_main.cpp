#include <gtest/gtest.h>
#include <QApplication>

#include <cstdlib>

// Every test program runs inside one QApplication on the offscreen platform, so widgets,
// timers, sockets and coroutines behave as in the application.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
