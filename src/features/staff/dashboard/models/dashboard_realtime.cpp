/*
 * Converts the live snapshot between JSON and records, with their text and hash.
 * DashboardRealtime::fromJson reads the outer object and hands its nested parts to the smaller
 * records; toJson rebuilds the same shape and is also what the hashes are computed from. Two of
 * the nested parts may be absent, and that absence is carried through every conversion instead of
 * being replaced by zeros.
 */
#include "features/staff/dashboard/models/dashboard_realtime.h"

#include "core/utils/json_reader.h"
#include "features/staff/dashboard/models/dashboard_record_text.h"

namespace tavik::dashboard {

// The total is read on its own and not summed from the other two: with 3 in preparation and 2
// ready, it stays what the server sent, 5 or not.
DashboardItemsInProgress DashboardItemsInProgress::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.total = r.integer("total"),
            .enPreparation = r.integer("en_preparation"),
            .pretAServir = r.integer("pret_a_servir")};
}

Json DashboardItemsInProgress::toJson() const {
    return Json::object({{"total", Json(total)},
                         {"en_preparation", Json(enPreparation)},
                         {"pret_a_servir", Json(pretAServir)}});
}

QString DashboardItemsInProgress::toString() const {
    return DashboardRecordText("DashboardItemsInProgress")
        .field("total", total)
        .field("enPreparation", enPreparation)
        .field("pretAServir", pretAServir)
        .done();
}

// Holds a single figure but stays a record of its own, so that the snapshot can tell no order
// information from a total of 0.
DashboardOrdersInProgress DashboardOrdersInProgress::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.total = r.integer("total")};
}

Json DashboardOrdersInProgress::toJson() const {
    return Json::object({{"total", Json(total)}});
}

QString DashboardOrdersInProgress::toString() const {
    return DashboardRecordText("DashboardOrdersInProgress").field("total", total).done();
}

// Only the device name is read as optional, so a label for the register needs a fallback such as
// the id. The opening time is read whatever is_open says.
DashboardCashRegister DashboardCashRegister::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.isOpen = r.boolean("is_open"),
            .deviceId = r.string("device_id"),
            .deviceName = r.optString("device_name"),
            .fondOuverture = r.number("fond_ouverture"),
            .soldeActuel = r.number("solde_actuel"),
            .openedAt = r.dateTime("opened_at")};
}

// A register without a name keeps its device_name key, through the optional handed to Json.
Json DashboardCashRegister::toJson() const {
    return Json::object({{"is_open", Json(isOpen)},
                         {"device_id", Json(deviceId)},
                         {"device_name", Json(deviceName)},
                         {"fond_ouverture", Json(fondOuverture)},
                         {"solde_actuel", Json(soldeActuel)},
                         {"opened_at", Json(openedAt)}});
}

QString DashboardCashRegister::toString() const {
    return DashboardRecordText("DashboardCashRegister")
        .field("isOpen", isOpen)
        .field("deviceId", deviceId)
        .field("deviceName", deviceName)
        .field("fondOuverture", fondOuverture)
        .field("soldeActuel", soldeActuel)
        .field("openedAt", openedAt)
        .done();
}

// The item counts are read as a required record, the orders and the register as optional ones. An
// empty cashRegister is therefore a different state from a register whose isOpen is false, and
// callers must test the optional first.
DashboardRealtime DashboardRealtime::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.timestamp = r.dateTime("timestamp"),
            .itemsInProgress = r.record("items_in_progress", &DashboardItemsInProgress::fromJson),
            .ordersInProgress = r.optRecord("orders_in_progress", &DashboardOrdersInProgress::fromJson),
            .pendingServiceRequests = r.integer("pending_service_requests"),
            .cashRegister = r.optRecord("cash_register", &DashboardCashRegister::fromJson),
            .stockAlerts = r.integer("stock_alerts")};
}

// For an absent part, a default Json is written under its key, so the object has the same six keys
// in each case. The test must come before the arrow, as an empty optional has no value to convert.
Json DashboardRealtime::toJson() const {
    return Json::object({{"timestamp", Json(timestamp)},
                         {"items_in_progress", itemsInProgress.toJson()},
                         {"orders_in_progress", ordersInProgress ? ordersInProgress->toJson() : Json()},
                         {"pending_service_requests", Json(pendingServiceRequests)},
                         {"cash_register", cashRegister ? cashRegister->toJson() : Json()},
                         {"stock_alerts", Json(stockAlerts)}});
}

// The optionals are handed to field as they are, without being unwrapped first.
QString DashboardRealtime::toString() const {
    return DashboardRecordText("DashboardRealtime")
        .field("timestamp", timestamp)
        .field("itemsInProgress", itemsInProgress)
        .field("ordersInProgress", ordersInProgress)
        .field("pendingServiceRequests", pendingServiceRequests)
        .field("cashRegister", cashRegister)
        .field("stockAlerts", stockAlerts)
        .done();
}

// As the hash goes through toJson, the name passed here keeps apart record types whose JSON
// happens to match.
size_t qHash(const DashboardItemsInProgress& value, size_t seed) {
    return dashboardRecordHash("DashboardItemsInProgress", value.toJson(), seed);
}
size_t qHash(const DashboardOrdersInProgress& value, size_t seed) {
    return dashboardRecordHash("DashboardOrdersInProgress", value.toJson(), seed);
}
size_t qHash(const DashboardCashRegister& value, size_t seed) {
    return dashboardRecordHash("DashboardCashRegister", value.toJson(), seed);
}
// The timestamp is part of the JSON, so two snapshots with the same figures taken at different
// moments are normally hashed differently, and they also compare as unequal.
size_t qHash(const DashboardRealtime& value, size_t seed) {
    return dashboardRecordHash("DashboardRealtime", value.toJson(), seed);
}

}  // namespace tavik::dashboard
