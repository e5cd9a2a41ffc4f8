#pragma once

// A fiscal year of the establishment.

#include "core/utils/json.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct ExerciceComptable {
    QString id;
    QDateTime dateDebut;  // UTC
    QDateTime dateFin;    // UTC
    StatutExercice statut = StatutExercice::inconnu;
    std::optional<QString> libelle;
    // Its opening balances are the year before's so far: that year is not closed yet.
    bool aNouveauxProvisoires = false;

    // True when the local calendar day of `date` lies between the first and last day, both
    // included; times of day do not count.
    bool contient(const QDateTime& date) const;

    static ExerciceComptable fromJson(JsonView json);
    bool operator==(const ExerciceComptable&) const = default;
};

}  // namespace tavik::comptabilite
