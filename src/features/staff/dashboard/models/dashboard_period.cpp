/*
 * Converts the period answer between JSON and records, and gives the records their text and hash.
 * DashboardPeriod::fromJson drives the reading: it passes each nested object or list to the
 * matching record's own fromJson, and toJson walks the same tree back. The hashes are taken from
 * toJson, so the JSON form also decides what a hash covers. A new field therefore has to be added
 * to the struct, to both conversions and to the text; only the equality follows by itself.
 */
#include "features/staff/dashboard/models/dashboard_period.h"

#include "core/utils/json_reader.h"
#include "features/staff/dashboard/models/dashboard_record_text.h"

namespace tavik::dashboard {

// The initialisers must keep the order of the struct's declaration, as C++ requires of designated
// initialisers; they are also evaluated in that order, so the keys are read from top to bottom.
// The same holds for the other records here.
DashboardPeriodInfo DashboardPeriodInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.dateFrom = r.dateTime("date_from"), .dateTo = r.dateTime("date_to"), .days = r.integer("days")};
}

// Writes the same keys that fromJson reads. Renaming one on a single side breaks the round trip
// and still compiles.
Json DashboardPeriodInfo::toJson() const {
    return Json::object({{"date_from", Json(dateFrom)}, {"date_to", Json(dateTo)}, {"days", Json(days)}});
}

// The text uses the C++ member names, such as dateFrom, and not the JSON keys, such as date_from.
QString DashboardPeriodInfo::toString() const {
    return DashboardRecordText("DashboardPeriodInfo")
        .field("dateFrom", dateFrom)
        .field("dateTo", dateTo)
        .field("days", days)
        .done();
}

// The variations are copied from the answer and not worked out from value and value_previous. With
// 120 against 100, variation_absolute is whatever the server sent, even if it were not 20. Only
// the relative variation is read as optional.
DashboardMetric DashboardMetric::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.value = r.number("value"),
            .valuePrevious = r.number("value_previous"),
            .variationAbsolute = r.number("variation_absolute"),
            .variationRelative = r.optNumber("variation_relative")};
}

// The key variation_relative is written even when the optional is empty; the optional itself is
// handed to Json.
Json DashboardMetric::toJson() const {
    return Json::object({{"value", Json(value)},
                         {"value_previous", Json(valuePrevious)},
                         {"variation_absolute", Json(variationAbsolute)},
                         {"variation_relative", Json(variationRelative)}});
}

QString DashboardMetric::toString() const {
    return DashboardRecordText("DashboardMetric")
        .field("value", value)
        .field("valuePrevious", valuePrevious)
        .field("variationAbsolute", variationAbsolute)
        .field("variationRelative", variationRelative)
        .done();
}

// The amount is read as a floating number and the count as an integer, and neither is checked
// against the other: an amount with a count of 0 is kept as sent.
DashboardAggregate DashboardAggregate::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.montant = r.number("montant"), .count = r.integer("count")};
}

Json DashboardAggregate::toJson() const {
    return Json::object({{"montant", Json(montant)}, {"count", Json(count)}});
}

QString DashboardAggregate::toString() const {
    return DashboardRecordText("DashboardAggregate").field("montant", montant).field("count", count).done();
}

// The type and the colour stay plain strings: no list of known types is applied and the colour is
// not parsed, so whoever draws it must handle the text. The share is also kept as sent, without a
// check that the modes add up to a whole.
DashboardPaymentMode DashboardPaymentMode::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.type = r.string("type"),
            .labelFr = r.string("label_fr"),
            .color = r.string("color"),
            .nb = r.integer("nb"),
            .montant = r.number("montant"),
            .pct = r.number("pct")};
}

Json DashboardPaymentMode::toJson() const {
    return Json::object({{"type", Json(type)},
                         {"label_fr", Json(labelFr)},
                         {"color", Json(color)},
                         {"nb", Json(nb)},
                         {"montant", Json(montant)},
                         {"pct", Json(pct)}});
}

QString DashboardPaymentMode::toString() const {
    return DashboardRecordText("DashboardPaymentMode")
        .field("type", type)
        .field("labelFr", labelFr)
        .field("color", color)
        .field("nb", nb)
        .field("montant", montant)
        .field("pct", pct)
        .done();
}

// The quantity is read as an integer, unlike the revenue. The record holds no rank: a product's
// place is its position in the list.
DashboardTopProduct DashboardTopProduct::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.idProduit = r.string("id_produit"),
            .libelle = r.string("libelle"),
            .quantiteTotale = r.integer("quantite_totale"),
            .caGenere = r.number("ca_genere")};
}

Json DashboardTopProduct::toJson() const {
    return Json::object({{"id_produit", Json(idProduit)},
                         {"libelle", Json(libelle)},
                         {"quantite_totale", Json(quantiteTotale)},
                         {"ca_genere", Json(caGenere)}});
}

QString DashboardTopProduct::toString() const {
    return DashboardRecordText("DashboardTopProduct")
        .field("idProduit", idProduit)
        .field("libelle", libelle)
        .field("quantiteTotale", quantiteTotale)
        .field("caGenere", caGenere)
        .done();
}

// The revenue comes before the line count here, while DashboardTopProduct has its count first.
// Keep this in mind when copying initialisers from one to the other.
DashboardTopCategory DashboardTopCategory::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.idCategorie = r.string("id_categorie"),
            .libelle = r.string("libelle"),
            .caGenere = r.number("ca_genere"),
            .nbLignes = r.integer("nb_lignes")};
}

Json DashboardTopCategory::toJson() const {
    return Json::object({{"id_categorie", Json(idCategorie)},
                         {"libelle", Json(libelle)},
                         {"ca_genere", Json(caGenere)},
                         {"nb_lignes", Json(nbLignes)}});
}

QString DashboardTopCategory::toString() const {
    return DashboardRecordText("DashboardTopCategory")
        .field("idCategorie", idCategorie)
        .field("libelle", libelle)
        .field("caGenere", caGenere)
        .field("nbLignes", nbLignes)
        .done();
}

// Only the first name is read as optional, so code that shows a full name must handle its absence.
// The tips are a separate figure, neither added to nor taken from ca_encaisse here.
DashboardTopServer DashboardTopServer::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.idUser = r.string("id_user"),
            .nom = r.string("nom"),
            .prenom = r.optString("prenom"),
            .caEncaisse = r.number("ca_encaisse"),
            .nbPaiements = r.integer("nb_paiements"),
            .pourboires = r.number("pourboires")};
}

// An absent first name still has its key in the object, through the optional handed to Json.
Json DashboardTopServer::toJson() const {
    return Json::object({{"id_user", Json(idUser)},
                         {"nom", Json(nom)},
                         {"prenom", Json(prenom)},
                         {"ca_encaisse", Json(caEncaisse)},
                         {"nb_paiements", Json(nbPaiements)},
                         {"pourboires", Json(pourboires)}});
}

QString DashboardTopServer::toString() const {
    return DashboardRecordText("DashboardTopServer")
        .field("idUser", idUser)
        .field("nom", nom)
        .field("prenom", prenom)
        .field("caEncaisse", caEncaisse)
        .field("nbPaiements", nbPaiements)
        .field("pourboires", pourboires)
        .done();
}

// The hour is taken as sent: there is no range check, and nothing fills in hours that the list
// lacks. Code that indexes by hour must check the value itself.
DashboardHourBucket DashboardHourBucket::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.hour = r.integer("hour"), .nbTickets = r.integer("nb_tickets"), .caTtc = r.number("ca_ttc")};
}

Json DashboardHourBucket::toJson() const {
    return Json::object({{"hour", Json(hour)}, {"nb_tickets", Json(nbTickets)}, {"ca_ttc", Json(caTtc)}});
}

QString DashboardHourBucket::toString() const {
    return DashboardRecordText("DashboardHourBucket")
        .field("hour", hour)
        .field("nbTickets", nbTickets)
        .field("caTtc", caTtc)
        .done();
}

// The two periods, the metrics and the aggregates are read with record, the five lists with
// listOrEmpty. An empty list therefore does not tell whether the server sent an empty one or none.
// The member functions given here choose the parser of each nested object, so a wrong one of the
// same result type would compile unnoticed.
DashboardPeriod DashboardPeriod::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.period = r.record("period", &DashboardPeriodInfo::fromJson),
            .periodPrevious = r.record("period_previous", &DashboardPeriodInfo::fromJson),
            .caTtc = r.record("ca_ttc", &DashboardMetric::fromJson),
            .panierMoyen = r.record("panier_moyen", &DashboardMetric::fromJson),
            .nbTickets = r.record("nb_tickets", &DashboardMetric::fromJson),
            .pourboires = r.record("pourboires", &DashboardMetric::fromJson),
            .remises = r.record("remises", &DashboardAggregate::fromJson),
            .remboursements = r.record("remboursements", &DashboardAggregate::fromJson),
            .paymentMix = r.listOrEmpty("payment_mix", &DashboardPaymentMode::fromJson),
            .topProducts = r.listOrEmpty("top_products", &DashboardTopProduct::fromJson),
            .topCategories = r.listOrEmpty("top_categories", &DashboardTopCategory::fromJson),
            .topServers = r.listOrEmpty("top_servers", &DashboardTopServer::fromJson),
            .hourlyHeatmap = r.listOrEmpty("hourly_heatmap", &DashboardHourBucket::fromJson)};
}

// Single records are converted by their own toJson, the lists by Json's constructor. Empty lists
// keep their keys.
Json DashboardPeriod::toJson() const {
    return Json::object({{"period", period.toJson()},
                         {"period_previous", periodPrevious.toJson()},
                         {"ca_ttc", caTtc.toJson()},
                         {"panier_moyen", panierMoyen.toJson()},
                         {"nb_tickets", nbTickets.toJson()},
                         {"pourboires", pourboires.toJson()},
                         {"remises", remises.toJson()},
                         {"remboursements", remboursements.toJson()},
                         {"payment_mix", Json(paymentMix)},
                         {"top_products", Json(topProducts)},
                         {"top_categories", Json(topCategories)},
                         {"top_servers", Json(topServers)},
                         {"hourly_heatmap", Json(hourlyHeatmap)}});
}

// Nested records and lists are handed to field whole, so the text of a full period covers its rows
// as well.
QString DashboardPeriod::toString() const {
    return DashboardRecordText("DashboardPeriod")
        .field("period", period)
        .field("periodPrevious", periodPrevious)
        .field("caTtc", caTtc)
        .field("panierMoyen", panierMoyen)
        .field("nbTickets", nbTickets)
        .field("pourboires", pourboires)
        .field("remises", remises)
        .field("remboursements", remboursements)
        .field("paymentMix", paymentMix)
        .field("topProducts", topProducts)
        .field("topCategories", topCategories)
        .field("topServers", topServers)
        .field("hourlyHeatmap", hourlyHeatmap)
        .done();
}

// The type name goes into the hash with the JSON, so that two record types are told apart even
// when their JSON is alike. A member left out of toJson would also be left out of the hash, while
// the defaulted equality would still compare it. The overloads below follow the same scheme.
size_t qHash(const DashboardPeriodInfo& value, size_t seed) {
    return dashboardRecordHash("DashboardPeriodInfo", value.toJson(), seed);
}
size_t qHash(const DashboardMetric& value, size_t seed) {
    return dashboardRecordHash("DashboardMetric", value.toJson(), seed);
}
size_t qHash(const DashboardAggregate& value, size_t seed) {
    return dashboardRecordHash("DashboardAggregate", value.toJson(), seed);
}
size_t qHash(const DashboardPaymentMode& value, size_t seed) {
    return dashboardRecordHash("DashboardPaymentMode", value.toJson(), seed);
}
size_t qHash(const DashboardTopProduct& value, size_t seed) {
    return dashboardRecordHash("DashboardTopProduct", value.toJson(), seed);
}
size_t qHash(const DashboardTopCategory& value, size_t seed) {
    return dashboardRecordHash("DashboardTopCategory", value.toJson(), seed);
}
size_t qHash(const DashboardTopServer& value, size_t seed) {
    return dashboardRecordHash("DashboardTopServer", value.toJson(), seed);
}
size_t qHash(const DashboardHourBucket& value, size_t seed) {
    return dashboardRecordHash("DashboardHourBucket", value.toJson(), seed);
}
// Builds the JSON of the whole tree, every list row included, on each call, which costs far more
// than hashing one of the small records.
size_t qHash(const DashboardPeriod& value, size_t seed) {
    return dashboardRecordHash("DashboardPeriod", value.toJson(), seed);
}

}  // namespace tavik::dashboard
