// The sales records against the demo back-end: the owner reads the month's Z tickets, generates the
// missing Z ticket of the day closed without one and lands on it, then finds the bill tickets and
// the cash session of that day.

#include "e2e/demo_app.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

void openSalesPage(DemoApp& demo, const QString& location) {
    const std::shared_ptr<AppRouter> router = demo.container().read(appRouterProvider);
    launch(router.get(), router->router().go(location));
    ASSERT_TRUE(demo.reach(location)) << demo.location().toStdString();
}

TEST(VentesE2e, TheOwnerGeneratesTheMissingZTicketAndReadsTheDay) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();

    openSalesPage(demo, RouteNames::staffVentesTicketsZ);
    ASSERT_TRUE(test::waitForText(app, u"Z-2026-0214"_s));
    ASSERT_TRUE(test::waitForText(app, u"Une caisse fermée sans ticket Z"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_tickets_z"_s);

    ASSERT_TRUE(test::clickText(app, u"Générer le ticket Z"_s));
    ASSERT_TRUE(test::waitForText(app, u"Générer le ticket Z manquant"_s));
    ASSERT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(app).last()->content(), u"Générer le ticket Z"_s));
    // The new Z ticket opens above the list.
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/staff/ventes/tickets-z/"_s); },
                                std::chrono::seconds(10)))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(app, u"Détails ticket Z"_s));
    ASSERT_TRUE(test::waitForText(app, u"SYNTHÈSE DU Z"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_ticket_z_detail"_s);

    openSalesPage(demo, RouteNames::staffVentesTicketsAddition);
    ASSERT_TRUE(test::waitForText(app, u"TA-2026-00120"_s));
    ASSERT_TRUE(test::waitForText(app, u"120"_s));  // the statistics over the whole history

    openSalesPage(demo, RouteNames::staffVentesSessionsCaisse);
    ASSERT_TRUE(test::waitForText(app, u"16/12/2026 à"_s, test::TextMatch::Contains));
    openSalesPage(demo, RouteNames::staffVentesSessionCaisseDetailFor(u"session-2026-12-16"_s));
    ASSERT_TRUE(test::waitForText(app, u"Clôturée"_s));
    ASSERT_TRUE(test::waitForText(app, u"Voir le ticket Z de cette session"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_session_caisse"_s);
}

}  // namespace
}  // namespace tavik::e2e
