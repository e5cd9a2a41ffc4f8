#include "features/staff/pos/models/past_order.h"

#include <QHashFunctions>

namespace tavik::pos {

QString commandeStatutText(CommandeStatut statut) {
    return statut == CommandeStatut::ouverte ? QStringLiteral("CommandeStatut.ouverte")
                                             : QStringLiteral("CommandeStatut.fermee");
}

PastOrder PastOrder::fromJson(JsonView json) {
    const JsonReader r(json);
    PastOrder o;
    o.id = r.string("id");
    o.total = r.number("total");
    o.dateHeure = r.dateTime("date_heure");
    o.statutCommande = r.enumValue("statut_commande", kCommandeStatutWire);
    o.numeroCommande = r.integer("numero_commande");
    o.numeroCommandeCode = r.string("numero_commande_code");
    o.idTable = r.string("id_table");
    o.createdAt = r.dateTime("created_at");
    o.updatedAt = r.dateTime("updated_at");
    o.numTable = r.optInteger("num_table");
    o.isComptoir = r.boolOr("is_comptoir", false);
    return o;
}

Json PastOrder::toJson() const {
    return Json::object({
        {"id", id},
        {"total", total},
        {"date_heure", dateHeure},
        {"statut_commande", enumWireText(kCommandeStatutWire, statutCommande)},
        {"numero_commande", numeroCommande},
        {"numero_commande_code", numeroCommandeCode},
        {"id_table", idTable},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"num_table", numTable ? Json(*numTable) : Json()},
        {"is_comptoir", isComptoir},
    });
}

QString PastOrder::toString() const {
    const QStringList fields{
        u"id: " + id,
        u"total: " + QString::number(total),
        u"dateHeure: " + json::formatInstant(dateHeure),
        u"statutCommande: " + commandeStatutText(statutCommande),
        u"numeroCommande: " + QString::number(numeroCommande),
        u"numeroCommandeCode: " + numeroCommandeCode,
        u"idTable: " + idTable,
        u"createdAt: " + json::formatInstant(createdAt),
        u"updatedAt: " + json::formatInstant(updatedAt),
        u"numTable: " + (numTable ? QString::number(*numTable) : QStringLiteral("null")),
        u"isComptoir: " + (isComptoir ? QStringLiteral("true") : QStringLiteral("false")),
    };
    return u"PastOrder(" + fields.join(u", ") + u')';
}

size_t qHash(const PastOrder& order, size_t seed) {
    return qHashMulti(seed, QStringLiteral("PastOrder"), order.toJson().toBytes());
}

}  // namespace tavik::pos
