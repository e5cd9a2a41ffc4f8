// A 15 € meal voucher handed over for an 11,50 € croque at the counter: vouchers give no change,
// so the sale is recorded at what it costs, by voucher, and the drawer's cash does not move.

#include "core/state/session_caisse_provider.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "shared/widgets/payment/cash_payment_pad.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

TEST(MealVoucherE2e, AVoucherWorthMoreThanTheSaleIsRecordedAtTheSalesAmountAndLeavesTheCashAlone) {
    DemoApp demo;
    const QPointer<pos::PosPage> page = demo.openCounterTill();
    ASSERT_TRUE(page);
    ProviderContainer& c = demo.container();
    ProviderSubscription drawer = c.listen(pos::posCheckoutProvider, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    const auto cashInDrawer = [&] {
        return demo.backend()
            .store()
            .find(u"sessions_caisse"_s, sessionId)
            ->value("solde_theorique"_L1)
            .toDouble();
    };
    const double cashBefore = cashInDrawer();
    const qsizetype paymentsBefore = demo.backend().store().rows(u"paiements"_s).size();

    c.notifier(pos::posCartProvider).orderAddSimpleDelta(u"prod-croque"_s);
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    test::runTask(checkout.openCheckout(), 10s);
    ASSERT_TRUE(checkout.state().isDrawerOpen) << checkout.state().toString().toStdString();
    ASSERT_TRUE(test::clickText(page, u"Titre-resto"_s));
    ASSERT_TRUE(test::waitUntil([&] { return checkout.state().paiementType == u"TICKET_RESTAURANT"_s; }));
    // The cashier counts the voucher on the pad, the cashier's own help: nothing of it is sent.
    ASSERT_TRUE(page) << "page went while the events ran";
    const QPointer pad = page->findChild<CashPaymentPad*>();
    ASSERT_TRUE(pad);
    ASSERT_TRUE(pad->key(u"10 €"_s) && pad->key(u"5 €"_s));
    test::click(pad->key(u"10 €"_s));
    ASSERT_TRUE(pad) << "pad went while the events ran";
    test::click(pad->key(u"5 €"_s));
    test::runTask(checkout.valider(false), 10s);

    const QList<QJsonObject> payments = demo.backend().store().rows(u"paiements"_s);
    ASSERT_EQ(payments.size(), paymentsBefore + 1);
    EXPECT_EQ(payments.last().value("type_paiement"_L1).toString(), u"TICKET_RESTAURANT"_s);
    EXPECT_NEAR(payments.last().value("montant"_L1).toDouble(), 11.5, 0.001) << "no change on a voucher";
    EXPECT_NEAR(cashInDrawer(), cashBefore, 0.001) << "a voucher is not cash";
}

}  // namespace
}  // namespace tavik::e2e
