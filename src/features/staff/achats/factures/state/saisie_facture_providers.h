#pragma once

// What the purchase entry form and its pickers read of a supplier: its last invoice (to offer its
// VAT breakdown), its purchase orders and its validated invoices (origins of a credit note).

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/factures/models/facture.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

// The most recent invoice among the supplier's five last purchases, read whole; none when it has no
// VAT line, when the supplier has no invoice, or without a restaurant.
extern const FutureProviderFamily<std::optional<Facture>, QString> derniereFactureFournisseurProvider;
// Every purchase order of the supplier (the first 50), in the server's order.
extern const FutureProviderFamily<QList<BonCommande>, QString> bonsCommandeFournisseurProvider;
// The supplier's validated invoices (among its 50 last purchases), most recent first; a 404 gives
// none.
extern const FutureProviderFamily<QList<Facture>, QString> facturesOrigineFournisseurProvider;

// The invoices of a list, most recent first (credit notes left out); validated ones only when asked.
QList<Facture> facturesRecentesDabord(const QList<Facture>& achats, bool valideesSeulement);

}  // namespace tavik::achats
