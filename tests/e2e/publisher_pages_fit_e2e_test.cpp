// The publisher's back office at a phone's width and a desk's, signed in as its super-administrator
// against the demo back-end: each page walked to through the menu takes the whole 390 px, its
// title whole, whatever page was shown before it.

#include "e2e/demo_app.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "router/route_names.h"
#include "shared/widgets/navigation/menu_floating_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// At a phone's width the menu is a drawer behind the menu button over the page.
void publisherFitOpenDrawer(DemoApp& demo) {
    for (auto* button : demo.app().findChildren<MenuFloatingButton*>()) {
        if (button->isVisible()) {
            test::click(button);
            ASSERT_TRUE(test::waitForAnimations(&demo.app()));
            return;
        }
    }
}

bool publisherFitOpen(DemoApp& demo, const QString& label) {
    publisherFitOpenDrawer(demo);
    for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
        if (e->def().label == label && e->isVisible()) {
            test::click(e);
            return true;
        }
    }
    return false;
}

// A purchase of the list: a table's row at a desk's width, a card at a phone's.
QWidget* publisherFitRow(DemoApp& demo, const QString& name) {
    for (const QString& form : {u"editeurAchatLigne"_s, u"editeurAchatCarte"_s}) {
        for (auto* w : demo.app().findChildren<QWidget*>(form)) {
            if (w->accessibleName() == name && w->isVisible()) {
                return w;
            }
        }
    }
    return nullptr;
}

void publisherFitExpectWhole(DemoApp& demo, const char* where) {
    SCOPED_TRACE(where);
    // The guard first asks the window for 390 × 844: a minimum kept from a wider page refuses it.
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
}

TEST(PublisherPagesFitE2e, EachPageOfTheBackOfficeTakesAPhonesWidthAfterAnother) {
    DemoApp demo({390, 844});
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_NO_FATAL_FAILURE(publisherFitOpenDrawer(demo));
    QPointer<QWidget> admin;
    for (auto* w : demo.app().findChildren<QWidget*>(u"tavikAdminEntry"_s)) {
        admin = w->isVisible() ? w : admin.data();
    }
    ASSERT_NE(admin, nullptr);
    test::click(admin);
    ASSERT_TRUE(demo.reach(RouteNames::adminDashboard));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    publisherFitExpectWhole(demo, "the dashboard");

    ASSERT_TRUE(publisherFitOpen(demo, u"TVA \u2014 CA3"_s));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurTvaCa3));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    publisherFitExpectWhole(demo, "the VAT returns");

    ASSERT_TRUE(publisherFitOpen(demo, u"Factures d\u2019achat"_s));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurAchats));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"FR 2026 11001"_s));
    publisherFitExpectWhole(demo, "the purchases");
    ASSERT_TRUE(test::waitUntil([&] { return publisherFitRow(demo, u"FR 2026 11001"_s) != nullptr; }));

    test::click(publisherFitRow(demo, u"FR 2026 11001"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == u"/admin/editeur/achats/eac-020"_s; }))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"2 lignes restent à trancher"_s));
    publisherFitExpectWhole(demo, "a purchase's detail");
}

}  // namespace
}  // namespace tavik::e2e
