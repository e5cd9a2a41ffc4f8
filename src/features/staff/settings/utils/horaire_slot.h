#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace tavik::settings {

// The seven day codes, Monday first, and their French labels.
struct HoraireDay {
    QString code;
    QString label;
};
const QList<HoraireDay>& horaireDays();

// One opening slot being edited: the opening and the closing time of day.
struct HoraireSlot {
    QTime open{9, 0};
    QTime close{18, 0};
};

// A server time text ("12:00:30", "9", "25:75") as a time of day: hour then minute split at ":",
// a missing or non-numeric piece counting as 0, the hour held within 0–23 and the minute within
// 0–59; seconds are ignored.
QTime parseHoraireTime(const QString& text);
// "09:00:00".
QString serializeHoraireTime(QTime time);
// "09:00".
QString formatHoraireTime(QTime time);

}  // namespace tavik::settings
