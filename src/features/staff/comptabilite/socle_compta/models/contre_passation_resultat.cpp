/*
 * Reads the answer to a reversal, which names both the new entry and the one it reverses.
 */
#include "features/staff/comptabilite/socle_compta/models/contre_passation_resultat.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

namespace tavik::comptabilite {

// `texteDepuisJson` also accepts a number, so 42 reads as "42". The original's number stays
// optional, which keeps a missing one distinct from "".
ContrePassationResultat ContrePassationResultat::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .newEcritureId = r.string("new_ecriture_id"),
        .newNumeroEcriture = texteDepuisJson(r["new_numero_ecriture"]),
        .originalEcritureId = r.string("original_ecriture_id"),
        .originalNumeroEcriture = r.optString("original_numero_ecriture"),
        .motif = texteDepuisJson(r["motif"]),
    };
}

}  // namespace tavik::comptabilite
