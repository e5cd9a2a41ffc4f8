#include "features/staff/ventes/models/remise.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::ventes {

RemiseAllocation RemiseAllocation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .idContenir = r.string("id_contenir")};
}

Json RemiseAllocation::toJson() const {
    return Json::object({{"id", id}, {"id_contenir", idContenir}});
}

QString RemiseAllocation::toString() const {
    return recordText(u"RemiseAllocation", toJson());
}

Remise Remise::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .idCommande = r.optString("id_commande"),
        .libelle = r.string("libelle"),
        .source = r.string("source"),
        .scope = r.string("scope"),
        .taux = r.optString("taux"),
        .montant = r.optString("montant"),
        .appliqueeAt = r.string("appliquee_at"),
        .idUser = r.optString("id_user"),
        .userName = r.optString("user_name"),
        .motif = r.optString("motif"),
        .allocations = r.listOrEmpty("allocations", &RemiseAllocation::fromJson),
        .usageStatus = r.string("usage_status"),
        .totalLignes = r.optInteger("total_lignes"),
        .lignesPayees = r.optInteger("lignes_payees"),
        .numeroCommande = r.optString("numero_commande"),
    };
}

Json Remise::toJson() const {
    return Json::object({
        {"id", id},
        {"id_commande", idCommande},
        {"libelle", libelle},
        {"source", source},
        {"scope", scope},
        {"taux", taux},
        {"montant", montant},
        {"appliquee_at", appliqueeAt},
        {"id_user", idUser},
        {"user_name", userName},
        {"motif", motif},
        {"allocations", allocations},
        {"usage_status", usageStatus},
        {"total_lignes", totalLignes},
        {"lignes_payees", lignesPayees},
        {"numero_commande", numeroCommande},
    });
}

QString Remise::toString() const {
    return recordText(u"Remise", toJson());
}

RemiseListResponse RemiseListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    const JsonView counts = r.object("counts_par_statut");
    QMap<QString, qint64> byStatus;
    const JsonReader countsReader(counts);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const std::string_view key = counts.keyUtf8At(i);
        try {
            byStatus.insert(counts.keyAt(i), countsReader.integer(key));
        } catch (JsonReadError& e) {
            e.prependKey("counts_par_statut");
            throw;
        }
    }
    return {
        .items = r.list("items", &Remise::fromJson),
        .totalCount = r.integer("total_count"),
        .offset = r.integer("offset"),
        .limit = r.integer("limit"),
        .countsParStatut = byStatus,
    };
}

Json RemiseListResponse::toJson() const {
    return Json::object({
        {"items", items},
        {"total_count", totalCount},
        {"offset", offset},
        {"limit", limit},
        {"counts_par_statut", countsParStatut},
    });
}

QString RemiseListResponse::toString() const {
    return recordText(u"RemiseListResponse", toJson());
}

size_t qHash(const RemiseAllocation& value, size_t seed) {
    return recordHash(u"RemiseAllocation", value.toJson(), seed);
}
size_t qHash(const Remise& value, size_t seed) {
    return recordHash(u"Remise", value.toJson(), seed);
}
size_t qHash(const RemiseListResponse& value, size_t seed) {
    return recordHash(u"RemiseListResponse", value.toJson(), seed);
}

}  // namespace tavik::ventes
