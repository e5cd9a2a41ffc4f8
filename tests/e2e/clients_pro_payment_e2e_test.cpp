// Charging a sale to a professional customer's account at the till against the demo back-end: the
// cashier picks "Autre", then "Compte client", an active account and the colleague who consumes;
// the payment goes out on account and the account gets the uninvoiced line.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "router/route_names.h"
#include "shared/components/busy_button.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

QWidget* topModal(QWidget* window) {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window);
    return open.isEmpty() ? nullptr : open.last()->content();
}

// The card or tile that holds a text it shows.
QWidget* tapTarget(QWidget* root, const QString& text) {
    QWidget* w = test::findByText<QLabel>(root, text);
    while (w && !qobject_cast<QAbstractButton*>(w)) {
        w = w->parentWidget();
    }
    return w;
}

bool toastShown(DemoApp& demo, const QString& title) {
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        if (toast.title == title) {
            return true;
        }
    }
    return false;
}

TEST(ClientsProPaymentE2e, TheCashierChargesTwoCoffeesToACustomerAccount) {
    DemoApp demo({1440, 900});
    ASSERT_TRUE(demo.unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                                    QStringLiteral("432100")));
    ASSERT_TRUE(demo.reach(RouteNames::staffPos));
    auto* page = qobject_cast<PosPage*>(demo.app().currentPage());
    ASSERT_NE(page, nullptr);
    QWidget* window = page->window();
    if (QWidget* pin = topModal(window)) {
        ASSERT_TRUE(test::clickText(pin, QStringLiteral("Annuler")));
    }
    ASSERT_TRUE(test::waitUntil([&] { return topModal(window) == nullptr; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return page->catalogZone()->view() == PosCatalogZone::View::products; }, 10s));

    PosCartNotifier& cart = demo.container().notifier(posCartProvider);
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderAddSimpleDelta(QStringLiteral("prod-cafe"));
    cart.orderBuildPreviewFromCache();
    test::flushEvents();
    ASSERT_TRUE(test::clickText(page->cartZone(), QStringLiteral("Encaisser maintenant")));
    ASSERT_TRUE(test::waitUntil([&] { return page->paymentDrawer()->isOpen(); }, 10s));
    PaymentPanel* panel = page->paymentDrawer()->panel();
    ASSERT_TRUE(test::waitForText(panel, QStringLiteral("4,40 €"), test::TextMatch::Exact, 10s));

    // "Autre", then "Compte client": the active accounts of the restaurant.
    test::click(panel->card(QStringLiteral("AUTRE")));
    ASSERT_TRUE(test::waitUntil([&] { return topModal(window) != nullptr; }, 10s));
    ASSERT_TRUE(test::clickText(topModal(window), QStringLiteral("Compte client")));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = topModal(window);
            return top && top->objectName() == QStringLiteral("clientsProListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Atelier Lumière SARL"));
        },
        10s));
    QWidget* picker = topModal(window);
    EXPECT_EQ(test::findByText<QWidget>(picker, QStringLiteral("Transports Rivet")), nullptr);
    EXPECT_EQ(test::findByText<QWidget>(picker, QStringLiteral("Galerie Vernet")), nullptr);
    demo.snapshotAtBothWidths(QStringLiteral("e2e_clients_pro_picker"));
    test::click(tapTarget(picker, QStringLiteral("Atelier Lumière SARL")));

    // Who consumes: Karim Benali.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = topModal(window);
            return top && top->objectName() == QStringLiteral("consommateursListeSheet") &&
                   test::findByText<QWidget>(top, QStringLiteral("Karim Benali"));
        },
        10s));
    demo.snapshotAtBothWidths(QStringLiteral("e2e_clients_pro_consommateurs"));
    test::click(tapTarget(topModal(window), QStringLiteral("Karim Benali")));
    ASSERT_TRUE(test::waitUntil([&] { return topModal(window) == nullptr; }, 10s));

    const PosCheckoutState& checkout = demo.container().notifier(posCheckoutProvider).state();
    ASSERT_TRUE(checkout.consommateur.has_value());
    EXPECT_EQ(checkout.consommateur->id, QStringLiteral("cons-atlum-benali"));
    EXPECT_EQ(checkout.paiementType, QStringLiteral("COMPTE_PRO"));
    EXPECT_TRUE(panel->card(QStringLiteral("AUTRE"))->isChosen());

    const int linesBefore =
        int(demo.backend()
                .store()
                .where(QStringLiteral("lignes_encours_clients_pro"), QStringLiteral("id_client_pro"),
                       QStringLiteral("cp-atelier-lumiere"))
                .size());
    test::click(panel->validationButtons()[1]);
    ASSERT_TRUE(test::waitUntil([&] { return toastShown(demo, QStringLiteral("Paiement validé")); }, 10s));
    const QList<QJsonObject> lines =
        demo.backend().store().where(QStringLiteral("lignes_encours_clients_pro"),
                                     QStringLiteral("id_client_pro"), QStringLiteral("cp-atelier-lumiere"));
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_EQ(lines.last().value(QStringLiteral("id_consommateur_pro")).toString(),
              QStringLiteral("cons-atlum-benali"));
    EXPECT_DOUBLE_EQ(lines.last().value(QStringLiteral("montant_ttc")).toDouble(), 4.40);
}

}  // namespace
}  // namespace tavik::e2e
