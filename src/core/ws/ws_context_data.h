#pragma once

#include "core/ws/ws_pool.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace tavik {

// The credentials a socket is opened with.
struct WsContextData {
    // The access token of the user or operator, or a waiting terminal's own token; never empty.
    QString token;
    // The shared terminal's id.
    std::optional<QString> deviceId;

    bool isDeviceContext() const { return deviceId && !deviceId->isEmpty(); }

    // The socket address derived from the REST base address (whose path ends in "/api"):
    // ws(s)://host[:port]/api/ws/?token=...[&device_id=...] for the user pool,
    // .../api/ws/staff?token=... for the staff pool. It carries the token: never log it.
    QUrl toUri(const QUrl& restBaseUrl, WsPool pool) const;

    bool operator==(const WsContextData&) const = default;
};

}  // namespace tavik
