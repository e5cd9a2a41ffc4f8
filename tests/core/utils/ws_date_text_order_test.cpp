/*
 * Checks the order and the writing of date texts that may carry milliseconds or microseconds. The
 * order test compares each pair both ways, because three and six decimals can name the same
 * instant. The writing test compares exact texts, including the number of decimals.
 */
#include "core/utils/ws_date_text.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(WsDateTextOrder, InstantsWithAndWithoutMicrosecondsCompareByTime) {
    struct Row {
        const char* earlier;
        const char* later;
    };
    // Plain text order would get the first row wrong: after .123 the shorter text has Z, which
    // sorts after the digit 4 of .123456Z.
    const Row rows[] = {
        {"2025-01-06T11:00:00.123Z", "2025-01-06T11:00:00.123456Z"},  // ".123Z" counts as ".123000Z"
        {"2025-01-06T11:00:00.123456Z", "2025-01-06T11:00:00.124Z"},
        {"2025-01-06T11:00:00.999Z", "2025-01-06T11:00:01.000001Z"},
        {"2025-01-06T11:00:00.000001Z", "2025-01-06T11:00:00.000002Z"},
        {"", "2025-01-06T11:00:00.000Z"},  // absent dates come first
        {"", "2025-01-06T11:00:00.000001Z"},
    };
    for (const Row& row : rows) {
        const QString a = QString::fromLatin1(row.earlier);
        const QString b = QString::fromLatin1(row.later);
        EXPECT_TRUE(wsDateTextLess(a, b)) << row.earlier << " < " << row.later;
        EXPECT_FALSE(wsDateTextLess(b, a)) << row.later << " < " << row.earlier;
    }
    const QString same = QStringLiteral("2025-01-06T11:00:00.123Z");
    // Neither text is less than the other when they name the same instant, so a sort treats .123Z
    // and .123000Z as equivalent.
    EXPECT_FALSE(wsDateTextLess(same, same));
    EXPECT_FALSE(wsDateTextLess(same, QStringLiteral("2025-01-06T11:00:00.123000Z")));
    EXPECT_FALSE(wsDateTextLess(QStringLiteral("2025-01-06T11:00:00.123000Z"), same));
}

TEST(WsDateText, WritesEveryInstantAsQtsPatternWould) {
    struct Row {
        QDateTime instant;
        int microseconds;
        const char* expected;
    };
    // microseconds holds the three digits below the millisecond: 123 ms and 456 give .123456,
    // while 0 leaves only .123. Half past midnight one hour ahead of UTC falls at 23:30 on the
    // previous day.
    const Row rows[] = {
        {QDateTime(QDate(2025, 1, 6), QTime(11, 0, 0, 123), Qt::UTC), 0, "2025-01-06T11:00:00.123Z"},
        {QDateTime(QDate(2025, 1, 6), QTime(11, 0, 0, 123), Qt::UTC), 456, "2025-01-06T11:00:00.123456Z"},
        {QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), 1, "2025-12-31T23:59:59.999001Z"},
        {QDateTime(QDate(987, 3, 4), QTime(5, 6, 7, 8), Qt::UTC), 0, "0987-03-04T05:06:07.008Z"},
        // An instant with an offset is written in UTC.
        {QDateTime(QDate(2025, 1, 6), QTime(0, 30), QTimeZone(3600)), 0, "2025-01-05T23:30:00.000Z"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(formatWsDate(row.instant, row.microseconds), QString::fromLatin1(row.expected))
            << row.expected;
    }
    // A default QDateTime is invalid and gives empty text, the form that sorts before real dates
    // in the order test.
    EXPECT_EQ(formatWsDate(QDateTime()), QString());
    // Beyond four digits of year, Qt's own writing.
    const QDateTime far(QDate(12345, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(formatWsDate(far), far.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z');
}

}  // namespace
}  // namespace tavik
