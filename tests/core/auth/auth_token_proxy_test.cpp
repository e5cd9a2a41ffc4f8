// The staff token proxy once its container is gone or going: a request still retrying, still
// waiting for a renewal, or resuming while the container is torn down ends as a signed-out
// session's request instead of reaching into freed state; and every token it hands out is held
// for masking.

#include "support/auth/auth_core_session.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/observability/held_secrets.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace test;

// What the token proxy answered when asked from inside the container's teardown.
struct TeardownRead {
    bool asked = false;
    bool threw = false;
    std::optional<QString> token;
};
TeardownRead teardownRead;

// Reads the access token through the proxy when it is disposed, as a request resuming during the
// teardown would. Built before the notifier, it goes after it.
const Provider<int> tokenReadAtTeardownProvider{"tokenReadAtTeardownProvider", [](Ref& ref) {
                                                    const std::shared_ptr<AuthTokenProvider> tokens =
                                                        ref.watch(authTokenProviderProvider);
                                                    ref.onDispose([tokens] {
                                                        teardownRead.asked = true;
                                                        try {
                                                            teardownRead.token = tokens->accessToken();
                                                        } catch (...) {
                                                            teardownRead.threw = true;
                                                        }
                                                    });
                                                    return 0;
                                                }};

TEST(AuthTokenProxyTest, AskedDuringTheTeardownItAnswersSignedOut) {
    teardownRead = TeardownRead{};
    AuthCoreSession s;
    EXPECT_EQ(s.container->read(tokenReadAtTeardownProvider), 0);
    s.scriptUserLogin(s.token(15min), "r1");
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    s.container.reset();
    EXPECT_TRUE(teardownRead.asked);
    EXPECT_FALSE(teardownRead.threw);
    EXPECT_EQ(teardownRead.token, std::nullopt);
}

TEST(AuthTokenProxyTest, EveryTokenHandedOutStaysMaskedAfterItsRenewal) {
    HeldSecrets::forgetAll();
    AuthCoreSession s;
    s.scriptUserLogin(s.token(15min, "first"), "r1");
    runTask(s.auth().loginUser("lea@example.org", "secret"));
    const std::shared_ptr<AuthTokenProvider> tokens = s.container->read(authTokenProviderProvider);
    const QString first = tokens->accessToken().value();
    // Whatever held it on the way in is forgotten: the proxy holds what it hands to a request.
    HeldSecrets::forgetAll();
    EXPECT_EQ(tokens->accessToken(), first);
    const QString renewed = s.token(15min, "renewed");
    s.backend.on(
        "POST", "/auth/refresh-token",
        StandInResponse::json(QJsonObject{{"access_token", renewed}, {"refresh_token", "r2-refresh"}}));
    EXPECT_TRUE(runTask(s.auth().refreshToken()));
    EXPECT_EQ(tokens->accessToken(), renewed);
    // Many secrets later (terminal secrets, renewals), the refused token is still masked.
    for (int i = 0; i < 200; ++i) {
        HeldSecrets::hold(QStringLiteral("terminal-secret-%1").arg(i));
    }
    EXPECT_EQ(HeldSecrets::mask(QStringLiteral("token %1 expired").arg(first)),
              QStringLiteral("token [Filtered] expired"));
    EXPECT_EQ(HeldSecrets::mask(renewed), QStringLiteral("[Filtered]"));
    HeldSecrets::forgetAll();
}

TEST(AuthTokenProxyTest, ARequestOutlivingItsContainerEndsSignedOut) {
    enum class Wait { retry, renewal };
    const struct {
        const char* name;
        Wait wait;
    } rows[] = {{"waiting for its retry", Wait::retry}, {"waiting for a renewal", Wait::renewal}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AuthCoreSession s;
        s.scriptUserLogin(s.token(15min), "r1");
        runTask(s.auth().loginUser("lea@example.org", "secret"));
        if (row.wait == Wait::retry) {
            s.backend.on("GET", "/ping", StandInResponse::empty(503));
        } else {
            s.backend.on("GET", "/ping", StandInResponse::empty(401));
            s.backend.on("POST", "/auth/refresh-token",
                         StandInResponse::json(QJsonObject{{"access_token", s.token(15min, "renewed")},
                                                           {"refresh_token", "r2"}})
                             .heldUntilReleased());
        }
        const std::shared_ptr<ApiClient> client = s.container->read(apiClientProvider);
        QCoro::Task<ApiResponse> request = client->get(QStringLiteral("/ping"));
        if (row.wait == Wait::retry) {
            ASSERT_TRUE(waitUntil([&] { return s.clock->nextTimeout().has_value(); }));
        } else {
            ASSERT_TRUE(s.backend.waitForRequests("POST", "/auth/refresh-token", 1));
        }
        s.container.reset();
        s.backend.releaseHeld();
        // The retry waits run on the fake clock: let them pass.
        auto outcome = std::make_shared<test::awaiting::TaskOutcome<ApiResponse>>();
        auto runner = test::awaiting::awaitInto(std::move(request), outcome);
        ASSERT_TRUE(waitUntil([&] {
            if (s.clock->nextTimeout()) {
                s.clock->advance(*s.clock->nextTimeout());
            }
            return outcome->done;
        }));
        ASSERT_TRUE(outcome->error);
        EXPECT_THROW(std::rethrow_exception(outcome->error), AppException);
    }
}

}  // namespace
}  // namespace tavik
