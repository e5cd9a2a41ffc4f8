#include "core/auth/token_storage.h"

#include "core/observability/held_secrets.h"
#include "core/utils/json_reader.h"

namespace tavik {

using namespace token_keys;

// Every token this storage sees is held, so that no log line or report shows it.
QCoro::Task<> TokenStorage::writeUserTokens(QString accessToken, QDateTime expiresAt, QString refreshToken) {
    HeldSecrets::hold(accessToken);
    HeldSecrets::hold(refreshToken);
    co_await store_->write(kAccessToken, accessToken);
    co_await store_->write(kRefreshToken, refreshToken);
    co_await store_->write(kAccessTokenExpiresAt, json::formatInstant(expiresAt.toUTC()));
}

QCoro::Task<> TokenStorage::writeAccessToken(QString accessToken, QDateTime expiresAt) {
    HeldSecrets::hold(accessToken);
    co_await store_->write(kAccessToken, accessToken);
    co_await store_->write(kAccessTokenExpiresAt, json::formatInstant(expiresAt.toUTC()));
}

QCoro::Task<> TokenStorage::writeDevice(QString deviceAccessToken, QString deviceId) {
    HeldSecrets::hold(deviceAccessToken);
    co_await store_->write(kDeviceAccessToken, deviceAccessToken);
    co_await store_->write(kDeviceId, deviceId);
}

QCoro::Task<> TokenStorage::saveDevice(DeviceModel device) {
    const QString text = device.toJson().toText();
    co_await store_->write(kDeviceJson, text);
}

QCoro::Task<std::optional<QString>> TokenStorage::readRefreshToken() {
    std::optional<QString> token = co_await store_->read(kRefreshToken);
    HeldSecrets::hold(token.value_or(QString()));
    co_return token;
}

QCoro::Task<std::optional<QString>> TokenStorage::readDeviceAccessToken() {
    std::optional<QString> token = co_await store_->read(kDeviceAccessToken);
    HeldSecrets::hold(token.value_or(QString()));
    co_return token;
}

QCoro::Task<std::optional<DeviceModel>> TokenStorage::readDevice() {
    const std::optional<QString> text = co_await store_->read(kDeviceJson);
    if (!text || text->isEmpty()) {
        co_return std::nullopt;
    }
    try {
        co_return DeviceModel::fromJson(Json::parse(*text));
    } catch (const JsonError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<> TokenStorage::clear() {
    // A named list: no temporary lives across the awaits.
    const QStringList keys{kAccessToken,       kRefreshToken, kAccessTokenExpiresAt,
                           kDeviceAccessToken, kDeviceId,     kDeviceJson};
    for (const QString& key : keys) {
        co_await store_->remove(key);
    }
}

QCoro::Task<> TokenStorage::clearDevice() {
    const QStringList keys{kDeviceJson, kDeviceAccessToken, kDeviceId};
    for (const QString& key : keys) {
        co_await store_->remove(key);
    }
}

QCoro::Task<> TokenStorage::clearUserTokens() {
    const QStringList keys{kAccessToken, kRefreshToken, kAccessTokenExpiresAt};
    for (const QString& key : keys) {
        co_await store_->remove(key);
    }
}

}  // namespace tavik
