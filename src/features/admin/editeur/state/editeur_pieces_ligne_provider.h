#pragma once

// The elements behind one CA3 line, resolved into purchase pieces: one listing of the period's
// pieces, then at most 30 unitary reads of the purchases it lacks. Dropped when the pieces sheet
// stops watching it.

#include "features/admin/editeur/models/editeur_pieces_ligne.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"

#include <QCoro/QCoroTask>

#include <QList>

namespace tavik::editeur {

class EditeurAchatsApi;

extern const FutureProviderFamily<QList<EditeurPieceContributrice>, EditeurPiecesLigneCle>
    editeurPiecesLigneProvider;

// The provider's body, apart so that it is tested on its own.
QCoro::Task<QList<EditeurPieceContributrice>> loadPiecesLigne(std::shared_ptr<EditeurAchatsApi> api,
                                                              EditeurPiecesLigneCle cle);

}  // namespace tavik::editeur
