#include "core/update/update_service.h"

#include "core/api/api_client.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/update/update_settings.h"
#include "core/update/version_compare.h"
#include "core/utils/json.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tavik {

namespace {

// The readable name of an exception's type, for the log line.
QString typeNameOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

QCoro::Task<QString> fetchOver(std::shared_ptr<ApiClient> client, QUrl url) {
    auto fetching = client->getExternal(url);
    const ApiResponse response = co_await fetching;
    co_return response.text();
}

}  // namespace

QString versionManifestUrl(const QString& downloadsBaseUrl, const QString& platformKey) {
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    return QString(downloadsBaseUrl).remove(trailingSlashes) + u'/' + platformKey +
           QStringLiteral("/version.json");
}

QString currentPlatformKey() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

QUrl defaultManifestUrl() {
    const QString base = QString::fromUtf8(update_settings::kDownloadsBaseUrl).trimmed();
    return base.isEmpty() ? QUrl() : QUrl(versionManifestUrl(base, currentPlatformKey()));
}

QString installedVersion() {
    return QCoreApplication::applicationVersion();
}

ManifestFetch manifestFetchOver(std::shared_ptr<ApiClient> client) {
    return [client](QUrl url) { return fetchOver(client, std::move(url)); };
}

UpdateService::UpdateService(ManifestFetch fetch, QUrl manifestUrl, QString installedVersion)
    : fetch_(std::move(fetch)),
      manifestUrl_(std::move(manifestUrl)),
      installedVersion_(std::move(installedVersion)) {}

UpdateCheckState UpdateService::decide(const UpdateInfo& info, const QString& installedVersion) {
    if (compareSemver(installedVersion, info.minimumSupportedVersion) < 0) {
        return UpdateCheckBlocking{info};
    }
    if (compareSemver(info.latestVersion, installedVersion) > 0) {
        if (info.mandatory) {
            return UpdateCheckBlocking{info};
        }
        return UpdateCheckOptional{info};
    }
    return UpdateCheckNone{};
}

QCoro::Task<UpdateCheckState> UpdateService::check() const {
    if (manifestUrl_.isEmpty()) {
        co_return UpdateCheckNone{};  // this build names no downloads address
    }
    try {
        auto fetching = fetch_(manifestUrl_);
        const QString body = co_await fetching;
        if (body.trimmed().isEmpty()) {
            co_return UpdateCheckNone{};
        }
        const Json manifest = Json::parse(body);
        if (!manifest.isObject()) {
            co_return UpdateCheckNone{};
        }
        co_return decide(UpdateInfo::fromJson(manifest), installedVersion_);
    } catch (const std::exception& e) {
        ErrorReporter::log(QStringLiteral("UpdateService.check ignorée (") + typeNameOf(e) + u')',
                           log_names::kTavik, std::current_exception());
    } catch (...) {
        ErrorReporter::log(QStringLiteral("UpdateService.check ignorée (exception inconnue)"),
                           log_names::kTavik, std::current_exception());
    }
    co_return UpdateCheckNone{};
}

}  // namespace tavik
