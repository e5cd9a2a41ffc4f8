#include "core/offline/offline_printer_config_cache.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik {

void cacheDevicePrinterConfig(OfflineCacheStore& cache, const std::optional<QString>& restoId,
                              const std::optional<Json>& payload) noexcept {
    if (!payload) {
        return;
    }
    try {
        const JsonView config = payload->view()["printer_config"];
        if (!config.isObject() || config.size() == 0) {
            return;
        }
        if (!restoId || restoId->isEmpty()) {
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

}  // namespace tavik
