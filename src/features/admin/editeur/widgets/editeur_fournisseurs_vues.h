#pragma once

// The suppliers of one page of the publisher's list: a table on desktop widths (name and SIRET,
// country, zone, VAT number, nature, state, and a delete button) or one card per supplier below
// (no delete there). A tap on a row or card opens the supplier.

#include "features/admin/editeur/models/editeur_fournisseur.h"

#include <QList>

#include <functional>

class QWidget;

namespace tavik::editeur {

using ActionFournisseur = std::function<void(const EditeurFournisseur&)>;

QWidget* tableFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                  ActionFournisseur onSupprimer, QWidget* parent);
QWidget* cartesFournisseursEditeur(const QList<EditeurFournisseur>& fournisseurs, ActionFournisseur onOuvrir,
                                   QWidget* parent);

}  // namespace tavik::editeur
