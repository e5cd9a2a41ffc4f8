#pragma once

// The elements behind one CA3 line: the key of their read (the period and the line's
// contributors, or its bare piece ids) and one element as the pieces sheet shows it, resolved
// into a purchase piece where one was found.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::editeur {

struct EditeurPiecesLigneCle {
    QString periodeId;
    QList<EditeurContributeurCa3> contributeurs;
    // Empty when the line has contributors.
    QStringList piecesContributrices;

    static EditeurPiecesLigneCle depuisLigne(const EditeurLigneCa3& ligne, const QString& periodeId);
    // The ids to resolve: the contributors' when there are any, else the bare piece ids.
    QStringList identifiants() const;
    bool operator==(const EditeurPiecesLigneCle&) const = default;
};
size_t qHash(const EditeurPiecesLigneCle& cle, size_t seed = 0);

struct EditeurPieceContributrice {
    QString id;
    EditeurNaturePieceContributrice nature = EditeurNaturePieceContributrice::horsAchat;
    std::optional<EditeurAchat> achat;

    // The id when it has at most 8 characters, else its last 8.
    QString referenceCourte() const;
    bool operator==(const EditeurPieceContributrice&) const = default;
};

}  // namespace tavik::editeur
