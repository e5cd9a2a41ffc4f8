/*
 * Reads and writes an account together with its figures, reusing the field groups declared for the
 * shared base record. The figures form a nested object with their own reader and writer, which the
 * account's fromJson and toJson call for the "stats" key. Both records derive text and hash from
 * their JSON.
 */
#include "features/staff/clients_pro/models/client_pro_overview.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/models/client_pro_fiche_wire.h"

namespace tavik::clients_pro {

// The five figures are required, so the zero defaults of the struct never stand in for a missing
// key.
ClientProOverviewStats ClientProOverviewStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .encoursTotalEur = r.number("encours_total_eur"),
        .encoursRetardEur = r.number("encours_retard_eur"),
        .nbFacturesImpayees = r.integer("nb_factures_impayees"),
        .nbFacturesEnRetard = r.integer("nb_factures_en_retard"),
        .caEmis12MoisEur = r.number("ca_emis_12_mois_eur"),
    };
}

Json ClientProOverviewStats::toJson() const {
    return Json::object({
        {"encours_total_eur", encoursTotalEur},
        {"encours_retard_eur", encoursRetardEur},
        {"nb_factures_impayees", nbFacturesImpayees},
        {"nb_factures_en_retard", nbFacturesEnRetard},
        {"ca_emis_12_mois_eur", caEmis12MoisEur},
    });
}

QString ClientProOverviewStats::toString() const {
    return recordText(u"ClientProOverviewStats", toJson(), {{"ca_emis_12_mois_eur", u"caEmis12MoisEur"}});
}

ClientProOverview ClientProOverview::fromJson(JsonView json) {
    const JsonReader r(json);
    ClientProOverview overview;
    readClientProFields(r, overview);
    // Read after the shared fields, so a bad shared field is reported before a missing "stats".
    overview.stats = r.record("stats", &ClientProOverviewStats::fromJson);
    return overview;
}

Json ClientProOverview::toJson() const {
    Json json = Json::object();
    // Billing comes before contact and the payment term before the invoicing frequency, the
    // reverse of ClientPro in both cases. The group order therefore cannot be shared between the
    // two records.
    writeClientProFields(json, *this, kClientProIdentityFields, kClientProBillingFields,
                         kClientProContactFields, kClientProStatusFields, kClientProPaymentTermFields,
                         kClientProInvoicingFields, kClientProPaymentMethodFields, kClientProNotesFields);
    json.set("stats", stats.toJson());
    writeClientProFields(json, *this, kClientProStampFields);
    return json;
}

QString ClientProOverview::toString() const {
    return recordText(u"ClientProOverview", toJson());
}

size_t qHash(const ClientProOverviewStats& stats, size_t seed) {
    return recordHash(u"ClientProOverviewStats", stats.toJson(), seed);
}

size_t qHash(const ClientProOverview& overview, size_t seed) {
    return recordHash(u"ClientProOverview", overview.toJson(), seed);
}

}  // namespace tavik::clients_pro
