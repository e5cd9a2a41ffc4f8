// The happy hour of a restaurant: one rule per day of the week with its start and end time, and the
// tables it applies to, which carry the "happyHour" flag of their own row. A rule lists the
// restaurant's flagged tables; deleting the last rule unflags them.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// A rule names its restaurant under "resto_id" while a table row uses "id_resto", so each lookup
// has to use the key of its own collection.
const QString kHappyHours = u"happy_hours"_s;
const QString kHappyHourTables = u"tables"_s;
const QString kHappyHourManage = u"products.manage"_s;
// A rule's day must match one of these spellings exactly. The order matters too, since rulesOf
// sorts by position in this list.
const QStringList kHappyHourDays{u"MONDAY"_s, u"TUESDAY"_s,  u"WEDNESDAY"_s, u"THURSDAY"_s,
                                 u"FRIDAY"_s, u"SATURDAY"_s, u"SUNDAY"_s};

QList<QJsonObject> happyHourTablesOf(DemoBackend& backend, const QString& restoId) {
    return backend.store().where(kHappyHourTables, u"id_resto"_s, restoId);
}

// The flag says nothing of a day, so one list serves all the rules of the restaurant. It is read
// from the table rows at each call rather than stored with a rule, which keeps it right after
// tables are linked or unlinked.
QJsonArray flaggedTableIds(DemoBackend& backend, const QString& restoId) {
    QJsonArray ids;
    for (const QJsonObject& table : happyHourTablesOf(backend, restoId)) {
        if (table.value("happyHour"_L1).toBool()) {
            ids.append(table.value("id"_L1));
        }
    }
    return ids;
}

QList<QJsonObject> rulesOf(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> rules = backend.store().where(kHappyHours, u"resto_id"_s, restoId);
    // Sorting by position in the week is needed because alphabetical order would put FRIDAY before
    // MONDAY. A day outside the list has index -1 and comes first.
    std::stable_sort(rules.begin(), rules.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return kHappyHourDays.indexOf(a.value("day"_L1).toString()) <
               kHappyHourDays.indexOf(b.value("day"_L1).toString());
    });
    return rules;
}

local_http::HttpAnswer listRules(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // Read once before the loop, as each rule gets the same ids. They go into the loop's copy of
    // the rule, not into the store.
    const QJsonArray tableIds = flaggedTableIds(backend, call.arg(0));
    QJsonArray rules;
    for (QJsonObject rule : rulesOf(backend, call.arg(0))) {
        rule.insert(u"table_ids"_s, tableIds);
        rules.append(rule);
    }
    return reply::json(QJsonObject{{u"reglesHH"_s, rules}});
}

// The create, delete and table routes call this before they read the body or touch a row. The
// restaurant in the path is checked first, then the permission; an empty result lets the write go
// on.
std::optional<local_http::HttpAnswer> refuseHappyHourWrite(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return refused;
    }
    return area::refuseWithout(backend, call, kHappyHourManage);
}

local_http::HttpAnswer createRule(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = refuseHappyHourWrite(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    // The hour needs two digits and stops at 23: 09:30 and 23:59 pass, 9:30 and 24:00 do not. A
    // missing time reads as empty text and fails too.
    static const QRegularExpression hourMinute(u"^([01]\\d|2[0-3]):[0-5]\\d$"_s);
    // Errors are gathered so that one answer can report a wrong day and both wrong times together.
    QList<FieldError> errors;
    const QString day = body.value("day"_L1).toString();
    if (!kHappyHourDays.contains(day)) {
        errors.append({u"day"_s, u"Jour inconnu."_s});
    }
    for (const QString& key : {u"start_time"_s, u"end_time"_s}) {
        if (!hourMinute.match(body.value(key).toString()).hasMatch()) {
            errors.append({key, u"L'heure doit s'écrire HH:mm."_s});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const QString start = body.value("start_time"_L1).toString();
    const QString end = body.value("end_time"_L1).toString();
    // Only equal times are refused: a rule from 22:00 to 02:00 is accepted and stored in that
    // order.
    if (start == end) {
        return reply::error(400, u"L'heure de début et de fin doivent être différentes."_s,
                            u"HAPPY_HOUR_SAME_START_END_TIME"_s);
    }
    // A day holds at most one rule: a second one for MONDAY gets a 409 and the existing row stays
    // as it was.
    for (const QJsonObject& rule : rulesOf(backend, call.arg(0))) {
        if (rule.value("day"_L1).toString() == day) {
            return reply::error(409, u"Une règle existe déjà pour ce jour."_s,
                                u"HAPPY_HOUR_DAY_ALREADY_EXISTS"_s);
        }
    }
    const QString now = area::isoTime(backend.now());
    // Times arrive as HH:mm and are stored with seconds, so 17:30 is kept and answered as
    // 17:30:00.
    const QJsonObject stored =
        backend.store().insert(kHappyHours, QJsonObject{{u"id"_s, DemoStore::newId(u"hh"_s)},
                                                        {u"resto_id"_s, call.arg(0)},
                                                        {u"day"_s, day},
                                                        {u"start_time"_s, QString(start + u":00"_s)},
                                                        {u"end_time"_s, QString(end + u":00"_s)},
                                                        {u"created_at"_s, now},
                                                        {u"updated_at"_s, now}});
    QJsonObject answer = stored;
    // Tables may have been flagged before this rule existed, so the list can already hold ids. It
    // is added to the answer only, not to the stored row.
    answer.insert(u"table_ids"_s, flaggedTableIds(backend, call.arg(0)));
    return reply::json(answer, 201);
}

local_http::HttpAnswer setTablesFlag(DemoBackend& backend, const DemoCall& call, bool happyHour) {
    if (auto refused = refuseHappyHourWrite(backend, call)) {
        return *refused;
    }
    const QJsonValue ids = call.body().value("table_ids"_L1);
    if (!ids.isArray() || std::any_of(ids.toArray().begin(), ids.toArray().end(),
                                      [](const QJsonValue& id) { return !id.isString(); })) {
        return reply::invalid({{u"table_ids"_s, u"La liste des tables est requise."_s}});
    }
    // The ids are all checked against the restaurant's own tables before the first write, so one
    // unknown id leaves every flag unchanged. The check also keeps out tables of another
    // restaurant, because the merge below goes by id alone.
    QStringList known;
    for (const QJsonObject& table : happyHourTablesOf(backend, call.arg(0))) {
        known << table.value("id"_L1).toString();
    }
    for (const QJsonValue& id : ids.toArray()) {
        if (!known.contains(id.toString())) {
            return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
        }
    }
    for (const QJsonValue& id : ids.toArray()) {
        backend.store().merge(kHappyHourTables, id.toString(), QJsonObject{{u"happyHour"_s, happyHour}});
    }
    return reply::json(QJsonObject{{u"table_ids"_s, ids}});
}

local_http::HttpAnswer deleteRule(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = refuseHappyHourWrite(backend, call)) {
        return *refused;
    }
    // The rule id comes from the path and may belong to another restaurant, which gets the same
    // 404 as an id that does not exist.
    const auto rule = backend.store().find(kHappyHours, call.arg(1));
    if (!rule || rule->value("resto_id"_L1).toString() != call.arg(0)) {
        return reply::error(404, u"Règle introuvable."_s, u"HAPPY_HOUR_NOT_FOUND"_s);
    }
    backend.store().remove(kHappyHours, call.arg(1));
    // Read after the removal, so an empty list means the last rule has just gone. If the flags
    // stayed, the next rule created would take up the old tables.
    if (rulesOf(backend, call.arg(0)).isEmpty()) {
        for (const QJsonObject& table : happyHourTablesOf(backend, call.arg(0))) {
            backend.store().merge(kHappyHourTables, table.value("id"_L1).toString(),
                                  QJsonObject{{u"happyHour"_s, false}});
        }
    }
    return reply::noContent();
}

}  // namespace

void addHappyHourArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/happy-hours/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return listRules(*b, call); });
    backend.route("POST", u"/happy-hours/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return createRule(*b, call); });
    backend.route("DELETE", u"/happy-hours/{}/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteRule(*b, call); });
    backend.route("POST", u"/happy-hours/{}/link-tables"_s, Access::Person,
                  [b](const DemoCall& call) { return setTablesFlag(*b, call, true); });
    backend.route("POST", u"/happy-hours/{}/unlink-tables"_s, Access::Person,
                  [b](const DemoCall& call) { return setTablesFlag(*b, call, false); });
}

}  // namespace tavik::demo
