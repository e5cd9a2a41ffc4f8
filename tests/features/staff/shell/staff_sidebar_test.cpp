// The expanded sidebar on its own: groups folded at first and unfolding to what the session may
// see, sections gone with all their entries, the publisher's entry, and the dark-mode switch.

#include "features/staff/shell/widgets/staff_sidebar.h"
#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/theme_mode_provider.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "features/staff/shell/widgets/staff_sidebar_section.h"
#include "platform/async/launch.h"
#include "platform/state/provider_container.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/utils/widget_scope.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;

class SidebarTestAuth : public AuthNotifier {
  public:
    explicit SidebarTestAuth(UserModel user) : user_(std::move(user)) {}
    AuthState build(Ref&) override { return AuthStateAuthenticatedUser{user_, u"a"_s, u"r"_s, {}}; }

  private:
    UserModel user_;
};

class SidebarTestPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return PermissionSet{}; }
    void set(PermissionSet set) { setState(AsyncValue<PermissionSet>::data(std::move(set))); }
};

UserModel staffOf(UserRole role, bool publisherStaff = false) {
    UserModel user;
    user.id = u"u1"_s;
    user.firstName = u"Julien"_s;
    user.lastName = u"Lefèvre"_s;
    user.role = role;
    user.isActive = true;
    user.isTavikStaff = publisherStaff;
    user.idResto = u"r1"_s;
    return user;
}

class StaffSidebarTest : public ::testing::Test {
  protected:
    void start(UserModel user, PermissionSet permissions) {
        applyAppTheme(AppTheme::light());
        ApiConfig config;
        // Nothing answers: the establishments stay unknown and the switcher hidden.
        config.baseUrl = QUrl(u"http://127.0.0.1:9/api"_s);
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            authNotifierProvider.overrideWith([user] { return std::make_shared<SidebarTestAuth>(user); }),
            currentPermissionsProvider.overrideWith(
                [] { return std::make_shared<SidebarTestPermissions>(); }),
            apiConfigProvider.overrideWithValue(config),
            preferenceStoreProvider.overrideWithValue(
                std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
        });
        static_cast<SidebarTestPermissions&>(container->notifier(currentPermissionsProvider))
            .set(permissions);
        window = std::make_unique<QWidget>();
        window->resize(270, 900);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        sidebar = new StaffSidebar(
            container->scope(), true, [this] { ++navigations; }, window.get());
        column->addWidget(sidebar);
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
    }
    void TearDown() override {
        window.reset();
        container.reset();
        applyAppTheme(AppTheme::light());
    }
    void goTo(const QString& path) {
        Router& router = container->read(appRouterProvider)->router();
        launch(window.get(), router.go(path));
        ASSERT_TRUE(test::waitUntil([&] { return router.location() == path; }));
    }
    StaffSidebarEntry* entry(const QString& label) {
        for (StaffSidebarEntry* e : sidebar->entries()) {
            if (e->entry().label == label) {
                return e;
            }
        }
        return nullptr;
    }
    bool shows(const QString& label) {
        StaffSidebarEntry* e = entry(label);
        return e && e->isVisibleTo(window.get());
    }
    SidebarExpandableGroup* group(const QString& label) {
        return test::findByName<SidebarExpandableGroup>(window.get(), u"expansion-"_s + label);
    }
    QWidget* section(const QString& title) {
        return test::findByName<QWidget>(window.get(), u"sidebarSection-"_s + title);
    }

    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    StaffSidebar* sidebar = nullptr;
    int navigations = 0;
};

TEST_F(StaffSidebarTest, GroupsStartFoldedAndUnfoldToTheEntriesTheSessionMaySee) {
    start(staffOf(UserRole::manager), {PermissionCode::achatsRead});
    goTo(u"/staff/achats/factures/achats/f-12"_s);
    const QPointer<SidebarExpandableGroup> factures = group(u"Factures"_s);
    ASSERT_NE(factures, nullptr);
    EXPECT_TRUE(factures->isVisibleTo(window.get()));
    EXPECT_FALSE(factures->isOpen());
    EXPECT_FALSE(shows(u"Factures d'achat"_s));
    // A sub-entry owns the page, its group stays folded.
    EXPECT_TRUE(entry(u"Factures d'achat"_s)->isActive());
    test::click(factures->header());
    ASSERT_TRUE(factures) << "factures went while the events ran";
    EXPECT_TRUE(factures->isOpen());
    EXPECT_TRUE(shows(u"Factures d'achat"_s));
    EXPECT_TRUE(shows(u"Factures d'avoir"_s));
    EXPECT_TRUE(shows(u"Factures reçues (e-facturation)"_s));
    EXPECT_FALSE(shows(u"Échéancier paiements"_s));
    // Without any right on stocks, the group and its section go.
    EXPECT_FALSE(group(u"Inventaire"_s)->isVisibleTo(window.get()));
    EXPECT_FALSE(section(u"STOCKS"_s)->isVisibleTo(window.get()));
    EXPECT_FALSE(section(u"COMPTABILITÉ"_s)->isVisibleTo(window.get()));
    EXPECT_TRUE(section(u"ÉTABLISSEMENT"_s)->isVisibleTo(window.get()));
    test::saveSnapshot(window.get(), u"staff_sidebar_group_open"_s);
    test::expectNothingClipped(window.get(), {{270, 900}});

    // The set changes: the sections follow at once.
    static_cast<SidebarTestPermissions&>(container->notifier(currentPermissionsProvider))
        .set({PermissionCode::stockRead});
    EXPECT_TRUE(section(u"STOCKS"_s)->isVisibleTo(window.get()));
    EXPECT_TRUE(group(u"Inventaire"_s)->isVisibleTo(window.get()));
    EXPECT_FALSE(group(u"Factures"_s)->isVisibleTo(window.get()));
    EXPECT_FALSE(shows(u"Tickets Z"_s));
}

TEST_F(StaffSidebarTest, ThePublisherEntryComesFirstAndIsNeverHighlighted) {
    start(staffOf(UserRole::admin, true), {});
    StaffSidebarEntry* admin = entry(u"Tavik Admin"_s);
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->isVisibleTo(window.get()));
    EXPECT_EQ(sidebar->entries().first(), admin);
    goTo(u"/admin/dashboard"_s);
    // The sidebar may rebuild on the way: the entry is looked up again.
    admin = entry(u"Tavik Admin"_s);
    ASSERT_NE(admin, nullptr);
    EXPECT_FALSE(admin->isActive());
}

TEST_F(StaffSidebarTest, TheDarkModeSwitchFlipsWhatShows) {
    start(staffOf(UserRole::serveur), {});
    EXPECT_FALSE(entry(u"Tavik Admin"_s)->isVisibleTo(window.get()));
    EXPECT_EQ(container->read(themeModeProvider), ThemeMode::system);
    const ThemeMode fromSystem = systemBrightness() == Brightness::dark ? ThemeMode::light : ThemeMode::dark;
    test::click(entry(u"Mode sombre"_s));
    EXPECT_EQ(container->read(themeModeProvider), fromSystem);
    EXPECT_EQ(navigations, 1);
    container->notifier(themeModeProvider).setMode(ThemeMode::dark);
    test::click(entry(u"Mode sombre"_s));
    EXPECT_EQ(container->read(themeModeProvider), ThemeMode::light);
    test::click(entry(u"Mode sombre"_s));
    EXPECT_EQ(container->read(themeModeProvider), ThemeMode::dark);
    EXPECT_EQ(navigations, 3);
    // An ordinary entry goes to its page, then runs the navigation callback.
    test::click(entry(u"Service"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(appRouterProvider)->router().location() == u"/staff/service"_s; }));
    EXPECT_EQ(navigations, 4);
    EXPECT_TRUE(entry(u"Service"_s)->isActive());
}

// An expanded entry too long for the panel ends with an ellipsis on its one 36 px line, and the
// pointer resting on it brings up no tooltip: only the retracted menu names its entries so.
TEST_F(StaffSidebarTest, ACutEntryStaysOnOneLineWithoutATooltip) {
    const QList<PermissionCode>& all = allPermissionCodes();
    start(staffOf(UserRole::patron), PermissionSet(all.begin(), all.end()));
    for (SidebarExpandableGroup* g : window->findChildren<SidebarExpandableGroup*>()) {
        if (g->isVisibleTo(window.get()) && !g->isOpen()) {
            test::scrollIntoView(g->header());
            test::click(g->header());
        }
    }
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    int cut = 0;
    for (StaffSidebarEntry* e : sidebar->entries()) {
        const QPointer label = e->findChild<ElidedLabel*>(u"sidebarEntryLabel"_s);
        if (!e->isVisibleTo(window.get()) || !label || !label->isElided()) {
            continue;
        }
        ++cut;
        SCOPED_TRACE(e->entry().label.toStdString());
        EXPECT_EQ(e->height(), 36);
        EXPECT_EQ(label->shownLines().size(), 1);
        EXPECT_TRUE(label->shownLines().value(0).endsWith(u'…'));
        // The platform asks the widget under a resting pointer for its tooltip.
        test::scrollIntoView(e);
        ASSERT_TRUE(label) << "label went while the events ran";
        const QPoint inWindow = label->mapTo(window.get(), label->rect().center());
        QWidget* under = window->childAt(inWindow);
        ASSERT_NE(under, nullptr);
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, under->mapFrom(window.get(), inWindow),
                        window->mapToGlobal(inWindow));
        QApplication::sendEvent(under, &help);
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }
    EXPECT_GT(cut, 0);
    test::expectNothingClipped(window.get(), {{270, 900}});
}

// To the keyboard the entries are one stop: Tab comes in on the entry of the page shown and goes on
// past the last entry, Shift+Tab comes back on that entry, and the arrows move from one entry (or
// group) to the next.
TEST_F(StaffSidebarTest, TheEntriesAreOneTabStopWalkedByTheArrows) {
    start(staffOf(UserRole::manager), {PermissionCode::achatsRead});
    goTo(u"/staff/pos"_s);
    StaffSidebarEntry* pos = entry(u"POS - Prise de commande"_s);
    ASSERT_NE(pos, nullptr);
    ASSERT_TRUE(pos->isActive());
    QWidget* reached = test::tabUntil(
        window.get(), [](QWidget* w) { return qobject_cast<StaffSidebarEntry*>(w) != nullptr; });
    ASSERT_NE(reached, nullptr) << "Tab never reaches the entries";
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == pos; }))
        << "came in on "
        << test::accessibleOf(QApplication::focusWidget())->text(QAccessible::Name).toStdString();
    QWidget* below = test::pressKeyOnFocus(window.get(), Qt::Key_Down);
    ASSERT_NE(below, nullptr);
    EXPECT_NE(below, pos);
    EXPECT_TRUE(pos->parentWidget()->isAncestorOf(below) || sidebar->isAncestorOf(below));
    EXPECT_EQ(test::pressKeyOnFocus(window.get(), Qt::Key_Up), pos);
    // One Tab leaves them all, one Shift+Tab comes back on the page's entry.
    QWidget* after = test::pressTab(window.get());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(qobject_cast<StaffSidebarEntry*>(after), nullptr)
        << test::accessibleOf(after)->text(QAccessible::Name).toStdString();
    test::pressTab(window.get(), Qt::ShiftModifier);
    EXPECT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == pos; }));
    // A group unfolds from the keyboard as by a click.
    const QPointer<SidebarExpandableGroup> factures = group(u"Factures"_s);
    ASSERT_NE(factures, nullptr);
    factures->header()->setFocus(Qt::OtherFocusReason);
    const auto folded = [&] {
        const QAccessible::State state = test::accessibleOf(factures->header())->state();
        return std::pair{state.expandable && state.collapsed, state.expandable && state.expanded};
    };
    EXPECT_EQ(folded(), std::pair(true, false)) << "a folded group says collapsed";
    test::pressKeyOnFocus(window.get(), Qt::Key_Space);
    ASSERT_TRUE(factures);
    EXPECT_TRUE(factures->isOpen());
    EXPECT_EQ(folded(), std::pair(false, true)) << "an unfolded group says expanded";
    test::pressKeyOnFocus(window.get(), Qt::Key_Return);
    EXPECT_FALSE(factures->isOpen());
    EXPECT_EQ(folded(), std::pair(true, false));
    EXPECT_TRUE(test::accessibilityFaultTexts(window.get()).isEmpty())
        << test::accessibilityFaultTexts(window.get()).join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavik::shell
