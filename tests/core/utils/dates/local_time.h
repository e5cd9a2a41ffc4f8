#pragma once

#include <QDateTime>

// A wall-clock moment on the test device (in Paris, see paris_time_zone.cpp).
inline QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
}
