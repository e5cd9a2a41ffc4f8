#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::achats {

Fournisseur Fournisseur::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .actif = r.boolean("actif"),
        .idResto = r.string("id_resto"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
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
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"actif", actif},
        {"id_resto", idResto},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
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

QString Fournisseur::toString() const {
    return recordText(u"Fournisseur", toJson());
}

size_t qHash(const Fournisseur& f, size_t seed) {
    return qHashMulti(seed, QByteArrayView("Fournisseur"), f.toJson().toBytes());
}

}  // namespace tavik::achats
