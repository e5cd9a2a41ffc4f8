// The root view started offscreen: from the bootstrap page to the login page, the slow-connection
// warning, the update gate above every page and the tap that closes the keyboard.

#include "app/tavik_app.h"
#include "app/tap_catcher.h"
#include "core/observability/observability_scope_sync.h"
#include "core/offline/offline_providers.h"
#include "core/toast/toast_notifier.h"
#include "core/ws/ws_connection_manager.h"
#include "features/update/state/update_controller.h"
#include "platform/routing/router_view.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "router/scripted_session.h"
#include "router/window_width.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using router_test::ScriptedAuthNotifier;

// An update check that reads `manifest`, without a network, for an installed 1.0.0.
Override updateCheckReading(QString manifest) {
    // The manifest is copied into both lambdas because the container builds the service, and the
    // service fetches, after this function has returned.
    return update::updateServiceProvider.overrideWith([manifest](Ref&) {
        return std::make_shared<UpdateService>(
            [manifest](QUrl) -> QCoro::Task<QString> { co_return manifest; },
            QUrl(QStringLiteral("https://downloads.example/linux/version.json")), QStringLiteral("1.0.0"));
    });
}

Override noUpdate() {
    return updateCheckReading(QString());
}

// The overrides of a test, on stores of its own: nothing stored by an earlier run (a session, a
// theme) changes what the test sees, and nothing is left behind.
std::vector<Override> isolated(std::vector<Override> overrides) {
    // New stores are made at each call, so two containers never share one. They are appended after
    // the test's own overrides.
    overrides.push_back(preferenceStoreProvider.overrideWithValue(
        std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())));
    overrides.push_back(secureStoreProvider.overrideWithValue(
        std::shared_ptr<SecureStore>(std::make_shared<InMemorySecureStore>())));
    return overrides;
}

// Gives the object name of the page shown, or an empty string when there is none, so a comparison
// fails instead of following a null pointer.
QString pageClass(const TavikApp& app) {
    QWidget* page = app.currentPage();
    return page ? page->objectName() : QString();
}

QString location(const TavikApp& app) {
    return app.appRouter().router().location();
}

TEST(TavikApp, StartsOnTheBootstrapPageAndReachesTheLoginPageWithoutASession) {
    ProviderContainer container(isolated({noUpdate()}));
    TavikApp app(container.scope());
    app.show();
    // Checked before the event loop turns, so this is the very first page, not one reached after a
    // redirect.
    EXPECT_EQ(location(app), QStringLiteral("/_bootstrap"));
    EXPECT_EQ(pageClass(app), QStringLiteral("BootstrapPage"));
    test::saveSnapshot(&app, QStringLiteral("tavik_app_bootstrap"));
    test::expectNothingClipped(&app);
    // The application-wide services run from the start.
    EXPECT_TRUE(container.exists(wsConnectionManagerProvider));
    EXPECT_TRUE(container.exists(offlineStatusProvider));
    EXPECT_TRUE(container.exists(observabilityScopeSyncProvider));

    // The stores are empty, so restoring finds no session and the router moves on to the sign-in
    // page once events run.
    ASSERT_TRUE(test::waitUntil([&] { return location(app) == u"/auth"; }));
    EXPECT_EQ(pageClass(app), QStringLiteral("AuthPage"));
    EXPECT_TRUE(std::holds_alternative<AuthStateUnauthenticated>(container.read(authNotifierProvider)));
    test::saveSnapshot(&app, QStringLiteral("tavik_app_auth"));
    test::expectNothingClipped(&app);
}

TEST(TavikApp, StartsOnTheLocationAskedButTheSessionDecides) {
    ProviderContainer container(
        isolated({noUpdate(), initialLocationProvider.overrideWithValue(QStringLiteral("/staff/pos"))}));
    TavikApp app(container.scope());
    app.show();
    // While the session is restored every staff location waits on the bootstrap page.
    EXPECT_EQ(location(app), QStringLiteral("/_bootstrap"));
    // The location asked for is not reached either once the restoration is over: without a session
    // it gives way to the sign-in page.
    ASSERT_TRUE(test::waitUntil([&] { return location(app) == u"/auth"; }));
}

// The router replaces the sign-in page while its start-up is still posted, and the application and
// its container go before the event loop turns again: the page goes with them, and its start-up
// never reads the destroyed container.
TEST(TavikApp, APageReplacedRightBeforeTheTeardownGoesWithTheApplication) {
    // A QPointer turns null when its widget is destroyed, which lets the test follow the page
    // without owning it.
    QPointer<QWidget> replaced;
    {
        ProviderContainer container(isolated({noUpdate()}));
        // Held by pointer so that the view can be destroyed by hand while the container still
        // lives.
        auto app = std::make_unique<TavikApp>(container.scope());
        app->show();
        ASSERT_TRUE(test::waitUntil([&] { return location(*app) == u"/auth"; }));
        Router& router = app->appRouter().router();
        // The three moves must be over on return, without an event loop turn. One turn would run
        // the new page's posted start-up and its deferred deletion, and the case would be lost.
        auto away = router.go(RouteNames::clientConditions);
        auto back = router.go(RouteNames::auth);  // a new sign-in page, its start-up posted
        ASSERT_TRUE(away.isReady() && back.isReady());
        // Taken before the next move, while the new sign-in page is still the current one.
        replaced = app->currentPage();
        ASSERT_EQ(pageClass(*app), QStringLiteral("AuthPage"));
        auto again = router.go(RouteNames::clientConditions);
        ASSERT_TRUE(again.isReady());
        ASSERT_TRUE(replaced);  // waiting for its deferred deletion
        app.reset();
        // The deferred deletion has had no turn of the loop, so it is the destruction of the view
        // that took the page with it.
        EXPECT_FALSE(replaced);
    }
    // The container is gone by now. A start-up left in the queue would run here and read it.
    test::flushEvents();
}

// The session stays in its bootstrapping state until a test sets another, so the restoration lasts
// as long as the test wants. The clock is declared before the container because the container's
// overrides use it.
class SlowRestoration : public ::testing::Test {
  protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ProviderContainer container{
        isolated({noUpdate(), clockProvider.overrideWithValue(clock), authNotifierProvider.overrideWith([] {
                      return std::make_shared<ScriptedAuthNotifier>(AuthStateBootstrapping{});
                  })})};
    QList<ToastConfig> toasts() { return container.read(toastNotifierProvider); }
    ScriptedAuthNotifier& auth() {
        return static_cast<ScriptedAuthNotifier&>(container.notifier(authNotifierProvider));
    }
};

// The stored session is read once the bootstrap page is on screen, not before its first frame.
TEST_F(SlowRestoration, StartsOnceTheBootstrapPageIsDrawn) {
    TavikApp app(container.scope());
    // Events run while the window is still hidden: the page exists, yet the restoration must not
    // have been called.
    test::flushEvents();
    EXPECT_EQ(pageClass(app), QStringLiteral("BootstrapPage"));
    EXPECT_EQ(auth().bootstrapCalls, 0);
    app.show();
    ASSERT_TRUE(test::waitUntil([&] { return auth().bootstrapCalls == 1; }));
    // More events, and with them possible repaints, must not start the restoration a second time.
    test::flushEvents();
    EXPECT_EQ(auth().bootstrapCalls, 1);
}

TEST_F(SlowRestoration, WarnsAfterTenSeconds) {
    TavikApp app(container.scope());
    app.show();
    // Time moves only once the restoration has been asked for, so that the ten seconds are counted
    // in full from there.
    ASSERT_TRUE(test::waitUntil([&] { return auth().bootstrapCalls == 1; }));

    // 9999 ms must show nothing, and one more millisecond completes the ten seconds. This pins the
    // limit from both sides.
    clock->advance(9999ms);
    EXPECT_TRUE(toasts().isEmpty());
    clock->advance(1ms);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts().first().title, QStringLiteral("Connexion lente"));
    EXPECT_EQ(toasts().first().description, QStringLiteral("Vérifie ton réseau."));
    EXPECT_EQ(toasts().first().variant, ToastVariant::warning);
    // The toast is in the state at once but on screen only after events have run, hence this
    // separate wait.
    ASSERT_TRUE(test::waitForText(&app, QStringLiteral("Connexion lente")));
    test::runEventsFor(300ms);  // the toast's entry
    test::saveSnapshot(&app, QStringLiteral("tavik_app_slow_connection"));
    test::expectNothingClipped(&app);
    // The warning only informs: it does not launch the restoration again.
    EXPECT_EQ(auth().bootstrapCalls, 1);
}

TEST_F(SlowRestoration, ARestorationWithinTenSecondsShowsNothing) {
    TavikApp app(container.scope());
    app.show();
    test::flushEvents();
    clock->advance(4s);
    auth().set(AuthStateUnauthenticated{});
    ASSERT_TRUE(test::waitUntil([&] { return location(app) == u"/auth"; }));
    // The clock now stands at 14 s, past the limit, so a warning still pending from the start
    // would have appeared.
    clock->advance(10s);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST(TavikApp, ARequiredUpdateCoversEveryPage) {
    // The installed 1.0.0 is below the minimum of 1.5.0, which makes the update required rather
    // than merely offered.
    ProviderContainer container(isolated({updateCheckReading(QStringLiteral(
        R"({"latest_version":"2.0.0","minimum_supported_version":"1.5.0",
            "download_url":"https://downloads.example/tavik.deb","release_notes":"Plus rapide."})"))}));
    TavikApp app(container.scope());
    app.show();
    // The router goes on working beneath the gate: the sign-in page is reached although it is
    // covered.
    ASSERT_TRUE(test::waitUntil([&] { return location(app) == u"/auth"; }));
    ASSERT_TRUE(test::waitForText(&app, QStringLiteral("Mise à jour requise")));
    // The page beneath takes no input.
    EXPECT_FALSE(app.currentPage()->isEnabled());
    test::saveSnapshot(&app, QStringLiteral("tavik_app_update_required"));
    test::expectNothingClipped(&app);
}

TEST(TavikApp, AnOptionalUpdateCanBeDismissed) {
    // The installed 1.0.0 is behind 1.1.0 but equal to the minimum, so it is still supported and
    // the update can be put off.
    ProviderContainer container(isolated({updateCheckReading(QStringLiteral(
        R"({"latest_version":"1.1.0","minimum_supported_version":"1.0.0",
            "download_url":"https://downloads.example/tavik.deb","release_notes":"  Corrections.  "})"))}));
    TavikApp app(container.scope());
    app.show();
    ASSERT_TRUE(test::waitForText(&app, QStringLiteral("Nouvelle version disponible")));
    EXPECT_TRUE(test::findByText(&app, QStringLiteral("Version 1.1.0")));
    // The manifest has spaces around this text, and the notes are looked for without them.
    EXPECT_TRUE(test::findByText(&app, QStringLiteral("Corrections.")));
    test::saveSnapshot(&app, QStringLiteral("tavik_app_update_available"));
    test::expectNothingClipped(&app);
    ASSERT_TRUE(test::clickText(&app, QStringLiteral("Plus tard")));
    test::flushEvents();
    EXPECT_FALSE(test::findByText(&app, QStringLiteral("Nouvelle version disponible")));
    ASSERT_TRUE(test::waitUntil([&] { return location(app) == u"/auth"; }));
    // Once the offer is dismissed the page takes input again, unlike under a required update.
    EXPECT_TRUE(app.currentPage()->isEnabled());
}

TEST(TavikApp, KeepsTheWindowWidthForTheTillGuards) {
    ProviderContainer container(isolated({noUpdate()}));
    TavikApp app(container.scope());
    // Sized before it is shown, so the first width kept is the test's own and not a default.
    app.resize(420, 800);
    app.show();
    test::flushEvents();
    EXPECT_EQ(container.read(windowWidthProvider), 420);
    // A second width proves that the value follows later resizes and is not just read once at the
    // start.
    app.resize(1300, 800);
    test::flushEvents();
    EXPECT_EQ(container.read(windowWidthProvider), 1300);
}

TEST(TapCatcher, ATapOnAnEmptyAreaClosesTheKeyboardButATapOnAButtonDoesNot) {
    auto* page = new QWidget;
    auto* field = new QLineEdit(page);
    auto* button = new QPushButton(QStringLiteral("Valider"), page);
    // Without this the button would take the focus on the click, and the field would lose it
    // whatever the catcher does.
    button->setFocusPolicy(Qt::NoFocus);
    auto* empty = new QWidget(page);
    // The minimum size gives the empty area enough room for the click to land on it.
    empty->setMinimumSize(200, 200);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addWidget(empty);
    TapCatcher window(page);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget reports the focus only while its window is active, so the checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    test::click(button);
    EXPECT_TRUE(field->hasFocus());
    test::click(empty);
    // A plain widget does not take the focus when clicked, so it is the catcher that removes it
    // from the field.
    EXPECT_FALSE(field->hasFocus());
}

}  // namespace
}  // namespace tavik
