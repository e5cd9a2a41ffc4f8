/*
 * Loads the accounts of the current establishment, their statistics, and the details of one
 * account. The establishment-wide loaders watch the current id, while the others are keyed on the
 * account's id and do not consult the establishment. Errors from the API leave through the task,
 * but a missing id is handled before the request, in a way that differs by loader.
 */
#include "features/staff/clients_pro/state/clients_pro_providers.h"

#include "core/state/current_context_providers.h"

#include <stdexcept>

namespace tavik::clients_pro {

const FutureProvider<QList<ClientPro>> clientsProListProvider{
    "clientsProListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<ClientPro>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            // No establishment gives an empty list rather than an error, so the filtered list
            // built on it also gets a value, with no accounts in it.
            co_return QList<ClientPro>();
        }
        const std::shared_ptr<ClientsProApi> api = ref.watch(clientsProApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<ClientProStats> clientsProStatsProvider{
    "clientsProStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<ClientProStats> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            // Statistics have no such neutral result here: a missing or empty id becomes an error,
            // and the API is not called.
            throw std::logic_error("resto courant absent — stats clients pro indisponibles");
        }
        const std::shared_ptr<ClientsProApi> api = ref.read(clientsProApiProvider);
        auto loading = api->statsByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<ClientProOverview, QString> clientProOverviewProvider{
    "clientProOverviewProvider", AutoDispose,
    [](Ref& ref, const QString& clientProId) -> QCoro::Task<ClientProOverview> {
        // Copied before the await because the parameter is only a reference, which may not outlive
        // the first suspension.
        const QString id = clientProId;
        const std::shared_ptr<ClientsProApi> api = ref.read(clientsProApiProvider);
        // The task sits in a local, so it lives in this coroutine's frame until the await has
        // finished.
        auto loading = api->getOverview(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<LigneEncoursClientPro>, QString> clientProLignesEncoursProvider{
    "clientProLignesEncoursProvider", AutoDispose,
    [](Ref& ref, const QString& clientProId) -> QCoro::Task<QList<LigneEncoursClientPro>> {
        // Same need for an own copy of the id as in the overview loader.
        const QString id = clientProId;
        const std::shared_ptr<ClientsProApi> api = ref.read(clientsProApiProvider);
        auto loading = api->listLignesEncours(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<ClientProConsommateur>, QString> consommateursProvider{
    "consommateursProvider", AutoDispose,
    [](Ref& ref, const QString& clientProId) -> QCoro::Task<QList<ClientProConsommateur>> {
        // An empty id is a valid key here and yields no consumers without a request. The other
        // loaders keyed on an account pass their id on unchecked.
        if (clientProId.isEmpty()) {
            co_return QList<ClientProConsommateur>();
        }
        const std::shared_ptr<ClientsProApi> api = ref.watch(clientsProApiProvider);
        auto loading = api->listConsommateurs(clientProId);
        co_return co_await loading;
    }};

}  // namespace tavik::clients_pro
