#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"

#include <QHash>

#include <algorithm>

namespace tavik::comptabilite {

std::optional<ClasseComptable> PlanComptableEntree::classe() const {
    return racine ? racine->classe : std::nullopt;
}

bool PlanComptableEntree::correspondA(const QString& recherche) const {
    if (recherche.isEmpty()) {
        return true;
    }
    // Compared without case rather than lowered: no copy of each row's texts at every keystroke.
    return numero.contains(recherche, Qt::CaseInsensitive) ||
           libelle.contains(recherche, Qt::CaseInsensitive);
}

QList<PlanComptableEntree> fusionnerPlanComptable(const QList<CompteComptableRacine>& racines,
                                                  const QList<LigneCompteComptable>& details) {
    QHash<QString, const CompteComptableRacine*> parId;
    parId.reserve(racines.size());
    for (const CompteComptableRacine& racine : racines) {
        parId.insert(racine.id, &racine);
    }
    QList<PlanComptableEntree> rows;
    rows.reserve(details.size());
    for (const LigneCompteComptable& detail : details) {
        const CompteComptableRacine* racine = parId.value(detail.idCompte, nullptr);
        rows.append({
            .numero = detail.numero,
            .libelle = detail.libelle,
            .description = detail.description,
            .racine = racine ? std::optional<CompteComptableRacine>(*racine) : std::nullopt,
        });
    }
    // QString's operator< compares UTF-16 code units, which is the order the accountants expect.
    std::sort(rows.begin(), rows.end(),
              [](const PlanComptableEntree& a, const PlanComptableEntree& b) { return a.numero < b.numero; });
    return rows;
}

}  // namespace tavik::comptabilite
