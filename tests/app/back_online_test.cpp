// The root view's return from offline: the token renewal, the replay of the sales taken without
// network against the stand-in back-end, and the toast that tells how it went.

#include "app/tavik_app.h"
#include "core/auth/session_hook_providers.h"
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "features/update/state/update_controller.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "router/scripted_session.h"
#include "router/session_fixtures.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using router_test::ScriptedAuthNotifier;
using router_test::ScriptedPermissions;
using test::StandInResponse;

const QString kDrainPath = QStringLiteral("/pos/offline-encaissement");

// The connectivity flag, set by the test instead of probed.
class ScriptedOfflineStatus : public OfflineStatusController {
  public:
    ScriptedOfflineStatus() : OfflineStatusController([](Ref&) { return QUrl(); }) {}
    // The flag starts as online, without a probe. A test must therefore go offline first before it
    // can come back.
    bool build(Ref&) override { return false; }
    void set(bool offline) { setState(offline); }
};

// A signed-in owner whose token renewal is counted, and fails when asked to.
class RenewingAuthNotifier : public ScriptedAuthNotifier {
  public:
    // The user is an owner, fixed here, so no test has to go through the sign-in.
    RenewingAuthNotifier()
        : ScriptedAuthNotifier(router_test::personal(router_test::makeUser(UserRole::patron))) {}
    // The count goes up before the throw and before the wait. A test that sees renewals at 1 knows
    // that the renewal has begun, not that it has ended.
    QCoro::Task<bool> refreshToken() override {
        ++renewals;
        // Thrown inside a coroutine, the exception is kept in the task and reaches the caller when
        // it awaits the result, not at the call itself.
        if (renewalThrows) {
            throw std::runtime_error("renewal broke");
        }
        // With the default of zero the coroutine never suspends, and the renewal is over by the
        // time the call returns.
        if (renewalTakes > 0ms) {
            // A reply still on the wire: its timer lives in the coroutine, past the notifier.
            co_await QCoro::sleepFor(renewalTakes);
        }
        // False does not stop the sequence: the replay tests below run with this answer and still
        // expect the sales to be posted.
        co_return false;  // no stored refresh token
    }
    int renewals = 0;
    // Both settings are read when refreshToken() is called, so a test must set them before
    // comeBack().
    bool renewalThrows = false;
    std::chrono::milliseconds renewalTakes{0};
};

// The root view over the stand-in back-end, signed in, with an outbox of its own.
class RootView {
  public:
    RootView() {
        // Each sale is answered by the status its key names: "ok-…" 200, "conflict-…" 409,
        // "refused-…" 422.
        backend.on("POST", kDrainPath, [](const test::RecordedRequest& request) {
            // A body without a readable key gives an empty string, which matches neither prefix
            // and gets the 200 answer below.
            const QString key =
                QJsonDocument::fromJson(request.body).object().value("idempotency_key").toString();
            if (key.startsWith(u"conflict")) {
                return StandInResponse::jsonText(R"({"detail":"Vente déjà clôturée"})", 409);
            }
            if (key.startsWith(u"refused")) {
                return StandInResponse::jsonText(R"({"detail":"Données invalides"})", 422);
            }
            return StandInResponse::jsonText(R"({"numero_ticket_addition":"T-1"})");
        });
        // The factories build new objects for this container, so no count, toast or flag passes
        // from one RootView to another.
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, QStringLiteral("r1"),
            {update::updateServiceProvider.overrideWith([](Ref&) {
                 // The fetch returns without suspending, so the update check never goes to the
                 // network during these tests.
                 return std::make_shared<UpdateService>(
                     [](QUrl) -> QCoro::Task<QString> { co_return QString(); }, QUrl(),
                     QStringLiteral("1.0.0"));
             }),
             authNotifierProvider.overrideWith([] { return std::make_shared<RenewingAuthNotifier>(); }),
             currentPermissionsProvider.overrideWith([] { return std::make_shared<ScriptedPermissions>(); }),
             onboarding::onboardingStatusProvider.overrideWith(
                 [](Ref&) -> QCoro::Task<onboarding::OnboardingStatus> {
                     co_return onboarding::OnboardingStatus{};
                 }),
             offlineStatusProvider.overrideWith([] { return std::make_shared<ScriptedOfflineStatus>(); })}));
        // The view works through the container's scope, so the container has to be complete before
        // this line and must outlive the view.
        app = std::make_unique<TavikApp>(container->scope());
        app->show();
        test::flushEvents();
    }
    // The view goes first because it reads through the container's scope. The container goes next,
    // while the session and the back-end that its overrides were built from still exist.
    ~RootView() {
        app.reset();
        container.reset();
    }

    // Writes straight to the outbox, with no request sent. The key does double duty: it comes back
    // as idempotency_key in the replay and there picks the answer.
    void store(const QStringList& keys) {
        for (const QString& key : keys) {
            container->read(offlineOutboxStoreProvider)->upsert(test::pendingSale(key));
        }
    }
    void setOffline(bool offline) {
        // The cast is unchecked and holds only because the constructor overrides this provider
        // with a ScriptedOfflineStatus. auth() relies on its own override in the same way.
        static_cast<ScriptedOfflineStatus&>(container->notifier(offlineStatusProvider)).set(offline);
        test::flushEvents();
    }
    // Both steps are needed: the flag starts online, so setting it to online alone is no change.
    // The flush inside setOffline() lets the view see the offline value before it is replaced.
    void comeBack() {
        setOffline(true);
        setOffline(false);
    }
    RenewingAuthNotifier& auth() {
        return static_cast<RenewingAuthNotifier&>(container->notifier(authNotifierProvider));
    }
    QList<ToastConfig> toasts() { return container->read(toastNotifierProvider); }

    // Members are destroyed in reverse order, so the back-end and the session, declared first,
    // outlast the container and the view.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TavikApp> app;
};

TEST(BackOnline, TellsHowTheReplayWent) {
    // The numbers follow from the key prefixes. In the second row ok-1 and ok-2 make 2
    // synchronised, while conflict-1 (409) and refused-1 (422) make 2 to check. A single sale to
    // check is enough to turn the toast into a warning.
    const struct {
        const char* what;
        QStringList sales;
        ToastVariant variant;
        const char* description;
    } rows[] = {
        {"all synchronised",
         {"ok-1", "ok-2", "ok-3"},
         ToastVariant::success,
         "3 encaissement(s) synchronisé(s)."},
        {"some to check",
         {"ok-1", "conflict-1", "ok-2", "refused-1"},
         ToastVariant::warning,
         "2 encaissement(s) synchronisé(s), 2 à vérifier."},
        {"nothing went through",
         {"refused-1"},
         ToastVariant::warning,
         "0 encaissement(s) synchronisé(s), 1 à vérifier."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Built anew for each row, so that the renewals, requests and toasts counted below belong
        // to this row alone.
        RootView root;
        root.store(row.sales);
        root.comeBack();
        // The toast closes the sequence, so once it is there the renewal and request counts are
        // final.
        ASSERT_TRUE(test::waitUntil([&] { return !root.toasts().isEmpty(); }));
        EXPECT_EQ(root.auth().renewals, 1);
        // One request per sale, whatever the answer: the second row expects 4, so a 409 or a 422
        // neither stops the replay nor is sent again within it.
        EXPECT_EQ(root.backend.count("POST", kDrainPath), row.sales.size());
        ASSERT_EQ(root.toasts().size(), 1);
        // A copy, because toasts() returns a temporary list that is gone at the end of this
        // statement.
        const ToastConfig toast = root.toasts().first();
        EXPECT_EQ(toast.title, QStringLiteral("Synchronisation hors-ligne"));
        EXPECT_EQ(toast.variant, row.variant);
        EXPECT_EQ(toast.description, QString::fromUtf8(row.description));
        EXPECT_EQ(toast.action.has_value(), row.variant == ToastVariant::warning);
        if (row.variant == ToastVariant::warning) {
            test::runEventsFor(300ms);  // the toast's entry
            test::saveSnapshot(root.app.get(), QStringLiteral("tavik_app_back_online_to_check"));
            test::expectNothingClipped(root.app.get());
        }
    }
}

TEST(BackOnline, TheWarningOpensTheOfflineSyncPage) {
    RootView root;
    root.store({QStringLiteral("conflict-1")});
    root.comeBack();
    ASSERT_TRUE(test::waitUntil([&] { return !root.toasts().isEmpty(); }));
    // Copied out of the temporary list, so that the action can still be pressed after the list is
    // gone.
    const std::optional<ToastAction> action = root.toasts().first().action;
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->label(), QStringLiteral("Voir"));
    action->press();
    ASSERT_TRUE(test::waitUntil(
        [&] { return root.app->appRouter().router().location() == RouteNames::staffOfflineSync; }));
    // The location alone would only prove that the route changed; this second wait proves that the
    // page itself is shown.
    ASSERT_TRUE(test::waitUntil([&] { return root.app->currentPage()->objectName() == u"offlineSyncPage"; }));
}

TEST(BackOnline, AnEmptyOutboxRenewsTheTokenAndSaysNothing) {
    RootView root;
    root.comeBack();
    // Seeing the renewal proves that the return was noticed. Only then does the pause below mean
    // something: it leaves time for an unwanted toast or request to appear.
    ASSERT_TRUE(test::waitUntil([&] { return root.auth().renewals == 1; }));
    test::runEventsFor(100ms);
    EXPECT_TRUE(root.toasts().isEmpty());
    EXPECT_EQ(root.backend.count("POST", kDrainPath), 0);
}

TEST(BackOnline, OnlyAReturnFromOfflineStartsTheSequence) {
    RootView root;
    // With a sale waiting, a sequence started by mistake would post it and show in the count.
    root.store({QStringLiteral("ok-1")});
    // The first value (online) and an online value repeated start nothing; going offline neither.
    root.setOffline(false);
    root.setOffline(true);
    test::runEventsFor(100ms);
    EXPECT_EQ(root.auth().renewals, 0);
    EXPECT_EQ(root.backend.count("POST", kDrainPath), 0);
}

TEST(BackOnline, AFailedRenewalIsLoggedAndTheDrainStillRuns) {
    RootView root;
    root.store({QStringLiteral("ok-1")});
    root.auth().renewalThrows = true;
    // Created before the return from offline, so that the line is captured whenever the renewal
    // fails.
    test::LogCapture log;
    root.comeBack();
    ASSERT_TRUE(test::waitUntil([&] { return !root.toasts().isEmpty(); }));
    EXPECT_EQ(root.toasts().first().description, QStringLiteral("1 encaissement(s) synchronisé(s)."));
    bool logged = false;
    for (const test::CapturedLine& line : log.linesOf(QStringLiteral("tavik.offline"))) {
        // Only the fixed part of the message is looked for, so text after it, such as the
        // exception's own, does not matter.
        logged =
            logged || line.message.contains(u"TavikApp._onBackOnline: refresh token a leve une exception");
    }
    EXPECT_TRUE(logged);
}

TEST(BackOnline, ARenewalAnsweringAfterTheApplicationQuitTouchesNothingGone) {
    // Declared outside the block so that it outlives the view and catches lines written after the
    // teardown.
    test::LogCapture log;
    {
        RootView root;
        root.store({QStringLiteral("ok-1")});
        root.auth().renewalTakes = 100ms;
        root.comeBack();
        // The count rises before the 100 ms sleep, so the block ends here with the renewal still
        // suspended.
        ASSERT_TRUE(test::waitUntil([&] { return root.auth().renewals == 1; }));
    }
    // The renewal answers now, its container gone: the replay neither runs nor reports a fault.
    test::runEventsFor(250ms);
    // No captured line at all also passes: the test asks only that none comes from the return
    // sequence.
    for (const test::CapturedLine& line : log.linesOf(QStringLiteral("tavik.offline"))) {
        EXPECT_FALSE(line.message.contains(u"TavikApp._onBackOnline")) << line.message.toStdString();
    }
}

// The till's open cash session is asked for as an operator takes the terminal; the answer comes
// after the application quit (its container gone with the test that opened it): it is dropped.
TEST(BackOnline, AnOpenCashSessionAnsweringAfterTheApplicationQuitTouchesNothingGone) {
    {
        RootView root;
        root.backend.on(
            "GET", "/caisse/sessions/open/by-device",
            StandInResponse::jsonText(R"({"detail":"Invalid or expired token."})", 401).withDelay(100ms));
        const SessionCaisseFetchHook fetch = root.container->read(sessionCaisseFetchHookProvider);
        launch(nullptr, fetch(QStringLiteral("r1"), QStringLiteral("dev-1")));
        // The request has arrived but its answer is held back 100 ms, so leaving the block
        // destroys the container with the call still in flight.
        ASSERT_TRUE(test::waitUntil(
            [&] { return root.backend.count("GET", "/caisse/sessions/open/by-device") == 1; }));
    }
    // Longer than the 100 ms delay, so a late continuation would run here. There is nothing to
    // compare: the test passes if nothing crashes or throws.
    test::runEventsFor(250ms);
}

TEST(BackOnline, AScopeKnowsWhenItsContainerIsGone) {
    // Kept outside the block so that the scope outlives the container it came from.
    std::optional<Scope> kept;
    {
        ProviderContainer container;
        kept = container.scope();
        EXPECT_TRUE(kept->isAlive());
    }
    EXPECT_FALSE(kept->isAlive());
    // Any read through it throws rather than touching the freed state graph.
    EXPECT_THROW((void)kept->read(toastNotifierProvider), ContainerGoneError);
    // The rule covers changes as well as reads: invalidating through a dead scope is refused with
    // the same error.
    EXPECT_THROW(kept->invalidate(toastNotifierProvider), ContainerGoneError);
}

}  // namespace
}  // namespace tavik
