/*
 * Writes JSON values as text into the preference store and reads them back with a check of their
 * outermost type. Writing and reading build the entry name through the same helper, so a copy is
 * found again only under the cache key it was stored with. The static functions make those keys.
 */
#include "core/offline/offline_cache_store.h"

namespace tavik {
namespace {

QString storeKey(const QString& cacheKey) {
    return QString::fromLatin1(OfflineCacheStore::kPrefix) + cacheKey;
}

// Tells two cases apart: no text gives none, while a text of another kind throws. A stored "null"
// or "{}" read as a list therefore throws and does not pass for a missing copy.
std::optional<Json> readKind(const std::optional<QString>& text, JsonType expected) {
    if (!text) {
        return std::nullopt;
    }
    Json value = Json::parse(*text);
    if (value.type() != expected) {
        throw JsonReadError({}, std::string("expected ") + JsonView::typeName(expected) + ", got " +
                                    JsonView::typeName(value.type()));
    }
    return value;
}

}  // namespace

OfflineCacheStore::OfflineCacheStore(std::shared_ptr<PreferenceStore> preferences)
    : preferences_(std::move(preferences)) {}

void OfflineCacheStore::putJson(const QString& cacheKey, const Json& value) {
    preferences_->setString(storeKey(cacheKey), value.toText());
}

std::optional<Json> OfflineCacheStore::getJsonList(const QString& cacheKey) const {
    return readKind(raw(cacheKey), JsonType::Array);
}

std::optional<Json> OfflineCacheStore::getJsonMap(const QString& cacheKey) const {
    return readKind(raw(cacheKey), JsonType::Object);
}

std::optional<QString> OfflineCacheStore::raw(const QString& cacheKey) const {
    return preferences_->getString(storeKey(cacheKey));
}

QString OfflineCacheStore::tables(const QString& restoId) {
    return QStringLiteral("tables.") + restoId;
}

QString OfflineCacheStore::catalogue(const QString& restoId, const QString& counterId) {
    // The dot keeps the two ids apart: 1 with 23 gives "catalogue.1.23" and 12 with 3 gives
    // "catalogue.12.3", which would otherwise both be "catalogue.123".
    return QStringLiteral("catalogue.") + restoId + QLatin1Char('.') + counterId;
}

QString OfflineCacheStore::openOrders(const QString& restoId) {
    return QStringLiteral("open_orders.") + restoId;
}

QString OfflineCacheStore::printerConfig(const QString& restoId) {
    return QStringLiteral("printer_config.") + restoId;
}

QString OfflineCacheStore::receiptHeader(const QString& restoId) {
    return QStringLiteral("receipt_header.") + restoId;
}

const Provider<std::shared_ptr<OfflineCacheStore>> offlineCacheStoreProvider{
    "offlineCacheStoreProvider",
    [](Ref& ref) { return std::make_shared<OfflineCacheStore>(ref.watch(preferenceStoreProvider)); }};

}  // namespace tavik
