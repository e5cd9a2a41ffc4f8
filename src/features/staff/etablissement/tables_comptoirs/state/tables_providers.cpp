/*
 * Fetches a restaurant's list, its statistics and a single location from the tables API, each
 * cached under its id. The three entries are independent, so code that changes a location has to
 * invalidate each one it affects. They watch the API provider, so a replaced API makes them fetch
 * again.
 */
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"

#include "features/staff/etablissement/data/tables_api.h"

namespace tavik::etablissement {

const FutureProviderFamily<QList<RestoTable>, QString> tablesByRestoProvider{
    "tablesByRestoProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<RestoTable>> {
        auto loading = ref.watch(tablesApiProvider)->listByResto(restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<TableStats, QString> tableStatsProvider{
    "tableStatsProvider", AutoDispose, [](Ref& ref, const QString& restoId) -> QCoro::Task<TableStats> {
        auto loading = ref.watch(tablesApiProvider)->statsByResto(restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<RestoTable, QString> tableDetailProvider{
    "tableDetailProvider", AutoDispose, [](Ref& ref, const QString& tableId) -> QCoro::Task<RestoTable> {
        auto loading = ref.watch(tablesApiProvider)->getById(tableId);
        co_return co_await loading;
    }};

}  // namespace tavik::etablissement
