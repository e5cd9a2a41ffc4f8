#pragma once

// What must survive a restart: the personal session's tokens and the shared terminal's identity,
// in the secure store. The only code that touches these keys; it keeps no copy in memory.
// Failures of the store itself throw StorageException.

#include "core/models/device_model.h"
#include "platform/storage/secure_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {

namespace token_keys {
inline const QString kAccessToken = QStringLiteral("tavik.accessToken");
inline const QString kAccessTokenExpiresAt = QStringLiteral("tavik.accessTokenExpiresAt");
inline const QString kRefreshToken = QStringLiteral("tavik.refreshToken");
inline const QString kDeviceAccessToken = QStringLiteral("tavik.deviceAccessToken");
inline const QString kDeviceId = QStringLiteral("tavik.deviceId");
inline const QString kDeviceJson = QStringLiteral("tavik.deviceJson");
}  // namespace token_keys

class TokenStorage {
  public:
    explicit TokenStorage(std::shared_ptr<SecureStore> store) : store_(std::move(store)) {}

    // Access token, then refresh token, then the expiry (ISO 8601 in UTC).
    QCoro::Task<> writeUserTokens(QString accessToken, QDateTime expiresAt, QString refreshToken);
    QCoro::Task<> writeAccessToken(QString accessToken, QDateTime expiresAt);
    QCoro::Task<> writeDevice(QString deviceAccessToken, QString deviceId);
    QCoro::Task<> saveDevice(DeviceModel device);

    QCoro::Task<std::optional<QString>> readRefreshToken();
    QCoro::Task<std::optional<QString>> readDeviceAccessToken();
    // Nothing for an absent, empty or unreadable record: a damaged record is not an error.
    QCoro::Task<std::optional<DeviceModel>> readDevice();

    // Every key of the personal session and of the terminal.
    QCoro::Task<> clear();
    // The terminal's keys only.
    QCoro::Task<> clearDevice();
    // The personal session's keys only (access token, refresh token, expiry): a terminal signing
    // in must never leave a personal session to be restored at the next start.
    QCoro::Task<> clearUserTokens();

    const std::shared_ptr<SecureStore>& store() const { return store_; }

  private:
    std::shared_ptr<SecureStore> store_;
};

}  // namespace tavik
