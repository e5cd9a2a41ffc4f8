#pragma once

// The restaurant's happy hour: at most one rule per day of the week, each with a start and an end
// time as the server writes them ("18:00" or "18:00:00"), and the tables it applies to. A rule that
// runs past midnight belongs to the day it starts, so its start may be later than its end.
// Reading is strict: a missing key, a value of another type or an unknown day fails the answer.

#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavik::etablissement {

enum class WeekDay { monday, tuesday, wednesday, thursday, friday, saturday, sunday };

inline constexpr WireName<WeekDay> kWeekDayWire[] = {
    {WeekDay::monday, "MONDAY"},     {WeekDay::tuesday, "TUESDAY"}, {WeekDay::wednesday, "WEDNESDAY"},
    {WeekDay::thursday, "THURSDAY"}, {WeekDay::friday, "FRIDAY"},   {WeekDay::saturday, "SATURDAY"},
    {WeekDay::sunday, "SUNDAY"},
};

// Monday first.
inline constexpr WeekDay kWeekDays[] = {WeekDay::monday,   WeekDay::tuesday, WeekDay::wednesday,
                                        WeekDay::thursday, WeekDay::friday,  WeekDay::saturday,
                                        WeekDay::sunday};

// "WeekDay.monday"...
QString weekDayText(WeekDay day);

struct HappyHour {
    QString id{};
    QString restoId{};
    WeekDay day = WeekDay::monday;
    QString startTime{};
    QString endTime{};
    QStringList tableIds{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static HappyHour fromJson(JsonView json);
    Json toJson() const;
    // "HappyHour(id: h1, restoId: r1, day: WeekDay.friday, ...)", for logs.
    QString toString() const;
    bool operator==(const HappyHour&) const = default;
};

size_t qHash(const HappyHour& rule, size_t seed = 0);

// The list answer; its one key "reglesHH" is camel case on the wire.
struct HappyHourList {
    QList<HappyHour> reglesHH{};

    static HappyHourList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const HappyHourList&) const = default;
};

}  // namespace tavik::etablissement
