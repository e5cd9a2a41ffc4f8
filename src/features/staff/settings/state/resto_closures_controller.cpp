/*
 * Reads the closures of the current establishment in sorted order and follows each successful
 * write with a new listing. A write fixes the establishment id once, at its start, and uses it for
 * both the request and the reload, so a switch in between does not mix two establishments. Errors
 * part ways: those of the write leave through the coroutine, those of the reload end up in the
 * state.
 */
#include "features/staff/settings/state/resto_closures_controller.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/resto_closures_api_provider.h"

namespace tavik::settings {

QCoro::Task<QList<RestoClosure>> RestoClosuresController::build(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedForClosuresException();
    }
    const auto api = ref.read(restoClosuresApiProvider);
    auto listing = api->list(*restoId);
    co_return trierParDateDeDebut(co_await listing);
}

// Shared guard of the three writes. It is called inside their coroutines, so the exception reaches
// the caller through the awaited task.
QString RestoClosuresController::restoIdOrThrow() const {
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        throw NoRestoSelectedForClosuresException();
    }
    return *restoId;
}

QCoro::Task<RestoClosure> RestoClosuresController::create(Json body) {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(restoClosuresApiProvider);
    auto writing = api->create(restoId, std::move(body));
    const RestoClosure saved = co_await writing;
    // Reached only if the write did not throw. `saved` is still returned when the listing fails,
    // because reload() turns a std::exception into state.
    auto reloading = reload(restoId);
    co_await reloading;
    co_return saved;
}

QCoro::Task<RestoClosure> RestoClosuresController::replace(QString closureId, Json body) {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(restoClosuresApiProvider);
    auto writing = api->update(restoId, closureId, std::move(body));
    const RestoClosure saved = co_await writing;
    auto reloading = reload(restoId);
    co_await reloading;
    co_return saved;
}

QCoro::Task<> RestoClosuresController::remove(QString closureId) {
    auto keep = retain();
    const QString restoId = restoIdOrThrow();
    const auto api = ref().read(restoClosuresApiProvider);
    auto deleting = api->remove(restoId, closureId);
    co_await deleting;
    auto reloading = reload(restoId);
    co_await reloading;
}

// `restoId` is taken by value so that it lives in the coroutine frame across the await.
QCoro::Task<> RestoClosuresController::reload(QString restoId) {
    // The list belongs to the establishment the write was made for.
    if (!mounted() || ref().read(currentRestoIdProvider) != restoId) {
        co_return;
    }
    const auto api = ref().read(restoClosuresApiProvider);
    try {
        auto listing = api->list(restoId);
        QList<RestoClosure> closures = trierParDateDeDebut(co_await listing);
        // Checked a second time because the establishment may have changed while the listing was
        // on its way.
        if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
            setData(std::move(closures));
        }
    } catch (const std::exception&) {
        // A failure that belongs to the former establishment is dropped in the same way as its
        // list.
        if (mounted() && ref().read(currentRestoIdProvider) == restoId) {
            setState(AsyncValue<QList<RestoClosure>>::failure(std::current_exception()));
        }
    }
}

const AsyncNotifierProvider<RestoClosuresController> restoClosuresControllerProvider{
    "restoClosuresControllerProvider"};

}  // namespace tavik::settings
