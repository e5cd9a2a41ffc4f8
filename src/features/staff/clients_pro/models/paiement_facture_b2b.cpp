/*
 * Carries received payments, and the summary of an invoice with its payments, between the server's
 * JSON and plain records. FactureAvecPaiements::fromJson builds its list by passing the entries to
 * PaiementFactureB2B::fromJson. The text and the hash of both types are derived from their toJson.
 */
#include "features/staff/clients_pro/models/paiement_facture_b2b.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// The comparison is exact and case-sensitive, so an empty or differently spelled source counts as
// not automatic. The payment method is not consulted: a payment whose method is stripe but whose
// source is another text returns false.
bool PaiementFactureB2B::estAutomatique() const {
    return source == u"STRIPE_WEBHOOK"_s;
}

PaiementFactureB2B PaiementFactureB2B::fromJson(JsonView json) {
    const JsonReader r(json);
    // Only `reference` and `notes` may be absent; the method must also be one of the codes in
    // kMoyenPaiementB2BRecuWire.
    return {
        .id = r.string("id"),
        .idFactureB2b = r.string("id_facture_b2b"),
        .moyenPaiementRecu = r.enumValue("moyen_paiement_recu", kMoyenPaiementB2BRecuWire),
        .montantPaye = r.number("montant_paye"),
        .datePaiement = r.dateTime("date_paiement"),
        .source = r.string("source"),
        .createdAt = r.dateTime("created_at"),
        .reference = r.optString("reference"),
        .notes = r.optString("notes"),
    };
}

Json PaiementFactureB2B::toJson() const {
    return Json::object({
        {"id", id},
        {"id_facture_b2b", idFactureB2b},
        {"moyen_paiement_recu", wireCode(moyenPaiementRecu)},
        {"montant_paye", montantPaye},
        {"date_paiement", json::formatInstant(datePaiement)},
        {"source", source},
        {"created_at", json::formatInstant(createdAt)},
        {"reference", reference},
        {"notes", notes},
    });
}

QString PaiementFactureB2B::toString() const {
    return recordText(u"PaiementFactureB2B", toJson());
}

FactureAvecPaiements FactureAvecPaiements::fromJson(JsonView json) {
    const JsonReader r(json);
    // The three amounts are read as sent and are not checked against the list. A summary with
    // montant_paye 50 and no `paiements` key therefore gives 50 paid and an empty list.
    return {
        .factureId = r.string("facture_id"),
        .numeroFacture = r.string("numero_facture"),
        .statut = r.enumValue("statut", kStatutFactureB2BWire),
        .montantTtc = r.number("montant_ttc"),
        .montantPaye = r.number("montant_paye"),
        .montantRestant = r.number("montant_restant"),
        .paiements = r.listOrEmpty("paiements", &PaiementFactureB2B::fromJson),
    };
}

Json FactureAvecPaiements::toJson() const {
    return Json::object({
        {"facture_id", factureId},
        {"numero_facture", numeroFacture},
        {"statut", wireCode(statut)},
        {"montant_ttc", montantTtc},
        {"montant_paye", montantPaye},
        {"montant_restant", montantRestant},
        {"paiements", Json(paiements)},
    });
}

QString FactureAvecPaiements::toString() const {
    return recordText(u"FactureAvecPaiements", toJson());
}

size_t qHash(const PaiementFactureB2B& paiement, size_t seed) {
    return recordHash(u"PaiementFactureB2B", paiement.toJson(), seed);
}

// Covers the payments too, since toJson includes them. The defaulted == compares that list
// position by position, so the same payments in another order make a different summary.
size_t qHash(const FactureAvecPaiements& resume, size_t seed) {
    return recordHash(u"FactureAvecPaiements", resume.toJson(), seed);
}

}  // namespace tavik::clients_pro
