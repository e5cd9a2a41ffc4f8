// The staff shell around the staff pages: the sidebar from 1100 px wide and its width, the drawer
// below, the menu button, the offline banner and the highlighted entry.

#include "features/staff/shell/pages/staff_shell_page.h"
#include "app/tavik_app.h"
#include "core/offline/offline_providers.h"
#include "features/staff/shell/state/staff_sidebar_notifier.h"
#include "features/staff/shell/widgets/staff_sidebar.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/widgets/navigation/menu_floating_button.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "shared/widgets/navigation/slide_in_drawer.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Runs the staff shell in the real application at chosen window sizes and looks at what surrounds
// the page. The fixture signs this account in, then reaches the side panel, drawer and menu button
// through the frame of the shell. From 1100 px the side panel is part of the layout and its width
// follows a stored choice; below that, a menu button opens a drawer. Widths and drawer positions
// are animated, so the tests wait for them unless the absence of animation is the point. The last
// test also reports a network error to bring up the offline banner.
UserModel patronMarie() {
    UserModel user;
    user.id = u"u1"_s;
    user.firstName = u"Marie"_s;
    user.lastName = u"Durand"_s;
    user.role = UserRole::patron;
    user.isActive = true;
    user.idResto = u"r1"_s;
    user.email = u"marie@bistro.fr"_s;
    return user;
}

class StaffShellTest : public ::testing::Test {
  protected:
    void start(QSize size = {1280, 800}) {
        // Signed in from the login page, as the onboarding status is not asked here.
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, size);
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->auth().set(AuthStateAuthenticatedUser{patronMarie(), u"access-1"_s, u"refresh-1"_s, {}});
        ASSERT_TRUE(h->reach(u"/staff/dashboard"_s)) << h->location().toStdString();
        ASSERT_NE(shell(), nullptr);
        ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    }
    // Found by name at each call, and null while no staff page is shown. The accessors below use
    // it without a check and so rely on start() having asserted that the shell is there.
    StaffShellPage* shell() { return test::findByName<StaffShellPage>(h->app.get(), u"StaffShellPage"_s); }
    SideNavigationFrame* frame() { return shell()->frame(); }
    QWidget* sidebar() { return frame()->sidePanel(); }
    SlideInDrawer* drawer() { return frame()->drawer(); }
    bool menuButtonShown() { return frame()->menuButton()->isVisible(); }
    // Twice: the desktop layout's minimum width holds a window until the phone layout takes over.
    void resize(int width, int height = 800) {
        for (int i = 0; i < 2; ++i) {
            h->app->resize(width, height);
            test::flushEvents();
        }
    }
    void goTo(const QString& path) {
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(path));
        ASSERT_TRUE(h->reach(path)) << h->location().toStdString();
    }
    // The entries of `root` that show `label`.
    StaffSidebarEntry* entry(QWidget* root, const QString& label) {
        for (auto* e : root->findChildren<StaffSidebarEntry*>()) {
            // isVisibleTo ignores whether root itself is on screen but rejects an entry hidden
            // inside it. An entry that exists in a hidden part of the panel is therefore treated
            // as absent.
            if (e->entry().label == label && e->isVisibleTo(root)) {
                return e;
            }
        }
        return nullptr;
    }
    // Polls because the panel slides between 60 and 270 px. Where a test must show that nothing
    // slides, it reads the width directly instead.
    bool sidebarWidthIs(int width) {
        return test::waitUntil([&] { return sidebar()->width() == width; });
    }

    std::unique_ptr<test::AuthAppHarness> h;
};

TEST_F(StaffShellTest, TheSidebarShowsFromElevenHundredPixelsAndKeepsItsWidth) {
    start();
    EXPECT_EQ(frame()->isDesktopLayout(), true);
    EXPECT_TRUE(sidebarWidthIs(270));
    EXPECT_FALSE(menuButtonShown());
    StaffSidebarEntry* dashboard = entry(sidebar(), u"Tableau de bord"_s);
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->isActive());
    EXPECT_FALSE(entry(sidebar(), u"Map live"_s)->isActive());
    EXPECT_NE(test::findByText(sidebar(), u"Marie Durand"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"staff_shell_expanded_1280"_s);
    test::expectNothingClipped(h->app.get());

    // The two sides of the limit: 1100 still has the panel, 1099 already has the menu button.
    resize(1100);
    EXPECT_EQ(frame()->isDesktopLayout(), true);
    EXPECT_TRUE(sidebar()->isVisible());
    resize(1099);
    EXPECT_EQ(frame()->isDesktopLayout(), false);
    EXPECT_FALSE(sidebar()->isVisible());
    EXPECT_TRUE(menuButtonShown());
    EXPECT_EQ(frame()->menuButton()->toolTip(), u"Ouvrir le menu"_s);
    EXPECT_EQ(frame()->menuButton()->pos(), QPoint(8, 8));

    // Retracted, the choice is kept on the device and the quick icons replace the sections.
    resize(1280);
    test::click(test::findByName<QAbstractButton>(sidebar(), u"sidebarToggle"_s));
    EXPECT_TRUE(sidebarWidthIs(60));
    // The toggle writes the preference as well as moving the panel, so both are checked after each
    // of the two clicks.
    EXPECT_EQ(h->session.prefs->getBool(u"sidebar_expanded"_s), false);
    auto* retracted = static_cast<StaffSidebar*>(sidebar());
    EXPECT_FALSE(retracted->isExpandedForm());
    // Tableau de bord is not among the quick entries, so its absence shows that the sections are
    // gone, while Service belongs to both forms. With icons alone, the tooltip carries the label.
    EXPECT_EQ(entry(sidebar(), u"Tableau de bord"_s), nullptr);
    ASSERT_NE(entry(sidebar(), u"Service"_s), nullptr);
    EXPECT_EQ(entry(sidebar(), u"Service"_s)->toolTip(), u"Service"_s);
    EXPECT_EQ(test::findByName<QAbstractButton>(sidebar(), u"sidebarToggle"_s)->toolTip(),
              u"Étendre le menu"_s);
    test::saveSnapshot(h->app.get(), u"staff_shell_retracted_1280"_s);
    test::expectNothingClipped(h->app.get());

    // A click on a quick icon navigates; the panel stays.
    test::click(entry(sidebar(), u"Service"_s));
    ASSERT_TRUE(h->reach(u"/staff/service"_s));
    EXPECT_TRUE(entry(sidebar(), u"Service"_s)->isActive());
    EXPECT_TRUE(sidebarWidthIs(60));

    // Narrowed then widened again: the stored width comes back without animating.
    resize(900);
    resize(1280);
    // Read without waiting, on purpose: a panel still sliding from 270 to 60 would fail here,
    // whereas sidebarWidthIs would let it finish.
    EXPECT_EQ(sidebar()->width(), 60);
    test::click(test::findByName<QAbstractButton>(sidebar(), u"sidebarToggle"_s));
    EXPECT_TRUE(sidebarWidthIs(270));
    EXPECT_EQ(h->session.prefs->getBool(u"sidebar_expanded"_s), true);
}

TEST_F(StaffShellTest, TheDrawerClosesAfterANavigationAndOnTheScrim) {
    start({390, 844});
    EXPECT_EQ(frame()->isDesktopLayout(), false);
    ASSERT_TRUE(menuButtonShown());
    test::click(frame()->menuButton());
    ASSERT_TRUE(drawer()->isDrawerVisible());
    EXPECT_FALSE(menuButtonShown());
    // The drawer counts as visible from the start of its slide, but its geometry and the opacity
    // of the scrim are final once the animation has ended.
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    QWidget* panel = drawer()->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 270, 844));
    EXPECT_DOUBLE_EQ(drawer()->scrimOpacity(), 0.5);
    // The drawer is always expanded and has no toggle.
    EXPECT_NE(entry(panel, u"Tableau de bord"_s), nullptr);
    EXPECT_EQ(test::findByName<QAbstractButton>(panel, u"sidebarToggle"_s), nullptr);
    // The picture has to come before the clipping check, which resizes the window and so closes
    // the drawer being photographed.
    test::saveSnapshot(h->app.get(), u"staff_shell_drawer_390"_s);
    test::expectNothingClipped(h->app.get());
    // The guard's desktop size closed the drawer.
    ASSERT_FALSE(drawer()->isDrawerVisible());
    test::click(frame()->menuButton());
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The panel is asked for again after the drawer has been closed and reopened, as the earlier
    // pointer may no longer be the one on screen.
    panel = drawer()->panel();
    ASSERT_NE(panel, nullptr);

    test::click(entry(panel, u"Besoin d'aide ?"_s));
    ASSERT_TRUE(h->reach(u"/staff/aide"_s));
    // The drawer stays on screen while it slides away, then the menu button comes back.
    EXPECT_TRUE(drawer()->isDrawerVisible());
    EXPECT_FALSE(menuButtonShown());
    ASSERT_TRUE(test::waitUntil([&] { return !drawer()->isDrawerVisible(); }));
    EXPECT_TRUE(menuButtonShown());

    test::click(frame()->menuButton());
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The panel covers x from 0 to 269 in a window 390 wide, so x = 340 falls on the scrim beside
    // it. The location checked below stays the same, which tells this way of closing from a click
    // on an entry.
    QTest::mouseClick(drawer(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 400));
    ASSERT_TRUE(test::waitUntil([&] { return !drawer()->isDrawerVisible(); }));
    EXPECT_EQ(h->location(), u"/staff/aide"_s);
    EXPECT_TRUE(menuButtonShown());

    // Widening with the drawer open closes it and shows the stored width.
    test::click(frame()->menuButton());
    ASSERT_TRUE(drawer()->isDrawerVisible());
    resize(1280);
    EXPECT_FALSE(drawer()->isDrawerVisible());
    // Nothing in this test has retracted the sidebar, so the stored width is the expanded one.
    EXPECT_TRUE(sidebarWidthIs(270));
}

TEST_F(StaffShellTest, TheNarrowBillPageHasNoMenuButton) {
    start({390, 844});
    goTo(u"/staff/exploitation/addition-narrow"_s);
    EXPECT_FALSE(menuButtonShown());
    // Moves on to an ordinary page to show that the button is hidden for one route and comes back
    // by itself.
    goTo(u"/staff/exploitation/map-live"_s);
    EXPECT_TRUE(menuButtonShown());
    EXPECT_TRUE(isHamburgerFreeRoute(u"/staff/exploitation/addition-narrow"_s));
    // The route must match exactly: a path beneath it and a different capital letter both keep the
    // menu button. This is stricter than the highlighting of entries, where a path also covers
    // those beneath it.
    EXPECT_FALSE(isHamburgerFreeRoute(u"/staff/exploitation/addition-narrow/t1"_s));
    EXPECT_FALSE(isHamburgerFreeRoute(u"/staff/exploitation/Addition-narrow"_s));
}

TEST_F(StaffShellTest, TheOfflineBannerPushesThePageDownInBothLayouts) {
    start();
    // QPointer becomes null when its widget is destroyed. Events run several times below and could
    // remove the page or the banner, so both are asserted again before they are used.
    const QPointer<QWidget> page = h->app->currentPage();
    ASSERT_NE(page, nullptr);
    const QPointer<QWidget> banner = test::findByName<QWidget>(shell(), u"offlineBanner"_s);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    // Measured before the banner appears, so that the desktop check compares a shift and does not
    // depend on what already stands above the page.
    const int top = page->mapTo(h->app.get(), QPoint(0, 0)).y();
    h->container->notifier(offlineStatusProvider).reportNetworkError();
    ASSERT_TRUE(test::waitUntil([&] { return banner && banner->isVisible(); }));
    // Being visible does not mean the layout has settled; the pending events move the page before
    // its position is read.
    test::flushEvents();
    EXPECT_TRUE(test::waitForText(shell(),
                                  u"Mode hors-ligne — fonctions limitées : commande + encaissement comptoir "
                                  u"(synchronisation à la reconnexion)."_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    ASSERT_TRUE(banner) << "banner went while the events ran";
    EXPECT_EQ(page->mapTo(h->app.get(), QPoint(0, 0)).y(), top + banner->height());
    // With a banner of zero height the comparison above would hold without the page having moved,
    // hence this lower bound.
    EXPECT_GT(banner->height(), 30);
    resize(390, 844);
    // On the narrow layout the page starts at the very top of the window when there is no banner,
    // so its offset equals the height of the banner. That height is read again, as the text may
    // wrap onto more lines at 390 px.
    EXPECT_EQ(page->mapTo(h->app.get(), QPoint(0, 0)).y(), banner->height());
    test::saveSnapshot(h->app.get(), u"staff_shell_offline_390"_s);
    test::expectNothingClipped(h->app.get());
}

}  // namespace
}  // namespace tavik::shell
