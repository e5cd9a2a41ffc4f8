#pragma once

// Whether the current session may have a socket, and with which credentials. Every signed-in
// session gets one: "DISPLAY" is added to the channels of every user, operator and terminal.
// The channels stay on the client; they are never sent to the server.

#include "core/auth/auth_state.h"
#include "core/ws/ws_context_data.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tavik {

inline const QString kWsChannelDisplay = QStringLiteral("DISPLAY");

class WsContextResolver {
  public:
    // A user's allowed channels; an operator's channels shared with the terminal's; a waiting
    // terminal "DISPLAY" alone; "DISPLAY" added to the first two; nothing without a session.
    static QSet<QString> effectiveChannels(const AuthState& state);

    // A personal account's (or an operator's) access token, no device id.
    static std::optional<WsContextData> personal(const AuthState& state);
    // The operator's token with the given terminal id (trimmed, not blank).
    static std::optional<WsContextData> onDevice(const AuthState& state, const QString& deviceId);
    // A terminal waiting for an operator: its own token and id.
    static std::optional<WsContextData> devicePending(const AuthState& state);
    // The back office: the access token, no channel test.
    static std::optional<WsContextData> staff(const AuthState& state);
    // Whatever the session: the waiting terminal's context, or the access token with the
    // terminal's id when there is one.
    static std::optional<WsContextData> resolveFromAuthState(const AuthState& state);

    // The access token the socket presents: a personal account's or an operator's.
    static std::optional<QString> accessToken(const AuthState& state);
};

}  // namespace tavik
