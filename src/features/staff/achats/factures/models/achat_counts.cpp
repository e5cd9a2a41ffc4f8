/*
 * Converts the purchase-list counters and search pages between JSON and their value types. Reading
 * goes through JsonReader, with a fallback where a key may be missing, and writing uses the same
 * keys.
 */
#include "features/staff/achats/factures/models/achat_counts.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

AchatCounts AchatCounts::fromJson(JsonView json) {
    const JsonReader r(json);
    // A missing counter becomes 0, but the three amounts and echeance_7j stay empty, so "not
    // computed" remains distinct from a real zero. Designated initialisers must follow the
    // declaration order of the struct.
    return {.aVerifier = r.integerOr("a_verifier", 0),
            .aPayer = r.integerOr("a_payer", 0),
            .paiementProgramme = r.integerOr("paiement_programme", 0),
            .soldeAPayer = r.integerOr("solde_a_payer", 0),
            .payee = r.integerOr("payee", 0),
            .total = r.integerOr("total", 0),
            .nouvelles = r.integerOr("nouvelles", 0),
            .electroniques = r.integerOr("electroniques", 0),
            .montantHtAPayer = montantOptionnel(r["montant_ht_a_payer"]),
            .montantHtEcheance7j = montantOptionnel(r["montant_ht_echeance_7j"]),
            .montantHtPayee = montantOptionnel(r["montant_ht_payee"]),
            .echeance7j = r.optInteger("echeance_7j")};
}

Json AchatCounts::toJson() const {
    // The keys must match those of fromJson: a misspelt counter would read back as 0 without an
    // error.
    return Json::object({{"a_verifier", aVerifier},
                         {"a_payer", aPayer},
                         {"paiement_programme", paiementProgramme},
                         {"solde_a_payer", soldeAPayer},
                         {"payee", payee},
                         {"total", total},
                         {"nouvelles", nouvelles},
                         {"electroniques", electroniques},
                         {"montant_ht_a_payer", montantHtAPayer},
                         {"montant_ht_echeance_7j", montantHtEcheance7j},
                         {"montant_ht_payee", montantHtPayee},
                         {"echeance_7j", echeance7j}});
}

AchatSearchResult AchatSearchResult::fromJson(JsonView json) {
    const JsonReader r(json);
    // A missing "items" gives an empty page, while total, offset and limit have no fallback. Each
    // item is read by Facture::fromJson.
    return {.items = r.listOrEmpty("items", &Facture::fromJson),
            .total = r.integer("total"),
            .offset = r.integer("offset"),
            .limit = r.integer("limit")};
}

Json AchatSearchResult::toJson() const {
    return Json::object({{"items", Json(items)}, {"total", total}, {"offset", offset}, {"limit", limit}});
}

}  // namespace tavik::achats
