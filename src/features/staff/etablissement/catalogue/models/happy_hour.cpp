#include "features/staff/etablissement/catalogue/models/happy_hour.h"

#include <QHashFunctions>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QString weekDayText(WeekDay day) {
    switch (day) {
        case WeekDay::monday:
            return u"WeekDay.monday"_s;
        case WeekDay::tuesday:
            return u"WeekDay.tuesday"_s;
        case WeekDay::wednesday:
            return u"WeekDay.wednesday"_s;
        case WeekDay::thursday:
            return u"WeekDay.thursday"_s;
        case WeekDay::friday:
            return u"WeekDay.friday"_s;
        case WeekDay::saturday:
            return u"WeekDay.saturday"_s;
        case WeekDay::sunday:
            return u"WeekDay.sunday"_s;
    }
    return {};
}

HappyHour HappyHour::fromJson(JsonView json) {
    const JsonReader r(json);
    HappyHour h;
    h.id = r.string("id");
    h.restoId = r.string("resto_id");
    h.day = r.enumValue("day", kWeekDayWire);
    h.startTime = r.string("start_time");
    h.endTime = r.string("end_time");
    h.tableIds = r.list("table_ids", [](JsonView v) { return v.toString(); });
    h.createdAt = r.dateTime("created_at");
    h.updatedAt = r.dateTime("updated_at");
    return h;
}

Json HappyHour::toJson() const {
    return Json::object({
        {"id", id},
        {"resto_id", restoId},
        {"day", enumWireText(kWeekDayWire, day)},
        {"start_time", startTime},
        {"end_time", endTime},
        {"table_ids", tableIds},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString HappyHour::toString() const {
    return u"HappyHour(id: "_s + id + u", restoId: "_s + restoId + u", day: "_s + weekDayText(day) +
           u", startTime: "_s + startTime + u", endTime: "_s + endTime + u", tableIds: ["_s +
           tableIds.join(u", "_s) + u"], createdAt: "_s + json::formatInstant(createdAt) +
           u", updatedAt: "_s + json::formatInstant(updatedAt) + u')';
}

size_t qHash(const HappyHour& rule, size_t seed) {
    return qHashMulti(seed, QStringLiteral("HappyHour"), rule.toJson().toBytes());
}

HappyHourList HappyHourList::fromJson(JsonView json) {
    const JsonReader r(json);
    return HappyHourList{.reglesHH = r.list("reglesHH", &HappyHour::fromJson)};
}

Json HappyHourList::toJson() const {
    return Json::object({{"reglesHH", reglesHH}});
}

QString HappyHourList::toString() const {
    QStringList rules;
    for (const HappyHour& rule : reglesHH) {
        rules << rule.toString();
    }
    return u"HappyHourList(reglesHH: ["_s + rules.join(u", "_s) + u"])"_s;
}

}  // namespace tavik::etablissement
