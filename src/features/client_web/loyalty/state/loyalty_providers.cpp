/*
 * Wires the loyalty API client into the state layer and exposes three of its requests as providers
 * that pages can watch. The request providers watch loyaltyApiProvider, which itself watches
 * apiClientProvider, so a new API client rebuilds the chain. The watches come before the co_await,
 * so they are registered before the request suspends.
 */
#include "features/client_web/loyalty/state/loyalty_providers.h"

#include "core/api/api_providers.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/state/client_locale_notifier.h"

namespace tavik::client_web {

const Provider<std::shared_ptr<LoyaltyApi>> loyaltyApiProvider{
    "loyaltyApiProvider",
    [](Ref& ref) { return std::make_shared<LoyaltyApi>(ref.watch(apiClientProvider)); }};

const FutureProvider<LoyaltyOverview> loyaltyOverviewProvider{
    "loyaltyOverviewProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<LoyaltyOverview> {
        // Its texts name the menu in the guest's language: asked again when the language changes.
        ref.watch(localeProvider);
        // The local shared_ptr lives in the coroutine frame and keeps the client alive while the
        // request is suspended, even if the provider is rebuilt meanwhile.
        const std::shared_ptr<LoyaltyApi> api = ref.watch(loyaltyApiProvider);
        auto asking = api->getOverview();
        co_return co_await asking;
    }};

const FutureProviderFamily<LoyaltyRewardsOverview, QString> loyaltyCustomerRewardsProvider{
    "loyaltyCustomerRewardsProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<LoyaltyRewardsOverview> {
        // A coroutine stores a reference parameter as a reference, so the id is copied before the
        // first suspension.
        const QString id = restoId;
        // Its texts name the menu in the guest's language: asked again when the language changes.
        ref.watch(localeProvider);
        const std::shared_ptr<LoyaltyApi> api = ref.watch(loyaltyApiProvider);
        auto asking = api->getRewards(id);
        co_return co_await asking;
    }};

const FutureProviderFamily<bool, QString> loyaltyProgramActiveProvider{
    "loyaltyProgramActiveProvider", AutoDispose, [](Ref& ref, const QString& restoId) -> QCoro::Task<bool> {
        const QString id = restoId;
        if (id.isEmpty()) {
            co_return false;
        }
        // The answer is a plain yes or no without any text, so the locale is not watched here.
        const std::shared_ptr<LoyaltyApi> api = ref.watch(loyaltyApiProvider);
        auto asking = api->getPublicStatus(id);
        co_return co_await asking;
    }};

}  // namespace tavik::client_web
