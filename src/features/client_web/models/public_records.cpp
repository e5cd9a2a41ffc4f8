/*
 * Converts the four public records to and from JSON. In each fromJson the plain readers mark the
 * required keys, the "opt" readers leave a field unset, and the "Or" readers supply a default.
 * Each toJson lists all its keys, and toString and qHash work from that same JSON, so a field
 * added to a record needs a line in both directions. Payment modes go through one shared helper,
 * so that the QR code record and the click-and-collect record write them alike.
 */
#include "features/client_web/models/public_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

// An unset mode becomes a default-built Json, which is the null the records write; a set one
// becomes its wire text.
Json paymentModeJson(const std::optional<PaymentMode>& mode) {
    return mode ? Json(wireCode(*mode)) : Json();
}

// The estimation flag is the one boolean here with a default: an answer or a stored session
// without that key still reads, as false, whereas the other two flags have to be present.
RestoPublicResp RestoPublicResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return RestoPublicResp{
        .id = r.string("id"),
        .nom = r.string("nom"),
        .adresse = r.string("adresse"),
        .isOpen = r.boolean("is_open"),
        .clientCancelRequiresValidation = r.boolean("client_cancel_requires_validation"),
        .telephone = r.optString("telephone"),
        .email = r.optString("email"),
        .pathImage = r.optString("path_image"),
        .conditionGeneraleVente = r.optString("condition_generale_vente"),
        .wifiName = r.optString("wifi_name"),
        .wifiPassword = r.optString("wifi_password"),
        .googleReviewUrl = r.optString("google_review_url"),
        .isEstimationForClientEnabled = r.boolOr("is_estimation_for_client_enabled", false),
    };
}

Json RestoPublicResp::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"adresse", adresse},
        {"is_open", isOpen},
        {"client_cancel_requires_validation", clientCancelRequiresValidation},
        {"telephone", telephone},
        {"email", email},
        {"path_image", pathImage},
        {"condition_generale_vente", conditionGeneraleVente},
        {"wifi_name", wifiName},
        {"wifi_password", wifiPassword},
        {"google_review_url", googleReviewUrl},
        {"is_estimation_for_client_enabled", isEstimationForClientEnabled},
    });
}

QString RestoPublicResp::toString() const {
    return recordText(u"RestoPublicResp", toJson());
}

// A payment mode text that is not in the wire table becomes PaymentMode::unknown and not an unset
// field, so "sent but not recognised" stays apart from "not sent". The two booleans are optional
// for a like reason: unset is not the same as false.
QrCodePublicResp QrCodePublicResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return QrCodePublicResp{
        .idResto = r.string("id_resto"),
        .idTable = r.string("id_table"),
        .tableNumero = r.optInteger("table_numero"),
        .paymentMode = r.optEnum("payment_mode", kPaymentModeWire, PaymentMode::unknown),
        .isTableService = r.optBool("is_table_service"),
        .orderingEnabled = r.optBool("ordering_enabled"),
    };
}

Json QrCodePublicResp::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"id_table", idTable},
        {"table_numero", tableNumero},
        {"payment_mode", paymentModeJson(paymentMode)},
        {"is_table_service", isTableService},
        {"ordering_enabled", orderingEnabled},
    });
}

QString QrCodePublicResp::toString() const {
    return recordText(u"QrCodePublicResp", toJson());
}

// The answer to can_switch is required, while the details around it may be missing: ids and reason
// stay unset, the list of deleted lines becomes empty and same_session becomes false.
CheckClientSessionResp CheckClientSessionResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return CheckClientSessionResp{
        .canSwitch = r.boolean("can_switch"),
        .previousTableId = r.optString("previous_table_id"),
        .previousCommandeId = r.optString("previous_commande_id"),
        .previousClientId = r.optString("previous_client_id"),
        .blockingReason = r.optString("blocking_reason"),
        .deletedLineIds = r.stringListOrEmpty("deleted_line_ids"),
        .deletedCommandeId = r.optString("deleted_commande_id"),
        .sameSession = r.boolOr("same_session", false),
    };
}

Json CheckClientSessionResp::toJson() const {
    // Starts as an empty array, so that no deleted line is written as [] and not as null.
    Json ids = Json::array();
    for (const QString& id : deletedLineIds) {
        ids.append(id);
    }
    return Json::object({
        {"can_switch", canSwitch},
        {"previous_table_id", previousTableId},
        {"previous_commande_id", previousCommandeId},
        {"previous_client_id", previousClientId},
        {"blocking_reason", blockingReason},
        {"deleted_line_ids", std::move(ids)},
        {"deleted_commande_id", deletedCommandeId},
        {"same_session", sameSession},
    });
}

QString CheckClientSessionResp::toString() const {
    return recordText(u"CheckClientSessionResp", toJson());
}

// The service windows have three states: no list (unset), an empty list, and a list with entries.
// Equality tells the first two apart, so the absence is tested before the list is read.
ClickAndCollectPublicConfig ClickAndCollectPublicConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<QList<Json>> windows;
    if (!r.isAbsent("service_windows")) {
        // Each element is turned from a view into a Json value of its own and is not interpreted
        // further, so windows of whatever shape are carried along.
        windows = r.list("service_windows", [](JsonView v) { return v.toJson(); });
    }
    // Unlike in the QR code record, table service has a default here and ordering_enabled is
    // required, so the same JSON keys do not follow the same rules in both records.
    return ClickAndCollectPublicConfig{
        .restoId = r.string("resto_id"),
        .restoNom = r.string("resto_nom"),
        .enabled = r.boolean("enabled"),
        .tableId = r.string("table_id"),
        .tableNumero = r.optInteger("table_numero"),
        .paymentMode = r.optEnum("payment_mode", kPaymentModeWire, PaymentMode::unknown),
        .isTableService = r.boolOr("is_table_service", false),
        .orderingEnabled = r.boolean("ordering_enabled"),
        .prepTimeMinutes = r.integer("prep_time_minutes"),
        .pickupMessage = r.optString("pickup_message"),
        .isOpen = r.boolean("is_open"),
        .serviceWindows = std::move(windows),
    };
}

Json ClickAndCollectPublicConfig::toJson() const {
    return Json::object({
        {"resto_id", restoId},
        {"resto_nom", restoNom},
        {"enabled", enabled},
        {"table_id", tableId},
        {"table_numero", tableNumero},
        {"payment_mode", paymentModeJson(paymentMode)},
        {"is_table_service", isTableService},
        {"ordering_enabled", orderingEnabled},
        {"prep_time_minutes", prepTimeMinutes},
        {"pickup_message", pickupMessage},
        {"is_open", isOpen},
        {"service_windows", serviceWindows},
    });
}

QString ClickAndCollectPublicConfig::toString() const {
    return recordText(u"ClickAndCollectPublicConfig", toJson());
}

// The hash covers every key that toJson writes, so two records that compare equal hash alike for
// the same seed.
size_t qHash(const RestoPublicResp& value, size_t seed) {
    return recordHash(u"RestoPublicResp", value.toJson(), seed);
}
size_t qHash(const QrCodePublicResp& value, size_t seed) {
    return recordHash(u"QrCodePublicResp", value.toJson(), seed);
}
size_t qHash(const CheckClientSessionResp& value, size_t seed) {
    return recordHash(u"CheckClientSessionResp", value.toJson(), seed);
}
size_t qHash(const ClickAndCollectPublicConfig& value, size_t seed) {
    return recordHash(u"ClickAndCollectPublicConfig", value.toJson(), seed);
}

}  // namespace tavik::client_web
