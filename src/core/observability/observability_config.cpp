/*
 * Derives the crash-reporting settings from constants compiled into the program. fromEnvironment()
 * passes those constants to fromSettings(), which trims them and settles the environment name;
 * tests or other callers can give fromSettings() their own values. enabled() then judges the
 * finished result.
 */
#include "core/observability/observability_config.h"

#include "core/observability/build_settings.h"
#include "platform/crash/crash_dsn.h"

#include <QUrl>

namespace tavik {

bool ObservabilityConfig::enabled() const {
    // The comparison is case-sensitive and relies on resolveEnvironment having lower-cased the
    // name. A build named "staging" stays off even with a valid address.
    return !dsn.isEmpty() && isWellFormedDsn(dsn) && (environment == u"prod" || environment == u"ppr");
}

ObservabilityConfig::BuildSettings ObservabilityConfig::buildSettings() {
    return {QString::fromUtf8(build_settings::kSentryDsn),   QString::fromUtf8(build_settings::kEnvironment),
            QString::fromUtf8(build_settings::kRelease),     QString::fromUtf8(build_settings::kApiBaseUrl),
            QString::fromUtf8(build_settings::kProdApiHost), QString::fromUtf8(build_settings::kPprApiHost)};
}

ObservabilityConfig ObservabilityConfig::fromEnvironment() {
    return fromSettings(buildSettings());
}

ObservabilityConfig ObservabilityConfig::fromSettings(const BuildSettings& settings) {
    ObservabilityConfig config;
    config.dsn = settings.dsn.trimmed();
    config.environment = resolveEnvironment(settings);
    const QString release = settings.release.trimmed();
    // A blank release stays nullopt instead of becoming an empty string.
    if (!release.isEmpty()) {
        config.release = release;
    }
    return config;
}

QString ObservabilityConfig::resolveEnvironment(const BuildSettings& settings) {
    const QString named = settings.environment.trimmed().toLower();
    if (!named.isEmpty()) {
        return named;
    }
    // Without a scheme QUrl reads the text as a path, so the host is empty and the result is
    // "dev".
    const QString host = QUrl(settings.apiBaseUrl.trimmed()).host().toLower();
    // An unset host name never matches, not even the empty host of an unreadable address.
    const auto is = [&host](const QString& configured) {
        return !host.isEmpty() && host == configured.trimmed().toLower();
    };
    // Tested first, so "prod" wins if both settings name the same host.
    if (is(settings.prodApiHost)) {
        return QStringLiteral("prod");
    }
    if (is(settings.pprApiHost)) {
        return QStringLiteral("ppr");
    }
    return QStringLiteral("dev");
}

bool ObservabilityConfig::isWellFormedDsn(const QString& text) {
    return CrashDsn::parse(text).has_value();
}

}  // namespace tavik
