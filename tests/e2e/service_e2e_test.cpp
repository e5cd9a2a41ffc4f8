// The waiters' service page against the demo back-end: the owner opens "Service", the bistro's
// dispatch and inbox are replayed, a run is served and a request answered; the pushed events take
// them off the screen.

#include "core/api/services/encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/service/pages/service_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::service;

QStringList serviceToasts(DemoApp& demo) {
    QStringList shown;
    for (const ToastConfig& t : demo.container().read(toastNotifierProvider)) {
        shown << t.title;
    }
    return shown;
}

bool serviceShowsUnit(DemoApp& demo, const QString& unit) {
    const std::optional<WsServiceDispatch> view = demo.container().read(wsServiceDispatchViewProvider);
    for (const auto& list : {view ? view->readyNow : std::nullopt}) {
        for (const WsServiceDispatchTournee& run : list.value_or(WsServiceDispatchTournees())) {
            for (const WsServiceDispatchItem& item : run.items) {
                if (item.contenirIds.contains(unit)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The button named `name` in the card showing `text`.
QPushButton* serviceButtonNear(QWidget* page, const QString& text, const QString& name,
                               const QString& holder) {
    QWidget* w = test::findByText<QWidget>(page, text);
    while (w && w->objectName() != holder) {
        w = w->parentWidget();
    }
    return w ? test::findByName<QPushButton>(w, name) : nullptr;
}

TEST(ServiceE2e, TheOwnerServesARunAndAnswersARequest) {
    DemoApp demo({1920, 1080});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffService));
    ASSERT_TRUE(demo.reach(RouteNames::staffService)) << demo.location().toStdString();

    QPointer<ServicePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = demo.app().findChild<ServicePage*>();
            return page && demo.container().read(wsServiceInboxProvider).size() == 4 &&
                   demo.container().read(wsServiceDispatchViewProvider).has_value();
        },
        15s));
    ASSERT_TRUE(test::waitForText(page, u"Pavé de saumon"_s));
    demo.snapshotAtBothWidths(u"service_demo_a_servir"_s);

    // The beers of table 12 are served; table 7's run stays.
    QPushButton* toutServir =
        serviceButtonNear(page, u"Pinte de blonde 50 cl"_s, u"serviceToutServir"_s, u"serviceDispatchCard"_s);
    ASSERT_NE(toutServir, nullptr);
    test::click(toutServir);
    EXPECT_TRUE(test::waitUntil([&] { return !serviceShowsUnit(demo, u"kds-u11"_s); }, 10s));
    EXPECT_TRUE(serviceShowsUnit(demo, u"srv-u6"_s));
    EXPECT_EQ(demo.backend().store().find(u"contenir"_s, u"kds-u11"_s)->value("statut"_L1).toString(),
              u"SERVI"_s);

    // The customer's call for water is handled: the event takes it out of the inbox.
    test::click(test::findByName<QWidget>(page, u"serviceDemandesSegment"_s));
    ASSERT_TRUE(test::waitForText(page, u"Toutes (4)"_s));
    demo.snapshotAtBothWidths(u"service_demo_demandes"_s);
    QPushButton* traiter = serviceButtonNear(page, u"Pouvez-vous apporter une carafe d'eau ?"_s,
                                             u"serviceInboxPrimary"_s, u"serviceInboxCard"_s);
    ASSERT_NE(traiter, nullptr);
    test::click(traiter);
    EXPECT_TRUE(test::waitUntil([&] { return serviceToasts(demo).contains(u"Succès"_s); }, 10s));
    EXPECT_TRUE(
        test::waitUntil([&] { return demo.container().read(wsServiceInboxProvider).size() == 3; }, 10s));
    EXPECT_TRUE(test::waitForText(page, u"Toutes (3)"_s));
}

// The payment demand of table 7 opens the bill of its order: the demo answers it.
TEST(ServiceE2e, ThePaymentDemandsOrderHasItsBill) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const std::shared_ptr<EncaissementApi> api = demo.container().read(encaissementApiProvider);
    const BillOverviewResp bill = test::runTask(
        api->getBillOverview(u"cmd-srv-152"_s, u"resto-bistrot-halles"_s, u"table-halles-7"_s), 10s);
    EXPECT_EQ(bill.totalToPay, u"27.50"_s);
}

TEST(ServiceE2e, TheTableFilterOpensWithTheCountersAndTablesByTheirNumbers) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffService));
    ASSERT_TRUE(demo.reach(RouteNames::staffService)) << demo.location().toStdString();
    QPointer<ServicePage> page;
    ASSERT_TRUE(test::waitUntil([&] { return (page = demo.app().findChild<ServicePage*>()) != nullptr; }));

    ASSERT_TRUE(test::clickText(page, u"Filtrer par table"_s));
    const QPointer panel = test::findByName<QWidget>(page, u"serviceTableFilterPanel"_s);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(test::waitForText(panel, u"Comptoir 1"_s, test::TextMatch::Exact, 10s))
        << test::shownTexts(panel).join(u" | "_s).toStdString();
    EXPECT_NE(test::findByText<QWidget>(panel, u"Comptoir 2"_s), nullptr);
    EXPECT_NE(test::findByText<QWidget>(panel, u"Table 12"_s), nullptr);
    EXPECT_EQ(test::findByText<QWidget>(panel, u"Comptoir sans numéro"_s), nullptr);
    // The panel grows to its loaded list rather than keeping the size of the empty one.
    ASSERT_TRUE(test::waitForAnimations(page));
    ASSERT_TRUE(panel) << "panel went while the events ran";
    EXPECT_GE(panel->height(), 200);
}

}  // namespace
}  // namespace tavik::e2e
