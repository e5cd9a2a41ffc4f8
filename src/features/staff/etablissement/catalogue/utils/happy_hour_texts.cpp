#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"

#include "core/api/app_exception.h"

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// The number a table is sorted by, if any.
std::optional<qint64> happyHourSortNumber(const TableEntity& table) {
    if (table.isComptoir && table.numeroComptoir) {
        return table.numeroComptoir;
    }
    return table.numero;
}

}  // namespace

QString formatHappyHourTime(const QString& serverTime) {
    const QStringList parts = serverTime.split(u':');
    if (parts.size() < 2) {
        return serverTime;
    }
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk) {
        return serverTime;
    }
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

QString happyHourTimeText(QTime time) {
    return time.toString(u"HH:mm"_s);
}

QString weekDayLabel(WeekDay day) {
    switch (day) {
        case WeekDay::monday:
            return u"Lundi"_s;
        case WeekDay::tuesday:
            return u"Mardi"_s;
        case WeekDay::wednesday:
            return u"Mercredi"_s;
        case WeekDay::thursday:
            return u"Jeudi"_s;
        case WeekDay::friday:
            return u"Vendredi"_s;
        case WeekDay::saturday:
            return u"Samedi"_s;
        case WeekDay::sunday:
            return u"Dimanche"_s;
    }
    return {};
}

QString happyHourDeleteMessage(const HappyHour& rule, qsizetype loadedRules) {
    QString message = u"L'Happy Hour du "_s + weekDayLabel(rule.day).toLower() + u" ("_s +
                      formatHappyHourTime(rule.startTime) + u" – "_s + formatHappyHourTime(rule.endTime) +
                      u") ne s'appliquera plus."_s;
    const qsizetype tables = rule.tableIds.size();
    if (loadedRules <= 1 && tables > 0) {
        message += u"\n\nC'est votre dernière règle : les "_s + QString::number(tables) + u' ' +
                   (tables < 2 ? u"table sélectionnée"_s : u"tables sélectionnées"_s) +
                   u" seront également désélectionnées. Si vous recréez une règle plus tard, il faudra les "
                   u"sélectionner de nouveau."_s;
    }
    return message;
}

QList<TableEntity> orderedHappyHourTables(QList<TableEntity> tables) {
    std::sort(tables.begin(), tables.end(), [](const TableEntity& a, const TableEntity& b) {
        if (a.isComptoir != b.isComptoir) {
            return !a.isComptoir;
        }
        const std::optional<qint64> na = happyHourSortNumber(a);
        const std::optional<qint64> nb = happyHourSortNumber(b);
        if (na.has_value() != nb.has_value()) {
            return na.has_value();
        }
        if (na && *na != *nb) {
            return *na < *nb;
        }
        return a.id < b.id;
    });
    return tables;
}

int happyHourTitleSize(int width) {
    if (width < 479) {
        return 18;
    }
    return width < 900 ? 20 : 22;
}

HappyHourErrorToast happyHourPageErrorToast(const AppException& error) {
    const QString code = error.code().value_or(QString());
    if (code == u"HAPPY_HOUR_SAME_START_END_TIME" || code == u"START_TIME_EQUALS_END_TIME") {
        return {u"Horaires invalides"_s, u"L'heure de début et de fin doivent être différentes."_s};
    }
    if (code == u"HAPPY_HOUR_NOT_FOUND") {
        return {u"Règle Happy Hour introuvable"_s};
    }
    if (code == u"FORBIDDEN" || code == u"USERS_FORBIDDEN") {
        return {u"Permission refusée"_s};
    }
    if (code == u"HAPPY_HOUR_DAY_ALREADY_EXISTS") {
        return {u"Règle déjà configurée"_s, u"Une règle Happy Hour existe déjà pour ce jour."_s};
    }
    if (error.kind() == AppErrorKind::validation) {
        return {u"Erreur"_s, u"Données invalides. Vérifiez les horaires saisis."_s};
    }
    return happyHourUnexpectedErrorToast();
}

HappyHourErrorToast happyHourTableErrorToast(const AppException& error) {
    const QString code = error.code().value_or(QString());
    if (code == u"HAPPY_HOUR_NOT_FOUND") {
        return {u"Règle Happy Hour introuvable"_s};
    }
    if (code == u"TABLE_NOT_FOUND") {
        return {u"Table introuvable"_s};
    }
    if (code == u"FORBIDDEN") {
        return {u"Permission refusée"_s};
    }
    return happyHourUnexpectedErrorToast();
}

HappyHourErrorToast happyHourUnexpectedErrorToast() {
    return {u"Erreur"_s, u"Une erreur est survenue. Réessayez."_s};
}

}  // namespace tavik::etablissement
