/*
 * Builds the closing state of a fiscal year from JSON, leaving the nested year and the pending
 * postings to their own `fromJson`. The three amounts go through `montantBrut` and stay text.
 */
#include "features/staff/comptabilite/socle_compta/models/cloture_exercice.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"

namespace tavik::comptabilite {

// `exercice` and `cloturable` are read without a fallback, while missing counts become 0 and a
// missing code, reason or closing date stays empty.
ClotureExercice ClotureExercice::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .exercice = r.record("exercice", &ExerciceComptable::fromJson),
        .cloturable = r.boolean("cloturable"),
        .code = r.optString("code"),
        .motif = r.optString("motif"),
        .nbEcritures = r.integerOr("nb_ecritures", 0),
        .totalDebit = montantBrut(r["total_debit"]),
        .totalCredit = montantBrut(r["total_credit"]),
        .resultat = montantBrut(r["resultat"]),
        .nbBrouillons = r.integerOr("nb_brouillons", 0),
        .enSuspens = r.listOrEmpty("en_suspens", &ComptabilisationEnSuspens::fromJson),
        .clotureAt = r.optDateTime("cloture_at"),
    };
}

}  // namespace tavik::comptabilite
