/*
 * Checks that Qt runs on its offscreen platform, without a display.
 */
#include <gtest/gtest.h>
#include <QApplication>

TEST(Smoke, ApplicationRunsOffscreen) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
