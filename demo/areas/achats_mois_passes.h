#pragma once

// The seed's past months of purchases, lived as the purchases area lives them: each month's
// figures (its purchases before VAT at 5,5 % and at 20 %) become the invoices of its four regular
// suppliers, written, validated and paid by transfer 30 days later through the rows the purchases
// and supplier payments routes write, so that the purchases pages, the suppliers' balances, the
// bank journal and the books read the same rows.

#include "backend/demo_backend.h"

namespace tavik::demo::achats_rows {

// Writes them once, as the seed is loaded: the months before the first purchase the seed lists
// itself, each invoice dated before today, each payment made before today.
void vivreLesMoisPasses(DemoBackend& backend);

}  // namespace tavik::demo::achats_rows
