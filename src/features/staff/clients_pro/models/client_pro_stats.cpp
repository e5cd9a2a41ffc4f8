/*
 * Converts the overall figures for professional customers, with their aging buckets and the
 * ranking of largest balances, between JSON and records. ClientProStats is the root and passes the
 * two smaller records' readers to its own. Amounts are doubles here, and the totals are not
 * checked against the buckets or the ranking.
 */
#include "features/staff/clients_pro/models/client_pro_stats.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

// A missing bucket counts as 0: an object holding only retard_0_30 = 120 gives 120 there and 0 in
// the other four. A misspelt key would likewise read as 0 without an error, so these names need
// care when edited.
ClientProAgingBuckets ClientProAgingBuckets::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .notYetDue = r.numberOr("not_yet_due", 0),
        .retard0_30 = r.numberOr("retard_0_30", 0),
        .retard31_60 = r.numberOr("retard_31_60", 0),
        .retard61_90 = r.numberOr("retard_61_90", 0),
        .retard91Plus = r.numberOr("retard_91_plus", 0),
    };
}

// Writes the five keys even when some were missing on input, so reading and writing back can add
// explicit zeros.
Json ClientProAgingBuckets::toJson() const {
    return Json::object({
        {"not_yet_due", notYetDue},
        {"retard_0_30", retard0_30},
        {"retard_31_60", retard31_60},
        {"retard_61_90", retard61_90},
        {"retard_91_plus", retard91Plus},
    });
}

QString ClientProAgingBuckets::toString() const {
    // These members keep an underscore between their bounds, as in retard0_30, so each wire key is
    // paired with its exact member name. A renamed member or key must be changed here too.
    return recordText(u"ClientProAgingBuckets", toJson(),
                      {{"retard_0_30", u"retard0_30"},
                       {"retard_31_60", u"retard31_60"},
                       {"retard_61_90", u"retard61_90"},
                       {"retard_91_plus", u"retard91Plus"}});
}

ClientProTopEncoursItem ClientProTopEncoursItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .raisonSociale = r.string("raison_sociale"),
        .codeCourt = r.string("code_court"),
        .encoursEur = r.number("encours_eur"),
        .encoursRetardEur = r.number("encours_retard_eur"),
    };
}

Json ClientProTopEncoursItem::toJson() const {
    return Json::object({
        {"id", id},
        {"raison_sociale", raisonSociale},
        {"code_court", codeCourt},
        {"encours_eur", encoursEur},
        {"encours_retard_eur", encoursRetardEur},
    });
}

QString ClientProTopEncoursItem::toString() const {
    return recordText(u"ClientProTopEncoursItem", toJson());
}

// Strictness varies by key. The aging object must be present even though its buckets may be
// missing, while a missing ranking gives an empty list. The average payment delay is optional,
// which keeps "no average" distinct from an average of 0 days. The ranking is not cut to five
// entries here, whatever its key says.
ClientProStats ClientProStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .encoursTotalEur = r.number("encours_total_eur"),
        .nbClientsAvecEncours = r.integer("nb_clients_avec_encours"),
        .encoursRetardEur = r.number("encours_retard_eur"),
        .nbClientsEnRetard = r.integer("nb_clients_en_retard"),
        .aging = r.record("aging", &ClientProAgingBuckets::fromJson),
        .nbFacturesImpayees = r.integer("nb_factures_impayees"),
        .nbFacturesEnRetard = r.integer("nb_factures_en_retard"),
        .nbClientsProActifs = r.integer("nb_clients_pro_actifs"),
        .delaiMoyenPaiementJours = r.optNumber("delai_moyen_paiement_jours"),
        .caEmis12MoisEur = r.number("ca_emis_12_mois_eur"),
        .top5ClientsParEncours =
            r.listOrEmpty("top_5_clients_par_encours", &ClientProTopEncoursItem::fromJson),
    };
}

Json ClientProStats::toJson() const {
    return Json::object({
        {"encours_total_eur", encoursTotalEur},
        {"nb_clients_avec_encours", nbClientsAvecEncours},
        {"encours_retard_eur", encoursRetardEur},
        {"nb_clients_en_retard", nbClientsEnRetard},
        {"aging", aging},
        {"nb_factures_impayees", nbFacturesImpayees},
        {"nb_factures_en_retard", nbFacturesEnRetard},
        {"nb_clients_pro_actifs", nbClientsProActifs},
        {"delai_moyen_paiement_jours", delaiMoyenPaiementJours},
        {"ca_emis_12_mois_eur", caEmis12MoisEur},
        {"top_5_clients_par_encours", top5ClientsParEncours},
    });
}

QString ClientProStats::toString() const {
    return recordText(u"ClientProStats", toJson(),
                      {{"ca_emis_12_mois_eur", u"caEmis12MoisEur"},
                       {"top_5_clients_par_encours", u"top5ClientsParEncours"}});
}

size_t qHash(const ClientProAgingBuckets& buckets, size_t seed) {
    return recordHash(u"ClientProAgingBuckets", buckets.toJson(), seed);
}

size_t qHash(const ClientProTopEncoursItem& item, size_t seed) {
    return recordHash(u"ClientProTopEncoursItem", item.toJson(), seed);
}

// Hashes the nested buckets and ranking through the same JSON, so an omitted bucket and an
// explicit 0 give the same value, in line with the comparison.
size_t qHash(const ClientProStats& stats, size_t seed) {
    return recordHash(u"ClientProStats", stats.toJson(), seed);
}

}  // namespace tavik::clients_pro
