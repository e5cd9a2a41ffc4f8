#pragma once

#include <QString>

namespace tavik::demo {
class DemoBackend;
}  // namespace tavik::demo
namespace tavik::e2e {

// A room tablet's cash sale early this morning on table 5's order (C-1038, 45,30 €, served by Léa), taken
// while no register was open, so in no Z: its cash waits for a deposit into a drawer. Returns its payment's
// id. The seed's own sale of that table is in its day's Z; this is a second payment on its order, for the
// tests of the deposit.
QString addTabletCashWaitingForDeposit(demo::DemoBackend& backend);

}  // namespace tavik::e2e
