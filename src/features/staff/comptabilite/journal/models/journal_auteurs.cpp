/*
 * Both lookups scan from the start and stop at the first entry with the id, so that entry is the
 * one definir renames and nomDe reads.
 */
#include "features/staff/comptabilite/journal/models/journal_auteurs.h"

namespace tavik::comptabilite {

QString JournalAuteurs::nomDe(const QString& idUser) const {
    for (const auto& [id, nom] : entrees) {
        if (id == idUser) {
            return nom;
        }
    }
    return {};
}

void JournalAuteurs::definir(const QString& idUser, const QString& nom) {
    for (auto& entree : entrees) {
        if (entree.first == idUser) {
            entree.second = nom;
            return;
        }
    }
    entrees.append({idUser, nom});
}

}  // namespace tavik::comptabilite
