#include "core/observability/observability_config.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using Settings = ObservabilityConfig::BuildSettings;

constexpr char kDsn[] = "https://pubkey@o1.ingest.example.io/42";

Settings settings(QString dsn, QString environment, QString apiBaseUrl = {}, QString release = {}) {
    return {std::move(dsn),
            std::move(environment),
            std::move(release),
            std::move(apiBaseUrl),
            QStringLiteral("api.tavik.example"),
            QStringLiteral("api-ppr.tavik.example")};
}

TEST(ObservabilityConfigTest, EnabledOnlyWithWellFormedAddressInProdOrPpr) {
    struct Case {
        const char* name;
        Settings settings;
        const char* environment;
        bool enabled;
    };
    const QString dsn = QString::fromLatin1(kDsn);
    const Case cases[] = {
        {"prod", settings(dsn, "prod"), "prod", true},
        {"ppr", settings(dsn, "ppr"), "ppr", true},
        {"dev with an address", settings(dsn, "dev"), "dev", false},
        {"capitals and blanks", settings(dsn, "  PROD \t"), "prod", true},
        {"another name", settings(dsn, "staging"), "staging", false},
        {"pre-production host", settings(dsn, "", "https://API-PPR.tavik.example/api"), "ppr", true},
        {"production host", settings(dsn, " ", "https://api.tavik.example/api"), "prod", true},
        {"other host", settings(dsn, "", "https://localhost:8000/api"), "dev", false},
        {"unreadable server address", settings(dsn, "", "::::"), "dev", false},
        {"no server address", settings(dsn, ""), "dev", false},
        {"no address", settings("", "prod"), "prod", false},
        {"blank address", settings("   ", "prod"), "prod", false},
        {"address without public key", settings("https://o1.ingest.example.io/42", "prod"), "prod", false},
        {"address with only / as path", settings("https://pubkey@o1.ingest.example.io/", "prod"), "prod",
         false},
        {"address without scheme", settings("pubkey@o1.ingest.example.io/42", "prod"), "prod", false},
        {"address with another scheme", settings("ftp://pubkey@o1.ingest.example.io/42", "prod"), "prod",
         false},
        {"address with blanks around", settings(u"  " + dsn + u"\n", "prod"), "prod", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObservabilityConfig config = ObservabilityConfig::fromSettings(c.settings);
        EXPECT_EQ(config.environment, QString::fromLatin1(c.environment));
        EXPECT_EQ(config.enabled(), c.enabled);
    }
}

TEST(ObservabilityConfigTest, UnsetServerHostsNeverMatch) {
    // An unreadable server address has an empty host: it must not equal an unset host name.
    Settings s = settings(QString::fromLatin1(kDsn), "", "not a url");
    s.prodApiHost.clear();
    s.pprApiHost.clear();
    EXPECT_EQ(ObservabilityConfig::resolveEnvironment(s), "dev");
}

TEST(ObservabilityConfigTest, TrimsAddressAndRelease) {
    const ObservabilityConfig blank =
        ObservabilityConfig::fromSettings(settings(QStringLiteral(" x "), "prod", {}, "   "));
    EXPECT_EQ(blank.dsn, "x");
    EXPECT_FALSE(blank.release.has_value());
    const ObservabilityConfig named =
        ObservabilityConfig::fromSettings(settings({}, "prod", {}, " tavik@2.1.0 "));
    EXPECT_EQ(named.release, "tavik@2.1.0");
}

TEST(ObservabilityConfigTest, DefaultBuildHasCrashReportingOff) {
    // This test build gives no crash-reporting address.
    EXPECT_FALSE(ObservabilityConfig::fromEnvironment().enabled());
}

}  // namespace
}  // namespace tavik
