// The counter register's close after its day's sales, against the demo: every sale of the day has
// its bill ticket in the year's one series (the seed's sale of this morning too); the room
// tablet's sale of 15/12 is in that day's Z; and the cash of an older sale taken where there is no
// register while none was open, deposited before the close, comes into the drawer as an inflow of
// its own: the Z's cash sales are its own cash payments.

#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/session_caisse_provider.h"
#include "core/utils/business_day.h"
#include "e2e/demo_app.h"
#include "e2e/tablet_cash_waiting.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/ventes/data/ventes_api.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

qint64 cents(const std::optional<QString>& amount) {
    return amount ? std::llround(amount->toDouble() * 100) : -1;
}

TEST(CashCloseE2e, EverySaleOfTheDayHasItsTicketAndAnOlderSalesCashDepositedIsNotOneOfTheZsSales) {
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"432100"_s));
    ProviderContainer& c = demo.container();
    ASSERT_EQ(test::runTask(c.read(pos::posOnLoadOrchestratorProvider)->run(), 10s),
              pos::PosOnLoadOutcome::ready);
    ProviderSubscription drawer = c.listen(pos::posCheckoutProvider, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    const QString sessionId = c.read(sessionCaisseProvider)->id;

    // A coffee and a kir at the counter, paid in cash.
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    cart.orderAddSimpleDelta(u"prod-kir"_s);
    pos::PosCheckoutNotifier& checkout = c.notifier(pos::posCheckoutProvider);
    test::runTask(checkout.openCheckout(), 10s);
    checkout.selectPaymentMethod(u"ESPECES"_s);
    test::runTask(checkout.valider(false), 10s);

    // Every payment of the day is a bill ticket of the list, numbered in the year's series.
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const QString since = QDateTime(today, QTime(6, 0)).toUTC().toString(Qt::ISODateWithMs);
    const ventes::TicketAdditionListResponse listed =
        test::runTask(c.read(ventes::ventesApiProvider)
                          ->listTicketsAddition(u"resto-bistrot-halles"_s, since, std::nullopt, 0, {}),
                      10s);
    QHash<QString, QString> numberOfTicket;
    for (const auto& ticket : listed.items) {
        numberOfTicket.insert(ticket.id, ticket.numeroTicketAddition);
    }
    const QRegularExpression series(u"^TA-%1-\\d{5}$"_s.arg(QDate::currentDate().year()));
    int paymentsOfToday = 0;
    for (const QJsonObject& paiement : demo.backend().store().rows(u"paiements"_s)) {
        const QDateTime at =
            QDateTime::fromString(paiement.value("created_at"_L1).toString(), Qt::ISODateWithMs);
        if (jourReference(at.toLocalTime(), ConventionJournee::commerciale6h) != today ||
            paiement.value("id_resto"_L1).toString() != u"resto-bistrot-halles"_s) {
            continue;
        }
        ++paymentsOfToday;
        const QString id = u"ticket-"_s + paiement.value("id"_L1).toString();
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(numberOfTicket.contains(id)) << "a sale of the day without its bill ticket";
        EXPECT_TRUE(series.match(numberOfTicket.value(id)).hasMatch())
            << numberOfTicket.value(id).toStdString();
    }
    // The seed's 4,00 € of table 1 this morning, and the counter's sale.
    EXPECT_GE(paymentsOfToday, 2);
    EXPECT_EQ(QSet<QString>(numberOfTicket.cbegin(), numberOfTicket.cend()).size(), numberOfTicket.size())
        << "two tickets under one number";

    // The 45,30 € a waiter took in cash on the room's tablet on 15/12 has its bill ticket of that
    // day in that year's series, numbered in its place among the day's others, and is in that
    // day's Z, the register's open then.
    const ventes::TicketAdditionListResponse older =
        test::runTask(c.read(ventes::ventesApiProvider)
                          ->listTicketsAddition(u"resto-bistrot-halles"_s, u"2026-12-15T05:00:00.000Z"_s,
                                                u"2026-12-16T04:59:59.000Z"_s, 0, {}),
                      10s);
    QMap<QString, QString> numberAt;
    for (const auto& ticket : older.items) {
        numberAt.insert(ticket.dateEdition, ticket.numeroTicketAddition);
        if (ticket.id == u"ticket-pay-halles-1038"_s) {
            EXPECT_EQ(ticket.numeroTicketAddition, u"TA-2026-00115"_s);
            EXPECT_EQ(ticket.numeroTicketZ.value_or(QString()), u"Z-2026-0214"_s);
        }
    }
    ASSERT_TRUE(numberAt.values().contains(u"TA-2026-00115"_s)) << "the tablet's sale has no ticket";
    QStringList inTimeOrder = numberAt.values();
    QStringList inNumberOrder = inTimeOrder;
    inNumberOrder.sort();
    EXPECT_EQ(inTimeOrder, inNumberOrder);
    EXPECT_EQ(inTimeOrder, (QStringList{u"TA-2026-00113"_s, u"TA-2026-00114"_s, u"TA-2026-00115"_s,
                                        u"TA-2026-00116"_s, u"TA-2026-00117"_s, u"TA-2026-00118"_s}));

    // A cash sale taken on the tablet before today's register opened (at 4 a.m., in no session
    // and so in no Z) waits for a deposit; its cash, deposited here.
    const QString early = addTabletCashWaitingForDeposit(demo.backend());
    test::runTask(c.read(caisseApiProvider)->dropCash({early}, sessionId), 10s);
    const double drawerBalance =
        demo.backend().store().find(u"sessions_caisse"_s, sessionId)->value("solde_theorique"_L1).toDouble();

    ProviderSubscription closing = c.listen(pos::clotureCaisseNotifierProvider, [](const auto&) {});
    const CloseSessionCaisseResponse closed = test::runTask(
        c.notifier(pos::clotureCaisseNotifierProvider).close(std::nullopt, sessionId, drawerBalance), 10s);
    ASSERT_TRUE(closed.ticketZ.has_value());
    const ventes::TicketZ z =
        test::runTask(c.read(ventes::ventesApiProvider)->getTicketZ(closed.ticketZ->id), 10s);
    qint64 cashPayments = -1;
    for (const ventes::VenteModeItem& means : z.ventesParModePaiement) {
        if (means.type == u"ESPECES"_s) {
            cashPayments = std::llround(means.montant.toDouble() * 100);
        }
    }
    // The seed's 4,00 € and the counter's 7,20 €.
    EXPECT_EQ(cashPayments, 400 + 720);
    EXPECT_EQ(cents(z.ventesEspeces), cashPayments);
    EXPECT_EQ(cents(z.apportsEspeces), 4530);
    // The drawer holds all of it: the float, the sales and the deposit.
    EXPECT_EQ(cents(z.especesTheoriques), std::llround(drawerBalance * 100));
    EXPECT_EQ(cents(z.especesTheoriques), cents(z.fondOuvertureEspeces) + cashPayments + 4530);
}

}  // namespace
}  // namespace tavik::e2e
