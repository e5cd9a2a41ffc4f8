#pragma once

#include "core/models/pre_ticket.h"
#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "features/staff/pos/models/add_items_result.h"
#include "features/staff/pos/state/pos_checkout_action.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::pos {

// The payment step of the till: the drawer, the order and pre-bill it is open on, the choices
// made in it, and the reactions queued for the screen.
struct PosCheckoutState {
    bool isDrawerOpen = false;
    // The order created when the drawer was opened online; none offline.
    std::optional<AddItemsResult> order{};
    std::optional<PreTicket> preTicket{};
    // The chosen means of payment ("ESPECES"...); empty once the drawer opens, none at start.
    std::optional<QString> paiementType{};
    bool showCashPad = false;
    // The choice made in the sheet of other means of payment; kept for the screen only.
    std::optional<QString> optionsPaiementSupp{};
    // The consumer charged by a payment on a business account.
    std::optional<clients_pro::ClientProConsommateur> consommateur{};
    bool printTicketToggle = true;
    // A guarded operation is under way.
    bool isSubmitting = false;
    // Oldest first.
    QList<PosCheckoutAction> pendingActions{};

    // The drawer closed after a payment or a dismissal: order, pre-bill and choices cleared;
    // printing, submitting and the queue kept.
    PosCheckoutState withDrawerClosed() const;
    PosCheckoutState withAction(PosCheckoutAction action) const;

    // "PosCheckoutState(isDrawerOpen: false, order: null, ...)", for logs.
    QString toString() const;
    bool operator==(const PosCheckoutState&) const = default;
};

size_t qHash(const PosCheckoutState& state, size_t seed = 0);

}  // namespace tavik::pos
