/*
 * Converts the alert records to and from JSON and computes how full an alert's gauge is. Text and
 * hash both start from toJson, so a new field counts in them only once it is added there.
 */
#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <algorithm>

namespace tavik::stocks {

StockAlertItem StockAlertItem::fromJson(JsonView json) {
    const JsonReader r(json);
    // The initialisers must keep the order in which the fields are declared. The deficit is taken
    // as sent, not computed from stock and threshold.
    return {
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .unite = r.string("unite"),
        .quantiteStock = r.number("quantite_stock"),
        .seuilReappro = r.number("seuil_reappro"),
        .deficit = r.number("deficit"),
        .quantiteReappro = r.optNumber("quantite_reappro"),
        .idFournisseurPrefere = r.optString("id_fournisseur_prefere"),
        .fournisseurNom = r.optString("fournisseur_nom"),
    };
}

Json StockAlertItem::toJson() const {
    return Json::object({
        {"id", id},
        {"libelle", libelle},
        {"unite", unite},
        {"quantite_stock", quantiteStock},
        {"seuil_reappro", seuilReappro},
        {"deficit", deficit},
        {"quantite_reappro", quantiteReappro},
        {"id_fournisseur_prefere", idFournisseurPrefere},
        {"fournisseur_nom", fournisseurNom},
    });
}

QString StockAlertItem::toString() const {
    return recordText(u"StockAlertItem", toJson());
}

StockAlertSummary StockAlertSummary::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .totalAlertes = r.integer("total_alertes"),
        .items = r.list("items", &StockAlertItem::fromJson),
        .fournisseursConcernes = r.integer("fournisseurs_concernes"),
    };
}

Json StockAlertSummary::toJson() const {
    return Json::object({
        {"total_alertes", totalAlertes},
        {"items", Json(items)},
        {"fournisseurs_concernes", fournisseursConcernes},
    });
}

QString StockAlertSummary::toString() const {
    return recordText(u"StockAlertSummary", toJson());
}

double alertFillRatio(double quantiteStock, double seuilReappro) {
    // Also settles 0 against 0, which counts as full.
    if (quantiteStock >= seuilReappro) {
        return 1.0;
    }
    // Reached only with a negative stock, such as -3 against 0; it prevents a division by zero.
    if (seuilReappro == 0) {
        return 0.0;
    }
    // 5 against 20 gives 0.25, and a stock of -2 against 10 is raised to 0.
    return std::clamp(quantiteStock / seuilReappro, 0.0, 1.0);
}

size_t qHash(const StockAlertItem& value, size_t seed) {
    return recordHash(u"StockAlertItem", value.toJson(), seed);
}
// Builds the JSON of the whole summary, items included, at each call.
size_t qHash(const StockAlertSummary& value, size_t seed) {
    return recordHash(u"StockAlertSummary", value.toJson(), seed);
}

}  // namespace tavik::stocks
