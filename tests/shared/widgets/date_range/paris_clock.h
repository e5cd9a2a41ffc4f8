#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

#include <ctime>

namespace tavik::test {

// The picker's tests run on a device in France, so that summer time starts and ends on the real
// Paris days; the zone is set before main, before any date is computed.
inline const bool kInParis = [] {
    qputenv("TZ", QByteArray("Europe/Paris"));
    // The tests' main pins the suite's zone unless one is chosen this way.
    qputenv("TAVIK_TEST_TIME_ZONE", QByteArray("Europe/Paris"));
    tzset();
    return true;
}();

// A moment given by its Paris wall-clock time.
inline QDateTime paris(int year, int month, int day, int hour = 12, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toUTC();
}

}  // namespace tavik::test
