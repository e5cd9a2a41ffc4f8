// The update check: version comparison, the decision for the installed version, the manifest's
// reading, and a check against a manifest served over HTTP.

#include "core/api/api_client.h"
#include "core/api/in_memory_token_providers.h"
#include "core/update/update_service.h"
#include "core/update/version_compare.h"
#include "platform/time/system_clock.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using test::StandInBackend;
using test::StandInResponse;

TEST(CompareSemver, OrdersVersions) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } rows[] = {
        {"1.9.0", "1.10.0", -1},  // numbers, not texts
        {"1.10.0", "1.9.0", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.0.1", "1.2", 1},
        {"2.0.0-beta.2", "2.0.0", -1},  // a release is above its pre-releases
        {"2.0.0", "2.0.0-rc.1", 1},
        {"2.0.0-beta.2", "2.0.0-beta.11", -1},
        {"2.0.0-alpha", "2.0.0-beta", -1},
        {"2.0.0-alpha", "2.0.0-alpha.1", -1},  // a shorter list is below a longer one it starts
        {"2.0.0-1", "2.0.0-alpha", -1},        // a numeric identifier is below a text one
        {"2.0.0-Beta", "2.0.0-beta", -1},      // texts by character codes
        {"1.9.0+45", "1.9.0", 0},              // build information ignored
        {"1.9.0+45", "1.9.0+46", 0},
        {" 1.9.0 ", "1.9.0", 0},
        {"1.x.0", "1.0.0", 0},  // a part that is not a number counts as 0
        {"", "0.0.0", 0},
        {"1.0.0-beta+exp.sha", "1.0.0-beta", 0},
        {"99999999999.0", "1.0", 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(compareSemver(QString::fromLatin1(row.a), QString::fromLatin1(row.b)), row.expected)
            << row.a << " vs " << row.b;
    }
    // The part after "+" is dropped while parsing, so comparisons never see it. Pre-release
    // identifiers stay texts, even "2"; whether one is numeric matters only when two are compared.
    EXPECT_EQ(parseVersion(QStringLiteral("1.10.0-beta.2+45")),
              (ParsedVersion{{1, 10, 0}, {QStringLiteral("beta"), QStringLiteral("2")}}));
}

// Leaves open just the three fields that the decision table varies. The address and the notes are
// fixed because the expected outcomes do not depend on them.
UpdateInfo manifest(const char* latest, const char* minimum, bool mandatory) {
    return {.latestVersion = QString::fromLatin1(latest),
            .minimumSupportedVersion = QString::fromLatin1(minimum),
            .downloadUrl = QStringLiteral("https://downloads.example/tavik.deb"),
            .releaseNotes = std::nullopt,
            .mandatory = mandatory};
}

// Reduces the state to a plain value that a table row can hold and EXPECT_EQ can compare, without
// the manifest that some states carry.
enum class Outcome { none, optional, blocking };

// A state that is neither optional nor blocking is reported as none, so a new alternative in
// UpdateCheckState would pass for none until it is handled here.
Outcome outcomeOf(const UpdateCheckState& state) {
    if (std::holds_alternative<UpdateCheckOptional>(state)) {
        return Outcome::optional;
    }
    return std::holds_alternative<UpdateCheckBlocking>(state) ? Outcome::blocking : Outcome::none;
}

// Being below the minimum blocks even when the update is not mandatory: 1.9.0 against a minimum of
// 1.9.1. Being below the latest only is optional, or blocking if the manifest says mandatory. The
// comparison follows the version rules above, so 2.0.0-beta.2 is offered 2.0.0, while 1.9.0+45
// counts as 1.9.0 and is offered nothing.
TEST(UpdateDecision, HoldsBackOnlyVersionsBelowTheLatestOrTheMinimum) {
    const struct {
        const char* installed;
        UpdateInfo info;
        Outcome expected;
    } rows[] = {
        {"1.9.0", manifest("1.10.0", "1.0.0", false), Outcome::optional},
        {"1.9.0", manifest("1.10.0", "1.9.1", false), Outcome::blocking},
        {"2.0.0-beta.2", manifest("2.0.0", "1.0.0", false), Outcome::optional},
        {"1.9.0+45", manifest("1.9.0", "1.0.0", false), Outcome::none},
        {"1.10.0", manifest("1.9.0", "1.0.0", false), Outcome::none},
        {"1.9.0", manifest("1.10.0", "1.0.0", true), Outcome::blocking},
        // A mandatory update never blocks the version that is already the latest (or newer).
        {"1.10.0", manifest("1.10.0", "1.0.0", true), Outcome::none},
        {"1.11.0", manifest("1.10.0", "1.0.0", true), Outcome::none},
        {"1.10.0", manifest("1.10.0", "1.10.0", true), Outcome::none},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(outcomeOf(UpdateService::decide(row.info, QString::fromLatin1(row.installed))),
                  row.expected)
            << row.installed << " against " << row.info.toString().toStdString();
    }
}

// Null is accepted for the two optional fields: the notes become nullopt and mandatory becomes
// false. A value of the wrong type is never converted.
TEST(UpdateInfo, ReadsTheManifestStrictly) {
    const UpdateInfo info = UpdateInfo::fromJson(Json::parse(
        R"({"latest_version":"1.2.0","minimum_supported_version":"1.0.0","download_url":"https://d/x","release_notes":null,"mandatory":null})"));
    EXPECT_EQ(info, (UpdateInfo{QStringLiteral("1.2.0"), QStringLiteral("1.0.0"),
                                QStringLiteral("https://d/x"), std::nullopt, false}));
    // Writing the manifest out and reading it back must give the same value, also with the notes
    // absent.
    EXPECT_EQ(UpdateInfo::fromJson(info.toJson()), info);
    EXPECT_EQ(info.toString(),
              QStringLiteral("UpdateInfo(latestVersion: 1.2.0, minimumSupportedVersion: 1.0.0, "
                             "downloadUrl: https://d/x, releaseNotes: null, mandatory: false)"));
    EXPECT_EQ(toString(UpdateCheckState(UpdateCheckNone{})), QStringLiteral("UpdateCheckState.none()"));
    EXPECT_EQ(toString(UpdateCheckState(UpdateCheckBlocking{info})),
              QStringLiteral("UpdateCheckState.blocking(info: ") + info.toString() + u')');

    // In turn: a number where a text is needed, the text "true" where a boolean is needed, and no
    // download_url at all. The reader throws for these; turning the error into "nothing to do" is
    // left to the check, as the HTTP tests show.
    for (
        const char* wrong : {
            R"({"latest_version":2,"minimum_supported_version":"1.0.0","download_url":"x"})",
            R"({"latest_version":"2","minimum_supported_version":"1.0.0","download_url":"x","mandatory":"true"})",
            R"({"latest_version":"2","minimum_supported_version":"1.0.0"})",
        }) {
        EXPECT_THROW(UpdateInfo::fromJson(Json::parse(wrong)), JsonReadError) << wrong;
    }
}

// All trailing slashes of the base are removed before the folder is added, so three slashes or
// none lead to a single one.
TEST(UpdateManifestUrl, NamesThePlatformFolder) {
    EXPECT_EQ(versionManifestUrl(QStringLiteral("https://dl.example/tavik///"), QStringLiteral("linux")),
              QStringLiteral("https://dl.example/tavik/linux/version.json"));
    EXPECT_EQ(versionManifestUrl(QStringLiteral("https://dl.example"), QStringLiteral("windows")),
              QStringLiteral("https://dl.example/windows/version.json"));
#ifdef Q_OS_LINUX
    EXPECT_EQ(currentPlatformKey(), QStringLiteral("linux"));
#endif
}

// The backend is declared before the client because the client's configuration asks it for its
// address while the fixture is being built. Reversing the two would read an object that does not
// exist yet.
class UpdateCheckOverHttp : public ::testing::Test {
  protected:
    // Runs the whole path from the address to the state. runTask() hands back the finished result,
    // so the local service outlives the task that uses it. The slash at the end of "/downloads/"
    // is taken off again when the address is built.
    UpdateCheckState check(const QString& installed = QStringLiteral("1.9.0")) {
        const QUrl url(versionManifestUrl(backend.rootUrl().toString() + QStringLiteral("/downloads/"),
                                          QStringLiteral("linux")));
        const UpdateService service(manifestFetchOver(client), url, installed);
        return test::runTask(service.check());
    }
    // Must match the path that check() arrives at, since the answers are registered under it.
    static constexpr const char* kPath = "/downloads/linux/version.json";
    StandInBackend backend;
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        ApiConfig{.baseUrl = backend.baseUrl()}, std::make_shared<InMemoryCustomerTokenProvider>(),
        std::make_shared<InMemoryAuthTokenProvider>(), std::make_shared<SystemClock>());
};

TEST_F(UpdateCheckOverHttp, FindsAnOptionalUpdate) {
    backend.on("GET", QString::fromLatin1(kPath),
               StandInResponse::jsonText(R"({"latest_version":"1.10.0","minimum_supported_version":"1.0.0",
                   "download_url":"https://dl.example/tavik-1.10.0.deb","release_notes":"Notes","mandatory":false})"));
    const UpdateCheckState state = check();
    ASSERT_TRUE(std::holds_alternative<UpdateCheckOptional>(state));
    EXPECT_EQ(std::get<UpdateCheckOptional>(state).info.releaseNotes, QStringLiteral("Notes"));
    // One check costs exactly one request.
    EXPECT_EQ(backend.count("GET", QString::fromLatin1(kPath)), 1);
}

// Covers a blank body, JSON of the wrong shape, a field of the wrong type, broken JSON and two
// HTTP errors. None of them may escape from check() as an exception, or the test would fail before
// comparing the state.
TEST_F(UpdateCheckOverHttp, AnyFailureMeansNothingToDo) {
    const QList<StandInResponse> answers{
        StandInResponse::text(QStringLiteral("   ")),
        StandInResponse::jsonText("[1, 2]"),
        StandInResponse::jsonText(
            R"({"latest_version":2,"minimum_supported_version":"1","download_url":"x"})"),
        StandInResponse::jsonText("{not json"),
        StandInResponse::jsonText(R"({"detail":"Not found"})", 404),
        StandInResponse::empty(500),
    };
    for (const StandInResponse& answer : answers) {
        // Registers the next answer under the same path, then runs a new check against it.
        backend.on("GET", QString::fromLatin1(kPath), answer);
        EXPECT_TRUE(std::holds_alternative<UpdateCheckNone>(check()));
    }
}

// The state alone would prove little, because a failed fetch ends in UpdateCheckNone too. The flag
// shows that the fetch function was not even called.
TEST(UpdateCheck, WithoutAManifestAddressAsksNothing) {
    bool asked = false;
    const UpdateService service(
        [&asked](QUrl) -> QCoro::Task<QString> {
            asked = true;
            co_return QString();
        },
        QUrl(), QStringLiteral("1.0.0"));
    EXPECT_TRUE(std::holds_alternative<UpdateCheckNone>(test::runTask(service.check())));
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace tavik
