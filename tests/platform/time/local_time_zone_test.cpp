/*
 * Checks that readLocalTimeZoneOnce names the system's zone file in TZ when the variable is unset,
 * without shifting local times, and leaves a value already set alone. TZ belongs to the whole
 * process, so the fixture saves and restores it around each test.
 */
#include "platform/time/local_time_zone.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace tavik {
namespace {

// Puts TZ back as the test found it.
class LocalTimeZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // qgetenv returns an empty array both for an unset and for an empty variable, so this flag
        // is needed to restore the right one.
        wasSet_ = qEnvironmentVariableIsSet("TZ");
        previous_ = qgetenv("TZ");
    }
    void TearDown() override {
        if (wasSet_) {
            qputenv("TZ", previous_);
        } else {
            qunsetenv("TZ");
        }
    }

  private:
    bool wasSet_ = false;
    QByteArray previous_;
};

TEST_F(LocalTimeZoneTest, UnsetZoneNamesTheSystemFileAndKeepsTheSameLocalTimes) {
    qunsetenv("TZ");
    const QByteArray systemZone = QTimeZone::systemTimeZoneId();
    const QDateTime instant(QDate(2026, 7, 14), QTime(10, 30), Qt::UTC);
    const QDateTime localBefore = instant.toLocalTime();

    readLocalTimeZoneOnce();

    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), systemZone);
    const QDateTime localAfter = instant.toLocalTime();
    EXPECT_EQ(localAfter.date(), localBefore.date());
    EXPECT_EQ(localAfter.time(), localBefore.time());
}

TEST_F(LocalTimeZoneTest, ZoneAlreadyChosenIsKept) {
    // An empty TZ still counts as chosen and must not be replaced.
    for (const QByteArray& chosen : {QByteArray("Europe/Paris"), QByteArray("")}) {
        qputenv("TZ", chosen);
        readLocalTimeZoneOnce();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
        EXPECT_EQ(qgetenv("TZ"), chosen);
    }
}

}  // namespace
}  // namespace tavik
