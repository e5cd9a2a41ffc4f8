/*
 * Gives the checkout action, a variant, a text form and a hash, each by visiting it with a set of
 * lambdas. toString has one lambda per alternative and no fallback, so a new alternative does not
 * compile until it is given a text. qHash does have a fallback: a new alternative that carries
 * data compiles there but is hashed by its kind alone until it gets its own lambda.
 */
#include "features/staff/pos/state/pos_checkout_action.h"

#include <QHashFunctions>

namespace tavik::pos {

namespace {

// Inherits from the lambdas passed to it and exposes all their call operators, so that overload
// resolution picks the one for the alternative held.
template <class... Ts>
struct CheckoutActionVisitor : Ts... {
    using Ts::operator()...;
};
// Lets the lambda types be deduced from the braces, since they cannot be written out by name.
template <class... Ts>
CheckoutActionVisitor(Ts...) -> CheckoutActionVisitor<Ts...>;

QString checkoutActionBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

QString toString(const PosCheckoutAction& action) {
    return std::visit(
        CheckoutActionVisitor{
            [](const PosCheckoutSelectionnezTable&) -> QString {
                return QStringLiteral("PosCheckoutSelectionnezTable()");
            },
            [](const PosCheckoutSelectionnezPaiement&) -> QString {
                return QStringLiteral("PosCheckoutSelectionnezPaiement()");
            },
            [](const PosCheckoutOuvrirCaisseSession&) -> QString {
                return QStringLiteral("PosCheckoutOuvrirCaisseSession()");
            },
            [](const PosCheckoutErrorToast& a) -> QString {
                return u"PosCheckoutErrorToast(message: " + a.message + u')';
            },
            [](const PosCheckoutEncaissementEnCours& a) -> QString {
                return u"PosCheckoutEncaissementEnCours(paymentSessionIds: [" +
                       a.paymentSessionIds.join(QStringLiteral(", ")) + u"])";
            },
            [](const PosCheckoutTapToPay& a) -> QString {
                // The client secret is replaced by a fixed mask and must stay out of this text; a
                // missing device id is shown as "null".
                return u"PosCheckoutTapToPay(paymentSessionId: " + a.paymentSessionId +
                       u", paymentIntentId: " + a.paymentIntentId + u", clientSecret: ***, amountCents: " +
                       QString::number(a.amountCents) + u", sendToKds: " + checkoutActionBool(a.sendToKds) +
                       u", deviceId: " + a.deviceId.value_or(QStringLiteral("null")) + u')';
            },
            [](const PosCheckoutSuccess&) -> QString { return QStringLiteral("PosCheckoutSuccess()"); },
            [](const PosCheckoutPrintError&) -> QString { return QStringLiteral("PosCheckoutPrintError()"); },
            [](const PosCheckoutEncaisserEspece&) -> QString {
                return QStringLiteral("PosCheckoutEncaisserEspece()");
            },
            [](const PosCheckoutOfflineSaved&) -> QString {
                return QStringLiteral("PosCheckoutOfflineSaved()");
            },
            [](const PosCheckoutPinOperator&) -> QString {
                return QStringLiteral("PosCheckoutPinOperator()");
            },
        },
        action);
}

size_t qHash(const PosCheckoutAction& action, size_t seed) {
    // The variant's index is part of the hash, so alternatives without data still feed different
    // values. For the others it keeps equal contents in different alternatives apart.
    const size_t kind = static_cast<size_t>(action.index());
    return std::visit(CheckoutActionVisitor{
                          [&](const PosCheckoutErrorToast& a) { return qHashMulti(seed, kind, a.message); },
                          [&](const PosCheckoutEncaissementEnCours& a) {
                              return qHashMulti(seed, kind, a.paymentSessionIds);
                          },
                          [&](const PosCheckoutTapToPay& a) {
                              // Passing has_value separately distinguishes a missing device id
                              // from an empty one, which value_or alone would make equal.
                              return qHashMulti(seed, kind, a.paymentSessionId, a.paymentIntentId,
                                                a.clientSecret, a.amountCents, a.sendToKds,
                                                a.deviceId.value_or(QString()), a.deviceId.has_value());
                          },
                          [&](const auto&) { return qHashMulti(seed, kind); },
                      },
                      action);
}

}  // namespace tavik::pos
