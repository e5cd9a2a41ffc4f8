#pragma once

// The status chips of the publisher's bookkeeping screens: a VAT period's status, a purchase
// piece's VAT mechanism and states, and a supplier's VAT zone. Tones follow the books' rule:
// success for finished, warning for partial or to check, danger for missing or not recognised,
// neutral for plain information, the brand's primary for reverse charge and locked periods.

#include "features/admin/editeur/models/editeur_enums.h"
#include "features/admin/widgets/admin_status_chip.h"

#include <QList>

namespace tavik::editeur {

struct EditeurAchat;
struct EditeurFournisseur;

// "Brouillon" (default look), "Préparée" (neutral), "Déposée" (success), "Verrouillée" (primary).
admin::AdminStatusChip* chipStatutPeriode(QWidget* contexte, EditeurStatutPeriodeTva statut);

// The mechanism's label in its tone, its explanation as the tooltip.
admin::AdminStatusChip* chipMecanisme(QWidget* contexte, EditeurMecanismeTva mecanisme);

// The state chips of a piece, in order: entry status, payment status, "Sans justificatif" without
// a stored justificatif, "Admission " and the percentage when the admission coefficient is reduced.
QList<admin::AdminStatusChip*> chipsEtatAchat(QWidget* contexte, const EditeurAchat& achat);

// The supplier's zone in its short label and tone; a zone other than the country's gets " *" and
// a tooltip naming the zone the country would give.
admin::AdminStatusChip* chipZoneFournisseur(QWidget* contexte, const EditeurFournisseur& fournisseur,
                                            bool marquerForcee = true);

}  // namespace tavik::editeur
