/*
 * Turns the guest's session, with its nested table, restaurant and QR code records, into JSON and
 * back; the text form and the hash are both derived from toJson.
 */
#include "features/client_web/models/client_infos_state.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

// Key styles are mixed: qrCodeResolved and numeroCommande are camel case, the rest lower case with
// underscores. They must match toJson exactly, or a saved field would not be read back.
ClientInfosState ClientInfosState::fromJson(JsonView json) {
    const JsonReader r(json);
    return ClientInfosState{
        .idCommande = r.optString("id_commande"),
        .idClient = r.optString("id_client"),
        .clientName = r.optString("client_name"),
        .table = r.optRecord("table", &RestoTable::fromJson),
        .resto = r.optRecord("resto", &RestoPublicResp::fromJson),
        .qrCodeResolved = r.optRecord("qrCodeResolved", &QrCodePublicResp::fromJson),
        .blockedCommande = r.boolOr("blocked_commande", false),
        .numeroCommande = r.optString("numeroCommande"),
        .isClickAndCollect = r.boolOr("is_click_and_collect", false),
    };
}

// An unset nested record is written as null instead of being dropped.
Json ClientInfosState::toJson() const {
    return Json::object({
        {"id_commande", idCommande},
        {"id_client", idClient},
        {"client_name", clientName},
        {"table", table ? table->toJson() : Json()},
        {"resto", resto ? resto->toJson() : Json()},
        {"qrCodeResolved", qrCodeResolved ? qrCodeResolved->toJson() : Json()},
        {"blocked_commande", blockedCommande},
        {"numeroCommande", numeroCommande},
        {"is_click_and_collect", isClickAndCollect},
    });
}

QString ClientInfosState::toString() const {
    return recordText(u"ClientInfosState", toJson());
}

size_t qHash(const ClientInfosState& value, size_t seed) {
    return recordHash(u"ClientInfosState", value.toJson(), seed);
}

}  // namespace tavik::client_web
