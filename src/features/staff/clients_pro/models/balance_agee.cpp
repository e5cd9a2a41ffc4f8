/*
 * Turns the aged balance, its customer lines and their unpaid invoices from JSON into nested
 * records and back. Reading descends from BalanceAgee through its lines to their invoices, each
 * level handing its own reader to the list call. Text and hash both start from toJson, so a key
 * left out there is missing from the printed record and the hash as well. Nothing is computed or
 * cross-checked here: totals, counts and buckets are taken as received.
 */
#include "features/staff/clients_pro/models/balance_agee.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

// Amounts are read as text, so "10.50" keeps its trailing zero and never passes through a binary
// double. The remaining amount is read, not derived from the other two. Initializers must stay in
// the struct's declaration order, which is also the order in which the keys are read.
FactureImpayee FactureImpayee::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idFacture = r.string("id_facture"),
        .numeroFacture = r.string("numero_facture"),
        .dateEmission = r.dateTime("date_emission"),
        .dateEcheance = r.dateTime("date_echeance"),
        .montantTtc = r.string("montant_ttc"),
        .montantPaye = r.string("montant_paye"),
        .montantRestant = r.string("montant_restant"),
        .joursRetard = r.integer("jours_retard"),
        .tranche = r.string("tranche"),
        .statut = r.string("statut"),
        .relancesDesactivees = r.boolean("relances_desactivees"),
    };
}

Json FactureImpayee::toJson() const {
    return Json::object({
        {"id_facture", idFacture},
        {"numero_facture", numeroFacture},
        {"date_emission", json::formatInstant(dateEmission)},
        {"date_echeance", json::formatInstant(dateEcheance)},
        {"montant_ttc", montantTtc},
        {"montant_paye", montantPaye},
        {"montant_restant", montantRestant},
        {"jours_retard", joursRetard},
        {"tranche", tranche},
        {"statut", statut},
        {"relances_desactivees", relancesDesactivees},
    });
}

QString FactureImpayee::toString() const {
    return recordText(u"FactureImpayee", toJson());
}

// Only siret and email may be absent. Members drop the underscore between bucket bounds:
// montant3160 holds montant_31_60, the 31 to 60 bucket. The invoice count is read separately from
// the invoice list, so the two can disagree.
BalanceAgeeLigne BalanceAgeeLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idClientPro = r.string("id_client_pro"),
        .raisonSociale = r.string("raison_sociale"),
        .siret = r.optString("siret"),
        .email = r.optString("email"),
        .totalDu = r.string("total_du"),
        .montantNonEchu = r.string("montant_non_echu"),
        .montant030 = r.string("montant_0_30"),
        .montant3160 = r.string("montant_31_60"),
        .montant6190 = r.string("montant_61_90"),
        .montant90Plus = r.string("montant_90_plus"),
        .nbFacturesImpayees = r.integer("nb_factures_impayees"),
        .factureLaPlusAncienneJours = r.integer("facture_la_plus_ancienne_jours"),
        .factures = r.list("factures", &FactureImpayee::fromJson),
    };
}

Json BalanceAgeeLigne::toJson() const {
    return Json::object({
        {"id_client_pro", idClientPro},
        {"raison_sociale", raisonSociale},
        {"siret", siret},
        {"email", email},
        {"total_du", totalDu},
        {"montant_non_echu", montantNonEchu},
        {"montant_0_30", montant030},
        {"montant_31_60", montant3160},
        {"montant_61_90", montant6190},
        {"montant_90_plus", montant90Plus},
        {"nb_factures_impayees", nbFacturesImpayees},
        {"facture_la_plus_ancienne_jours", factureLaPlusAncienneJours},
        {"factures", Json(factures)},
    });
}

QString BalanceAgeeLigne::toString() const {
    return recordText(u"BalanceAgeeLigne", toJson());
}

BalanceAgee BalanceAgee::fromJson(JsonView json) {
    const JsonReader r(json);
    // The computation time stays a string, unlike the invoice dates, so its format is not checked
    // here and toJson returns the same text.
    return {
        .idResto = r.string("id_resto"),
        .calculeeAt = r.string("calculee_at"),
        .totalDuGlobal = r.string("total_du_global"),
        .totalNonEchu = r.string("total_non_echu"),
        .total030 = r.string("total_0_30"),
        .total3160 = r.string("total_31_60"),
        .total6190 = r.string("total_61_90"),
        .total90Plus = r.string("total_90_plus"),
        .nbClientsProDebiteurs = r.integer("nb_clients_pro_debiteurs"),
        .nbFacturesImpayeesTotal = r.integer("nb_factures_impayees_total"),
        .lignes = r.list("lignes", &BalanceAgeeLigne::fromJson),
    };
}

Json BalanceAgee::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"calculee_at", calculeeAt},
        {"total_du_global", totalDuGlobal},
        {"total_non_echu", totalNonEchu},
        {"total_0_30", total030},
        {"total_31_60", total3160},
        {"total_61_90", total6190},
        {"total_90_plus", total90Plus},
        {"nb_clients_pro_debiteurs", nbClientsProDebiteurs},
        {"nb_factures_impayees_total", nbFacturesImpayeesTotal},
        {"lignes", Json(lignes)},
    });
}

QString BalanceAgee::toString() const {
    return recordText(u"BalanceAgee", toJson());
}

// Equal invoices produce equal JSON and hence equal hashes, as QHash and QSet require. A new
// member joins the defaulted comparison by itself but reaches this hash only once toJson writes
// it.
size_t qHash(const FactureImpayee& facture, size_t seed) {
    return recordHash(u"FactureImpayee", facture.toJson(), seed);
}

size_t qHash(const BalanceAgeeLigne& ligne, size_t seed) {
    return recordHash(u"BalanceAgeeLigne", ligne.toJson(), seed);
}

// Serialises the whole tree on each call, with its lines and their invoices, so the cost grows
// with the size of the balance.
size_t qHash(const BalanceAgee& balance, size_t seed) {
    return recordHash(u"BalanceAgee", balance.toJson(), seed);
}

}  // namespace tavik::clients_pro
