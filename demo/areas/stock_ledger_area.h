#pragma once

// The stock ledger of the demo restaurant: a year of movements of every type and their totals and
// charts, manual entries and exits that move the levels, the low-stock alerts and their draft
// orders, the stock-takes, and the orders in progress the stock dashboard counts.

namespace tavik::demo {

class DemoBackend;

void addStockLedgerRoutes(DemoBackend& backend);

// The supplier invoices the stock dashboard counts, for as long as no purchases area answers
// "/achats/by-resto/{id}": registered after every area, it is reached only when none matched.
void addStockInvoicesFallback(DemoBackend& backend);

}  // namespace tavik::demo
