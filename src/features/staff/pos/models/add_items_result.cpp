#include "features/staff/pos/models/add_items_result.h"

#include "core/models/record_text.h"

#include <QHashFunctions>

namespace tavik::pos {

AddItemsResult AddItemsResult::fromJson(JsonView json) {
    const JsonReader r(json);
    AddItemsResult a;
    a.commandeId = r.string("commande_id");
    a.createdContenirIds = r.stringListOrEmpty("created_contenir_ids");
    a.createdContenirMenuIds = r.stringListOrEmpty("created_contenir_menu_ids");
    a.idClientPayeur = r.optString("id_client_payeur");
    return a;
}

Json AddItemsResult::toJson() const {
    return Json::object({
        {"commande_id", commandeId},
        {"created_contenir_ids", createdContenirIds},
        {"created_contenir_menu_ids", createdContenirMenuIds},
        {"id_client_payeur", idClientPayeur ? Json(*idClientPayeur) : Json()},
    });
}

QString AddItemsResult::toString() const {
    return recordText(u"AddItemsResult", toJson());
}

size_t qHash(const AddItemsResult& result, size_t seed) {
    return qHashMulti(seed, QStringLiteral("AddItemsResult"), result.commandeId, result.createdContenirIds,
                      result.createdContenirMenuIds, result.idClientPayeur.value_or(QString()),
                      result.idClientPayeur.has_value());
}

}  // namespace tavik::pos
