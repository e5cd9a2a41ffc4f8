/*
 * Carries an invoice or credit note, with the reminders sent on it, between the server's JSON and
 * plain records. FactureB2B::fromJson hands the entries of `relances` to
 * RelanceFactureMini::fromJson, while the lines and the VAT breakdown stay as raw JSON objects.
 * toJson turns enumerations back into wire codes and dates into formatted instants, and it feeds
 * both toString and qHash.
 */
#include "features/staff/clients_pro/models/facture_b2b.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

namespace {

// formatInstant needs a real date, and dereferencing an empty optional is undefined, so an absent
// date becomes a default-constructed Json. The key itself is still written.
Json optionalInstant(const std::optional<QDateTime>& instant) {
    return instant ? Json(json::formatInstant(*instant)) : Json();
}

}  // namespace

RelanceFactureMini RelanceFactureMini::fromJson(JsonView json) {
    const JsonReader r(json);
    // Both keys are required here, unlike the reminder list that holds these entries, which may be
    // absent from the invoice.
    return {
        .dateRelance = r.dateTime("date_relance"),
        .niveau = r.enumValue("niveau", kNiveauRelanceWire),
    };
}

Json RelanceFactureMini::toJson() const {
    return Json::object({
        {"date_relance", json::formatInstant(dateRelance)},
        {"niveau", wireCode(niveau)},
    });
}

QString RelanceFactureMini::toString() const {
    return recordText(u"RelanceFactureMini", toJson());
}

FactureB2B FactureB2B::fromJson(JsonView json) {
    const JsonReader r(json);
    // Keys that may be absent fall back to a neutral value: without `type`, `montant_avoirs_total`
    // and `relances`, the record is a facture with 0 in credit notes and an empty reminder list.
    // The remaining balance is read as sent, not derived from the total and the payments.
    return {
        .id = r.string("id"),
        .numeroFacture = r.string("numero_facture"),
        .idClientPro = r.string("id_client_pro"),
        .statut = r.enumValue("statut", kStatutFactureB2BWire),
        .dateEmission = r.optDateTime("date_emission"),
        .dateEcheance = r.optDateTime("date_echeance"),
        .datePayee = r.optDateTime("date_payee"),
        .montantHt = r.number("montant_ht"),
        .montantTva = r.number("montant_tva"),
        .montantTtc = r.number("montant_ttc"),
        .montantPaye = r.number("montant_paye"),
        .montantRestant = r.number("montant_restant"),
        .delaiPaiementJours = r.optInteger("delai_paiement_jours"),
        .stripePaymentLinkUrl = r.optString("stripe_payment_link_url"),
        .type = r.optEnum("type", kTypeFactureB2BWire).value_or(TypeFactureB2B::facture),
        .idFactureReferencee = r.optString("id_facture_referencee"),
        .motifAvoir = r.optString("motif_avoir"),
        .montantAvoirsTotal = r.numberOr("montant_avoirs_total", 0),
        .relances = r.listOrEmpty("relances", &RelanceFactureMini::fromJson),
        .lignesSnapshot = r.objectListOrEmpty("lignes_snapshot"),
        .tvaSummary = r.objectListOrEmpty("tva_summary"),
    };
}

Json FactureB2B::toJson() const {
    // The fallbacks applied by fromJson are written out as ordinary values, so an invoice received
    // without `type` goes back with "FACTURE" and is not key for key what was received.
    return Json::object({
        {"id", id},
        {"numero_facture", numeroFacture},
        {"id_client_pro", idClientPro},
        {"statut", wireCode(statut)},
        {"date_emission", optionalInstant(dateEmission)},
        {"date_echeance", optionalInstant(dateEcheance)},
        {"date_payee", optionalInstant(datePayee)},
        {"montant_ht", montantHt},
        {"montant_tva", montantTva},
        {"montant_ttc", montantTtc},
        {"montant_paye", montantPaye},
        {"montant_restant", montantRestant},
        {"delai_paiement_jours", delaiPaiementJours},
        {"stripe_payment_link_url", stripePaymentLinkUrl},
        {"type", wireCode(type)},
        {"id_facture_referencee", idFactureReferencee},
        {"motif_avoir", motifAvoir},
        {"montant_avoirs_total", montantAvoirsTotal},
        {"relances", Json(relances)},
        {"lignes_snapshot", Json(lignesSnapshot)},
        {"tva_summary", Json(tvaSummary)},
    });
}

QString FactureB2B::toString() const {
    return recordText(u"FactureB2B", toJson());
}

size_t qHash(const RelanceFactureMini& relance, size_t seed) {
    return recordHash(u"RelanceFactureMini", relance.toJson(), seed);
}

// Must stay in step with the defaulted ==, which compares all fields: two equal invoices have to
// produce the same JSON here to land in the same hash bucket.
size_t qHash(const FactureB2B& facture, size_t seed) {
    return recordHash(u"FactureB2B", facture.toJson(), seed);
}

}  // namespace tavik::clients_pro
