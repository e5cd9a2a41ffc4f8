/*
 * Derives from an AuthState the channels of the session and the credentials its socket may
 * present. effectiveChannels and accessToken are the base readings, and the context builders
 * combine them according to the kind of socket. The builders return nothing when the token is
 * empty, which upholds the rule that a WsContextData token is never empty. The functions depend on
 * their arguments alone and keep no state.
 */
#include "core/ws/ws_context_resolver.h"

namespace tavik {
namespace {

QSet<QString> channelSet(const QStringList& channels) {
    return QSet<QString>(channels.cbegin(), channels.cend());
}

std::optional<QString> terminalId(const AuthState& state) {
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state)) {
        return pending->device.id;
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return op->device.id;
    }
    return std::nullopt;
}

}  // namespace

QSet<QString> WsContextResolver::effectiveChannels(const AuthState& state) {
    QSet<QString> channels;
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        channels = channelSet(user->user.allowedChannels);
    } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        // Both sides must allow a channel: an operator with BAR and KITCHEN on a terminal with
        // KITCHEN and TERRACE gets KITCHEN, plus the display channel added below.
        channels = channelSet(op->user.allowedChannels).intersect(channelSet(op->device.allowedChannels));
    } else if (!std::holds_alternative<AuthStateAuthenticatedDevicePending>(state)) {
        return {};
    }
    // A waiting terminal arrives here with an empty set. States without a session have already
    // returned, so an empty result means no session, and callers test for exactly that.
    channels.insert(kWsChannelDisplay);
    return channels;
}

// A waiting terminal gives nothing here: its deviceAccessToken is read by devicePending alone.
std::optional<QString> WsContextResolver::accessToken(const AuthState& state) {
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state)) {
        return user->accessToken;
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        return op->accessToken;
    }
    return std::nullopt;
}

std::optional<WsContextData> WsContextResolver::personal(const AuthState& state) {
    const std::optional<QString> token = accessToken(state);
    if (!token || token->isEmpty() || effectiveChannels(state).isEmpty()) {
        return std::nullopt;
    }
    return WsContextData{*token, std::nullopt};
}

std::optional<WsContextData> WsContextResolver::onDevice(const AuthState& state, const QString& deviceId) {
    const std::optional<QString> token = accessToken(state);
    // Trimmed before the test, so an id made of spaces counts as missing.
    const QString id = deviceId.trimmed();
    if (!token || token->isEmpty() || effectiveChannels(state).isEmpty() || id.isEmpty()) {
        return std::nullopt;
    }
    return WsContextData{*token, id};
}

std::optional<WsContextData> WsContextResolver::devicePending(const AuthState& state) {
    const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state);
    if (!pending || pending->deviceAccessToken.isEmpty()) {
        return std::nullopt;
    }
    // The id is not tested: with an empty one, isDeviceContext is false and toUri leaves device_id
    // out.
    return WsContextData{pending->deviceAccessToken, pending->device.id};
}

std::optional<WsContextData> WsContextResolver::staff(const AuthState& state) {
    const std::optional<QString> token = accessToken(state);
    if (!token || token->isEmpty()) {
        return std::nullopt;
    }
    return WsContextData{*token, std::nullopt};
}

std::optional<WsContextData> WsContextResolver::resolveFromAuthState(const AuthState& state) {
    // Must come first: accessToken has no value for a waiting terminal, so the test below would
    // refuse it.
    if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(state)) {
        return devicePending(state);
    }
    const std::optional<QString> token = accessToken(state);
    if (!token || token->isEmpty() || effectiveChannels(state).isEmpty()) {
        return std::nullopt;
    }
    // An empty id becomes no id at all, so that two contexts without a terminal compare equal; an
    // empty string and nullopt would not.
    std::optional<QString> device = terminalId(state);
    if (device && device->isEmpty()) {
        device.reset();
    }
    return WsContextData{*token, device};
}

}  // namespace tavik
