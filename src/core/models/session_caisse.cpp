#include "core/models/session_caisse.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

MouvementCaisse MouvementCaisse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idSessionCaisse = r.string("id_session_caisse"),
        .idResto = r.string("id_resto"),
        .idDevice = r.optString("id_device"),
        .idUser = r.optString("id_user"),
        .type = r.string("type"),
        .montant = r.number("montant"),
        .sens = r.string("sens"),
        .motif = r.optString("motif"),
        .dateHeure = r.dateTime("date_heure"),
        .sourceType = r.optString("source_type"),
        .sourceId = r.optString("source_id"),
        .signature = r.string("signature"),
        .hashPrevMouvement = r.string("hash_prev_mouvement"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json MouvementCaisse::toJson() const {
    return Json::object({
        {"id", id},
        {"id_session_caisse", idSessionCaisse},
        {"id_resto", idResto},
        {"id_device", idDevice},
        {"id_user", idUser},
        {"type", type},
        {"montant", montant},
        {"sens", sens},
        {"motif", motif},
        {"date_heure", dateHeure},
        {"source_type", sourceType},
        {"source_id", sourceId},
        {"signature", signature},
        {"hash_prev_mouvement", hashPrevMouvement},
        {"created_at", createdAt},
    });
}

SessionCaisse SessionCaisse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .idDevice = r.string("id_device"),
        .idUserOuverture = r.string("id_user_ouverture"),
        .idUserFermeture = r.optString("id_user_fermeture"),
        .userOuverturePrenom = r.optString("user_ouverture_prenom"),
        .userOuvertureNom = r.optString("user_ouverture_nom"),
        .userFermeturePrenom = r.optString("user_fermeture_prenom"),
        .userFermetureNom = r.optString("user_fermeture_nom"),
        .statut = r.string("statut"),
        .ouverteAt = r.dateTime("ouverte_at"),
        .fermeeAt = r.optDateTime("fermee_at"),
        .clotureeAt = r.optDateTime("cloturee_at"),
        .fondOuverture = r.number("fond_ouverture"),
        .comptageOuverture = r.optNumber("comptage_ouverture"),
        .comptageFermeture = r.optNumber("comptage_fermeture"),
        .theoriqueFermeture = r.optNumber("theorique_fermeture"),
        .ecartFermeture = r.optNumber("ecart_fermeture"),
        .commentaireFermeture = r.optString("commentaire_fermeture"),
        .idTicketZ = r.optString("id_ticket_z"),
        .deviceName = r.optString("device_name"),
        .soldeTheorique = r.optNumber("solde_theorique"),
        .mouvements = r.listOrEmpty("mouvements", &MouvementCaisse::fromJson),
    };
}

Json SessionCaisse::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"id_device", idDevice},
        {"id_user_ouverture", idUserOuverture},
        {"id_user_fermeture", idUserFermeture},
        {"user_ouverture_prenom", userOuverturePrenom},
        {"user_ouverture_nom", userOuvertureNom},
        {"user_fermeture_prenom", userFermeturePrenom},
        {"user_fermeture_nom", userFermetureNom},
        {"statut", statut},
        {"ouverte_at", ouverteAt},
        {"fermee_at", fermeeAt},
        {"cloturee_at", clotureeAt},
        {"fond_ouverture", fondOuverture},
        {"comptage_ouverture", comptageOuverture},
        {"comptage_fermeture", comptageFermeture},
        {"theorique_fermeture", theoriqueFermeture},
        {"ecart_fermeture", ecartFermeture},
        {"commentaire_fermeture", commentaireFermeture},
        {"id_ticket_z", idTicketZ},
        {"device_name", deviceName},
        {"solde_theorique", soldeTheorique},
        {"mouvements", mouvements},
    });
}

TicketZRef TicketZRef::fromJson(JsonView json) {
    return {.id = JsonReader(json).string("id")};
}

Json TicketZRef::toJson() const {
    return Json::object({{"id", id}});
}

CloseSessionCaisseResponse CloseSessionCaisseResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .session = r.record("session", &SessionCaisse::fromJson),
        .ticketZ = r.optRecord("ticket_z", &TicketZRef::fromJson),
        .ticketZError = r.optString("ticket_z_error"),
    };
}

Json CloseSessionCaisseResponse::toJson() const {
    return Json::object({{"session", session}, {"ticket_z", ticketZ}, {"ticket_z_error", ticketZError}});
}

SessionCaisseListResponse SessionCaisseListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .items = r.list("items", &SessionCaisse::fromJson),
        .totalCount = r.integer("total_count"),
        .offset = r.integer("offset"),
        .limit = r.integer("limit"),
    };
}

Json SessionCaisseListResponse::toJson() const {
    return Json::object(
        {{"items", items}, {"total_count", totalCount}, {"offset", offset}, {"limit", limit}});
}

CashPendingPayment CashPendingPayment::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .paiementId = r.string("paiement_id"),
        .montant = r.number("montant"),
        .datePaiement = r.dateTime("date_paiement"),
        .idUser = r.optString("id_user"),
        .userPrenom = r.optString("user_prenom"),
        .userNom = r.optString("user_nom"),
        .numeroTicketAddition = r.optString("numero_ticket_addition"),
        .tableNumero = r.optString("table_numero"),
        .idCommande = r.optString("id_commande"),
        .idResto = r.string("id_resto"),
    };
}

Json CashPendingPayment::toJson() const {
    return Json::object({
        {"paiement_id", paiementId},
        {"montant", montant},
        {"date_paiement", datePaiement},
        {"id_user", idUser},
        {"user_prenom", userPrenom},
        {"user_nom", userNom},
        {"numero_ticket_addition", numeroTicketAddition},
        {"table_numero", tableNumero},
        {"id_commande", idCommande},
        {"id_resto", idResto},
    });
}

QString MouvementCaisse::toString() const {
    return recordText(u"MouvementCaisse", toJson());
}

QString SessionCaisse::toString() const {
    return recordText(u"SessionCaisse", toJson());
}

QString TicketZRef::toString() const {
    return recordText(u"TicketZRef", toJson());
}

QString CloseSessionCaisseResponse::toString() const {
    return recordText(u"CloseSessionCaisseResponse", toJson());
}

QString SessionCaisseListResponse::toString() const {
    return recordText(u"SessionCaisseListResponse", toJson());
}

QString CashPendingPayment::toString() const {
    return recordText(u"CashPendingPayment", toJson());
}

}  // namespace tavik
