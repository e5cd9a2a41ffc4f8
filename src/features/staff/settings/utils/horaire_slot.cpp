/*
 * Converts between a time of day and its text, and holds the table of weekdays. Parsing corrects
 * its input instead of failing, and both writers share one format with two digits for each number.
 */
#include "features/staff/settings/utils/horaire_slot.h"

#include <QStringList>

#include <algorithm>

namespace tavik::settings {

using namespace Qt::StringLiterals;

const QList<HoraireDay>& horaireDays() {
    static const QList<HoraireDay> days{
        {u"MONDAY"_s, u"Lundi"_s},    {u"TUESDAY"_s, u"Mardi"_s},   {u"WEDNESDAY"_s, u"Mercredi"_s},
        {u"THURSDAY"_s, u"Jeudi"_s},  {u"FRIDAY"_s, u"Vendredi"_s}, {u"SATURDAY"_s, u"Samedi"_s},
        {u"SUNDAY"_s, u"Dimanche"_s},
    };
    return days;
}

namespace {

int piece(const QStringList& pieces, int index) {
    if (index >= pieces.size()) {
        return 0;
    }
    bool ok = false;
    const int value = pieces.at(index).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QTime parseHoraireTime(const QString& text) {
    const QStringList pieces = text.split(u':');
    // QTime is invalid outside these ranges, hence the clamping: "25:75" gives 23:59, "-1:30"
    // gives 00:30 and "9" gives 09:00.
    return QTime(std::clamp(piece(pieces, 0), 0, 23), std::clamp(piece(pieces, 1), 0, 59));
}

QString serializeHoraireTime(QTime time) {
    return formatHoraireTime(time) + u":00"_s;
}

QString formatHoraireTime(QTime time) {
    return u"%1:%2"_s.arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace tavik::settings
