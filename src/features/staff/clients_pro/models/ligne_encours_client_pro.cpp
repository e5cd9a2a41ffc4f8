/*
 * Carries one consumption charged to a customer's account between the server's JSON and a plain
 * record. The ticket, the consumer and the invoice are optional on reading, whereas the amounts,
 * the label and both dates are required. The text and the hash both start from toJson.
 */
#include "features/staff/clients_pro/models/ligne_encours_client_pro.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

LigneEncoursClientPro LigneEncoursClientPro::fromJson(JsonView json) {
    const JsonReader r(json);
    // An absent optional key stays an empty optional, which == treats as different from an empty
    // string.
    return {
        .id = r.string("id"),
        .idClientPro = r.string("id_client_pro"),
        .idTicketAddition = r.optString("id_ticket_addition"),
        .idConsommateurPro = r.optString("id_consommateur_pro"),
        .consommateurPrenom = r.optString("consommateur_prenom"),
        .consommateurNom = r.optString("consommateur_nom"),
        .dateConsommation = r.dateTime("date_consommation"),
        .montantHt = r.number("montant_ht"),
        .montantTva = r.number("montant_tva"),
        .montantTtc = r.number("montant_ttc"),
        .libelle = r.string("libelle"),
        .idFactureB2b = r.optString("id_facture_b2b"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json LigneEncoursClientPro::toJson() const {
    // Both dates are passed as QDateTime, so Json's own conversion decides their form, not
    // json::formatInstant.
    return Json::object({
        {"id", id},
        {"id_client_pro", idClientPro},
        {"id_ticket_addition", idTicketAddition},
        {"id_consommateur_pro", idConsommateurPro},
        {"consommateur_prenom", consommateurPrenom},
        {"consommateur_nom", consommateurNom},
        {"date_consommation", dateConsommation},
        {"montant_ht", montantHt},
        {"montant_tva", montantTva},
        {"montant_ttc", montantTtc},
        {"libelle", libelle},
        {"id_facture_b2b", idFactureB2b},
        {"created_at", createdAt},
    });
}

QString LigneEncoursClientPro::toString() const {
    // The extra pair gives the field name to print for the key id_facture_b2b. It concerns the
    // text only; recordHash below receives no such pair.
    return recordText(u"LigneEncoursClientPro", toJson(), {{"id_facture_b2b", u"idFactureB2b"}});
}

size_t qHash(const LigneEncoursClientPro& ligne, size_t seed) {
    return recordHash(u"LigneEncoursClientPro", ligne.toJson(), seed);
}

}  // namespace tavik::clients_pro
