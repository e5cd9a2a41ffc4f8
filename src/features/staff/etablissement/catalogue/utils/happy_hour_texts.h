#pragma once

// What the happy-hour screens show and in which order: rule times, day names, the deletion
// question, the table order and the toasts of refused changes.

#include "core/models/table_entity.h"
#include "features/staff/etablissement/catalogue/models/happy_hour.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::etablissement {

// A rule's time as the server sent it, shown "HH:mm" ("8:5" -> "08:05", seconds dropped); a text
// without two numbers separated by ":" is shown unchanged.
QString formatHappyHourTime(const QString& serverTime);

// What is sent for a picked time: "HH:mm" on 24 hours.
QString happyHourTimeText(QTime time);

// "Lundi"... "Dimanche".
QString weekDayLabel(WeekDay day);

// The deletion question's message. When at most one rule is loaded and `rule` has tables, it warns
// that they will be unselected too.
QString happyHourDeleteMessage(const HappyHour& rule, qsizetype loadedRules);

// Tables before counters, each by number (a counter's own number, else its table number), those
// without a number last, ties by id.
QList<TableEntity> orderedHappyHourTables(QList<TableEntity> tables);

// The header title's size for a window width: 18 below 479, 20 below 900, 22 from 900.
int happyHourTitleSize(int width);

struct HappyHourErrorToast {
    QString title{};
    std::optional<QString> description{};
    bool operator==(const HappyHourErrorToast&) const = default;
};

// A refused save, deletion or "TOUT SÉLECTIONNER" change, by server code then kind.
HappyHourErrorToast happyHourPageErrorToast(const AppException& error);
// A refused change of one table's switch.
HappyHourErrorToast happyHourTableErrorToast(const AppException& error);
// Any failure that is not a refusal from the server.
HappyHourErrorToast happyHourUnexpectedErrorToast();

}  // namespace tavik::etablissement
