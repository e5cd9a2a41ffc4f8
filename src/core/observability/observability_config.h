#pragma once

#include <QString>

#include <optional>

namespace tavik {

// The crash-reporting settings of this build, read once at start-up.
struct ObservabilityConfig {
    QString dsn;          // trimmed; empty when the build gives none
    QString environment;  // "prod", "ppr", "dev" or what the build names
    std::optional<QString> release;

    // Crash reporting runs only with a well-formed address in "prod" or "ppr".
    bool enabled() const;

    // The build-time settings (build_settings.h) that fromEnvironment reads.
    struct BuildSettings {
        QString dsn;
        QString environment;
        QString release;
        QString apiBaseUrl;
        QString prodApiHost;
        QString pprApiHost;
    };
    static BuildSettings buildSettings();

    static ObservabilityConfig fromEnvironment();
    static ObservabilityConfig fromSettings(const BuildSettings& settings);
    // The environment setting trimmed and lower-cased; when empty, "prod" or "ppr" for the hosts
    // of those servers and "dev" for any other.
    static QString resolveEnvironment(const BuildSettings& settings);
    // An http(s) address with a public key, a host and a project.
    static bool isWellFormedDsn(const QString& text);

    friend bool operator==(const ObservabilityConfig&, const ObservabilityConfig&) = default;
};

}  // namespace tavik
