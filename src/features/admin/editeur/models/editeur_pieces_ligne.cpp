#include "features/admin/editeur/models/editeur_pieces_ligne.h"

#include <QHash>

namespace tavik::editeur {

EditeurPiecesLigneCle EditeurPiecesLigneCle::depuisLigne(const EditeurLigneCa3& ligne,
                                                         const QString& periodeId) {
    return {periodeId, ligne.contributeurs,
            ligne.contributeurs.isEmpty() ? ligne.piecesContributrices : QStringList{}};
}

QStringList EditeurPiecesLigneCle::identifiants() const {
    // The line's own rule, on the fields the key kept.
    EditeurLigneCa3 ligne;
    ligne.contributeurs = contributeurs;
    ligne.piecesContributrices = piecesContributrices;
    return ligne.identifiantsContributeurs();
}

size_t qHash(const EditeurPiecesLigneCle& cle, size_t seed) {
    size_t h = qHash(cle.periodeId, seed);
    for (const EditeurContributeurCa3& c : cle.contributeurs) {
        h = qHashMulti(h, c.id, c.nature);
    }
    for (const QString& id : cle.piecesContributrices) {
        h = qHashMulti(h, id);
    }
    return h;
}

QString EditeurPieceContributrice::referenceCourte() const {
    return id.size() <= 8 ? id : id.right(8);
}

}  // namespace tavik::editeur
