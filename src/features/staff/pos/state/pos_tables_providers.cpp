#include "features/staff/pos/state/pos_tables_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/pos/data/tables_api.h"

namespace tavik::pos {

std::optional<TableEntity> CurrentTableNotifier::build(Ref&) {
    return std::nullopt;
}

const NotifierProvider<CurrentTableNotifier> currentTableProvider{"currentTableProvider"};

const FutureProvider<QList<TableEntity>> comptoirsByRestoProvider{
    "comptoirsByRestoProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TableEntity>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<TablesApi> api = ref.read(tablesApiProvider);
        auto loading = api->listComptoirsByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<TableEntity>> tablesByRestoProvider{
    "tablesByRestoProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TableEntity>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<TablesApi> api = ref.read(tablesApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::pos
