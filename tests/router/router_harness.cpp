/*
 * Builds a provider container whose session inputs are scripted, attaches the application's router
 * to it, and lets tests change those inputs or navigate. Authentication and permissions are driven
 * through notifiers, while onboarding status and establishments come from coroutines that read
 * setup_ and wait on a gate as long as their value is absent. Changes to those two follow one
 * order: store the value, open the gate, invalidate, read, settle. The permission setters and
 * setAuth do not settle, so a test calls settle() before it looks at the router's reaction.
 */
#include "router_harness.h"

#include "core/state/current_context_providers.h"
#include "platform/async/launch.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "support/async_test.h"

#include <stdexcept>

namespace tavik::router_test {

RouterHarness::RouterHarness(SessionSetup setup) : setup_(std::move(setup)) {
    std::vector<Override> overrides;
    // The notifier starts from a copy of the auth state, so later changes go through setAuth() and
    // not through setup_.
    overrides.push_back(authNotifierProvider.overrideWith(
        [auth = setup_.auth] { return std::make_shared<ScriptedAuthNotifier>(auth); }));
    overrides.push_back(
        currentPermissionsProvider.overrideWith([] { return std::make_shared<ScriptedPermissions>(); }));
    overrides.push_back(onboarding::onboardingStatusProvider.overrideWith(
        [this](Ref&) -> QCoro::Task<onboarding::OnboardingStatus> {
            // setup_ is read through this on each run, so a rebuild after setOnboarding() sees the
            // new status. With no status the build suspends here and stays loading until the gate
            // opens.
            if (!setup_.onboarding) {
                co_await onboardingGate_;
            }
            co_return setup_.onboarding.value_or(onboarding::OnboardingStatus{});
        }));
    overrides.push_back(
        mesEtablissementsProvider.overrideWith([this](Ref&) -> QCoro::Task<MesEtablissements> {
            if (!setup_.etablissements) {
                co_await etablissementsGate_;
            }
            co_return setup_.etablissements.value_or(MesEtablissements{});
        }));
    overrides.push_back(windowWidthProvider.overrideWithValue(setup_.windowWidth));
    overrides.push_back(preferenceStoreProvider.overrideWithValue(
        std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())));
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));

    // Permissions are set and both asynchronous builds are read before the router is, so its first
    // resolution meets the chosen session and not a default one.
    setPermissions(setup_.permissions);
    scope().read(onboarding::onboardingStatusProvider);
    scope().read(mesEtablissementsProvider);
    app_ = scope().read(appRouterProvider);
    app_->attach(scope());
    settle();
}

RouterHarness::~RouterHarness() {
    // A build still suspended on a gate has to finish while setup_ and the container exist, since
    // it reads setup_ on resuming. With no value stored it returns a default one. The router is
    // released before the container it was attached to.
    onboardingGate_.open();
    etablissementsGate_.open();
    app_.reset();
    container_.reset();
}

ScriptedAuthNotifier& RouterHarness::auth() {
    return static_cast<ScriptedAuthNotifier&>(scope().notifier(authNotifierProvider));
}

void RouterHarness::setPermissions(std::optional<PermissionSet> set) {
    auto& notifier = static_cast<ScriptedPermissions&>(scope().notifier(currentPermissionsProvider));
    // No set means loading, which differs from an empty PermissionSet: that one is data, a loaded
    // set granting whatever its defaults say.
    notifier.set(set ? AsyncValue<PermissionSet>::data(*set) : AsyncValue<PermissionSet>::loading());
}

void RouterHarness::refreshPermissions(PermissionSet previous) {
    auto& notifier = static_cast<ScriptedPermissions&>(scope().notifier(currentPermissionsProvider));
    const std::optional<UserModel> user = scope().read(currentUserProvider);
    // Without a current user the refresh is made for a default PermissionOwner.
    notifier.refreshFor(user ? PermissionOwner{user->id, user->idResto} : PermissionOwner{},
                        std::move(previous));
}

void RouterHarness::failPermissions() {
    auto& notifier = static_cast<ScriptedPermissions&>(scope().notifier(currentPermissionsProvider));
    notifier.set(AsyncValue<PermissionSet>::failure(std::make_exception_ptr(std::runtime_error("refused"))));
}

void RouterHarness::setOnboarding(onboarding::OnboardingStatus status) {
    // Stored before the gate opens, because open() resumes the waiting build at once and it would
    // otherwise return the default status. The gate then stays open, so later calls rely on the
    // invalidation to replace the value.
    setup_.onboarding = status;
    onboardingGate_.open();
    scope().invalidate(onboarding::onboardingStatusProvider);
    scope().read(onboarding::onboardingStatusProvider);
    settle();
}

void RouterHarness::setEtablissements(MesEtablissements etablissements) {
    setup_.etablissements = std::move(etablissements);
    etablissementsGate_.open();
    scope().invalidate(mesEtablissementsProvider);
    scope().read(mesEtablissementsProvider);
    settle();
}

QString RouterHarness::Outcome::argument(const QString& name) const {
    // A page keeps what its route gave it as a property of the same name.
    return widget ? widget->property(name.toLatin1().constData()).toString() : QString();
}

RouterHarness::Outcome RouterHarness::resolve(const QString& location, const std::any& extra) {
    const Resolution resolution = router().resolve(location, extra);
    Outcome outcome;
    outcome.location = resolution.state.location;
    outcome.chain = resolution.chain;
    // An error has no page to build: the outcome carries the error's title and a null widget, for
    // which argument() gives an empty string.
    if (resolution.error) {
        outcome.page = resolution.error->title();
        return outcome;
    }
    QWidget* page = resolution.match->entry->pageBuilder()(resolution.state);
    // The outcome owns the page, which lives as long as some copy of the outcome does.
    outcome.widget.reset(page);
    // A page is named by its class, without its namespace.
    const QString className = QString::fromLatin1(page->metaObject()->className());
    // For "a::b::HomePage" the last colon is at index 5, so the name starts at 6. Without a
    // namespace lastIndexOf gives -1 and the whole name is kept.
    outcome.page = className.mid(className.lastIndexOf(u':') + 1);
    return outcome;
}

void RouterHarness::go(const QString& location, std::any extra) {
    launch(nullptr, router().go(location, std::move(extra)));
    settle();
}

void RouterHarness::push(const QString& location, std::any extra) {
    launch(nullptr, router().push(location, std::move(extra)));
    settle();
}

void RouterHarness::settle() {
    test::flushEvents();
    // The second flush gives a turn to work that the first one queued, such as a router refresh
    // following a provider change.
    test::flushEvents();
}

}  // namespace tavik::router_test
