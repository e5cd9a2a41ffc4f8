// The staff token proxy once its container is gone: a request still retrying, or still waiting
// for a renewal, ends as a signed-out session's request instead of reaching into freed state.

#include "support/auth/auth_core_session.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using namespace test;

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
        auto outcome = std::make_shared<test::detail::TaskOutcome<ApiResponse>>();
        auto runner = test::detail::awaitInto(std::move(request), outcome);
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
