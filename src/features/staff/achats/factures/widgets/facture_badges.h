#pragma once

// The small pills of a purchase row: new, electronic, suspected duplicate, and the workflow status;
// each is absent (hidden, no room) when its condition fails. The colours of statuses and duplicate
// scores come from the theme.

#include "features/staff/achats/factures/models/facture.h"
#include "shared/components/kit_badge.h"

namespace tavik::achats {

QColor achatStatutWorkflowCouleur(const QWidget* context, AchatStatutWorkflow statut);
QColor doublonBadgeCouleur(const QWidget* context, AchatDoublonScore score);

// A badge tinted with its colour at 12 %, 6 px corners: an optional icon or dot, then a bold
// `fontSize` px text.
KitBadge* newAchatBadge(const QString& text, const QColor& color, KitBadgeMark mark, int fontSize,
                        QWidget* parent = nullptr);

// The purchases' pills of an invoice row, each named as its function without "new"
// ("factureNouvelleBadge"):
// "Nouvelle" with a dot; tooltip "Reçue automatiquement, pas encore ouverte". Hidden unless new.
KitBadge* newFactureNouvelleBadge(const Facture& facture, QWidget* parent = nullptr);
// A lightning bolt alone; hidden unless the purchase is electronic.
KitBadge* newFactureElectroniqueBadge(const Facture& facture, QWidget* parent = nullptr);
// "Doublon ?" / "Doublon ? (3)" in the score's colour, the score and motive as tooltip; hidden
// without a suspicion.
KitBadge* newFactureDoublonBadge(const Facture& facture, QWidget* parent = nullptr);
// The workflow status's label for the document's kind, in its colour.
KitBadge* newAchatStatutWorkflowBadge(AchatStatutWorkflow statut, bool avoir, QWidget* parent = nullptr);

}  // namespace tavik::achats
