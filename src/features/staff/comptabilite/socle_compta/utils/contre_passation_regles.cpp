#include "features/staff/comptabilite/socle_compta/utils/contre_passation_regles.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

std::optional<ExerciceComptable> exercicePour(const QList<ExerciceComptable>& exercices,
                                              const QDateTime& date) {
    for (const ExerciceComptable& exercice : exercices) {
        if (exercice.contient(date)) {
            return exercice;
        }
    }
    return std::nullopt;
}

std::optional<QString> blocageGlobal(const QList<ExerciceComptable>& exercices, const QDateTime& maintenant) {
    if (exercices.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<ExerciceComptable> courant = exercicePour(exercices, maintenant);
    if (!courant) {
        return u"Aucun exercice comptable ne couvre la date du jour : une écriture inverse ne pourrait être "
               u"rattachée nulle part. Les contre-passations sont indisponibles tant que l’exercice courant "
               u"n'est pas ouvert."_s;
    }
    if (courant->statut == StatutExercice::cloture) {
        return u"L'exercice en cours est clôturé : plus aucune écriture ne peut y être ajoutée. Les "
               u"contre-passations sont indisponibles."_s;
    }
    return std::nullopt;
}

std::optional<QString> raisonNonContrePassable(const EcritureJournal& ecriture,
                                               const QList<ExerciceComptable>& exercices,
                                               const std::optional<QString>& blocage) {
    if (ecriture.statut == StatutEcriture::contrePassee) {
        return u"Écriture déjà contre-passée."_s;
    }
    if (ecriture.statut != StatutEcriture::validee) {
        return u"Seule une écriture validée peut être contre-passée."_s;
    }
    const std::optional<ExerciceComptable> sien = exercicePour(exercices, ecriture.dateEcriture);
    if (sien && sien->statut == StatutExercice::cloture) {
        return u"L'exercice de cette écriture est clôturé."_s;
    }
    return blocage;
}

}  // namespace tavik::comptabilite
