/*
 * Reads three records from snake_case JSON objects and writes them back under the same keys. Each
 * fromJson wraps its object in a JsonReader and hands a nested object to the fromJson of its own
 * type, so a payment inside an initiation is read exactly like one received alone. Fallback values
 * are applied while reading; a record read without a status is therefore written back with the
 * fallback. Amounts take two routes: a payment's amount stays text, while the transfer ceiling
 * becomes a double.
 */
#include "features/staff/achats/factures/models/paiement_fournisseur.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

namespace {

// A number, or a text read as a decimal number (0 when it does not read); 0 for anything else.
double plafondToDouble(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (value.isString()) {
        // The text "1500.50" gives 1500.5, while "abc" gives an empty optional and so 0.0, the
        // same result as a JSON null. A caller therefore sees 0.0 both for a real zero and for a
        // ceiling that could not be read.
        return json::parseDecimal(value.toUtf8()).value_or(0.0);
    }
    return 0.0;
}

}  // namespace

PaiementFournisseur PaiementFournisseur::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<DoublonWarning> warning;
    // Only a JSON object reaches DoublonWarning::fromJson. A null, a text or a list leaves the
    // warning empty, and the rest of the payment is still read.
    if (r["doublon_warning"].isObject()) {
        warning = r.record("doublon_warning", &DoublonWarning::fromJson);
    }
    // The amount falls back to the text "0", so montant holds something even when the JSON has no
    // amount. Most other fields stay optional, which keeps an absent value distinct from an empty
    // text.
    return {.id = r.string("id"),
            .achatId = r.string("achat_id"),
            .montant = r.optDecimalText("montant").value_or(QStringLiteral("0")),
            .moyenPaiement = r.string("moyen_paiement"),
            .idResto = r.string("id_resto"),
            .createdAt = json::preciseDateTime(r, "created_at"),
            .updatedAt = json::preciseDateTime(r, "updated_at"),
            .datePaiement = json::optPreciseDateTime(r, "date_paiement"),
            .referencePaiement = r.optString("reference_paiement"),
            .notes = r.optString("notes"),
            .ibanUtilise = r.optString("iban_utilise"),
            .bicUtilise = r.optString("bic_utilise"),
            .idUser = r.optString("id_user"),
            .statut = r.stringOr("statut", QStringLiteral("EXTERNE")),
            .datePrevue = json::optPreciseDateTime(r, "date_prevue"),
            .executedAt = json::optPreciseDateTime(r, "executed_at"),
            .cancelledAt = json::optPreciseDateTime(r, "cancelled_at"),
            .motifAnnulation = r.optString("motif_annulation"),
            .pain001ExportedAt = json::optPreciseDateTime(r, "pain001_exported_at"),
            .pspProvider = r.optString("psp_provider"),
            .pspStatut = r.optString("psp_statut"),
            .pspStatusReason = r.optString("psp_status_reason"),
            .pspInitiatedAt = json::optPreciseDateTime(r, "psp_initiated_at"),
            .achatNumeroFacture = r.optString("achat_numero_facture"),
            .fournisseurId = r.optString("fournisseur_id"),
            .fournisseurNom = r.optString("fournisseur_nom"),
            .fournisseurIbanValide = r.optBool("fournisseur_iban_valide"),
            .doublonWarning = std::move(warning)};
}

// Writes the keys that fromJson reads; a field missing from either list is lost on a round trip.
// The doublon_warning key is written even without a warning, with a default Json value.
Json PaiementFournisseur::toJson() const {
    return Json::object({{"id", id},
                         {"achat_id", achatId},
                         {"montant", montant},
                         {"moyen_paiement", moyenPaiement},
                         {"id_resto", idResto},
                         {"created_at", tavik::toJson(createdAt)},
                         {"updated_at", tavik::toJson(updatedAt)},
                         {"date_paiement", tavik::toJson(datePaiement)},
                         {"reference_paiement", referencePaiement},
                         {"notes", notes},
                         {"iban_utilise", ibanUtilise},
                         {"bic_utilise", bicUtilise},
                         {"id_user", idUser},
                         {"statut", statut},
                         {"date_prevue", tavik::toJson(datePrevue)},
                         {"executed_at", tavik::toJson(executedAt)},
                         {"cancelled_at", tavik::toJson(cancelledAt)},
                         {"motif_annulation", motifAnnulation},
                         {"pain001_exported_at", tavik::toJson(pain001ExportedAt)},
                         {"psp_provider", pspProvider},
                         {"psp_statut", pspStatut},
                         {"psp_status_reason", pspStatusReason},
                         {"psp_initiated_at", tavik::toJson(pspInitiatedAt)},
                         {"achat_numero_facture", achatNumeroFacture},
                         {"fournisseur_id", fournisseurId},
                         {"fournisseur_nom", fournisseurNom},
                         {"fournisseur_iban_valide", fournisseurIbanValide},
                         {"doublon_warning", doublonWarning ? doublonWarning->toJson() : Json()}});
}

// The payment is a plain member, not an optional one, and its own fromJson applies the fallbacks
// for the amount and the status here too.
PspInitiation PspInitiation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.consentUrl = r.string("consent_url"),
            .paiement = r.record("paiement", &PaiementFournisseur::fromJson)};
}

Json PspInitiation::toJson() const {
    return Json::object({{"consent_url", consentUrl}, {"paiement", paiement.toJson()}});
}

// Both switches fall back to false, so an answer that leaves them out reads as transfers turned
// off. The ceiling goes through plafondToDouble because it may come as a number or as text.
VirementCapabilities VirementCapabilities::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.railActif = r.boolOr("rail_actif", false),
            .provider = r.optString("provider"),
            .virementRestoActif = r.boolOr("virement_resto_actif", false),
            .plafond = plafondToDouble(r["plafond"])};
}

// The ceiling goes out as a number even if it came in as text: "1500.50" is held as 1500.5, and
// reading the result again takes the number branch of plafondToDouble.
Json VirementCapabilities::toJson() const {
    return Json::object({{"rail_actif", railActif},
                         {"provider", provider},
                         {"virement_resto_actif", virementRestoActif},
                         {"plafond", plafond}});
}

}  // namespace tavik::achats
