#pragma once

// The establishment's connection to its accredited e-invoicing platform: which platform it uses
// and whether credentials are stored. The credentials travel one way, when connecting: the
// secret never comes back and is never part of a text form or a log line.

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::settings {

enum class EinvoiceProvider { iopole, factpulse };

// "IOPOLE", "FACTPULSE".
QString einvoiceProviderWire(EinvoiceProvider provider);
// "IOPOLE", "FactPulse".
QString einvoiceProviderLabel(EinvoiceProvider provider);
QString toString(EinvoiceProvider provider);

struct EinvoicePaConfig {
    QString restoId{};
    std::optional<EinvoiceProvider> provider{};
    std::optional<QString> paDestination{};
    // Credentials are stored: what "connected" means.
    bool hasCredentials = false;
    TAVIK_VALUE_RECORD(EinvoicePaConfig, restoId, provider, paDestination, hasCredentials)

    // Fails (JsonReadError) on a missing or mistyped "resto_id" or "has_credentials" and on a
    // provider that is neither wire value.
    static EinvoicePaConfig fromJson(JsonView json);
    Json toJson() const;
};

struct PdpCredentials {
    QString flowServiceUrl{};
    QString tokenUrl{};
    QString clientId{};
    QString clientSecret{};

    bool operator==(const PdpCredentials&) const = default;
    // The three fields that are not secret.
    QString toString() const;
    // The four keys, texts as given.
    Json toJson() const;
};

size_t qHash(const PdpCredentials& credentials, size_t seed = 0);

}  // namespace tavik::settings
