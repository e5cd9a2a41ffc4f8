/*
 * Carries one sent or attempted payment reminder between the server's JSON and a plain record, and
 * answers two questions about it: whether it was triggered automatically and whether its sending
 * failed. Both answers compare a text field kept as the server spells it.
 */
#include "features/staff/clients_pro/models/relance_facture.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// Exact match on "AUTO"; any other text, even "auto", counts as not automatic. The optional user
// id plays no part.
bool RelanceFacture::estAutomatique() const {
    return declencheePar == u"AUTO"_s;
}

// Decided by the sending status alone: an erreurMessage without "ECHEC" does not make the reminder
// a failure.
bool RelanceFacture::estEchec() const {
    return statutEnvoi == u"ECHEC"_s;
}

RelanceFacture RelanceFacture::fromJson(JsonView json) {
    const JsonReader r(json);
    // The user id and the error message are the only keys that may be absent.
    return {
        .id = r.string("id"),
        .idFactureB2b = r.string("id_facture_b2b"),
        .idResto = r.string("id_resto"),
        .niveau = r.enumValue("niveau", kNiveauRelanceWire),
        .envoyeeAt = r.dateTime("envoyee_at"),
        .declencheePar = r.string("declenchee_par"),
        .destinataireEmail = r.string("destinataire_email"),
        .objet = r.string("objet"),
        .statutEnvoi = r.string("statut_envoi"),
        .declencheeParUserId = r.optString("declenchee_par_user_id"),
        .erreurMessage = r.optString("erreur_message"),
    };
}

Json RelanceFacture::toJson() const {
    return Json::object({
        {"id", id},
        {"id_facture_b2b", idFactureB2b},
        {"id_resto", idResto},
        {"niveau", wireCode(niveau)},
        {"envoyee_at", json::formatInstant(envoyeeAt)},
        {"declenchee_par", declencheePar},
        {"destinataire_email", destinataireEmail},
        {"objet", objet},
        {"statut_envoi", statutEnvoi},
        {"declenchee_par_user_id", declencheeParUserId},
        {"erreur_message", erreurMessage},
    });
}

QString RelanceFacture::toString() const {
    return recordText(u"RelanceFacture", toJson());
}

size_t qHash(const RelanceFacture& relance, size_t seed) {
    return recordHash(u"RelanceFacture", relance.toJson(), seed);
}

}  // namespace tavik::clients_pro
