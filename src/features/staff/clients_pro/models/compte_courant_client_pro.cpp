/*
 * Carries one customer's running account between the server's JSON and a plain record. fromJson
 * reads the keys and toJson writes the same ones back; the text and the hash are both built from
 * toJson, so a field left out of it would still count in == but vanish from the other two.
 */
#include "features/staff/clients_pro/models/compte_courant_client_pro.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

CompteCourantClientPro CompteCourantClientPro::fromJson(JsonView json) {
    const JsonReader r(json);
    // The total and the ceiling flag are taken as sent, not worked out from the two amounts and
    // encours_max_eur. Designated initializers must keep the order in which the struct declares
    // its fields.
    return {
        .clientProId = r.string("client_pro_id"),
        .raisonSociale = r.string("raison_sociale"),
        .encoursNonFactureTtc = r.number("encours_non_facture_ttc"),
        .encoursFactureNonPayeTtc = r.number("encours_facture_non_paye_ttc"),
        .soldeTotalTtc = r.number("solde_total_ttc"),
        .depassePlafond = r.boolean("depasse_plafond"),
        .nbLignesNonFacturees = r.integer("nb_lignes_non_facturees"),
        .statut = r.string("statut"),
        .encoursMaxEur = r.optNumber("encours_max_eur"),
    };
}

Json CompteCourantClientPro::toJson() const {
    return Json::object({
        {"client_pro_id", clientProId},
        {"raison_sociale", raisonSociale},
        {"encours_non_facture_ttc", encoursNonFactureTtc},
        {"encours_facture_non_paye_ttc", encoursFactureNonPayeTtc},
        {"solde_total_ttc", soldeTotalTtc},
        {"depasse_plafond", depassePlafond},
        {"nb_lignes_non_facturees", nbLignesNonFacturees},
        {"statut", statut},
        {"encours_max_eur", encoursMaxEur},
    });
}

QString CompteCourantClientPro::toString() const {
    return recordText(u"CompteCourantClientPro", toJson());
}

size_t qHash(const CompteCourantClientPro& compte, size_t seed) {
    return recordHash(u"CompteCourantClientPro", compte.toJson(), seed);
}

}  // namespace tavik::clients_pro
