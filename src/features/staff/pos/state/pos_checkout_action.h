#pragma once

// The one-shot reactions the checkout asks of the till screen, queued in its state in the order
// they happened; the screen handles them in that order, then empties the queue.

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tavik::pos {

// No table or counter is chosen: offer to choose one.
struct PosCheckoutSelectionnezTable {
    bool operator==(const PosCheckoutSelectionnezTable&) const = default;
};
// No means of payment is chosen: ask for one.
struct PosCheckoutSelectionnezPaiement {
    bool operator==(const PosCheckoutSelectionnezPaiement&) const = default;
};
// Cash on a cash register without an open session: open the session sheet.
struct PosCheckoutOuvrirCaisseSession {
    // The validation asked for, taken once the session is open: the cashier's tap on the
    // float's validation is the sale's.
    bool sendToKds = false;
    bool operator==(const PosCheckoutOuvrirCaisseSession&) const = default;
};
struct PosCheckoutErrorToast {
    QString message;
    bool operator==(const PosCheckoutErrorToast&) const = default;
};
// Other payments in progress lock the lines and may be cancelled: confirm, then call
// annulerEncaissementsEnCours with these ids.
struct PosCheckoutEncaissementEnCours {
    QStringList paymentSessionIds;
    bool operator==(const PosCheckoutEncaissementEnCours&) const = default;
};
// Run the Tap to Pay flow, then call completeTapToPay with the payment it returns.
struct PosCheckoutTapToPay {
    QString paymentSessionId;
    QString paymentIntentId;
    QString clientSecret;
    qint64 amountCents = 0;
    bool sendToKds = false;
    // None without a shared terminal.
    std::optional<QString> deviceId;
    bool operator==(const PosCheckoutTapToPay&) const = default;
};
struct PosCheckoutSuccess {
    bool operator==(const PosCheckoutSuccess&) const = default;
};
// The receipt could not be printed or the drawer not opened.
struct PosCheckoutPrintError {
    bool operator==(const PosCheckoutPrintError&) const = default;
};
// Cash taken where there is no cash register: it must be brought to one by a cash movement.
struct PosCheckoutEncaisserEspece {
    bool operator==(const PosCheckoutEncaisserEspece&) const = default;
};
// The sale was queued without network.
struct PosCheckoutOfflineSaved {
    bool operator==(const PosCheckoutOfflineSaved&) const = default;
};
// The operator was signed out after the server refused their credentials; the router shows the
// PIN page by itself.
struct PosCheckoutPinOperator {
    bool operator==(const PosCheckoutPinOperator&) const = default;
};

using PosCheckoutAction =
    std::variant<PosCheckoutSelectionnezTable, PosCheckoutSelectionnezPaiement,
                 PosCheckoutOuvrirCaisseSession, PosCheckoutErrorToast, PosCheckoutEncaissementEnCours,
                 PosCheckoutTapToPay, PosCheckoutSuccess, PosCheckoutPrintError, PosCheckoutEncaisserEspece,
                 PosCheckoutOfflineSaved, PosCheckoutPinOperator>;

// "PosCheckoutErrorToast(message: ...)", for logs; a client secret is masked.
QString toString(const PosCheckoutAction& action);
size_t qHash(const PosCheckoutAction& action, size_t seed = 0);

}  // namespace tavik::pos
