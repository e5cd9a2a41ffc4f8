#pragma once

// The stock ledger of the demo restaurant: a year of movements of every type and their totals and
// charts, manual entries and exits that move the levels, the low-stock alerts and their draft
// orders, the stock-takes, and the orders in progress and supplier invoices the stock dashboard
// counts (the invoices only while no purchases area holds any).

#include <QString>

namespace tavik::demo {

class DemoBackend;
class DemoStore;

void addStockLedgerRoutes(DemoBackend& backend);

// How many active articles are under their restocking threshold: the stock alerts every page
// counts (the stock dashboard's list, the restaurant's dashboard).
int lowStockAlertCount(const DemoStore& store, const QString& restoId);

}  // namespace tavik::demo
