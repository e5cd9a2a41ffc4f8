/*
 * Checks how ISO texts are read into local moments and how moments, days and durations are written
 * out in French or as ISO text with an offset. Formatters that take a text read it first and give
 * it back unchanged when they cannot. Where the result depends on the present, the test passes in
 * its own "now", so the outcome does not change with the day of the run. The expected hours assume
 * that the local time zone is Paris.
 */
#include "core/utils/date_format.h"
#include "local_time.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace tavik;
using namespace Qt::StringLiterals;

// Guards the assumption behind the other expected values: one hour ahead of UTC in winter and two
// in summer. If this fails, look at the time zone of the run before looking at the formatters.
TEST(DateFormat, DeviceIsInParis) {
    EXPECT_EQ(local(2025, 1, 15, 12).offsetFromUtc(), 3600);
    EXPECT_EQ(local(2025, 7, 15, 12).offsetFromUtc(), 7200);
}

// A text without an offset is taken as local time; one with an offset is converted. For example,
// 16:35+03:30 is 13:05 UTC, which is 14:05 in Paris in winter. Decimals are cut to milliseconds,
// so .123456 gives 123, and .5 means 500 ms, not 5.
TEST(DateFormat, ParseIsoMoment) {
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"2025-03-05", local(2025, 3, 5)},
        {"2025-03-05T14:05", local(2025, 3, 5, 14, 5)},
        {"2025-03-05T14:05:07", local(2025, 3, 5, 14, 5, 7)},
        {"2025-03-05T14", local(2025, 3, 5, 14)},
        {"2025-03-05 14:05:07.123456", local(2025, 3, 5, 14, 5, 7, 123)},
        {"2025-03-05T14:05:07.5", local(2025, 3, 5, 14, 5, 7, 500)},
        {"2025-03-05T13:05:00Z", local(2025, 3, 5, 14, 5)},       // winter: +01:00
        {"2025-07-05T12:05:00+00:00", local(2025, 7, 5, 14, 5)},  // summer: +02:00
        {"2025-03-05T14:05:00+0100", local(2025, 3, 5, 14, 5)},
        {"2025-03-05T16:35:00+03:30", local(2025, 3, 5, 14, 5)},
        {"2025-03-05T08:05:00-05", local(2025, 3, 5, 14, 5)},
        {"2025-03-05T13:05:00 z", local(2025, 3, 5, 14, 5)},
        {"2025-03-04T23:30:00.000Z", local(2025, 3, 5, 0, 30)},
        {"2025-02-30", std::nullopt},
        {"2025-3-5", std::nullopt},
        {"2025-03-05T25:00", std::nullopt},
        {"2025-03-05T14:05:00+24:00", std::nullopt},
        {"2025-03-05t14:05", std::nullopt},
        {" 2025-03-05", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIsoMoment(QString::fromLatin1(c.text));
        // Has to be an ASSERT: it ends the test when only one side has a value, so the expected
        // value is never read while empty.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected) << c.text;
            // Checked separately because two QDateTime values are equal when they mean the same
            // instant. A result left in UTC would pass the line above and still show the wrong
            // hour.
            EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime) << c.text;
        }
    }
}

// Today and yesterday are decided by local calendar dates, not by hours elapsed: 22:30 UTC on the
// 4th is 23:30 in Paris, so it is "Hier". Older and future days get the dated form, which drops
// the hour. Exactly midnight counts as having no time, but one second later gives "00h00".
TEST(DateFormat, SmartDate) {
    struct Case {
        const char* iso;
        QDateTime now;
        const char* expected;
    };
    const QDateTime now = local(2025, 3, 5, 10);
    const Case cases[] = {
        {"2025-03-05T09:05:00", now, "Aujourd'hui, 09h05"},
        // A day without a time: a date alone, or midnight.
        {"2025-03-05T00:00:00", now, "Aujourd'hui"},
        {"2025-03-05", now, "Aujourd'hui"},
        {"2025-03-05T00:00:01", now, "Aujourd'hui, 00h00"},
        {"2025-03-04T23:30:00", now, "Hier, 23h30"},
        {"2025-03-04T22:30:00Z", now, "Hier, 23h30"},
        {"2025-03-04T00:00:00", now, "Hier"},
        {"2025-03-03T23:59:00", now, "3 mars 2025"},
        {"2025-03-06T10:00:00", now, "6 mars 2025"},  // tomorrow: the dated form
        {"2025-01-05T10:00:00", now, "5 janv. 2025"},
        {"2025-02-01", now, "1 févr. 2025"},
        {"2024-04-10", now, "10 avr. 2024"},
        {"2024-05-10", now, "10 mai 2024"},
        {"2024-06-10", now, "10 juin 2024"},
        {"2024-07-14", now, "14 juil. 2024"},
        {"2024-08-15", now, "15 août 2024"},
        {"2024-09-10", now, "10 sept. 2024"},
        {"2024-10-10", now, "10 oct. 2024"},
        {"2024-11-11", now, "11 nov. 2024"},
        {"2024-12-24", now, "24 déc. 2024"},
        // Yesterday by calendar dates across the summer time changes (23 h and 25 h days).
        {"2025-03-30T00:10:00", local(2025, 3, 31, 0, 5), "Hier, 00h10"},
        {"2025-10-26T00:10:00", local(2025, 10, 27, 23, 30), "Hier, 00h10"},
        {"pas une date", now, "pas une date"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatSmartDateFr(QString::fromLatin1(c.iso), c.now), QString::fromUtf8(c.expected))
            << c.iso;
    }
}

// The unit changes at 10 s, 60 s, one hour and 24 hours, and values are cut, never rounded: 779 s
// is 12 min. Full hours omit the minutes, while others write them with two digits, as in 2h05.
// Moments in the future fall into the first group.
TEST(DateFormat, RelativeDate) {
    const QDateTime now = local(2025, 3, 5, 14, 5);
    struct Case {
        qint64 secondsAgo;
        bool compact;
        const char* expected;
    };
    const Case cases[] = {
        {-5, false, "il y a quelques secondes"},
        {0, false, "il y a quelques secondes"},
        {9, false, "il y a quelques secondes"},
        {10, false, "il y a 10 s"},
        {59, false, "il y a 59 s"},
        {60, false, "il y a 1 min"},
        {119, false, "il y a 1 min"},
        {12 * 60 + 59, false, "il y a 12 min"},
        {3600, false, "il y a 1h"},
        {2 * 3600 + 5 * 60, false, "il y a 2h05"},
        {24 * 3600 - 1, false, "il y a 23h59"},
        {24 * 3600, false, "le 04/03/2025 à 14h05"},
        {24 * 3600, true, "le 04/03/25 à 14h05"},
        {40 * 86400, false, "le 24/01/2025 à 14h05"},
    };
    for (const auto& c : cases) {
        // Turns the distance into a UTC text, so each row also goes through the conversion back to
        // local time. That is why 24 hours ago reads 14h05 and not 13h05.
        const QString iso = now.addSecs(-c.secondsAgo).toUTC().toString(Qt::ISODate);
        EXPECT_EQ(formatRelativeDateFr(iso, c.compact, now), QString::fromUtf8(c.expected)) << c.secondsAgo;
    }
    // 500 ms short of 10 s still counts as 9 whole seconds.
    EXPECT_EQ(formatRelativeDateFr(u"2025-03-05T14:04:50.500"_s, false, now), u"il y a quelques secondes"_s);
    EXPECT_EQ(formatRelativeDateFr(u"hier"_s, false, now), u"hier"_s);
}

// The formatters run while the table is being built, so a row holds a finished text.
// formatDateNumeriqueFr() pads the year to four digits and formatDateKey() does not: year 999
// gives "0999" in one and "999" in the other. formatFRDateHourMin() leaves out the time at local
// midnight, which is 23:00 UTC in winter. A time without a date is not converted, even with a "Z",
// since the offset depends on the day.
TEST(DateFormat, DaysAndTimes) {
    struct Case {
        QString actual;
        const char* expected;
    };
    const Case cases[] = {
        {formatDateNumeriqueFr(QDate(2025, 3, 5)), "05/03/2025"},
        {formatDateNumeriqueFr(QDate(2025, 3, 5), true), "05/03/25"},
        {formatDateNumeriqueFr(QDate(2003, 11, 25), true), "25/11/03"},
        {formatDateNumeriqueFr(QDate(999, 1, 2)), "02/01/0999"},
        {formatDateNumeriqueFr(QDate()), ""},
        {formatDateNumeriqueFr(local(2025, 3, 5, 23, 59)), "05/03/2025"},
        {formatJourMoisFr(QDate(2025, 3, 5)), "05/03"},
        {formatJourMoisFr(local(2025, 12, 31, 8)), "31/12"},
        {formatDateKey(QDate(2025, 3, 5)), "2025-03-05"},
        {formatDateKey(QDate(999, 1, 2)), "999-01-02"},
        // Own fields, no conversion: 23:30 UTC is already the 5th in Paris.
        {formatDateKey(QDateTime(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC)), "2025-03-04"},
        {formatFRDateHourMin(u"2025-03-05"_s), "05/03/2025"},
        {formatFRDateHourMin(u"2025-03-05T00:00:00Z"_s), "05/03/2025 à 01h00"},
        {formatFRDateHourMin(u"2025-03-04T23:00:00Z"_s), "05/03/2025"},  // local midnight
        {formatFRDateHourMin(u"2025-03-05T14:05:30"_s), "05/03/2025 à 14h05"},
        {formatFRDateHourMin(u"14:05:00"_s), "14h05"},
        {formatFRDateHourMin(u"9:5"_s), "09h05"},
        {formatFRDateHourMin(u"14:05Z"_s), "14h05"},
        {formatFRDateHourMin(u"1405"_s), "1405"},
        {formatHourMinute(u"2025-03-05T13:05:00Z"_s), "14h05"},
        {formatHourMinute(u"2025-07-05T13:05:00Z"_s), "15h05"},
        {formatHourMinute(u" 14:05:00Z "_s), "14h05"},
        {formatHourMinute(u"9:5"_s), "09h05"},
        {formatHourMinute(u"midi"_s), "midi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

// Negative durations count as zero. From one hour on the seconds are dropped, so 3660 and 3661
// both give "1h01". Hours are not grouped into days: 90000 s is 25h.
TEST(DateFormat, Durations) {
    struct Case {
        qint64 seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0s"},      {-5, "0s"},      {45, "45s"},  {59, "59s"},    {60, "1m"},     {720, "12m"},
        {725, "12m05"}, {3599, "59m59"}, {3600, "1h"}, {3660, "1h01"}, {3661, "1h01"}, {90000, "25h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDurationHuman(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
    }
}

// Local and UTC moments are written with the local offset, so 05:00 UTC becomes 06:00+01:00. A
// moment with its own zone or fixed offset keeps it.
TEST(DateFormat, IsoWithOffset) {
    struct Case {
        QDateTime moment;
        const char* expected;
    };
    // An offset of -1800 s has zero whole hours, so its sign cannot come from the hour part:
    // losing it would turn -00:30 into +00:30. 19800 s is 5 h 30 min and checks that the minutes
    // are written too.
    const Case cases[] = {
        {local(2025, 3, 4, 6), "2025-03-04T06:00:00.000+01:00"},
        {local(2025, 7, 1, 6), "2025-07-01T06:00:00.000+02:00"},
        {local(2025, 3, 4, 23, 59, 59, 7), "2025-03-04T23:59:59.007+01:00"},
        {QDateTime(QDate(2025, 3, 4), QTime(5, 0), Qt::UTC), "2025-03-04T06:00:00.000+01:00"},
        {QDateTime(QDate(2025, 3, 4), QTime(6, 0), QTimeZone("America/New_York")),
         "2025-03-04T06:00:00.000-05:00"},
        {QDateTime(QDate(2025, 3, 4), QTime(6, 0), QTimeZone(19800)), "2025-03-04T06:00:00.000+05:30"},
        {QDateTime(QDate(2025, 3, 4), QTime(6, 0), QTimeZone(-1800)), "2025-03-04T06:00:00.000-00:30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoAvecOffset(c.moment), QString::fromLatin1(c.expected));
    }
}
