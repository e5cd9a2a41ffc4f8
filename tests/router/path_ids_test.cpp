// An id read from a location reaches its page decoded, and goes back into a server path as one
// encoded segment: a "/", "?" or "#" inside it never changes which resource is asked for, and an
// id that is only "." or ".." is refused.

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"
#include "core/api/in_memory_token_providers.h"
#include "platform/net/path_segment.h"
#include "platform/time/system_clock.h"
#include "router_harness.h"
#include "session_fixtures.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

namespace tavik::router_test {
namespace {

TEST(PathIds, AreEncodedAgainIntoServerPaths) {
    const struct {
        const char* location;
        const char* argument;
        const char* id;
        QString (*endpoint)(const QString&);
        const char* target;
    } rows[] = {
        {"/staff/etablissement/employes-terminaux/employe/a%2F..%2Fadmin", "id", "a/../admin",
         &Endpoints::userById, "/api/users/a%2F..%2Fadmin"},
        {"/client/reservation/r1%3Fx%3D1%23y", "restoId", "r1?x=1#y", &Endpoints::restosPublic,
         "/api/restos/public/r1%3Fx%3D1%23y"},
    };
    SessionSetup setup;
    setup.auth = personal(makeUser(UserRole::patron));
    setup.permissions = allPermissions();
    RouterHarness harness(setup);
    test::StandInBackend backend;
    ApiClient client(ApiConfig{.baseUrl = backend.baseUrl()},
                     std::make_shared<InMemoryCustomerTokenProvider>(),
                     std::make_shared<InMemoryAuthTokenProvider>(), std::make_shared<SystemClock>());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.location);
        const auto outcome = harness.resolve(QString::fromLatin1(row.location));
        const QString id = outcome.argument(QString::fromLatin1(row.argument));
        EXPECT_EQ(id, QString::fromLatin1(row.id));
        const qsizetype before = backend.requests().size();
        try {
            test::runTask(client.get(row.endpoint(id)));
        } catch (const AppException&) {
            // Nothing is scripted: the stand-in answers 404 once it has recorded the request.
        }
        ASSERT_EQ(backend.requests().size(), before + 1);
        EXPECT_EQ(backend.requests().last().target, QByteArray(row.target));
    }

    // A whole id of "." or ".." would name the parent resource: it is refused before any request.
    const auto outcome =
        harness.resolve(QStringLiteral("/staff/etablissement/employes-terminaux/device/%2E%2E"));
    const QString dots = outcome.argument(QStringLiteral("id"));
    EXPECT_EQ(dots, QStringLiteral(".."));
    const qsizetype before = backend.requests().size();
    EXPECT_THROW(Endpoints::deviceDetail(dots), InvalidPathSegment);
    EXPECT_EQ(backend.requests().size(), before);
}

}  // namespace
}  // namespace tavik::router_test
