#include "features/staff/ventes/models/remboursement.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::ventes {

RemboursementTvaLine RemboursementTvaLine::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .taux = r.string("taux"),
        .baseHt = r.string("base_ht"),
        .montantTva = r.string("montant_tva"),
        .montantTtc = r.string("montant_ttc"),
    };
}

Json RemboursementTvaLine::toJson() const {
    return Json::object({
        {"taux", taux},
        {"base_ht", baseHt},
        {"montant_tva", montantTva},
        {"montant_ttc", montantTtc},
    });
}

QString RemboursementTvaLine::toString() const {
    return recordText(u"RemboursementTvaLine", toJson());
}

RemboursementItem RemboursementItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .ticketLigneId = r.string("ticket_ligne_id"),
        .idContenir = r.string("id_contenir"),
        .libelle = r.string("libelle"),
        .tvaTaux = r.string("tva_taux"),
        .quantiteRemb = r.string("quantite_remb"),
        .puTtc = r.string("pu_ttc"),
        .totalTtc = r.string("total_ttc"),
        .totalHt = r.string("total_ht"),
        .totalTva = r.string("total_tva"),
    };
}

Json RemboursementItem::toJson() const {
    return Json::object({
        {"ticket_ligne_id", ticketLigneId},
        {"id_contenir", idContenir},
        {"libelle", libelle},
        {"tva_taux", tvaTaux},
        {"quantite_remb", quantiteRemb},
        {"pu_ttc", puTtc},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
    });
}

QString RemboursementItem::toString() const {
    return recordText(u"RemboursementItem", toJson());
}

Remboursement Remboursement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .idTicketAddition = r.string("id_ticket_addition"),
        .numeroRemboursement = r.string("numero_remboursement"),
        .dateHeure = r.string("date_heure"),
        .moyenRemboursement = r.string("moyen_remboursement"),
        .motif = r.string("motif"),
        .typeRemboursement = r.string("type_remboursement"),
        .totalTtc = r.string("total_ttc"),
        .totalHt = r.string("total_ht"),
        .totalTva = r.string("total_tva"),
        .tvaSummary = r.listOrEmpty("tva_summary", &RemboursementTvaLine::fromJson),
        .items = r.listOrEmpty("items", &RemboursementItem::fromJson),
        .signature = r.string("signature"),
        .hashPrevRemboursement = r.string("hash_prev_remboursement"),
    };
}

Json Remboursement::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"id_ticket_addition", idTicketAddition},
        {"numero_remboursement", numeroRemboursement},
        {"date_heure", dateHeure},
        {"moyen_remboursement", moyenRemboursement},
        {"motif", motif},
        {"type_remboursement", typeRemboursement},
        {"total_ttc", totalTtc},
        {"total_ht", totalHt},
        {"total_tva", totalTva},
        {"tva_summary", tvaSummary},
        {"items", items},
        {"signature", signature},
        {"hash_prev_remboursement", hashPrevRemboursement},
    });
}

QString Remboursement::toString() const {
    return recordText(u"Remboursement", toJson());
}

RemboursementListResponse RemboursementListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .items = r.list("items", &Remboursement::fromJson),
        .totalCount = r.integer("total_count"),
        .offset = r.integer("offset"),
        .limit = r.integer("limit"),
    };
}

Json RemboursementListResponse::toJson() const {
    return Json::object({
        {"items", items},
        {"total_count", totalCount},
        {"offset", offset},
        {"limit", limit},
    });
}

QString RemboursementListResponse::toString() const {
    return recordText(u"RemboursementListResponse", toJson());
}

size_t qHash(const RemboursementTvaLine& value, size_t seed) {
    return recordHash(u"RemboursementTvaLine", value.toJson(), seed);
}
size_t qHash(const RemboursementItem& value, size_t seed) {
    return recordHash(u"RemboursementItem", value.toJson(), seed);
}
size_t qHash(const Remboursement& value, size_t seed) {
    return recordHash(u"Remboursement", value.toJson(), seed);
}
size_t qHash(const RemboursementListResponse& value, size_t seed) {
    return recordHash(u"RemboursementListResponse", value.toJson(), seed);
}

}  // namespace tavik::ventes
