#include "features/staff/qr_codes/state/qr_codes_list_providers.h"

namespace tavik::qr_codes {

const FutureProvider<QList<QrCode>> qrCodesListProvider{
    "qrCodesListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<QrCode>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<QrCodesApi> api = ref.read(qrCodesApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProvider<std::optional<QrStats>> qrCodesStatsProvider{
    "qrCodesStatsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<std::optional<QrStats>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return std::nullopt;
        }
        const std::shared_ptr<QrCodesApi> api = ref.read(qrCodesApiProvider);
        auto loading = api->statsByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::qr_codes
