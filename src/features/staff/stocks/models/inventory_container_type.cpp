/*
 * Reads a stock container from its JSON record and writes it back under the same eight keys. The
 * text form is built from that JSON, so it follows any change to toJson, whereas the hash mixes
 * the fields directly.
 */
#include "features/staff/stocks/models/inventory_container_type.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::stocks {

InventoryContainerType InventoryContainerType::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .contenance = r.number("contenance"),
        .isDefault = r.boolean("is_default"),
        .inventoryItemId = r.string("inventory_item_id"),
        .idResto = r.string("id_resto"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json InventoryContainerType::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"contenance", contenance},
        {"is_default", isDefault},
        {"inventory_item_id", inventoryItemId},
        {"id_resto", idResto},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString InventoryContainerType::toString() const {
    return recordText(u"InventoryContainerType", toJson());
}

// Mixes the same eight fields that the defaulted operator== compares. A field added to the struct
// joins the comparison by itself but has to be added here, in fromJson and in toJson by hand.
size_t qHash(const InventoryContainerType& c, size_t seed) {
    return qHashMulti(seed, c.id, c.nom, c.contenance, c.isDefault, c.inventoryItemId, c.idResto, c.createdAt,
                      c.updatedAt);
}

}  // namespace tavik::stocks
