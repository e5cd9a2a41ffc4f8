// The back office's shell: which entries a user sees, which one is selected, the footer's name,
// the side menu from 1100 px wide and the drawer below, and the stored expanded state.

#include "app/tavik_app.h"
#include "core/models/user_model.h"
#include "features/admin/shell/data/admin_entries.h"
#include "features/admin/shell/pages/admin_shell_page.h"
#include "features/admin/shell/state/admin_sidebar_notifier.h"
#include "features/admin/shell/widgets/admin_sidebar.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/widgets/navigation/menu_floating_button.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "shared/widgets/navigation/slide_in_drawer.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;

// Keeps the order of the entries, so comparing two lists of labels checks the order of the menu as
// well as its content.
QStringList labelsOf(const QList<AdminEntryDef>& entries) {
    QStringList labels;
    for (const AdminEntryDef& e : entries) {
        labels << e.label;
    }
    return labels;
}

// The first argument is the super-administrator's flag, the second the permission for the
// attestation settings. With neither, six entries remain; the permission adds one at the end, and
// both flags together give all sixteen in the order of adminEntries().
TEST(AdminEntries, EachUserSeesTheEntriesHeMayOpen) {
    const QStringList six{u"Restos clients"_s, u"Créer un resto"_s,  u"Prospects"_s,
                          u"Chat support"_s,   u"Santé comptable"_s, u"Informations Tavik"_s};
    EXPECT_EQ(labelsOf(visibleAdminEntries(false, false)), six);
    QStringList seven = six;
    seven << u"Configuration attestation"_s;
    EXPECT_EQ(labelsOf(visibleAdminEntries(false, true)), seven);
    const QList<AdminEntryDef> all = visibleAdminEntries(true, true);
    // Stops the test if the list is shorter, since the positions 12 and 15 read below must exist.
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all, adminEntries());
    EXPECT_EQ(all.at(12).label, u"Factures d\u2019achat"_s);
    EXPECT_EQ(all.at(15).label, u"TVA \u2014 CA3"_s);
    EXPECT_EQ(all.at(15).route, u"/admin/editeur/tva-ca3"_s);
    // A super-administrator without the permission misses only its entry.
    EXPECT_EQ(visibleAdminEntries(true, false).size(), 15);
}

TEST(AdminEntries, AnEntryOwnsItsRouteAndWhatLiesBelowIt) {
    struct SelectionCase {
        const char* route;
        const char* location;
        bool selected;
    };
    // An entry is selected on its own route and on what follows it after a slash. "/admin/restosX"
    // begins with the same letters but is another page, so comparing prefixes alone would be
    // wrong.
    const SelectionCase cases[] = {
        {"/admin/restos", "/admin/restos", true},
        {"/admin/restos", "/admin/restos/42", true},
        {"/admin/restos", "/admin/restosX", false},
        {"/admin/editeur/achats", "/admin/editeur/achats/7", true},
        {"/admin/editeur/avoirs", "/admin/editeur/achats/7", false},
        {"/admin/editeur/tva-ca3", "/admin/editeur/tva-ca3/historique", true},
        {"/admin/editeur/avoirs", "/admin/editeur/avoirs/12", true},
        {"/admin/editeur/achats", "/admin/editeur/avoirs/12", false},
    };
    for (const SelectionCase& c : cases) {
        EXPECT_EQ(isAdminEntrySelected(QString::fromUtf8(c.route), QString::fromUtf8(c.location)), c.selected)
            << c.route << " at " << c.location;
    }
}

TEST(AdminEntries, TheFooterNamesTheUserByMailThenNames) {
    // Without a user the footer falls back to the product's name, as it does at the end for a user
    // with neither mail nor names.
    EXPECT_EQ(adminDisplayName(std::nullopt), u"Tavik"_s);
    UserModel user;
    user.firstName = u"Ana"_s;
    // A mail made of spaces counts as missing, and a first name alone is shown without a trailing
    // space.
    user.email = u"  "_s;
    EXPECT_EQ(adminDisplayName(user), u"Ana"_s);
    // A real mail wins over the names.
    user.email = u"ana@tavik.fr"_s;
    EXPECT_EQ(adminDisplayName(user), u"ana@tavik.fr"_s);
    // With no mail at all the first and last names are joined by a space.
    user.email.reset();
    user.lastName = u"Roy"_s;
    EXPECT_EQ(adminDisplayName(user), u"Ana Roy"_s);
    user.firstName.clear();
    user.lastName.clear();
    EXPECT_EQ(adminDisplayName(user), u"Tavik"_s);
}

// The user with every right, and the base the staff test copies and then restricts. The mail set
// here is the one expected in the menu's footer.
UserModel superAdmin() {
    UserModel user;
    user.id = u"u-admin"_s;
    user.firstName = u"Sophie"_s;
    user.lastName = u"Garnier"_s;
    user.role = UserRole::admin;
    user.isActive = true;
    user.isTavikStaff = true;
    user.isSuperAdmin = true;
    user.idResto = u"r1"_s;
    user.email = u"sophie@tavik.fr"_s;
    return user;
}

class AdminShellTest : public ::testing::Test {
  protected:
    // Signs a user in and brings the app to the restaurants page. An empty `granted` list means no
    // permission, while leaving it out keeps the harness's default, with which the
    // super-administrator ends up with all sixteen entries.
    void start(QSize size, UserModel user = superAdmin(),
               std::optional<QList<PermissionCode>> granted = std::nullopt) {
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, size, std::vector<Override>{},
                                                   std::move(granted));
        // The app has to settle on the sign-in page first. Setting the user then makes the router
        // leave for "/staff", and the admin page is asked for after that.
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->auth().set(AuthStateAuthenticatedUser{user, u"access-1"_s, u"refresh-1"_s, {}});
        ASSERT_TRUE(test::waitUntil([&] { return h->location().startsWith(u"/staff"_s); }));
        goTo(u"/admin/restos"_s);
        ASSERT_NE(shell(), nullptr);
        // Widths and positions are read by the tests, so the opening animations must be over.
        ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    }
    // Null while the admin page is not on screen. The three accessors below go through it without
    // a check, so they need start, or an equivalent path, to have succeeded.
    AdminShellPage* shell() { return test::findByName<AdminShellPage>(h->app.get(), u"AdminShellPage"_s); }
    SideNavigationFrame* frame() { return shell()->frame(); }
    QWidget* sidebar() { return frame()->sidePanel(); }
    SlideInDrawer* drawer() { return frame()->drawer(); }
    // Asks for the size twice, with the events handled in between, so the request is repeated once
    // the layout has reacted to the first one.
    void resize(int width, int height = 800) {
        for (int i = 0; i < 2; ++i) {
            h->app->resize(width, height);
            test::flushEvents();
        }
    }
    // Starts the navigation and waits until the app is at that very path. It fits pages the user
    // may open: a redirection would fail here.
    void goTo(const QString& path) {
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(path));
        ASSERT_TRUE(h->reach(path)) << h->location().toStdString();
    }
    // Finds a menu entry by the label of its definition, so it also works on the retracted menu.
    // Visibility is judged relative to `root`, and an entry hidden inside it is passed over.
    AdminSidebarEntry* entry(QWidget* root, const QString& label) {
        for (auto* e : root->findChildren<AdminSidebarEntry*>()) {
            if (e->def().label == label && e->isVisibleTo(root)) {
                return e;
            }
        }
        return nullptr;
    }
    int entryCount(QWidget* root) {
        int n = 0;
        for (auto* e : root->findChildren<AdminSidebarEntry*>()) {
            n += e->isVisibleTo(root) ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<test::AuthAppHarness> h;
};

TEST_F(AdminShellTest, TheMenuShowsFromElevenHundredPixelsAndRetractsOnTheDevice) {
    start({1280, 800});
    EXPECT_EQ(frame()->isDesktopLayout(), true);
    // The menu's expanded width. Retracted, further down, it is 60.
    EXPECT_TRUE(test::waitUntil([&] { return sidebar()->width() == 270; }));
    // The attestation entry comes once the permission set has loaded.
    EXPECT_TRUE(test::waitUntil([&] { return entryCount(sidebar()) == 16; }));
    ASSERT_NE(entry(sidebar(), u"Restos clients"_s), nullptr);
    EXPECT_TRUE(entry(sidebar(), u"Restos clients"_s)->isSelected());
    EXPECT_FALSE(entry(sidebar(), u"Prospects"_s)->isSelected());
    EXPECT_NE(test::findByText(sidebar(), u"sophie@tavik.fr"_s), nullptr);
    EXPECT_NE(test::findByText(sidebar(), u"Tavik Admin"_s), nullptr);
    // French words on the menu: the first entry and the user's side.
    EXPECT_NE(entry(sidebar(), u"Tableau de bord"_s), nullptr);
    EXPECT_NE(test::findByText(sidebar(), u"Membre de l’équipe Tavik"_s), nullptr);
    // The raw English word must not reach the screen; the French sentence above takes its place.
    EXPECT_EQ(test::findByText(sidebar(), u"staff"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"admin_shell_expanded_1280"_s);
    test::expectNothingClipped(h->app.get());

    // Both sides of the limit: 1100 still has the side menu, 1099 already has the button that
    // opens the drawer.
    resize(1100);
    EXPECT_EQ(frame()->isDesktopLayout(), true);
    resize(1099);
    EXPECT_EQ(frame()->isDesktopLayout(), false);
    EXPECT_TRUE(frame()->menuButton()->isVisible());

    resize(1280);
    test::click(test::findByName<QAbstractButton>(sidebar(), u"adminSidebarToggle"_s));
    EXPECT_TRUE(test::waitUntil([&] { return sidebar()->width() == 60; }));
    // The choice is written to the device's preferences as soon as the menu retracts, which is
    // what a later start reads back.
    EXPECT_EQ(h->session.prefs->getBool(u"admin_sidebar_expanded"_s), false);
    EXPECT_FALSE(static_cast<AdminSidebar*>(sidebar())->isExpandedForm());
    ASSERT_NE(entry(sidebar(), u"Prospects"_s), nullptr);
    // With the menu reduced to 60 pixels, the tooltip carries the entry's name.
    EXPECT_EQ(entry(sidebar(), u"Prospects"_s)->toolTip(), u"Prospects"_s);
    EXPECT_EQ(test::findByName<QAbstractButton>(sidebar(), u"adminSidebarToggle"_s)->toolTip(),
              u"Étendre le menu"_s);
    test::saveSnapshot(h->app.get(), u"admin_shell_retracted_1280"_s);
    test::expectNothingClipped(h->app.get());

    // A nested page lights its parent entry.
    test::click(entry(sidebar(), u"Avoirs"_s));
    // Leaves for another entry first, so the return to a restaurant's page has a selection to
    // move.
    ASSERT_TRUE(h->reach(u"/admin/editeur/avoirs"_s));
    goTo(u"/admin/restos/42"_s);
    EXPECT_TRUE(entry(sidebar(), u"Restos clients"_s)->isSelected());
    EXPECT_FALSE(entry(sidebar(), u"Avoirs"_s)->isSelected());
}

// The console's pages to a screen reader and a keyboard: each entry is one of a set, the page
// shown checked, pressed by the bridge's action; the entries are one Tab stop walked by the arrows,
// and "Quitter l'admin" is reached after them.
TEST_F(AdminShellTest, TheConsolesEntriesReadAsOneOfASetAndAreOneTabStop) {
    start({1280, 800});
    ASSERT_TRUE(test::waitUntil([&] { return entryCount(sidebar()) == 16; }));
    AdminSidebarEntry* restos = entry(sidebar(), u"Restos clients"_s);
    ASSERT_NE(restos, nullptr);
    // Counts the checked entries over the whole menu: one page is shown, so exactly one may be
    // checked.
    int checked = 0;
    for (auto* e : sidebar()->findChildren<AdminSidebarEntry*>()) {
        QAccessibleInterface* element = test::accessibleOf(e);
        EXPECT_EQ(element->role(), QAccessible::RadioButton) << e->def().label.toStdString();
        checked += element->state().checked ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(test::accessibleOf(restos)->state().checked);
    // Presses the entry through the accessibility interface, without mouse or keyboard, and the
    // page must change all the same.
    ASSERT_TRUE(test::doAccessibleAction(entry(sidebar(), u"Prospects"_s)));
    ASSERT_TRUE(h->reach(u"/admin/prospects"_s)) << h->location().toStdString();

    ASSERT_NE(test::tabUntil(h->app.get(), [](QWidget* w) { return qobject_cast<AdminSidebarEntry*>(w); }),
              nullptr);
    // The focus enters the group on the entry of the page shown, not on the first of the list.
    ASSERT_TRUE(test::waitUntil([&] {
        return QApplication::focusWidget() == entry(sidebar(), u"Prospects"_s);
    })) << "Tab comes in on the page's entry";
    // An arrow moves to another entry inside the group, where Tab would leave it.
    QWidget* next = test::pressKeyOnFocus(h->app.get(), Qt::Key_Down);
    EXPECT_NE(qobject_cast<AdminSidebarEntry*>(next), nullptr);
    EXPECT_NE(next, entry(sidebar(), u"Prospects"_s));
    // The search gives up after 4 presses of Tab. If each of the sixteen entries were a stop of
    // its own, the button would not be reached in time.
    QWidget* leave = test::tabUntil(
        h->app.get(),
        [](QWidget* w) { return test::accessibleOf(w)->text(QAccessible::Name) == u"Quitter l'admin"_s; }, 4);
    EXPECT_NE(leave, nullptr) << "one Tab past the entries";
}

TEST_F(AdminShellTest, TheDrawerClosesOnTheScrimAndAfterAnEntry) {
    start({390, 844});
    EXPECT_EQ(frame()->isDesktopLayout(), false);
    test::click(frame()->menuButton());
    ASSERT_TRUE(drawer()->isDrawerVisible());
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // A guarded pointer: it turns null if the drawer destroys its panel.
    const QPointer<QWidget> panel = drawer()->panel();
    ASSERT_NE(panel, nullptr);
    // Retracting has no meaning in the drawer, so the button for it is absent there.
    EXPECT_EQ(test::findByName<QAbstractButton>(panel, u"adminSidebarToggle"_s), nullptr);
    EXPECT_NE(entry(panel, u"Prospects"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"admin_shell_drawer_390"_s);
    test::expectNothingClipped(h->app.get());
    ASSERT_FALSE(drawer()->isDrawerVisible());

    test::click(frame()->menuButton());
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // A point near the right edge of the 390 pixel window, beyond the panel, so the click lands on
    // the scrim.
    QTest::mouseClick(drawer(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 400));
    ASSERT_TRUE(test::waitUntil([&] { return !drawer()->isDrawerVisible(); }));
    EXPECT_TRUE(frame()->menuButton()->isVisible());

    test::click(frame()->menuButton());
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    test::click(entry(drawer()->panel(), u"Prospects"_s));
    ASSERT_TRUE(h->reach(u"/admin/prospects"_s));
    // The page has changed but the drawer is still on its way out, and the menu button stays
    // hidden until it has gone. This check must come before the wait below.
    EXPECT_FALSE(frame()->menuButton()->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return !drawer()->isDrawerVisible(); }));
    EXPECT_TRUE(frame()->menuButton()->isVisible());
}

TEST_F(AdminShellTest, AStaffMemberSeesSixEntriesAndIsSentFromTheTeamPage) {
    UserModel staff = superAdmin();
    staff.isSuperAdmin = false;
    // The empty list withholds the attestation permission, so six entries are left and not seven.
    start({1280, 800}, staff, QList<PermissionCode>{});
    EXPECT_EQ(entryCount(sidebar()), 6);
    EXPECT_EQ(entry(sidebar(), u"Configuration attestation"_s), nullptr);
    // Calls the router directly because goTo would wait for the team page, which this user is not
    // given.
    launch(h->app.get(), h->container->read(appRouterProvider)->router().go(u"/admin/equipe"_s));
    EXPECT_TRUE(test::waitUntil([&] { return h->location() == u"/admin/restos"_s; }));
}

TEST_F(AdminShellTest, TheStoredRetractedStateAppliesOnceRead) {
    // Repeats the steps of start by hand, since the stored value has to be written after the
    // harness exists and before the shell is first shown.
    h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, QSize(1280, 800));
    h->session.prefs->setBool(u"admin_sidebar_expanded"_s, false);
    ASSERT_TRUE(h->reach(u"/auth"_s));
    h->auth().set(AuthStateAuthenticatedUser{superAdmin(), u"access-1"_s, u"refresh-1"_s, {}});
    ASSERT_TRUE(test::waitUntil([&] { return h->location().startsWith(u"/staff"_s); }));
    goTo(u"/admin/restos"_s);
    // The stored state may arrive after the menu is built, so the retracted width is waited for
    // and not read at once.
    EXPECT_TRUE(test::waitUntil([&] { return sidebar()->width() == 60; }));
    // The provider agrees with the width: the menu is retracted in the state as well as on screen.
    EXPECT_FALSE(h->container->read(adminSidebarExpandedProvider));
}

}  // namespace
}  // namespace tavik::admin
