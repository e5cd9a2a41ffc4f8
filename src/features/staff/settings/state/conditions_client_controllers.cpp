/*
 * Loads, saves and publishes the terms of the current establishment, and pages through their
 * versions. Both build methods watch the establishment's id, so a switch loads them again, while
 * the actions merely read it. Each action notes the id before its request and compares it after
 * every wait, so that an answer for a former establishment never lands in the state of the new
 * one. Publishing also invalidates the versions list.
 */
#include "features/staff/settings/state/conditions_client_controllers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/conditions_client_api_provider.h"

namespace tavik::settings {

namespace {

// Folds an empty id into nullopt, so callers have a single "none selected" case to test.
std::optional<QString> conditionsRestoId(const std::optional<QString>& id) {
    return id && !id->isEmpty() ? id : std::nullopt;
}

}  // namespace

QCoro::Task<ConditionsClientEtat> ConditionsClientController::build(Ref& ref) {
    const std::optional<QString> restoId = conditionsRestoId(ref.watch(currentRestoIdProvider));
    if (!restoId) {
        throw NoRestoSelectedForConditionsException();
    }
    const auto api = ref.read(conditionsClientApiProvider);
    auto load = api->getEtat(*restoId);
    co_return co_await load;
}

// Called before any request is made. Thrown inside a coroutine, the exception reaches the caller
// when the task is awaited.
QString ConditionsClientController::restoIdOrThrow() const {
    const std::optional<QString> restoId = conditionsRestoId(ref().read(currentRestoIdProvider));
    if (!restoId) {
        throw NoRestoSelectedForConditionsException();
    }
    return *restoId;
}

QCoro::Task<ConditionsClientEtat> ConditionsClientController::saveBrouillon(
    ConditionsClientApi::Completions completions) {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(conditionsClientApiProvider);
    auto saving = api->saveBrouillon(restoId, completions);
    ConditionsClientEtat saved = co_await saving;
    // The user may have switched during the wait. If the save began for "r1" and "r2" is now
    // current, the answer is returned but not held.
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        // Held as a copy, since the same object is still to be returned.
        setData(saved);
    }
    co_return saved;
}

QCoro::Task<ConditionsClientEtat> ConditionsClientController::saveMediateur(
    ConditionsClientApi::Completions champs) {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(conditionsClientApiProvider);
    auto saving = api->saveMediateur(restoId, champs);
    ConditionsClientEtat saved = co_await saving;
    if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
        setData(saved);
    }
    co_return saved;
}

// Order matters here: publish, then invalidate the list, then read the state again. A refused
// publication leaves by exception at the first wait, before either is touched.
QCoro::Task<ConditionsClientVersion> ConditionsClientController::publier() {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(conditionsClientApiProvider);
    auto publishing = api->publier(restoId);
    const ConditionsClientVersion version = co_await publishing;
    // After a switch there is nothing to refresh for this establishment, but the caller still gets
    // its version.
    if (!mounted() || ref().read(currentRestoIdProvider) != restoId) {
        co_return version;
    }
    ref().invalidate(conditionsClientVersionsControllerProvider);
    // Guards the second reading alone. The publication already stands, so a failed reading must
    // not reach the caller as a failed publication; it is put in the state and the version is
    // returned.
    try {
        auto reading = api->getEtat(restoId);
        ConditionsClientEtat etat = co_await reading;
        // Checked anew, because the second wait gave another chance to switch or unmount.
        if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
            setData(std::move(etat));
        }
    } catch (const std::exception&) {
        if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
            setState(AsyncValue<ConditionsClientEtat>::failure(std::current_exception()));
        }
    }
    co_return version;
}

QCoro::Task<ConditionsClientVersionsPage> ConditionsClientVersionsController::build(Ref& ref) {
    const std::optional<QString> restoId = conditionsRestoId(ref.watch(currentRestoIdProvider));
    if (!restoId) {
        throw NoRestoSelectedForConditionsException();
    }
    const auto api = ref.read(conditionsClientApiProvider);
    auto load = api->listVersions(*restoId, 0);
    co_return co_await load;
}

// The number of versions held is where the next page starts: with 20 of 45 held it asks from 20,
// then from 40, and at 45 returns without a request.
QCoro::Task<> ConditionsClientVersionsController::chargerPlus() {
    auto keep = retain();
    // Used only before the wait; the list may change meanwhile, so the state is read afresh for
    // the merge.
    const std::optional<ConditionsClientVersionsPage>& held = state().valueOrNull();
    if (!held) {
        co_return;
    }
    const qsizetype loaded = held->items.size();
    if (loaded >= held->total) {
        co_return;
    }
    const std::optional<QString> restoId = conditionsRestoId(ref().read(currentRestoIdProvider));
    if (!restoId) {
        co_return;
    }
    const auto api = ref().read(conditionsClientApiProvider);
    auto loading = api->listVersions(*restoId, static_cast<int>(loaded));
    const ConditionsClientVersionsPage suivante = co_await loading;
    if (!mounted() || ref().read(currentRestoIdProvider) != restoId) {
        co_return;
    }
    // Merged onto the list held now: another page may have come meanwhile (its versions are not
    // listed twice), and a list being loaded again is left to its new first page.
    const AsyncValue<ConditionsClientVersionsPage>& now = state();
    if (now.isLoading() || !now.hasValue()) {
        co_return;
    }
    setData(now.valueOrNull()->plus(suivante));
}

// Publier uses the versions provider above its definition here, through the header's extern
// declaration.
const AsyncNotifierProvider<ConditionsClientController> conditionsClientControllerProvider{
    "conditionsClientControllerProvider"};
const AsyncNotifierProvider<ConditionsClientVersionsController> conditionsClientVersionsControllerProvider{
    "conditionsClientVersionsControllerProvider"};

}  // namespace tavik::settings
