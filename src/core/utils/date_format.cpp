#include "core/utils/date_format.h"

#include "core/utils/json_reader.h"

#include <QStringList>

#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

// The three shared date patterns (two-digit day and month, four- or two-digit year).
const QString kFormatDateNumerique = u"dd/MM/yyyy"_s;
const QString kFormatDateNumeriqueCompact = u"dd/MM/yy"_s;
const QString kFormatJourMois = u"dd/MM"_s;

QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, u'0');
}

// "14h05"
QString heureMinute(const QTime& time) {
    return twoDigits(time.hour()) + u'h' + twoDigits(time.minute());
}

// A time of day written "14:05[:00]" as "14h05", for texts that are not moments.
QString heureDepuisTexte(QString text, bool trim) {
    const QString original = text;
    text.remove(u'Z');
    if (trim) {
        text = text.trimmed();
    }
    const QStringList pieces = text.split(u':');
    if (pieces.size() < 2) {
        return original;
    }
    return pieces[0].rightJustified(2, u'0') + u'h' + pieces[1].rightJustified(2, u'0');
}

}  // namespace

std::optional<QDateTime> parseIsoMoment(const QString& text) {
    const auto instant = json::parseInstant(QStringView(text));
    if (!instant) {
        return std::nullopt;
    }
    return instant->toLocalTime();
}

namespace {
const std::array<QString, 12> kMoisCourts = {u"janv."_s, u"févr."_s, u"mars"_s,  u"avr."_s,
                                             u"mai"_s,   u"juin"_s,  u"juil."_s, u"août"_s,
                                             u"sept."_s, u"oct."_s,  u"nov."_s,  u"déc."_s};
const std::array<QString, 7> kJoursCourts = {u"lun."_s, u"mar."_s, u"mer."_s, u"jeu."_s,
                                             u"ven."_s, u"sam."_s, u"dim."_s};
}  // namespace

QString formatJourCourtFr(const QDate& date) {
    return kJoursCourts[date.dayOfWeek() - 1] + u' ' + QString::number(date.day()) + u' ' +
           kMoisCourts[date.month() - 1];
}

QString formatJourLongFr(const QDate& date, bool withYear) {
    static const std::array<QString, 7> kJours = {u"lundi"_s,    u"mardi"_s,  u"mercredi"_s, u"jeudi"_s,
                                                  u"vendredi"_s, u"samedi"_s, u"dimanche"_s};
    static const std::array<QString, 12> kMois = {u"janvier"_s,   u"février"_s, u"mars"_s,     u"avril"_s,
                                                  u"mai"_s,       u"juin"_s,    u"juillet"_s,  u"août"_s,
                                                  u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};
    if (!date.isValid()) {
        return {};
    }
    QString text =
        kJours[date.dayOfWeek() - 1] + u' ' + QString::number(date.day()) + u' ' + kMois[date.month() - 1];
    if (withYear) {
        text += u' ' + QString::number(date.year());
    }
    return text;
}

QString formatSmartDateFr(const QString& iso, const QDateTime& now) {
    const auto& kMois = kMoisCourts;
    const auto moment = parseIsoMoment(iso);
    if (!moment) {
        return iso;
    }
    const qint64 jours = moment->date().daysTo(now.toLocalTime().date());
    // A day without a time of its own is not given one ("Aujourd'hui, 00h00").
    const QString heure = moment->time() == QTime(0, 0) ? QString() : u", "_s + heureMinute(moment->time());
    if (jours == 0) {
        return u"Aujourd'hui"_s + heure;
    }
    if (jours == 1) {
        return u"Hier"_s + heure;
    }
    const QDate date = moment->date();
    return QString::number(date.day()) + u' ' + kMois[date.month() - 1] + u' ' + QString::number(date.year());
}

QString formatRelativeDateFr(const QString& iso, bool compact, const QDateTime& now) {
    // The instant alone gives the elapsed time: the local time (a time-zone lookup, costly on
    // screens that date hundreds of cards) is read only for a date shown.
    const auto instant = json::parseInstant(QStringView(iso));
    if (!instant) {
        return iso;
    }
    // Whole units, truncated towards zero.
    const qint64 secondes = instant->msecsTo(now) / 1000;
    if (secondes < 10) {
        return u"il y a quelques secondes"_s;
    }
    if (secondes < 60) {
        return u"il y a "_s + QString::number(secondes) + u" s"_s;
    }
    const qint64 minutes = secondes / 60;
    if (minutes < 60) {
        return u"il y a "_s + QString::number(minutes) + u" min"_s;
    }
    const qint64 heures = minutes / 60;
    if (heures < 24) {
        const qint64 reste = minutes % 60;
        return u"il y a "_s + QString::number(heures) + u'h' + (reste == 0 ? QString() : twoDigits(reste));
    }
    const QDateTime moment = instant->toLocalTime();
    return u"le "_s + formatDateNumeriqueFr(moment, compact) + u" à "_s + heureMinute(moment.time());
}

QString formatDateNumeriqueFr(const QDate& date, bool compact) {
    const int year = date.year();
    if (!date.isValid() || year < 0 || year > 9999) {
        return date.toString(compact ? kFormatDateNumeriqueCompact : kFormatDateNumerique);
    }
    // Written digit by digit: lists date hundreds of rows, and Qt's pattern formatting goes
    // through the calendar and the locale for each.
    const char text[] = {
        char('0' + date.day() / 10),   char('0' + date.day() % 10),   '/',
        char('0' + date.month() / 10), char('0' + date.month() % 10), '/',
        char('0' + year / 1000),       char('0' + year / 100 % 10),   char('0' + year / 10 % 10),
        char('0' + year % 10)};
    return compact ? QString::fromLatin1(text, 6) + QLatin1StringView(text + 8, 2)
                   : QString::fromLatin1(text, 10);
}

QString formatDateNumeriqueFr(const QDateTime& dateTime, bool compact) {
    return formatDateNumeriqueFr(dateTime.date(), compact);
}

QString formatFRDateHourMin(const QString& text) {
    const auto moment = parseIsoMoment(text);
    if (!moment) {
        return heureDepuisTexte(text, false);
    }
    const QString date = formatDateNumeriqueFr(*moment);
    if (moment->time() == QTime(0, 0)) {
        return date;
    }
    return date + u" à "_s + heureMinute(moment->time());
}

QString formatHourMinute(const QString& text) {
    const auto moment = parseIsoMoment(text);
    if (!moment) {
        return heureDepuisTexte(text, true);
    }
    return heureMinute(moment->time());
}

QString formatJourMoisFr(const QDate& date) {
    return date.toString(kFormatJourMois);
}

QString formatJourMoisFr(const QDateTime& dateTime) {
    return formatJourMoisFr(dateTime.date());
}

QString formatDateKey(const QDate& date) {
    return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
}

QString formatDateKey(const QDateTime& dateTime) {
    return formatDateKey(dateTime.date());
}

QString formatDurationHuman(qint64 seconds) {
    if (seconds < 1) {
        return u"0s"_s;
    }
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 r = seconds % 60;
    if (h > 0) {
        return QString::number(h) + u'h' + (m == 0 ? QString() : twoDigits(m));
    }
    if (m == 0) {
        return QString::number(r) + u's';
    }
    return QString::number(m) + u'm' + (r == 0 ? QString() : twoDigits(r));
}

QString isoAvecOffset(const QDateTime& moment) {
    const QDateTime local = moment.timeSpec() == Qt::UTC ? moment.toLocalTime() : moment;
    const QDate date = local.date();
    const QTime time = local.time();
    const int offset = local.offsetFromUtc();
    const int absolute = std::abs(offset);
    return QString::number(date.year()).rightJustified(4, u'0') + u'-' + twoDigits(date.month()) + u'-' +
           twoDigits(date.day()) + u'T' + twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':' +
           twoDigits(time.second()) + u'.' + QString::number(time.msec()).rightJustified(3, u'0') +
           (offset < 0 ? u'-' : u'+') + twoDigits(absolute / 3600) + u':' + twoDigits(absolute % 3600 / 60);
}

}  // namespace tavik
