#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"

namespace tavik::etablissement {

namespace {

QString happyHourRestoOf(Ref& ref) {
    return ref.watch(currentRestoIdProvider).value_or(QString());
}

}  // namespace

const FutureProvider<QList<HappyHour>> happyHourListProvider{
    "happyHourListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<HappyHour>> {
        const QString restoId = happyHourRestoOf(ref);
        if (restoId.isEmpty()) {
            co_return QList<HappyHour>();
        }
        auto loading = ref.read(happyHourApiProvider)->list(restoId);
        co_return co_await loading;
    }};

const FutureProvider<QList<TableEntity>> happyHourTablesProvider{
    "happyHourTablesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TableEntity>> {
        const QString restoId = happyHourRestoOf(ref);
        if (restoId.isEmpty()) {
            co_return QList<TableEntity>();
        }
        auto loading = ref.read(happyHourApiProvider)->listTables(restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::etablissement
