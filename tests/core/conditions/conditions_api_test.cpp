/*
 * Reads the active conditions through their provider against a scripted backend and counts the
 * requests to see what is cached. One scope is held for the whole test and the reads run one after
 * another, so a repeated id can be answered from the earlier result. The count is 1 after `r 1`, 2
 * after `none`, and stays there.
 */
#include "core/conditions/conditions_api.h"
#include "support/auth/auth_core_session.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using namespace test;

QJsonObject version(const char* id) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r 1"},
                       {"numero", 3},
                       {"published_at", "2025-02-01T10:00:00Z"},
                       {"template_code", "CGV"},
                       {"template_version", "1"},
                       {"contenu_markdown", "# Titre"},
                       {"contenu_sha256", "abc"},
                       {"est_active", true},
                       {"url_html", "https://example.org/cgv"}};
}

TEST(ConditionsApiTest, ActiveVersionIsCachedPerRestaurant) {
    AuthCoreSession s;
    s.backend.on("GET", "/restos/public/r 1/conditions", StandInResponse::json(version("v3")));
    // The 404 has to come out as an empty optional; thrown as an error, it would end the test at
    // the first read of `none`.
    s.backend.on("GET", "/restos/public/none/conditions", StandInResponse::json(QJsonObject{}, 404));
    const Scope scope = s.container->scope();

    // The id travels percent-encoded as one path segment.
    const std::optional<ConditionsVersion> v = runTask(scope.future(activeConditionsProvider("r 1")));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->id, "v3");
    EXPECT_EQ(s.backend.requests().size(), 1);
    EXPECT_TRUE(s.backend.lastRequest()->target.contains("r%201"));

    // No published conditions: nothing, cached like a version.
    EXPECT_FALSE(runTask(scope.future(activeConditionsProvider("none"))).has_value());
    EXPECT_FALSE(runTask(scope.future(activeConditionsProvider("none"))).has_value());
    // Reading `r 1` again after another id still gives its version: each id keeps its own entry.
    EXPECT_FALSE(runTask(scope.future(activeConditionsProvider("r 1"))) == std::nullopt);
    EXPECT_EQ(s.backend.requests().size(), 2);

    // An empty id asks nothing.
    EXPECT_FALSE(runTask(scope.future(activeConditionsProvider(QString()))).has_value());
    EXPECT_EQ(s.backend.requests().size(), 2);
}

}  // namespace
}  // namespace tavik
