#include "core/update/update_service.h"

#include "core/update/update_settings.h"
#include "core/update/version_compare.h"
#include "core/utils/json.h"
#include "platform/async/logging.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace tavik {

namespace {

constexpr int kManifestTimeoutMs = 12000;

// The readable name of an exception's type, for the log line.
QString typeNameOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

class ManifestFetchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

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

QCoro::Task<QString> fetchManifestText(QUrl url) {
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty()) {
        throw ManifestFetchError("no manifest address");
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(kManifestTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    co_await reply;
    const auto error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (error != QNetworkReply::NoError || status < 200 || status >= 300) {
        throw ManifestFetchError("manifest request failed with status " + std::to_string(status));
    }
    co_return QString::fromUtf8(body);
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
        qCWarning(lcTavik).noquote() << QStringLiteral("UpdateService.check ignorée (") + typeNameOf(e) + u')'
                                     << e.what();
    }
    co_return UpdateCheckNone{};
}

}  // namespace tavik
