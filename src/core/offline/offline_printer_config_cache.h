#pragma once

// The current restaurant's printer configuration, kept from the print payloads of online
// payments so that the provisional receipts printed offline use it. Best-effort: neither
// operation ever throws.

#include "core/offline/offline_cache_store.h"
#include "core/printing/degraded_receipt_payload.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// Keeps `payload`'s "printer_config" object (a non-empty object only) for the restaurant, and the
// header its "ticket" prints (the restaurant's name, address, SIRET and telephone, when it has a
// name); an absent or empty restaurant id keeps nothing.
void cacheDevicePrinterConfig(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                              const std::optional<Json>& payload) noexcept;

// The configuration kept for the restaurant, or none (nothing kept, no restaurant, unreadable copy).
std::optional<Json> readCachedPrinterConfig(const OfflineCacheStore& cache,
                                            const std::optional<QString>& restoId) noexcept;

// The receipt header kept for the restaurant ("resto_nom", "resto_adresse", "resto_siret",
// "resto_telephone"), or none.
std::optional<Json> readCachedReceiptHeader(const OfflineCacheStore& cache,
                                            const std::optional<QString>& restoId) noexcept;

// Keeps the restaurant's header of a receipt or pre-bill (a JSON object with "resto_nom", and
// maybe "resto_adresse", "resto_siret", "resto_telephone"), when it names the restaurant.
void cacheReceiptHeader(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                        JsonView ticket) noexcept;

// The head of a provisional receipt: the restaurant as its online receipts and pre-bills printed
// it (kept in the cache); the order's number when the server gave one, else "HL-" and the first
// eight characters of the sale's key, which the outbox entry carries; and the drawer opened for a
// cash sale, as online.
ProvisionalReceiptHeader provisionalReceiptHeader(const OfflineCacheStore& cache,
                                                  const std::optional<QString>& restoId,
                                                  const QString& numeroCommande, const QString& saleKey,
                                                  const QString& paiementType) noexcept;

}  // namespace tavik
