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
extern const FutureProvider<QList<QrCode>> qrCodesListProvider;

extern const FutureProvider<std::optional<QrStats>> qrCodesStatsProvider;

}  // namespace tavik::qr_codes
