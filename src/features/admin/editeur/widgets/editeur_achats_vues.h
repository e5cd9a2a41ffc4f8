#pragma once

// The purchase pieces of one page of the publisher's list: a table on desktop widths (piece,
// supplier, mechanism, period, state, amounts) or one card per piece below. Supplier names and
// period labels come from their shared reads ("…" and "Hors période" until they answer). A tap
// on a row or card hands its piece to `onOuvrir`.

#include "features/admin/editeur/models/editeur_achat.h"
#include "platform/state/scope.h"

#include <QList>

#include <functional>

class QWidget;

namespace tavik::editeur {

using OuvrirAchat = std::function<void(const EditeurAchat&)>;

QWidget* tableAchatsEditeur(Scope scope, const QList<EditeurAchat>& achats, OuvrirAchat onOuvrir,
                            QWidget* parent);
QWidget* cartesAchatsEditeur(Scope scope, const QList<EditeurAchat>& achats, OuvrirAchat onOuvrir,
                             QWidget* parent);

}  // namespace tavik::editeur
