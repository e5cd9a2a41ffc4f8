/*
 * Converts a supplier to and from JSON. Both directions use the same seventeen keys, so a new
 * field has to be added to each of them as well as to the struct and its value-record list.
 */
#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

// The two counters are read with a default, so an answer without them gives 0, which cannot be
// told apart from a real count of zero.
Fournisseur Fournisseur::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .actif = r.boolean("actif"),
        .idResto = r.string("id_resto"),
        .createdAt = json::preciseDateTime(r, "created_at"),
        .updatedAt = json::preciseDateTime(r, "updated_at"),
        .siret = r.optString("siret"),
        .iban = r.optString("iban"),
        .bic = r.optString("bic"),
        .description = r.optString("description"),
        .telephone = r.optString("telephone"),
        .email = r.optString("email"),
        .adresse = r.optString("adresse"),
        .tvaIntraCommunautaire = r.optString("tva_intra_communautaire"),
        .rcs = r.optString("rcs"),
        .nbBonsCommandeEnCours = r.integerOr("nb_bons_commande_en_cours", 0),
        .nbArticlesAssocies = r.integerOr("nb_articles_associes", 0),
    };
}

Json Fournisseur::toJson() const {
    // The dates need the qualified ::tavik::toJson: inside this method a plain toJson would find
    // the member, which takes no argument.
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"actif", actif},
        {"id_resto", idResto},
        {"created_at", ::tavik::toJson(createdAt)},
        {"updated_at", ::tavik::toJson(updatedAt)},
        {"siret", siret},
        {"iban", iban},
        {"bic", bic},
        {"description", description},
        {"telephone", telephone},
        {"email", email},
        {"adresse", adresse},
        {"tva_intra_communautaire", tvaIntraCommunautaire},
        {"rcs", rcs},
        {"nb_bons_commande_en_cours", nbBonsCommandeEnCours},
        {"nb_articles_associes", nbArticlesAssocies},
    });
}

}  // namespace tavik::achats
