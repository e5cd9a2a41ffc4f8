#pragma once

// The manual sales of one page: a table on desktop widths (collection date, label and invoice
// number, client and country, chips, base, VAT, and a delete button) or one card per sale below
// (no delete there). A tap on a row or card opens the sale. The chips: the mechanism (neutral for
// a taxable French sale, warning otherwise), "Avoir" for a credit note, and the currency as
// stored when it is not the euro.

#include "features/admin/editeur/models/editeur_vente_manuelle.h"

#include <functional>

class QWidget;

namespace tavik::editeur {

using ActionVenteManuelle = std::function<void(const EditeurVenteManuelle&)>;

QWidget* chipsVenteManuelle(const EditeurVenteManuelle& vente, QWidget* parent);
QWidget* tableVentesManuelles(const QList<EditeurVenteManuelle>& ventes, ActionVenteManuelle onOuvrir,
                              ActionVenteManuelle onSupprimer, QWidget* parent);
QWidget* cartesVentesManuelles(const QList<EditeurVenteManuelle>& ventes, ActionVenteManuelle onOuvrir,
                               QWidget* parent);

}  // namespace tavik::editeur
