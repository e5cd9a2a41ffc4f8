/*
 * Copies a restaurant's printer configuration and ticket header from print payloads into the
 * offline cache, and reads them back for provisional receipts. cacheDevicePrinterConfig handles a
 * full payload and leaves its ticket to cacheReceiptHeader, which also serves callers holding just
 * a ticket. Exceptions from these cache operations are logged and stop there: a failed read gives
 * none, so printing goes on without the cached part.
 */
#include "core/offline/offline_printer_config_cache.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik {

namespace {

constexpr std::string_view kHeaderKeys[] = {"resto_nom", "resto_adresse", "resto_siret", "resto_telephone"};

// The header of a ticket, when it names the restaurant.
std::optional<Json> receiptHeaderOf(JsonView ticket) {
    // A ticket without a usable name gives no header at all, so it cannot replace a complete
    // header kept earlier.
    if (!ticket.isObject() || !ticket["resto_nom"].isString() || ticket["resto_nom"].toString().isEmpty()) {
        return std::nullopt;
    }
    Json header = Json::object();
    for (std::string_view key : kHeaderKeys) {
        // A field that is missing or not a string is left out: a ticket with a name and a null
        // address gives a header without "resto_adresse".
        if (ticket[key].isString()) {
            header.set(key, ticket[key].toString());
        }
    }
    return header;
}

}  // namespace

void cacheDevicePrinterConfig(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                              const std::optional<Json>& payload) noexcept {
    if (!payload) {
        return;
    }
    try {
        if (!restoId || restoId->isEmpty()) {
            return;
        }
        // Done before the configuration is checked, because a payload without one can still carry
        // a useful ticket. cacheReceiptHeader catches its own exceptions, so a failure there does
        // not keep the configuration from being stored.
        cacheReceiptHeader(cache, restoId, payload->view()["ticket"]);
        const JsonView config = payload->view()["printer_config"];
        // An absent or empty configuration leaves the one already cached in place.
        if (!config.isObject() || config.size() == 0) {
            return;
        }
        cache.putJson(OfflineCacheStore::printerConfig(*restoId), config.toJson());
    } catch (...) {
        ErrorReporter::log(QStringLiteral("cacheDevicePrinterConfig: échec mise en cache (best-effort)"),
                           log_names::kOffline, std::current_exception());
    }
}

std::optional<Json> readCachedPrinterConfig(const OfflineCacheStore& cache,
                                            const std::optional<QString>& restoId) noexcept {
    try {
        if (!restoId || restoId->isEmpty()) {
            return std::nullopt;
        }
        return cache.getJsonMap(OfflineCacheStore::printerConfig(*restoId));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("readCachedPrinterConfig: échec lecture cache (best-effort)"),
                           log_names::kOffline, std::current_exception());
        return std::nullopt;
    }
}

std::optional<Json> readCachedReceiptHeader(const OfflineCacheStore& cache,
                                            const std::optional<QString>& restoId) noexcept {
    try {
        if (!restoId || restoId->isEmpty()) {
            return std::nullopt;
        }
        return cache.getJsonMap(OfflineCacheStore::receiptHeader(*restoId));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("readCachedReceiptHeader: échec lecture cache (best-effort)"),
                           log_names::kOffline, std::current_exception());
        return std::nullopt;
    }
}

void cacheReceiptHeader(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                        JsonView ticket) noexcept {
    try {
        if (!restoId || restoId->isEmpty()) {
            return;
        }
        if (const std::optional<Json> header = receiptHeaderOf(ticket)) {
            cache.putJson(OfflineCacheStore::receiptHeader(*restoId), *header);
        }
    } catch (...) {
        ErrorReporter::log(QStringLiteral("cacheReceiptHeader: échec mise en cache (best-effort)"),
                           log_names::kOffline, std::current_exception());
    }
}

ProvisionalReceiptHeader provisionalReceiptHeader(const OfflineCacheStore& cache,
                                                  const std::optional<QString>& restoId,
                                                  const QString& numeroCommande, const QString& saleKey,
                                                  const QString& paiementType) noexcept {
    ProvisionalReceiptHeader header;
    header.restaurant = readCachedReceiptHeader(cache, restoId);
    // The server's number wins. Without it, a sale key starting "3f2a9c1b-77" gives "HL-3F2A9C1B";
    // a key shorter than eight characters is used whole, and with no key the number stays empty.
    header.numeroCommande = !numeroCommande.isEmpty() ? numeroCommande
                            : saleKey.isEmpty()       ? QString()
                                                      : QStringLiteral("HL-") + saleKey.left(8).toUpper();
    // The comparison is exact, case included: "especes" would leave the drawer closed.
    header.openDrawer = paiementType == u"ESPECES";
    return header;
}

}  // namespace tavik
