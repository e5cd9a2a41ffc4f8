/*
 * Reads a fiscal year from JSON and tells whether a moment falls within it.
 */
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"

#include "core/utils/json_reader.h"

namespace tavik::comptabilite {

// The bounds are in UTC, so all three moments are converted before their dates are taken: at
// UTC+1, a start of 31 December 23:00 UTC is 1 January. The answer therefore depends on the
// machine's time zone.
bool ExerciceComptable::contient(const QDateTime& date) const {
    const QDate jour = date.toLocalTime().date();
    return jour >= dateDebut.toLocalTime().date() && jour <= dateFin.toLocalTime().date();
}

ExerciceComptable ExerciceComptable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .dateDebut = r.dateTime("date_debut"),
        .dateFin = r.dateTime("date_fin"),
        .statut = statutExerciceDepuisJson(r["statut"]),
        .libelle = r.optString("libelle"),
        .aNouveauxProvisoires = r.optBool("a_nouveaux_provisoires").value_or(false),
    };
}

}  // namespace tavik::comptabilite
