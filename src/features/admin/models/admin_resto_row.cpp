/*
 * Converts the restaurant rows and the page that holds them between JSON and values, with the same
 * keys in both directions, and hashes the query of a page. The page reader runs the row reader on
 * the elements of "items".
 */
#include "features/admin/models/admin_resto_row.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHashFunctions>

namespace tavik::admin {

AdminRestoRow AdminRestoRow::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .siret = r.optString("siret"),
        .ca30jEur = r.optNumber("ca_30j_eur"),
        .derniereConnexionAt = r.optDateTime("derniere_connexion_at"),
        .patronNom = r.optString("patron_nom"),
        .devicesCount = r.integer("devices_count"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json AdminRestoRow::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"siret", siret},
        {"ca_30j_eur", ca30jEur},
        {"derniere_connexion_at", derniereConnexionAt},
        {"patron_nom", patronNom},
        {"devices_count", devicesCount},
        {"created_at", createdAt},
    });
}

QString AdminRestoRow::toString() const {
    return recordText(u"AdminRestoRow", toJson(), {{"ca_30j_eur", u"ca30jEur"}});
}

AdminRestoListResponse AdminRestoListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    // The total comes from its own key and is not derived from the rows, since one page may hold
    // fewer rows than the whole list.
    return {
        .items = r.list("items", AdminRestoRow::fromJson),
        .totalCount = r.integer("total_count"),
    };
}

Json AdminRestoListResponse::toJson() const {
    return Json::object({{"items", items}, {"total_count", totalCount}});
}

QString AdminRestoListResponse::toString() const {
    return recordText(u"AdminRestoListResponse", toJson());
}

size_t qHash(const AdminRestosFilter& filter, size_t seed) {
    // Whether a search is set is hashed beside its text, so none and an empty text feed different
    // input, just as equality tells them apart.
    return qHashMulti(seed, filter.q.has_value(), filter.q.value_or(QString()), filter.offset, filter.limit);
}

}  // namespace tavik::admin
