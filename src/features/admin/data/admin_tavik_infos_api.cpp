#include "features/admin/data/admin_tavik_infos_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"

namespace tavik::admin {

QCoro::Task<AdminTavikInfos> AdminTavikInfosApi::getInfos() {
    const ApiResponse answer = co_await client_->get(QStringLiteral("/tavik-infos"));
    co_return AdminTavikInfos::fromJson(answer.data);
}

QCoro::Task<AdminTavikInfos> AdminTavikInfosApi::updateInfos(AdminTavikInfos infos) {
    auto sending = client_->patch(QStringLiteral("/tavik-infos"), infos.toJson());
    const ApiResponse answer = co_await sending;
    co_return AdminTavikInfos::fromJson(answer.data);
}

const Provider<std::shared_ptr<AdminTavikInfosApi>> adminTavikInfosApiProvider{
    "adminTavikInfosApiProvider",
    [](Ref& ref) { return std::make_shared<AdminTavikInfosApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
