// The kitchen display against the demo back-end: the owner opens it, the bistro's open runs are
// replayed, a drink is marked ready and a waiter's cancellation request is accepted; the pushed
// events take them off the screen.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/kds/pages/preparation_page.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::kds;

QStringList kdsToasts(DemoApp& demo) {
    QStringList shown;
    for (const ToastConfig& t : demo.container().read(toastNotifierProvider)) {
        shown << t.title;
    }
    return shown;
}

bool kdsShowsUnit(DemoApp& demo, const QString& unit) {
    for (const WsOrderTournee& card : demo.container().read(wsOrderDispatchNotifierProvider).view.tournees) {
        for (const WsOrderItem& item : card.items) {
            if (item.contenirIds.contains(unit)) {
                return true;
            }
        }
    }
    return false;
}

TEST(KdsE2e, TheKitchenMarksADrinkReadyAndAcceptsACancellation) {
    DemoApp demo({1920, 1080});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();

    PreparationPage* page = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = demo.app().findChild<PreparationPage*>();
            return page && demo.container().read(wsOrderDispatchNotifierProvider).view.tournees.size() == 3;
        },
        15s));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QWidget>(page, u"Spritz"_s) != nullptr; }));
    EXPECT_TRUE(test::findByText<QWidget>(page, u"DEMANDE D'ANNULATION"_s));
    demo.snapshotAtBothWidths(u"kds_demo"_s);

    // The Spritz of table 4, the one line its guests' order 1043 has sent, is ready.
    QWidget* spritz = test::findByText<QWidget>(page, u"Spritz"_s);
    QWidget* box = spritz;
    while (box && box->objectName() != u"kdsLineBox"_s) {
        box = box->parentWidget();
    }
    ASSERT_NE(box, nullptr);
    test::click(box);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText<QWidget>(page, u"1 produit sélectionné"_s); }));
    test::click(test::findByText<QWidget>(page, u"Prêt à servir"_s));
    EXPECT_TRUE(test::waitUntil([&] { return kdsToasts(demo).contains(u"Succès"_s); }, 10s));
    EXPECT_TRUE(test::waitUntil([&] { return !kdsShowsUnit(demo, u"ligne-halles-4-1"_s); }, 10s));

    // The waiter's request on the burger without onion is accepted: it leaves, the two others stay.
    ASSERT_TRUE(test::clickText(page, u"Accepter"_s));
    EXPECT_TRUE(test::waitUntil([&] { return kdsToasts(demo).contains(u"Demande acceptée"_s); }, 10s));
    EXPECT_TRUE(test::waitUntil([&] { return !kdsShowsUnit(demo, u"kds-u9"_s); }, 10s));
    EXPECT_TRUE(kdsShowsUnit(demo, u"kds-u7"_s));
    EXPECT_FALSE(test::findByText<QWidget>(page, u"DEMANDE D'ANNULATION"_s));
}

}  // namespace
}  // namespace tavik::e2e
