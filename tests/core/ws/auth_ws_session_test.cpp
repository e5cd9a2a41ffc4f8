#include "core/ws/auth_ws_session.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// A socket refused for its operator's token: the renewal fails, and the session ends only when it
// is still the one the socket was refused in. When another operator took the terminal over while
// the renewal was out, the refusal was the ended session's and the new one stays.
TEST(AuthWsSessionTest, AFailedRenewalEndsOnlyTheSessionTheSocketWasRefusedIn) {
    struct Case {
        const char* name;
        bool anotherSessionDuringTheRenewal;
        int logouts;
    };
    const Case cases[] = {
        {"same session", false, 1},
        {"another operator took over", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t generation = 7;
        int logouts = 0;
        AuthStateAuthenticatedDeviceOperator op;
        op.accessToken = QStringLiteral("op-token");
        op.deviceAccessToken = QStringLiteral("dev-token");
        AuthWsSession session(AuthWsSession::Setup{
            .state = [op] { return AuthState(op); },
            .now = [] { return QDateTime::currentDateTimeUtc(); },
            .refreshToken = [&]() -> QCoro::Task<bool> {
                if (c.anotherSessionDuringTheRenewal) {
                    ++generation;
                }
                co_return false;
            },
            .forceLogout = [&]() -> QCoro::Task<> {
                ++logouts;
                co_return;
            },
            .sessionGeneration = [&] { return generation; },
            .renewDeviceToken = {},
            .quitDevice = {},
        });

        EXPECT_FALSE(test::runTask(session.renewAfterRejection()));
        EXPECT_EQ(logouts, c.logouts);
    }
}

}  // namespace
}  // namespace tavik
