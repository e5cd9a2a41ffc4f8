/*
 * Derives new checkout states from an existing one and gives a state its log text and its hash.
 * The deriving methods change a copy and return it, so they can be chained and published with a
 * single setState. Equality is defaulted in the struct and follows a new field by itself, while
 * the text and the hash list their fields by hand and have to be extended with it.
 */
#include "features/staff/pos/state/pos_checkout_state.h"

#include <QHashFunctions>
#include <QStringList>

namespace tavik::pos {

namespace {

QString checkoutStateBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <class T, class F>
QString checkoutStateOptional(const std::optional<T>& value, F&& text) {
    return value ? text(*value) : QStringLiteral("null");
}

}  // namespace

PosCheckoutState PosCheckoutState::withDrawerClosed() const {
    PosCheckoutState next = *this;
    next.isDrawerOpen = false;
    next.order.reset();
    next.preTicket.reset();
    next.optionsPaiementSupp.reset();
    next.consommateur.reset();
    // Set to an empty text, not to none, so a closed drawer does not compare equal to the initial
    // state and logs an empty value instead of "null".
    next.paiementType = QString();
    next.showCashPad = false;
    return next;
}

PosCheckoutState PosCheckoutState::withAction(PosCheckoutAction action) const {
    PosCheckoutState next = *this;
    next.pendingActions.append(std::move(action));
    return next;
}

QString PosCheckoutState::toString() const {
    const auto same = [](const QString& s) { return s; };
    QStringList actions;
    for (const PosCheckoutAction& a : pendingActions) {
        // The pos:: prefix is needed: inside this method a plain toString finds the member and
        // hides the free function for actions.
        actions << pos::toString(a);
    }
    return u"PosCheckoutState(isDrawerOpen: " + checkoutStateBool(isDrawerOpen) + u", order: " +
           checkoutStateOptional(order, [](const AddItemsResult& o) { return o.toString(); }) +
           u", preTicket: " +
           checkoutStateOptional(preTicket, [](const PreTicket& p) { return p.toString(); }) +
           u", paiementType: " + checkoutStateOptional(paiementType, same) + u", showCashPad: " +
           checkoutStateBool(showCashPad) + u", optionsPaiementSupp: " +
           checkoutStateOptional(optionsPaiementSupp, same) + u", consommateur: " +
           checkoutStateOptional(consommateur,
                                 [](const clients_pro::ClientProConsommateur& c) { return c.toString(); }) +
           u", printTicketToggle: " + checkoutStateBool(printTicketToggle) + u", isSubmitting: " +
           checkoutStateBool(isSubmitting) + u", pendingActions: [" + actions.join(QStringLiteral(", ")) +
           u"])";
}

size_t qHash(const PosCheckoutState& state, size_t seed) {
    size_t queue = 0;
    for (const PosCheckoutAction& a : state.pendingActions) {
        // The running value is the seed of the next step, so the order of the queue counts in the
        // hash.
        queue = qHashMulti(queue, a);
    }
    // Adding 1 keeps a present value whose hash is 0 apart from none: the first gives 1, the
    // second 0.
    const auto opt = [](const std::optional<QString>& v) { return v ? qHash(*v) + 1 : 0; };
    return qHashMulti(seed, state.isDrawerOpen, state.order ? qHash(*state.order) + 1 : 0,
                      state.preTicket ? qHash(state.preTicket->toJson().toBytes()) + 1 : 0,
                      opt(state.paiementType), state.showCashPad, opt(state.optionsPaiementSupp),
                      state.consommateur ? qHash(*state.consommateur) + 1 : 0, state.printTicketToggle,
                      state.isSubmitting, queue);
}

}  // namespace tavik::pos
