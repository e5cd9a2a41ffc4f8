#pragma once

// What a purchase's received e-invoice allows: the actions its state offers, and its link to a
// goods receipt.

#include "features/staff/achats/factures/models/piece_electronique.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

// In the order the buttons show.
enum class ActionEinvoice { contester, refuser, ignorer, reintegrer };

// The choice made in the protected refusal dialog.
enum class RefusIssue { contester, ignorer, poursuivre };

// A set-aside e-invoice can only be put back; a validated purchase allows nothing more; an
// e-invoice to check or with a receipt under way can be contested (when the platform accepts a
// dispute), refused or set aside.
QList<ActionEinvoice> actionsEinvoiceDisponibles(bool litigeDisponible, const QString& statutAchat,
                                                 const QString& statutEinvoice);

enum class LienEntreeStock { aucun, proposer, reprendre, validee };

LienEntreeStock lienEntreeStock(const std::optional<QString>& fournisseurId,
                                const std::optional<EinvoiceReceptionRef>& reception,
                                const QString& statutEinvoice);
// The receipt's number, trimmed, once validated and really numbered (not "BROUILLON").
std::optional<QString> numeroReceptionAffichable(const std::optional<EinvoiceReceptionRef>& reception);

}  // namespace tavik::achats
