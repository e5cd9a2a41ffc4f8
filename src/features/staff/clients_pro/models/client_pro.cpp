/*
 * Reads and writes a professional account by running the shared field groups over one JSON object
 * and adding the single key the account has on its own. Text and hash follow from toJson.
 */
#include "features/staff/clients_pro/models/client_pro.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/models/client_pro_fiche_wire.h"

namespace tavik::clients_pro {

ClientPro ClientPro::fromJson(JsonView json) {
    const JsonReader r(json);
    // Built empty and then filled, because designated initializers cannot name members inherited
    // from ClientProFiche.
    ClientPro client;
    readClientProFields(r, client);
    client.idLigneCompte411 = r.string("id_ligne_compte_411");
    return client;
}

Json ClientPro::toJson() const {
    Json json = Json::object();
    writeClientProFields(json, *this, kClientProIdentityFields, kClientProContactFields,
                         kClientProBillingFields, kClientProStatusFields, kClientProInvoicingFields,
                         kClientProPaymentTermFields, kClientProPaymentMethodFields);
    // Placed between two group writes because keys are appended in call order: payment method,
    // this key, then notes and stamps.
    json.set("id_ligne_compte_411", idLigneCompte411);
    writeClientProFields(json, *this, kClientProNotesFields, kClientProStampFields);
    return json;
}

QString ClientPro::toString() const {
    return recordText(u"ClientPro", toJson(), {{"id_ligne_compte_411", u"idLigneCompte411"}});
}

size_t qHash(const ClientPro& client, size_t seed) {
    return recordHash(u"ClientPro", client.toJson(), seed);
}

}  // namespace tavik::clients_pro
