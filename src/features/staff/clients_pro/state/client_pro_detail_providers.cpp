/*
 * Loads the parts of an account's page that come from separate requests, and offers helpers to
 * refresh them after a write. Each loader copies its key, takes an API object and awaits one call,
 * whose error leaves through the task. The establishment is part of the key where a request needs
 * it, so these loaders never look up the current one: callers get it from currentRestoIdOf and
 * build the key.
 */
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/data/balance_agee_api.h"
#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "features/staff/clients_pro/data/factures_b2b_api.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "platform/state/scope.h"

namespace tavik::clients_pro {

const FutureProviderFamily<std::optional<BalanceAgeeLigne>, ClientProRestoKey> clientProBalanceProvider{
    "clientProBalanceProvider", AutoDispose,
    [](Ref& ref, const ClientProRestoKey& key) -> QCoro::Task<std::optional<BalanceAgeeLigne>> {
        // The key arrives by reference, and a coroutine keeps only the reference across a
        // suspension. The copy lives in the coroutine's frame, so it stays valid until the request
        // ends, even if the caller's key is gone.
        const ClientProRestoKey k = key;
        const std::shared_ptr<BalanceAgeeApi> api = ref.read(balanceAgeeApiProvider);
        auto loading = api->getByRestoForClient(k.restoId, k.clientProId);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<FactureB2B>, ClientProRestoKey> clientProFacturesProvider{
    "clientProFacturesProvider", AutoDispose,
    [](Ref& ref, const ClientProRestoKey& key) -> QCoro::Task<QList<FactureB2B>> {
        const ClientProRestoKey k = key;
        const std::shared_ptr<FacturesB2BApi> api = ref.read(facturesB2BApiProvider);
        // Both ids go to the server, which does the narrowing to one account; the list is not
        // filtered here.
        auto loading = api->listByResto(k.restoId, k.clientProId);
        co_return co_await loading;
    }};

const FutureProviderFamily<FactureAvecPaiements, QString> facturePaiementsProvider{
    "facturePaiementsProvider", AutoDispose,
    [](Ref& ref, const QString& factureId) -> QCoro::Task<FactureAvecPaiements> {
        const QString id = factureId;
        const std::shared_ptr<FacturesB2BApi> api = ref.read(facturesB2BApiProvider);
        auto loading = api->listPaiements(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<CompteCourantClientPro, QString> clientProCompteCourantProvider{
    "clientProCompteCourantProvider", AutoDispose,
    [](Ref& ref, const QString& clientProId) -> QCoro::Task<CompteCourantClientPro> {
        const QString id = clientProId;
        const std::shared_ptr<ClientsProApi> api = ref.read(clientsProApiProvider);
        auto loading = api->getCompteCourant(id);
        co_return co_await loading;
    }};

std::optional<QString> currentRestoIdOf(const Scope& scope) {
    std::optional<QString> id = scope.read(currentRestoIdProvider);
    // An empty id becomes none, so callers have one case to test: "" gives nullopt, "r1" gives
    // "r1".
    if (id && id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

void invalidateEveryClientProBalance(const Scope& scope) {
    // Members are keyed on establishment and account together, so naming one takes both ids.
    // Walking the family needs neither: (r1, c1) and (r1, c2) are both invalidated.
    clientProBalanceProvider.forEachMember([&](const auto& member) { scope.invalidate(member); });
}

void invalidateEveryClientProFactures(const Scope& scope) {
    clientProFacturesProvider.forEachMember([&](const auto& member) { scope.invalidate(member); });
}

void invalidateEveryClientProOverview(const Scope& scope) {
    // This family is declared with the accounts list and keyed on the account's id alone.
    clientProOverviewProvider.forEachMember([&](const auto& member) { scope.invalidate(member); });
}

}  // namespace tavik::clients_pro
