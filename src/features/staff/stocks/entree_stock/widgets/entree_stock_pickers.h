#pragma once

// What a goods receipt starts from: a purchase order sent or partly received (of one supplier when
// one is given), or a received e-invoice waiting for its entry or whose reception is prepared.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::stocks {

// Centred dialogs; the tapped item, or nothing when closed.
QCoro::Task<std::optional<achats::BonCommande>> showBcEligiblePicker(
    QWidget* context, Scope scope, std::optional<QString> fournisseurId = {});
QCoro::Task<std::optional<achats::EInvoiceSummary>> showEFactureEligiblePicker(QWidget* context, Scope scope);

}  // namespace tavik::stocks
