#include "features/staff/qr_codes/state/qr_assign_sources.h"

#include "core/models/table_entity.h"
#include "core/state/current_context_providers.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

const FutureProvider<QList<QrCode>> virginUnassignedQrCodesProvider{
    "virginUnassignedQrCodesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<QrCode>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<QrCodesApi> api = ref.read(qrCodesApiProvider);
        auto loading = api->listByResto(*restoId, {.state = u"VIRGIN"_s, .assigned = false, .limit = 100});
        co_return co_await loading;
    }};

const FutureProvider<QList<TableEntity>> tablesForQrAssignProvider{
    "tablesForQrAssignProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TableEntity>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<QrCodesApi> api = ref.read(qrCodesApiProvider);
        auto loading = api->tablesByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::qr_codes
