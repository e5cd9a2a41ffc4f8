#pragma once

// One row of the chart of accounts: a detailed account with its root account looked up.

#include "features/staff/comptabilite/socle_compta/models/compte_comptable.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct PlanComptableEntree {
    QString numero;
    QString libelle;
    std::optional<QString> description;
    std::optional<CompteComptableRacine> racine;

    // The class of its root account; none without root account or class.
    std::optional<ClasseComptable> classe() const;
    // `recherche` is already trimmed and in lower case; empty matches every row. The
    // description is not searched.
    bool correspondA(const QString& recherche) const;

    bool operator==(const PlanComptableEntree&) const = default;
};

// The rows of the chart: each detailed account with the root account of its "id_compte" (a later
// root with the same id wins), sorted by number character code by character code ("10" before
// "2", "4110" before "411CLI").
QList<PlanComptableEntree> fusionnerPlanComptable(const QList<CompteComptableRacine>& racines,
                                                  const QList<LigneCompteComptable>& details);

}  // namespace tavik::comptabilite
