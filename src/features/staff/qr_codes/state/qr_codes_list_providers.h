#pragma once

// The current restaurant's QR codes and counters, fetched while a screen watches them. Without a
// restaurant no request is made: the list is empty and the counters none. Screens that change
// codes invalidate both.

#include "core/state/current_context_providers.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::qr_codes {

// The first page (200) of the restaurant's codes, in the server's order.
inline const FutureProvider<QList<QrCode>> qrCodesListProvider{
    "qrCodesListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<QrCode>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return {};
        }
        const std::shared_ptr<QrCodesApi> api = ref.read(qrCodesApiProvider);
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

inline const FutureProvider<std::optional<QrStats>> qrCodesStatsProvider{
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
