#pragma once

#include <QString>

namespace tavik {

// The two sockets: `user` for restaurant staff and shared terminals, `staff` for the publisher's
// back office.
enum class WsPool { user, staff };

// A pool's published state.
enum class WsConnectionStatus { connecting, connected, reconnecting, disconnected };

// "WsConnectionStatus.connected"...
inline QString toString(WsConnectionStatus status) {
    switch (status) {
        case WsConnectionStatus::connecting:
            return QStringLiteral("WsConnectionStatus.connecting");
        case WsConnectionStatus::connected:
            return QStringLiteral("WsConnectionStatus.connected");
        case WsConnectionStatus::reconnecting:
            return QStringLiteral("WsConnectionStatus.reconnecting");
        case WsConnectionStatus::disconnected:
            break;
    }
    return QStringLiteral("WsConnectionStatus.disconnected");
}

}  // namespace tavik
