#pragma once

// The rules of cashing a customer's payment demand from the service inbox: who may, which
// requests are payment demands, what the bill's state says, and what the bill opens with.

#include "core/models/bill_overview.h"
#include "core/models/enums/user_role.h"
#include "core/ws/inbox/ws_service_inbox_item.h"
#include "features/staff/exploitation/models/addition_route_args.h"

#include <optional>

namespace tavik::service {

enum class VerdictEncaissementDemande { ouvrir, rienAPayer, paiementEnLigneEnCours };

// Every floor and kitchen role but "RESP_SALLE", "AUTRE" and an unknown one; no user, no.
bool peutEncaisser(const std::optional<UserRole>& role);

// A service request whose type is "PAYMENT_CASH" or "PAYMENT_TPE".
bool estDemandePaiement(const WsServiceInboxItem& item);

// Open unless the bill is known to have nothing to pay (then a card payment in progress, or
// nothing at all).
VerdictEncaissementDemande verdictEncaissementDemande(const std::optional<BillOverviewResp>& overview);

// None without an order or a table.
std::optional<exploitation::AdditionRouteArgs> additionArgsDepuisDemande(const WsServiceInboxItem& item);

// The key of a demand being cashed: its service request id, else its id, else empty.
QString cleDemande(const WsServiceInboxItem& item);

}  // namespace tavik::service
