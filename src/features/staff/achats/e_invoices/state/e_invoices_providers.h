#pragma once

// The received e-invoices of the current restaurant, keyed by a list of statuses (empty: every
// status); invalidating every member reloads every list of the inbox.

#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/state.h"

#include <QList>
#include <QStringList>

namespace tavik::achats {

extern const FutureProviderFamily<QList<EInvoiceSummary>, QStringList> eInvoicesListProvider;

}  // namespace tavik::achats
