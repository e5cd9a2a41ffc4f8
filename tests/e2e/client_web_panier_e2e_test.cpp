// A guest at table 4 on the cart and wish list pages against the demo back-end: a kir added from
// the menu, the cart with the table's other members, the kir kept in the wish list and brought
// back, then the guest's own lines sent to the kitchen, whose display receives them.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/pages/panier_page.h"
#include "features/client_web/pages/wish_list_page.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/panier_cta_bar.h"
#include "features/client_web/widgets/panier_lines.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_primary_button.h"
#include "support/async_test.h"
#include "support/live_paint_check.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kPanierTable4Token = u"5824fcca6da0a5c95d084d07"_s;

QStringList panierKdsUnits(DemoApp& demo) {
    QStringList units;
    for (const kds::WsOrderTournee& run :
         demo.container().read(kds::wsOrderDispatchNotifierProvider).view.tournees) {
        for (const kds::WsOrderItem& item : run.items) {
            units << item.contenirIds;
        }
    }
    return units;
}

template <typename P>
P* shownPage(DemoApp& demo) {
    // Null when it did not show in time: callers check.
    P* page = nullptr;
    static_cast<void>(test::waitUntil(
        [&] {
            page = qobject_cast<P*>(demo.app().currentPage());
            return page != nullptr;
        },
        10s));
    return page;
}

TEST(ClientWebPanierE2e, Table4KeepsALineForLaterThenSendsItsLinesToTheKitchen) {
    DemoApp demo({390, 844});
    // The kitchen's display, on the staff side of the same device, hears of what is sent.
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kPanierTable4Token));
    ASSERT_TRUE(demo.addOneFromTheCatalogue(u"prod-kir"_s, u"Inès"_s));

    // The cart: the kir is the guest's, the other members' cards follow.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Mon panier"_s));
    ASSERT_TRUE(demo.reach(u"/client/panier"_s)) << demo.location().toStdString();
    QPointer<PanierPage> panier = shownPage<PanierPage>(demo);
    ASSERT_TRUE(panier);
    ASSERT_TRUE(test::waitUntil([&] { return panier && panier->myLines().size() == 1; }, 10s));
    EXPECT_TRUE(test::findByText(panier, u"SERVEUR ÉTABLISSEMENT"_s));
    EXPECT_GE(panier->memberSections().size(), 3) << "Léa, Hugo and the staff";
    test::click(panier->memberSections().first()->header());
    ASSERT_TRUE(test::waitForText(panier, u"Voir"_s, test::TextMatch::Exact, 5s));
    demo.snapshotAtBothWidths(u"client_demo_panier"_s);
    const QString kirLine = panier->myLines().first()->ligneId();

    // Kept for later, in the wish list.
    test::click(panier->lineOf(kirLine)->moveButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return panier && panier->myLines().isEmpty() && panier->shownBody() == panier->contentView(); },
        10s));
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/wishlist"_s));
    ASSERT_TRUE(demo.reach(u"/client/wishlist"_s)) << demo.location().toStdString();
    const QPointer<WishListPage> wishes = shownPage<WishListPage>(demo);
    ASSERT_TRUE(wishes);
    ASSERT_TRUE(test::waitUntil([&] { return wishes && wishes->lineOf(kirLine) != nullptr; }, 10s));
    demo.snapshotAtBothWidths(u"client_demo_wishlist"_s);
    test::click(wishes->lineOf(kirLine)->moveButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return wishes && wishes->lines().isEmpty() && wishes->shownBody() == wishes->contentView(); },
        10s));

    // Back in the cart, then to the kitchen: only the guest's own lines.
    test::click(test::findByName<QWidget>(wishes, u"wishListBack"_s));
    ASSERT_TRUE(demo.reach(u"/client/panier"_s)) << demo.location().toStdString();
    panier = shownPage<PanierPage>(demo);
    ASSERT_TRUE(panier);
    ASSERT_TRUE(test::waitUntil(
        [&] { return panier && panier->lineOf(kirLine) != nullptr && panier->ctaBar(); }, 10s));
    test::click(panier->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Seulement mes articles"_s, test::TextMatch::Exact, 5s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Seulement mes articles"_s));
    ASSERT_TRUE(demo.waitForToast(u"Succès"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return panier && panier->myLines().isEmpty() && panier->shownBody() == panier->contentView(); },
        10s))
        << "sent lines leave the cart";
    EXPECT_GE(panier->memberSections().size(), 3) << "the other members' lines stay";

    // The kitchen's display, on the staff side of the same device, shows the kir.
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffKdsPreparation));
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return panierKdsUnits(demo).contains(kirLine); }, 15s))
        << panierKdsUnits(demo).join(u", "_s).toStdString();
}

// Two phones at table 4, 花子's and Ελένη's: what one removes or sends, the other's open cart
// follows within seconds, untouched; a send that finds the cart already sent says who sent it,
// in the guest's language.
TEST(ClientWebPanierE2e, TwoPhonesAtTable4EachOpenCartFollowsWhatTheOtherDoes) {
    DemoApp hanako({390, 844});
    DemoApp helene(hanako, {390, 844});
    for (DemoApp* phone : {&hanako, &helene}) {
        launch(&phone->app(),
               phone->app().appRouter().router().go(u"/client/redirection?token="_s + kPanierTable4Token));
    }
    ASSERT_TRUE(hanako.addOneFromTheCatalogue(u"prod-kir"_s, u"花子"_s));
    ASSERT_TRUE(helene.addOneFromTheCatalogue(u"prod-kir"_s, u"Ελένη"_s));
    // Both guests read German (one process holds one language for what is built before its frame).
    for (DemoApp* phone : {&hanako, &helene}) {
        phone->container().notifier(localeProvider).setLocale(u"de"_s);
    }
    const AppLocalizations german = AppLocalizations::lookup(u"de");

    const auto openCart = [](DemoApp& phone) -> QPointer<PanierPage> {
        launch(&phone.app(), phone.app().appRouter().router().go(u"/client/panier"_s));
        if (!phone.reach(u"/client/panier"_s)) {
            return nullptr;
        }
        QPointer<PanierPage> panier;
        static_cast<void>(test::waitUntil(
            [&] {
                panier = qobject_cast<PanierPage*>(phone.app().currentPage());
                return panier && panier->myLines().size() == 1 && panier->ctaBar();
            },
            10s));
        return panier && panier->myLines().size() == 1 ? panier : nullptr;
    };
    // The lines of a table-mate's card in this cart.
    const auto linesOf = [](const QPointer<PanierPage>& panier, const QString& name) {
        for (PanierMemberSection* section :
             panier ? panier->memberSections() : QList<PanierMemberSection*>{}) {
            if (section->section().clientNom.trimmed() == name) {
                return int(section->section().items.size());
            }
        }
        return 0;
    };
    QPointer<PanierPage> hanakoCart = openCart(hanako);
    ASSERT_TRUE(hanakoCart);
    QPointer<PanierPage> heleneCart = openCart(helene);
    ASSERT_TRUE(heleneCart);
    const QString hanakoKir = hanakoCart->myLines().first()->ligneId();
    ASSERT_TRUE(test::waitUntil([&] { return linesOf(hanakoCart, u"Ελένη"_s) == 1; }, 10s));

    // Ελένη takes her kir off: 花子's cart follows, 花子 having touched nothing.
    test::click(heleneCart->myLines().first()->removeButton());
    ASSERT_TRUE(test::waitUntil([&] { return heleneCart && heleneCart->myLines().isEmpty(); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return linesOf(hanakoCart, u"Ελένη"_s) == 0; }, 10s))
        << "花子's open cart still lists Ελένη's kir";
    ASSERT_TRUE(hanakoCart->lineOf(hanakoKir));

    // 花子 opens the send sheet; meanwhile Ελένη sends the whole table.
    test::click(hanakoCart->ctaBar()->sendButton());
    const QString wholeTable = german.text("clientWebBeforeOrderWholeTable");
    ASSERT_TRUE(test::waitForText(&hanako.app(), wholeTable, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForAnimations(&hanako.app()));
    ASSERT_TRUE(test::waitUntil([&] { return heleneCart && heleneCart->ctaBar(); }, 10s));
    test::click(heleneCart->ctaBar()->sendButton());
    ASSERT_TRUE(test::waitForText(&helene.app(), wholeTable, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForAnimations(&helene.app()));
    ASSERT_TRUE(test::clickText(&helene.app(), wholeTable));
    ASSERT_TRUE(helene.waitForToast(german.text("clientWebCartSuccessTitle")));

    // 花子's choice finds nothing left: she reads who sent it, in German, and her cart is empty.
    ASSERT_TRUE(test::clickText(&hanako.app(), wholeTable));
    ASSERT_TRUE(hanako.waitForToast(u"Bereits gesendet"_s));
    const QStringList toasts = [&] {
        QStringList shown;
        for (const ToastConfig& toast : hanako.container().read(toastNotifierProvider)) {
            shown << toast.title + u" | "_s + toast.description.value_or(QString());
        }
        return shown;
    }();
    EXPECT_TRUE(
        toasts.contains(u"Bereits gesendet | Ελένη hat diese Artikel bereits zur Zubereitung gesendet."_s))
        << toasts.join(u"; "_s).toStdString();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            hanakoCart = qobject_cast<PanierPage*>(hanako.app().currentPage());
            return hanakoCart && hanakoCart->myLines().isEmpty() && !hanakoCart->lineOf(hanakoKir) &&
                   hanakoCart->shownBody() == hanakoCart->contentView();
        },
        10s));
}

}  // namespace
}  // namespace tavik::e2e
