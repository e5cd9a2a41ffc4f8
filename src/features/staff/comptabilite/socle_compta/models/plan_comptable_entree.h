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

// The chart as its search reads it, answering as `PlanComptableEntree::correspondA` does: each
// account's number and label folded once for the whole chart (comparing without case folds every
// character of the chart again at each keystroke), and a search that only adds to the last one
// filters what that one left rather than the whole chart.
class PlanComptableRecherche {
  public:
    explicit PlanComptableRecherche(const QList<PlanComptableEntree>& plan = {});

    // The indexes in the chart of the accounts of `classe` (of any class without one) that match
    // `recherche` (already trimmed and in lower case), in the chart's order.
    const QList<qsizetype>& filter(const QString& recherche, std::optional<ClasseComptable> classe);

  private:
    struct Textes {
        QString numero;
        QString libelle;
        std::optional<ClasseComptable> classe;
    };
    QList<Textes> textes_;
    // The last search, folded, with its class and what it left; none before the first.
    std::optional<QString> derniere_;
    std::optional<ClasseComptable> derniereClasse_;
    QList<qsizetype> restes_;
};

// The rows of the chart: each detailed account with the root account of its "id_compte" (a later
// root with the same id wins), sorted by number character code by character code ("10" before
// "2", "4110" before "411CLI").
QList<PlanComptableEntree> fusionnerPlanComptable(const QList<CompteComptableRacine>& racines,
                                                  const QList<LigneCompteComptable>& details);

}  // namespace tavik::comptabilite
