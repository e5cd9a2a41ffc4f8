#include "core/models/resto_table.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

RestoTable RestoTable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .etage = r.integer("etage"),
        .paymentMode = r.enumValue("payment_mode", kPaymentModeWire, PaymentMode::unknown),
        .isComptoir = r.boolean("is_comptoir"),
        .isTableService = r.boolean("is_table_service"),
        .idResto = r.string("id_resto"),
        .happyHour = r.boolean("happyHour"),
        .qrCodeLinked = r.boolean("qrCodeLinked"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .numero = r.optInteger("numero"),
        .nbPlaces = r.optInteger("nb_places"),
        .xx = r.optNumber("xx"),
        .yy = r.optNumber("yy"),
        .rotation = r.optNumber("rotation"),
        .mapScale = r.numberOr("map_scale", 1.0),
        .photoUrl = r.optString("photo_url"),
        .numeroComptoir = r.optInteger("numero_comptoir"),
        .orderingEnabled = r.boolOr("ordering_enabled", true),
        .orderingBlockReason = r.optString("ordering_block_reason"),
        .isClickCollectComptoir = r.boolOr("is_click_collect_comptoir", false),
        .linkPrimaryTableId = r.optString("link_primary_table_id"),
        .linkLabel = r.optString("link_label"),
    };
}

Json RestoTable::toJson() const {
    return Json::object({
        {"id", id},
        {"etage", etage},
        {"payment_mode", wireCode(paymentMode)},
        {"is_comptoir", isComptoir},
        {"is_table_service", isTableService},
        {"id_resto", idResto},
        {"happyHour", happyHour},
        {"qrCodeLinked", qrCodeLinked},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"numero", numero},
        {"nb_places", nbPlaces},
        {"xx", xx},
        {"yy", yy},
        {"rotation", rotation},
        {"map_scale", mapScale},
        {"photo_url", photoUrl},
        {"numero_comptoir", numeroComptoir},
        {"ordering_enabled", orderingEnabled},
        {"ordering_block_reason", orderingBlockReason},
        {"is_click_collect_comptoir", isClickCollectComptoir},
        {"link_primary_table_id", linkPrimaryTableId},
        {"link_label", linkLabel},
    });
}

QString RestoTable::toString() const {
    return recordText(u"RestoTable", toJson());
}

}  // namespace tavik
