/*
 * Checks how an auth state is turned into the channels a session may use and into the token and
 * device id its socket connects with. The resolver's functions are called directly on hand-made
 * states, with no container or event loop, so no test depends on another. A state that cannot
 * supply a context gives nullopt rather than a partly filled one.
 */
#include "core/ws/ws_context_resolver.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using R = WsContextResolver;

UserModel userWithChannels(QStringList channels) {
    UserModel u;
    u.id = QStringLiteral("u1");
    u.allowedChannels = std::move(channels);
    return u;
}

DeviceModel device(QStringList channels) {
    DeviceModel d;
    d.id = QStringLiteral("dev-1");
    d.allowedChannels = std::move(channels);
    return d;
}

// The operator's token and the terminal's differ, so a comparison shows which of the two was
// picked.
AuthStateAuthenticatedDeviceOperator operatorState(QStringList userChannels, QStringList deviceChannels) {
    AuthStateAuthenticatedDeviceOperator op;
    op.user = userWithChannels(std::move(userChannels));
    op.device = device(std::move(deviceChannels));
    op.accessToken = QStringLiteral("op-token");
    op.deviceAccessToken = QStringLiteral("dev-token");
    return op;
}

TEST(WsContextResolverTest, EffectiveChannels) {
    using S = QSet<QString>;
    EXPECT_EQ(
        R::effectiveChannels(AuthStateAuthenticatedUser{userWithChannels({}), QStringLiteral("t"), {}, {}}),
        S{"DISPLAY"});
    EXPECT_EQ(R::effectiveChannels(
                  AuthStateAuthenticatedUser{userWithChannels({"BAR"}), QStringLiteral("t"), {}, {}}),
              (S{"BAR", "DISPLAY"}));
    // An operator gets the channels that both the user and the terminal allow: of BAR, SERVICE and
    // SERVICE, CUISINE only SERVICE is common. DISPLAY is added whatever the overlap, even when
    // there is none, as the next case shows.
    EXPECT_EQ(R::effectiveChannels(operatorState({"BAR", "SERVICE"}, {"SERVICE", "CUISINE"})),
              (S{"SERVICE", "DISPLAY"}));
    EXPECT_EQ(R::effectiveChannels(operatorState({"BAR"}, {"CUISINE"})), S{"DISPLAY"});
    // A terminal without an operator gets DISPLAY alone; its own BAR is not used.
    EXPECT_EQ(
        R::effectiveChannels(AuthStateAuthenticatedDevicePending{device({"BAR"}), QStringLiteral("d"), {}}),
        S{"DISPLAY"});
    EXPECT_TRUE(R::effectiveChannels(AuthStateUnauthenticated{}).isEmpty());
    EXPECT_TRUE(R::effectiveChannels(AuthStateBootstrapping{}).isEmpty());
}

TEST(WsContextResolverTest, ContextsBySession) {
    const AuthState personal =
        AuthStateAuthenticatedUser{userWithChannels({}), QStringLiteral("user-token"), {}, {}};
    EXPECT_EQ(R::personal(personal), (WsContextData{QStringLiteral("user-token"), std::nullopt}));
    EXPECT_EQ(R::staff(personal), (WsContextData{QStringLiteral("user-token"), std::nullopt}));
    EXPECT_EQ(R::resolveFromAuthState(personal), (WsContextData{QStringLiteral("user-token"), std::nullopt}));
    EXPECT_EQ(R::devicePending(personal), std::nullopt);

    const AuthState op = operatorState({"BAR"}, {"CUISINE"});
    // The device id is trimmed before use, and one made only of spaces gives no context at all.
    EXPECT_EQ(R::onDevice(op, QStringLiteral("  dev-1 ")),
              (WsContextData{QStringLiteral("op-token"), QStringLiteral("dev-1")}));
    EXPECT_EQ(R::onDevice(op, QStringLiteral("   ")), std::nullopt);
    // The general resolver takes the id from the operator's terminal, and the token from the
    // operator.
    EXPECT_EQ(R::resolveFromAuthState(op),
              (WsContextData{QStringLiteral("op-token"), QStringLiteral("dev-1")}));

    const AuthState pending =
        AuthStateAuthenticatedDevicePending{device({}), QStringLiteral("dev-token"), {}};
    // A waiting terminal has no user, so the contexts that need one are absent and only its own
    // token can serve.
    EXPECT_EQ(R::personal(pending), std::nullopt);
    EXPECT_EQ(R::staff(pending), std::nullopt);
    EXPECT_EQ(R::devicePending(pending),
              (WsContextData{QStringLiteral("dev-token"), QStringLiteral("dev-1")}));
    EXPECT_EQ(R::resolveFromAuthState(pending), R::devicePending(pending));
    EXPECT_EQ(R::devicePending(AuthStateAuthenticatedDevicePending{device({}), QString(), {}}), std::nullopt);

    // Before sign-in, and while the session is still being restored, there is nothing to connect
    // with.
    for (const AuthState& none :
         {AuthState(AuthStateUnauthenticated{}), AuthState(AuthStateBootstrapping{})}) {
        EXPECT_EQ(R::personal(none), std::nullopt);
        EXPECT_EQ(R::resolveFromAuthState(none), std::nullopt);
    }
    EXPECT_EQ(R::personal(AuthStateAuthenticatedUser{userWithChannels({}), QString(), {}, {}}), std::nullopt);
}

}  // namespace
}  // namespace tavik
