#pragma once

// Stand-ins for the argument types and rights of screens whose areas are not built yet. The route
// table needs them to tell what each page is given; each area replaces its own with the real type
// and the table then uses that one.

#include "core/state/mes_etablissements.h"

#include <QString>

#include <optional>

namespace tavik::standin {

// The purchase-order form's argument: create, optionally for a supplier, or modify an order.
struct BonCommandeFormArgs {
    std::optional<QString> bonCommandeId;
    std::optional<QString> fournisseurId;
};

// Rights over a multi-site group, from the user's group role.
bool peutLireGroupe(const std::optional<QString>& roleGroupe);
bool peutGererAccesGroupe(const std::optional<QString>& roleGroupe);
bool peutAccederVueGroupe(const MesEtablissements& mes);
bool peutAccederMatriceAcces(const MesEtablissements& mes);

}  // namespace tavik::standin
