#pragma once

// The closing of a fiscal year as the server weighs it: the year, whether it can be closed and
// why not (its code and sentence), what its books hold (entries, totals in the server's text,
// the year's result, drafts left out), the postings still missing from them, and when it was
// closed.

#include "core/utils/json.h"
#include "features/staff/comptabilite/models/comptabilisation_en_suspens.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct ClotureExercice {
    ExerciceComptable exercice;
    bool cloturable = false;
    std::optional<QString> code;
    std::optional<QString> motif;
    qint64 nbEcritures = 0;
    QString totalDebit;
    QString totalCredit;
    // Products less charges: a profit when positive.
    QString resultat;
    qint64 nbBrouillons = 0;
    QList<ComptabilisationEnSuspens> enSuspens;
    std::optional<QDateTime> clotureAt;

    static ClotureExercice fromJson(JsonView json);
    bool operator==(const ClotureExercice&) const = default;
};

}  // namespace tavik::comptabilite
