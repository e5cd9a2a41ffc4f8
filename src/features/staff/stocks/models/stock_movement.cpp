/*
 * Converts the stock ledger's records between JSON and structs: movements, period totals, pages of
 * movements and chart data. The larger records are built from the smaller ones, a page reading its
 * items with the movement reader and a chart its series with the series reader. Values are carried
 * as received, with no arithmetic and no cross-check between fields. The text forms and hashes go
 * through toJson, so a key changed there changes them too.
 */
#include "features/staff/stocks/models/stock_movement.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::stocks {

namespace {

// Reads one chart label for the list reader. A number or a null throws instead of being converted
// to text. The first argument of the error is empty because this function sees the element alone
// and does not know its position in the list.
QString movementLabelText(JsonView v) {
    if (!v.isString()) {
        throw JsonReadError("", "expected a string");
    }
    return v.toString();
}

// The counterpart for chart values: a number sent as text, such as "12.5", is refused rather than
// parsed.
double seriesValue(JsonView v) {
    if (!v.isNumber()) {
        throw JsonReadError("", "expected a number");
    }
    return v.toDouble();
}

}  // namespace

// The levels before and after are both read from the record, not worked out from the quantity. An
// exit of 3 from a level of 10 arrives as -3, 10 and 7, and nothing here verifies that the three
// agree. The article's label and unit, the container and the cost may be absent, so displays must
// cope without them.
StockMovement StockMovement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .type = r.string("type"),
        .quantite = r.number("quantite"),
        .quantiteAvant = r.number("quantite_avant"),
        .quantiteApres = r.number("quantite_apres"),
        .prixUnitaire = r.optNumber("prix_unitaire"),
        .valeurMouvement = r.optNumber("valeur_mouvement"),
        .containerTypeId = r.optString("container_type_id"),
        .containerNom = r.optString("container_nom"),
        .nbConteneurs = r.optNumber("nb_conteneurs"),
        .motif = r.optString("motif"),
        .motifDetail = r.optString("motif_detail"),
        .referenceId = r.optString("reference_id"),
        .referenceType = r.optString("reference_type"),
        .inventoryItemId = r.string("inventory_item_id"),
        .inventoryItemLibelle = r.optString("inventory_item_libelle"),
        .inventoryItemUnite = r.optString("inventory_item_unite"),
        .idResto = r.string("id_resto"),
        .idUser = r.optString("id_user"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json StockMovement::toJson() const {
    return Json::object({
        {"id", id},
        {"type", type},
        {"quantite", quantite},
        {"quantite_avant", quantiteAvant},
        {"quantite_apres", quantiteApres},
        {"prix_unitaire", prixUnitaire},
        {"valeur_mouvement", valeurMouvement},
        {"container_type_id", containerTypeId},
        {"container_nom", containerNom},
        {"nb_conteneurs", nbConteneurs},
        {"motif", motif},
        {"motif_detail", motifDetail},
        {"reference_id", referenceId},
        {"reference_type", referenceType},
        {"inventory_item_id", inventoryItemId},
        {"inventory_item_libelle", inventoryItemLibelle},
        {"inventory_item_unite", inventoryItemUnite},
        {"id_resto", idResto},
        {"id_user", idUser},
        {"created_at", createdAt},
    });
}

QString StockMovement::toString() const {
    return recordText(u"StockMovement", toJson());
}

// The euro totals stay as text, which keeps the server's decimals exactly: "0.10" remains "0.10",
// with no rounding through a double. Code that needs to calculate with them has to parse them
// itself. The dates and the type filter are optional, since totals may cover an unbounded period
// or all types.
StockMovementStats StockMovementStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = r.string("id_resto"),
        .dateFrom = r.optDateTime("date_from"),
        .dateTo = r.optDateTime("date_to"),
        .movementTypeFilter = r.optString("movement_type_filter"),
        .nbMouvements = r.integer("nb_mouvements"),
        .entreesEur = r.string("entrees_eur"),
        .sortiesEur = r.string("sorties_eur"),
        .pertesEur = r.string("pertes_eur"),
        .retoursFournisseurEur = r.string("retours_fournisseur_eur"),
        .ajustementsNetEur = r.string("ajustements_net_eur"),
        .ajustementsManquesEur = r.string("ajustements_manques_eur"),
        .ajustementsSurplusEur = r.string("ajustements_surplus_eur"),
    };
}

Json StockMovementStats::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"date_from", dateFrom},
        {"date_to", dateTo},
        {"movement_type_filter", movementTypeFilter},
        {"nb_mouvements", nbMouvements},
        {"entrees_eur", entreesEur},
        {"sorties_eur", sortiesEur},
        {"pertes_eur", pertesEur},
        {"retours_fournisseur_eur", retoursFournisseurEur},
        {"ajustements_net_eur", ajustementsNetEur},
        {"ajustements_manques_eur", ajustementsManquesEur},
        {"ajustements_surplus_eur", ajustementsSurplusEur},
    });
}

QString StockMovementStats::toString() const {
    return recordText(u"StockMovementStats", toJson());
}

// total_count counts the whole search, not this page: with a limit of 50 and 120 matches, the page
// at offset 100 holds 20 items. An offset past the end gives empty items with a total that may
// still be above zero, so an empty list alone does not mean that there are no movements.
StockMovementListResponse StockMovementListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .items = r.list("items", &StockMovement::fromJson),
        .totalCount = r.integer("total_count"),
        .offset = r.integer("offset"),
        .limit = r.integer("limit"),
    };
}

Json StockMovementListResponse::toJson() const {
    return Json::object(
        {{"items", Json(items)}, {"total_count", totalCount}, {"offset", offset}, {"limit", limit}});
}

QString StockMovementListResponse::toString() const {
    return recordText(u"StockMovementListResponse", toJson());
}

// A series does not know the labels it will be drawn against, so the number of values is not
// compared with anything here.
StockChartSeries StockChartSeries::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.name = r.string("name"), .values = r.list("values", &seriesValue)};
}

Json StockChartSeries::toJson() const {
    return Json::object({{"name", name}, {"values", Json(values)}});
}

QString StockChartSeries::toString() const {
    return recordText(u"StockChartSeries", toJson());
}

// Position ties the two lists together: the third value of a series belongs to the third label.
// Both are read independently, in the order received, so sorting or filtering one without the
// other would move bars under the wrong label.
StockWeeklyConsumption StockWeeklyConsumption::fromJson(JsonView json) {
    const JsonReader r(json);
    const QList<QString> labels = r.list("labels", &movementLabelText);
    return {.labels = QStringList(labels), .series = r.list("series", &StockChartSeries::fromJson)};
}

Json StockWeeklyConsumption::toJson() const {
    return Json::object({{"labels", Json(QList<QString>(labels))}, {"series", Json(series)}});
}

QString StockWeeklyConsumption::toString() const {
    return recordText(u"StockWeeklyConsumption", toJson());
}

// Hashing goes through the JSON form, so it costs a full serialisation per call; the same holds
// for the overloads below, where a page serialises all its movements.
size_t qHash(const StockMovement& value, size_t seed) {
    return recordHash(u"StockMovement", value.toJson(), seed);
}
size_t qHash(const StockMovementStats& value, size_t seed) {
    return recordHash(u"StockMovementStats", value.toJson(), seed);
}
size_t qHash(const StockMovementListResponse& value, size_t seed) {
    return recordHash(u"StockMovementListResponse", value.toJson(), seed);
}
size_t qHash(const StockChartSeries& value, size_t seed) {
    return recordHash(u"StockChartSeries", value.toJson(), seed);
}
size_t qHash(const StockWeeklyConsumption& value, size_t seed) {
    return recordHash(u"StockWeeklyConsumption", value.toJson(), seed);
}

}  // namespace tavik::stocks
