#pragma once

// Copies of server data kept for use without network, one preference entry per cache key
// ("tavik.offline.cache." + key), holding the value's JSON text. A missing copy is normal.
//
//   cache.putJson(OfflineCacheStore::openOrders(restoId), orders);   // throws on a failed write
//   if (auto list = cache.getJsonList(OfflineCacheStore::openOrders(restoId))) ...
//
// Nothing is caught here: the readers throw JsonError for a text that is not JSON of the
// expected kind, putJson throws StorageException when the store fails. Callers that must not
// fail catch.

#include "core/utils/json.h"
#include "platform/state/provider.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavik {

class OfflineCacheStore {
  public:
    static constexpr char kPrefix[] = "tavik.offline.cache.";

    explicit OfflineCacheStore(std::shared_ptr<PreferenceStore> preferences);

    void putJson(const QString& cacheKey, const Json& value);
    // The stored array; none when nothing is stored.
    std::optional<Json> getJsonList(const QString& cacheKey) const;
    // The stored object; none when nothing is stored.
    std::optional<Json> getJsonMap(const QString& cacheKey) const;
    // The stored text, if any.
    std::optional<QString> raw(const QString& cacheKey) const;

    // "tables.{restoId}": the restaurant's counters.
    static QString tables(const QString& restoId);
    // "catalogue.{restoId}.{counterId}": the till's catalogue.
    static QString catalogue(const QString& restoId, const QString& counterId);
    // "open_orders.{restoId}": the bill overviews of open orders.
    static QString openOrders(const QString& restoId);
    // "printer_config.{restoId}": the device's printer configuration.
    static QString printerConfig(const QString& restoId);
    // "receipt_header.{restoId}": the restaurant's header of its receipts (name, address, SIRET,
    // telephone).
    static QString receiptHeader(const QString& restoId);

  private:
    std::shared_ptr<PreferenceStore> preferences_;
};

extern const Provider<std::shared_ptr<OfflineCacheStore>> offlineCacheStoreProvider;

}  // namespace tavik
