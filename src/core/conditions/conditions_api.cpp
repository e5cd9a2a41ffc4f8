#include "core/conditions/conditions_api.h"

#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"

namespace tavik {

QCoro::Task<std::optional<ConditionsVersion>> ConditionsApi::getActiveVersion(const QString& restoId) {
    const QString id = restoId;
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = Endpoints::restosPublicConditions(id);
    bool missing = false;
    ApiResponse answer;
    try {
        QCoro::Task<ApiResponse> loading = client_->get(path);
        answer = co_await loading;
    } catch (const NotFoundException&) {
        missing = true;
    }
    if (missing) {
        co_return std::nullopt;
    }
    if (!answer.data.isObject()) {
        throw JsonReadError("", "expected an object");
    }
    co_return ConditionsVersion::fromJson(answer.data);
}

const Provider<std::shared_ptr<ConditionsApi>> conditionsApiProvider{
    "conditionsApiProvider",
    [](Ref& ref) { return std::make_shared<ConditionsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<std::optional<ConditionsVersion>, QString> activeConditionsProvider{
    "activeConditionsProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<std::optional<ConditionsVersion>> {
        const QString id = restoId;
        if (id.isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<ConditionsApi> api = ref.watch(conditionsApiProvider);
        QCoro::Task<std::optional<ConditionsVersion>> loading = api->getActiveVersion(id);
        std::optional<ConditionsVersion> version = co_await loading;
        // Cached from here on.
        (void)ref.keepAlive();
        co_return version;
    }};

}  // namespace tavik
