/*
 * Converts the e-invoicing configuration and its connection credentials to and from their JSON
 * forms. The provider has three separate spellings: one exchanged with the server, one for display
 * and one for diagnostics. Only the first is read back, so it must match what the configuration
 * reader accepts.
 */
#include "features/staff/settings/models/einvoice_pa_config.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::settings {

using namespace Qt::StringLiterals;

// The test names one provider and gives the other spelling to everything else, so a third
// enumerator needs its own branch here, in the two functions below and in the reader.
QString einvoiceProviderWire(EinvoiceProvider provider) {
    return provider == EinvoiceProvider::factpulse ? u"FACTPULSE"_s : u"IOPOLE"_s;
}

QString einvoiceProviderLabel(EinvoiceProvider provider) {
    return provider == EinvoiceProvider::factpulse ? u"FactPulse"_s : u"IOPOLE"_s;
}

QString toString(EinvoiceProvider provider) {
    return provider == EinvoiceProvider::factpulse ? u"EinvoiceProvider.factpulse"_s
                                                   : u"EinvoiceProvider.iopole"_s;
}

EinvoicePaConfig EinvoicePaConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<EinvoiceProvider> provider;
    if (const std::optional<QString> wire = r.optString("provider")) {
        // The comparison is exact, so a lowercase spelling is rejected like an unknown name. Only
        // an absent or null provider leaves the member empty.
        if (*wire == u"IOPOLE"_s) {
            provider = EinvoiceProvider::iopole;
        } else if (*wire == u"FACTPULSE"_s) {
            provider = EinvoiceProvider::factpulse;
        } else {
            throw JsonReadError("provider", "unknown e-invoicing provider: " + wire->toStdString());
        }
    }
    return {.restoId = r.string("resto_id"),
            .provider = provider,
            .paDestination = r.optString("pa_destination"),
            .hasCredentials = r.boolean("has_credentials")};
}

Json EinvoicePaConfig::toJson() const {
    return Json::object({{"resto_id", restoId},
                         {"provider", provider ? Json(einvoiceProviderWire(*provider)) : Json()},
                         {"pa_destination", paDestination},
                         {"has_credentials", hasCredentials}});
}

QString PdpCredentials::toString() const {
    // The client secret is left out on purpose of the text, so keep it out when adding fields. The
    // three values go into one arg() call, which substitutes in a single pass: a "%2F" inside the
    // first URL is not mistaken for the %2 marker.
    return u"PdpCredentials(flowServiceUrl: %1, tokenUrl: %2, clientId: %3)"_s.arg(flowServiceUrl, tokenUrl,
                                                                                   clientId);
}

// Unlike the text form, this carries the client secret.
Json PdpCredentials::toJson() const {
    return Json::object({{"flow_service_url", flowServiceUrl},
                         {"token_url", tokenUrl},
                         {"client_id", clientId},
                         {"client_secret", clientSecret}});
}

// Equal credentials must hash equally, so only fields that equality compares may take part.
size_t qHash(const PdpCredentials& credentials, size_t seed) {
    return qHashMulti(seed, credentials.flowServiceUrl, credentials.tokenUrl, credentials.clientId,
                      credentials.clientSecret);
}

}  // namespace tavik::settings
