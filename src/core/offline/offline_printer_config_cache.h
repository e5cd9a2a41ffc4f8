#pragma once

// The current restaurant's printer configuration, kept from the print payloads of online
// payments so that the provisional receipts printed offline use it. Best-effort: neither
// operation ever throws.

#include "core/offline/offline_cache_store.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// Keeps `payload`'s "printer_config" object (a non-empty object only) for the restaurant; an
// absent or empty restaurant id keeps nothing.
void cacheDevicePrinterConfig(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                              const std::optional<Json>& payload) noexcept;

// The configuration kept for the restaurant, or none (nothing kept, no restaurant, unreadable copy).
std::optional<Json> readCachedPrinterConfig(const OfflineCacheStore& cache,
                                            const std::optional<QString>& restoId) noexcept;

}  // namespace tavik
