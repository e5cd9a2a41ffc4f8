#pragma once

// The stock ledger of the demo restaurant: a year of movements of every type and their totals and
// charts, manual entries and exits that move the levels, the low-stock alerts and their draft
// orders, the stock-takes, and the orders in progress and supplier invoices the stock dashboard
// counts (the invoices only while no purchases area holds any).

namespace tavik::demo {

class DemoBackend;

void addStockLedgerRoutes(DemoBackend& backend);

}  // namespace tavik::demo
