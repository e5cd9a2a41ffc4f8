/*
 * Builds a ready-to-pay sale for checkout tests, with the server's answers scripted. Constructing
 * CheckoutSession registers a successful answer for the cart, order, pre-ticket and payment
 * routes, then start() signs in and puts one soda on counter c1 through the real cart notifier. A
 * test may register a route again before acting to script a refusal or a printer. The ids in the
 * answers, the counter and the signed-in device agree with one another, so changing one means
 * changing the others.
 */
#pragma once

// The checkout's test session: a counter chosen, a cart with a line, a terminal or a personal
// account signed in, and the server's answers to a sale scripted on the stand-in back-end.

#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/printing/loopback_printer.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "pos_test_session.h"
#include "support/auth/auth_core_session.h"

#include <QJsonArray>
#include <QJsonObject>

#include <ostream>

namespace tavik::pos {

// Readable actions in failure messages.
inline void PrintTo(const PosCheckoutAction& action, std::ostream* os) {
    *os << toString(action).toStdString();
}

}  // namespace tavik::pos

namespace tavik::pos::test {

struct TerminalFlags {
    bool hasCaisse = false;
    bool hasReceiptPrinter = false;
    bool hasCashDrawer = false;
};

// The three flags land on the device, not on the operator, so tests vary the hardware while the
// user, restaurant and token stay the same.
inline AuthState terminalWithOperator(TerminalFlags flags) {
    AuthStateAuthenticatedDeviceOperator s;
    s.user = operatorNamed(QStringLiteral("u-op"));
    s.device.id = QStringLiteral("dev-1");
    s.device.idResto = QStringLiteral("r1");
    s.device.hasCaisse = flags.hasCaisse;
    s.device.hasReceiptPrinter = flags.hasReceiptPrinter;
    s.device.hasCashDrawer = flags.hasCashDrawer;
    s.accessToken = QStringLiteral("staff-token");
    return s;
}

inline QJsonObject networkPrinter(int port) {
    return QJsonObject{{"connection_mode", "NETWORK"}, {"printer_ip", "127.0.0.1"}, {"printer_port", port}};
}

// A port nothing listens on.
inline int closedPrinterPort() {
    // Port 0 lets the system pick a free port. The probe is destroyed on return, which closes it
    // again, so a later connection to that number finds no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The constructor passes 2.5, the price of the single soda that start() puts in the cart.
inline QJsonObject preTicketJson(double total) {
    return QJsonObject{{"numero_commande", "C-12"}, {"date_edition", "2025-01-06T09:00:00Z"},
                       {"resto_nom", "Chez Tavik"}, {"resto_adresse", ""},
                       {"resto_siret", ""},         {"resto_telephone", ""},
                       {"table_numero", "1"},       {"total_ttc", total}};
}

inline QJsonObject addItemsJson(const QString& commandeId) {
    return QJsonObject{{"commande_id", commandeId},
                       {"created_contenir_ids", QJsonArray{"l1", "l2"}},
                       {"created_contenir_menu_ids", QJsonArray{"m1"}}};
}

// The code sits under "detail", not at the top level of the body.
inline QJsonObject refusalJson(const char* code, const char* message = "Refusé") {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", message}}}};
}

// Member order matters: the container is initialised from the backend and the session, and the
// subscription from the container. Destruction runs the other way, so the listener goes first.
struct CheckoutSession {
    tavik::test::StandInBackend backend;
    PosTestSession session;
    // Online unless a test says otherwise: no probe of its own runs on the test's clock.
    ProviderContainer container{
        session.overrides(backend, QStringLiteral("r1"), {offlineStatusProvider.overrideWith([] {
                              return std::make_shared<tavik::test::ScriptedOffline>();
                          })})};
    // Plays the part of an open checkout screen: the callback does nothing, holding the
    // subscription is the point.
    ProviderSubscription screen = container.listen(posCheckoutProvider, [](const auto&) {});

    CheckoutSession() {
        backend.on("DELETE", "/contenir/items/panier_serveur", tavik::test::StandInResponse::empty(204));
        backend.on("POST", "/contenir/items/encaisser",
                   tavik::test::StandInResponse::json(addItemsJson(QStringLiteral("cmd-1")), 201));
        backend.on("POST", "/ticket-addition/pre-addition/",
                   tavik::test::StandInResponse::json(preTicketJson(2.5)));
        // The order id repeats the one in the add-items answer, and the table id is that of the
        // counter set in start().
        backend.on("POST", "/payment-sessions/",
                   tavik::test::StandInResponse::json(
                       QJsonObject{{"id", "ps-1"}, {"id_commande", "cmd-1"}, {"id_table", "c1"}}, 201));
        backend.on("POST", "/paiements/",
                   tavik::test::StandInResponse::json(QJsonObject{{"id_paiement", "pay-1"}}, 201));
    }

    // Signs in (which may empty the cart), then serves counter 1 with a soda in the cart.
    void start(AuthState state) {
        // The cast is unchecked: it holds as long as the session's overrides supply a
        // SettableAuthNotifier.
        static_cast<SettableAuthNotifier&>(container.notifier(authNotifierProvider)).set(std::move(state));
        TableEntity counter;
        counter.id = QStringLiteral("c1");
        counter.idResto = QStringLiteral("r1");
        counter.isComptoir = true;
        counter.numeroComptoir = 1;
        container.notifier(currentTableProvider).set(counter);
        // The catalogue goes in before the soda, because a line added without it is priced at zero
        // and has no name.
        cart().setCatalog(sampleCatalog());
        cart().orderInit(QStringLiteral("c1"));
        cart().orderAddSimpleDelta(QStringLiteral("p-soda"));
        cart().orderBuildPreviewFromCache();
    }
    PosCartNotifier& cart() { return container.notifier(posCartProvider); }
    PosCheckoutNotifier& checkout() { return container.notifier(posCheckoutProvider); }
    const PosCheckoutState& state() { return checkout().state(); }
    // The receipt request answers with a payload for `port`.
    void receiptPrinterAt(int port, bool openDrawer = false, bool doPrint = true) {
        // With closedPrinterPort() as the port, the server still answers OK and the failure comes
        // later, when the printer is contacted.
        backend.on(
            "POST", "/pos/print-ticket",
            tavik::test::StandInResponse::json(QJsonObject{
                {"status", "OK"},
                {"agent_payload",
                 QJsonObject{{"printer_config", networkPrinter(port)},
                             {"options", QJsonObject{{"open_drawer", openDrawer}, {"do_print", doPrint}}},
                             {"ticket", QJsonObject{{"resto_nom", "Chez Tavik"}, {"numero_commande", "12"}}},
                             {"facture_view", QJsonObject{{"lines", QJsonArray{}},
                                                          {"totals", QJsonObject{{"total_ttc", 2.5}}}}}}}}));
    }
};

}  // namespace tavik::pos::test
