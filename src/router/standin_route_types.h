#pragma once

// Stand-ins for the argument types and rights of screens whose areas are not built yet. The route
// table needs them to tell what each page is given; each area replaces its own with the real type
// and the table then uses that one.

#include <QString>

#include <optional>

namespace tavik::standin {

// The purchase-order form's argument: create, optionally for a supplier, or modify an order.
struct BonCommandeFormArgs {
    std::optional<QString> bonCommandeId;
    std::optional<QString> fournisseurId;
};

}  // namespace tavik::standin
