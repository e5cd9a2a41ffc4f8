#pragma once

// What the current account card reads from the customer's line of the aged balance: the invoiced
// and unpaid part, and the line under it. `balance` is null when no establishment is current.

#include "features/staff/clients_pro/models/balance_agee.h"
#include "platform/state/async_value.h"

#include <optional>

namespace tavik::clients_pro {

using ClientProBalanceValue = AsyncValue<std::optional<BalanceAgeeLigne>>;

// None while unavailable (no establishment, failed, or loading without a value); 0 without a line;
// else the total due read with "," as "." (0 when it does not parse).
std::optional<double> partFactureeNonReglee(const ClientProBalanceValue* balance);
// "montant indisponible pour le moment", "lecture des factures en cours…", "aucune facture
// impayée" or "3 factures, dont 1 en retard".
QString precisionFacturesImpayees(const ClientProBalanceValue* balance);

}  // namespace tavik::clients_pro
