#pragma once

// One page of the received e-invoices' search, keyed by its filter (an empty page without a current
// restaurant), and one received e-invoice in full.

#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "platform/state/state.h"

#include <QString>

namespace tavik::achats {

extern const FutureProviderFamily<EInvoiceSearchResponse, EInvoiceRecuesFilter> eInvoicesRecuesSearchProvider;
extern const FutureProviderFamily<EInvoiceDetail, QString> eInvoiceDetailProvider;

}  // namespace tavik::achats
