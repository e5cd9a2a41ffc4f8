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

PlanComptableRecherche::PlanComptableRecherche(const QList<PlanComptableEntree>& plan) {
    textes_.reserve(plan.size());
    for (const PlanComptableEntree& entree : plan) {
        // Folded as a comparison without case folds each character: the folded texts then compare
        // as they are.
        textes_.append({entree.numero.toCaseFolded(), entree.libelle.toCaseFolded(), entree.classe()});
    }
}

const QList<qsizetype>& PlanComptableRecherche::filter(const QString& recherche,
                                                       std::optional<ClasseComptable> classe) {
    const QString pliee = recherche.toCaseFolded();
    if (derniere_ && *derniere_ == pliee && derniereClasse_ == classe) {
        return restes_;
    }
    const auto garde = [&](qsizetype i) {
        const Textes& t = textes_.at(i);
        return (!classe || t.classe == classe) &&
               (pliee.isEmpty() || t.numero.contains(pliee) || t.libelle.contains(pliee));
    };
    QList<qsizetype> restes;
    // A text holding the new search holds the last one it contains: only what that one left can
    // match.
    if (derniere_ && derniereClasse_ == classe && pliee.contains(*derniere_)) {
        for (const qsizetype i : std::as_const(restes_)) {
            if (garde(i)) {
                restes.append(i);
            }
        }
    } else {
        for (qsizetype i = 0; i < textes_.size(); ++i) {
            if (garde(i)) {
                restes.append(i);
            }
        }
    }
    derniere_ = pliee;
    derniereClasse_ = classe;
    restes_ = std::move(restes);
    return restes_;
}

}  // namespace tavik::comptabilite
