/*
 * Reads root and detailed accounts from JSON, each on its own; `fusionnerPlanComptable` joins them
 * later by matching `idCompte` to a root's `id`.
 */
#include "features/staff/comptabilite/socle_compta/models/compte_comptable.h"

#include "core/utils/json_reader.h"

namespace tavik::comptabilite {

// The class may come as a number or a name; one that is not recognised leaves `classe` empty and
// keeps the account.
CompteComptableRacine CompteComptableRacine::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numero = r.string("numero"),
        .libelle = r.string("libelle"),
        .classe = classeComptableDepuisJson(r["classe"]),
    };
}

LigneCompteComptable LigneCompteComptable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numero = r.string("numero"),
        .libelle = r.string("libelle"),
        .idCompte = r.string("id_compte"),
        .description = r.optString("description"),
    };
}

}  // namespace tavik::comptabilite
