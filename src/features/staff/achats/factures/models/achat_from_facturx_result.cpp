/*
 * Reads and writes the three-part answer of a Factur-X import. The top-level record hands each
 * nested object to its own fromJson and toJson, the purchase going through Facture, so a missing
 * statut_workflow is derived there as for any other purchase.
 */
#include "features/staff/achats/factures/models/achat_from_facturx_result.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

FacturXParsingMeta FacturXParsingMeta::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must keep the declaration order of the members, and the keys are
    // read in that order. hasLines and linesCount are read separately, with no check that they
    // agree.
    return {.profile = r.string("profile"),
            .hasLines = r.boolean("has_lines"),
            .linesCount = r.integer("lines_count"),
            .fournisseurNom = r.string("fournisseur_nom"),
            .fournisseurSiret = r.optString("fournisseur_siret"),
            .warnings = r.stringListOrEmpty("warnings")};
}

Json FacturXParsingMeta::toJson() const {
    return Json::object({{"profile", profile},
                         {"has_lines", hasLines},
                         {"lines_count", linesCount},
                         {"fournisseur_nom", fournisseurNom},
                         {"fournisseur_siret", fournisseurSiret},
                         {"warnings", Json(warnings)}});
}

FacturXMatchingMeta FacturXMatchingMeta::fromJson(JsonView json) {
    const JsonReader r(json);
    // The matched id is optional whatever fournisseurMatched says, so code that needs the id has
    // to test the id itself and not the flag.
    return {.fournisseurMatched = r.boolean("fournisseur_matched"),
            .fournisseurMatchReason = r.string("fournisseur_match_reason"),
            .fournisseurMatchedId = r.optString("fournisseur_matched_id")};
}

Json FacturXMatchingMeta::toJson() const {
    return Json::object({{"fournisseur_matched", fournisseurMatched},
                         {"fournisseur_match_reason", fournisseurMatchReason},
                         {"fournisseur_matched_id", fournisseurMatchedId}});
}

AchatFromFacturxResult AchatFromFacturxResult::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.achat = r.record("achat", &Facture::fromJson),
            .parsingMeta = r.record("parsing_meta", &FacturXParsingMeta::fromJson),
            .matchingMeta = r.record("matching_meta", &FacturXMatchingMeta::fromJson)};
}

Json AchatFromFacturxResult::toJson() const {
    return Json::object({{"achat", achat.toJson()},
                         {"parsing_meta", parsingMeta.toJson()},
                         {"matching_meta", matchingMeta.toJson()}});
}

}  // namespace tavik::achats
