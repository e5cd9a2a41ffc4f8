#pragma once

#include "core/update/update_check_state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace tavik {

class ApiClient;

// Fetches the manifest at an address and gives its body as text; throws on any failure.
using ManifestFetch = std::function<QCoro::Task<QString>(QUrl)>;

// The manifest's address: the downloads base address without its trailing "/", then "/", the
// platform key and "/version.json".
QString versionManifestUrl(const QString& downloadsBaseUrl, const QString& platformKey);
// The key of this platform's manifest folder: "linux", "windows" or "macos".
QString currentPlatformKey();

// This build's manifest address; empty when the build names no downloads address (no check).
QUrl defaultManifestUrl();
// The installed application's version text.
QString installedVersion();

// Fetches manifests with the REST client's GET of external addresses (no authorisation, no retry,
// bounded connection and answer); an error status or no answer throws.
ManifestFetch manifestFetchOver(std::shared_ptr<ApiClient> client);

// Checks once whether a newer version exists.
class UpdateService {
  public:
    UpdateService(ManifestFetch fetch, QUrl manifestUrl, QString installedVersion);

    // Never raises: any failure (no network, a missing or malformed manifest) gives nothing to do
    // and is logged. Without a manifest address there is nothing to check.
    QCoro::Task<UpdateCheckState> check() const;

    // The outcome for the installed version. A version below the minimum must update; a version
    // below the latest may, or must when the manifest says the update is mandatory. The latest
    // version itself is never held back, mandatory or not.
    static UpdateCheckState decide(const UpdateInfo& info, const QString& installedVersion);

  private:
    ManifestFetch fetch_;
    QUrl manifestUrl_;
    QString installedVersion_;
};

}  // namespace tavik
