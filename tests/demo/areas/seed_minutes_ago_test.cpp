// The seed's "minutes ago" right after the service day's start (06:00): its morning stays in
// today's service, in the order the seed gives it, so that today's books, drawer and dashboard
// hold it rather than yesterday's.

#include <gtest/gtest.h>

#include "areas/area_support.h"

#include <QDateTime>

using namespace tavik::demo;

namespace {

struct Moment {
    const char* now;  // local time
    bool compressed;  // whether the seed's two hours reach back past 06:00
};

class SeedMinutesAgo : public testing::TestWithParam<Moment> {};

TEST_P(SeedMinutesAgo, StayInTodaysServiceInTheSeedsOrder) {
    const QDateTime now = QDateTime::fromString(QString::fromLatin1(GetParam().now), Qt::ISODate);
    ASSERT_TRUE(now.isValid());
    const QDateTime start = area::serviceDayStart(now);
    EXPECT_EQ(start.time(), QTime(6, 0));
    EXPECT_LE(start, now);
    QDateTime later = now.addSecs(1);
    for (const double minutes : {0.0, 1.0, 3.0, 5.0, 19.0, 25.0, 120.0, 600.0}) {
        const QDateTime at = area::seedMinutesAgo(now, minutes);
        EXPECT_GE(at, start) << minutes << " minutes ago at " << GetParam().now;
        EXPECT_LT(at, later) << "the seed's order, at " << minutes << " minutes";
        later = at;
    }
    // Now is now; the seed's two hours keep their minutes only when the service has room for them.
    EXPECT_EQ(area::seedMinutesAgo(now, 0), now);
    EXPECT_EQ(area::seedMinutesAgo(now, 120) != now.addSecs(-120 * 60), GetParam().compressed);
}

INSTANTIATE_TEST_SUITE_P(AroundTheDaysStart, SeedMinutesAgo,
                         testing::Values(Moment{"2027-01-01T06:07:00", true},
                                         Moment{"2027-01-05T06:01:00", true},
                                         Moment{"2027-01-05T07:30:00", true},
                                         Moment{"2027-01-05T14:00:00", false},
                                         Moment{"2027-01-05T05:30:00", false}));

}  // namespace
