/*
 * Converts a company suggestion to and from JSON under the same nine keys, so a key renamed in one
 * direction must be renamed in the other.
 */
#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

EntrepriseSuggestion EntrepriseSuggestion::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .source = r.string("source"),
        .nom = r.string("nom"),
        .siret = r.optString("siret"),
        .tvaIntra = r.optString("tva_intra"),
        .adresse = r.optString("adresse"),
        .codePostal = r.optString("code_postal"),
        .ville = r.optString("ville"),
        .telephone = r.optString("telephone"),
        .email = r.optString("email"),
    };
}

// The VAT key here is "tva_intra", whereas Fournisseur uses "tva_intra_communautaire": this object
// cannot be passed as a supplier's JSON unchanged.
Json EntrepriseSuggestion::toJson() const {
    return Json::object({
        {"source", source},
        {"nom", nom},
        {"siret", siret},
        {"tva_intra", tvaIntra},
        {"adresse", adresse},
        {"code_postal", codePostal},
        {"ville", ville},
        {"telephone", telephone},
        {"email", email},
    });
}

}  // namespace tavik::achats
