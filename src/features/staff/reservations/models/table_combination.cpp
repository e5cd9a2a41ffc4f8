/*
 * Reads table combinations and the server's proposed ones from JSON and writes them back under the
 * same keys. `toString` wraps the `toJson` output, so the text form shows what was written there.
 * A new field must be added to both `fromJson` and `toJson`, or it is lost on a round trip.
 */
#include "features/staff/reservations/models/table_combination.h"

#include "core/models/record_text.h"
#include "features/staff/reservations/models/reservation_json_read.h"

namespace tavik::reservations {

// Changes a copy, so the caller still holds the former state if the server refuses; `updatedAt`
// keeps the value it had.
TableCombination TableCombination::withActive(bool active) const {
    TableCombination copy = *this;
    copy.isActive = active;
    return copy;
}

TableCombination TableCombination::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .name = r.string("name"),
        .capMin = requiredInt(r, "cap_min"),
        .capMax = requiredInt(r, "cap_max"),
        .isActive = r.boolean("is_active"),
        .tables = r.list("tables", &ReservationTableRef::fromJson),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json TableCombination::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"name", name},
        {"cap_min", capMin},
        {"cap_max", capMax},
        {"is_active", isActive},
        {"tables", tables},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString TableCombination::toString() const {
    return recordText(u"TableCombination", toJson());
}

TableCombinationSuggestion TableCombinationSuggestion::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .tableIds = QStringList(r.list("table_ids", [](JsonView id) { return id.toString(); })),
        .numeros = r.list("numeros",
                          [](JsonView numero) {
                              // A null stays in the list as an empty number, because `numeros` is
                              // matched to `tableIds` by position: ids [a, b] with numbers [null,
                              // 12] must keep 12 on b. Dropping the null would move 12 to a.
                              return numero.isNull() ? std::nullopt
                                                     : std::optional<int>(static_cast<int>(numero.toInt64()));
                          }),
        .capMinProp = requiredInt(r, "cap_min_prop"),
        .capMaxProp = requiredInt(r, "cap_max_prop"),
        .distance = r.number("distance"),
    };
}

Json TableCombinationSuggestion::toJson() const {
    return Json::object({
        {"table_ids", QList<QString>(tableIds)},
        {"numeros", numeros},
        {"cap_min_prop", capMinProp},
        {"cap_max_prop", capMaxProp},
        {"distance", distance},
    });
}

QString TableCombinationSuggestion::toString() const {
    return recordText(u"TableCombinationSuggestion", toJson());
}

}  // namespace tavik::reservations
