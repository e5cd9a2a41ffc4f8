#pragma once

// What the goods-receipt pickers list: the orders that can still receive stock, the received
// e-invoices that can feed it, and the stock articles of one supplier. Each is dropped with its
// last listener, so each opening of a picker asks the server again.

#include "core/models/inventory_item.h"
#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

namespace tavik::stocks {

// Sent ("ENVOYEE") or partly received orders; empty without a current restaurant.
extern const FutureProvider<QList<achats::BonCommande>> bonsCommandeEligiblesProvider;
// E-invoices waiting for their entry ("EN_ATTENTE") or whose reception is prepared ("RECEPTION_CREE").
extern const FutureProvider<QList<achats::EInvoiceSummary>> eFacturesEligiblesProvider;
extern const FutureProviderFamily<QList<InventoryItem>, QString> articlesParFournisseurProvider;

}  // namespace tavik::stocks
