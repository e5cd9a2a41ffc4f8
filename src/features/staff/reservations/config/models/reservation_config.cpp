#include "features/staff/reservations/config/models/reservation_config.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::reservations {

namespace {

int configInt(const JsonReader& reader, std::string_view key) {
    return static_cast<int>(reader.integer(key));
}

int configIntOr(const JsonReader& reader, std::string_view key, int fallback) {
    return static_cast<int>(reader.integerOr(key, fallback));
}

std::optional<int> configOptInt(const JsonReader& reader, std::string_view key) {
    const std::optional<qint64> value = reader.optInteger(key);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace

ReservationServiceWindow ReservationServiceWindow::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.weekday = configInt(r, "weekday"), .start = r.string("start"), .end = r.string("end")};
}

Json ReservationServiceWindow::toJson() const {
    return Json::object({{"weekday", weekday}, {"start", start}, {"end", end}});
}

QString ReservationServiceWindow::toString() const {
    return recordText(u"ReservationServiceWindow", toJson());
}

ReservationDurationRule ReservationDurationRule::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.maxParty = configInt(r, "max_party"), .minutes = configInt(r, "minutes")};
}

Json ReservationDurationRule::toJson() const {
    return Json::object({{"max_party", maxParty}, {"minutes", minutes}});
}

QString ReservationDurationRule::toString() const {
    return recordText(u"ReservationDurationRule", toJson());
}

ReservationConfig ReservationConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    ReservationConfig c;
    c.idResto = r.string("id_resto");
    c.enabled = r.boolean("enabled");
    c.validationMode =
        r.enumValue("validation_mode", kReservationValidationModeWire, ReservationValidationMode::unknown);
    c.minPartySize = configInt(r, "min_party_size");
    c.maxPartySize = configInt(r, "max_party_size");
    c.leadTimeMinutes = configInt(r, "lead_time_minutes");
    c.horizonDays = configInt(r, "horizon_days");
    c.slotIntervalMinutes = configInt(r, "slot_interval_minutes");
    c.serviceWindows = r.list("service_windows", &ReservationServiceWindow::fromJson);
    c.defaultSeatingDurationMinutes = configInt(r, "default_seating_duration_minutes");
    c.overbookingPercent = configInt(r, "overbooking_percent");
    c.depositEnabled = r.boolean("deposit_enabled");
    c.depositMode = r.enumValue("deposit_mode", kReservationDepositModeWire, ReservationDepositMode::unknown);
    c.depositAmount = r.number("deposit_amount");
    c.autoDisableOrdering = r.boolean("auto_disable_ordering");
    c.autoDisableLeadMinutes = configInt(r, "auto_disable_lead_minutes");
    c.smsEnabled = r.boolean("sms_enabled");
    c.reminderLeadMinutes = configInt(r, "reminder_lead_minutes");
    c.noShowDelayMinutes = configInt(r, "no_show_delay_minutes");
    c.bufferMinutes = configInt(r, "buffer_minutes");
    c.tableInventoryEnabled = r.boolean("table_inventory_enabled");
    c.autoAssignOnline = r.boolean("auto_assign_online");
    c.createdAt = r.dateTime("created_at");
    c.updatedAt = r.dateTime("updated_at");
    c.autoConfirmMaxPartySize = configOptInt(r, "auto_confirm_max_party_size");
    c.sameDayCutoffTime = r.optString("same_day_cutoff_time");
    c.cancellationPolicyText = r.optString("cancellation_policy_text");
    if (!r.isAbsent("duration_rules")) {
        c.durationRules = r.list("duration_rules", &ReservationDurationRule::fromJson);
    }
    c.maxCoversPerSlot = configOptInt(r, "max_covers_per_slot");
    c.holdEnabled = r.boolOr("hold_enabled", false);
    c.holdMode = r.optEnum("hold_mode", kReservationHoldModeWire, ReservationHoldMode::unknown)
                     .value_or(ReservationHoldMode::perGuest);
    c.holdAmount = r.numberOr("hold_amount", 15.0);
    c.holdMinPartySize = configIntOr(r, "hold_min_party_size", 1);
    c.holdVatRate = r.numberOr("hold_vat_rate", 10.0);
    c.holdStaffRequired = r.boolOr("hold_staff_required", false);
    c.holdLinkTtlMinutes = configIntOr(r, "hold_link_ttl_minutes", 45);
    c.onlinePaymentReady = r.boolOr("online_payment_ready", false);
    c.lateCancelChargeEnabled = r.boolOr("late_cancel_charge_enabled", false);
    c.lateCancelDelayMinutes = configIntOr(r, "late_cancel_delay_minutes", 1440);
    return c;
}

Json ReservationConfig::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"enabled", enabled},
        {"validation_mode", enumWireText(kReservationValidationModeWire, validationMode)},
        {"min_party_size", minPartySize},
        {"max_party_size", maxPartySize},
        {"lead_time_minutes", leadTimeMinutes},
        {"horizon_days", horizonDays},
        {"slot_interval_minutes", slotIntervalMinutes},
        {"service_windows", serviceWindows},
        {"default_seating_duration_minutes", defaultSeatingDurationMinutes},
        {"overbooking_percent", overbookingPercent},
        {"deposit_enabled", depositEnabled},
        {"deposit_mode", toWire(depositMode)},
        {"deposit_amount", depositAmount},
        {"auto_disable_ordering", autoDisableOrdering},
        {"auto_disable_lead_minutes", autoDisableLeadMinutes},
        {"sms_enabled", smsEnabled},
        {"reminder_lead_minutes", reminderLeadMinutes},
        {"no_show_delay_minutes", noShowDelayMinutes},
        {"buffer_minutes", bufferMinutes},
        {"table_inventory_enabled", tableInventoryEnabled},
        {"auto_assign_online", autoAssignOnline},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"auto_confirm_max_party_size", autoConfirmMaxPartySize},
        {"same_day_cutoff_time", sameDayCutoffTime},
        {"cancellation_policy_text", cancellationPolicyText},
        {"duration_rules", durationRules},
        {"max_covers_per_slot", maxCoversPerSlot},
        {"hold_enabled", holdEnabled},
        {"hold_mode", toWire(holdMode)},
        {"hold_amount", holdAmount},
        {"hold_min_party_size", holdMinPartySize},
        {"hold_vat_rate", holdVatRate},
        {"hold_staff_required", holdStaffRequired},
        {"hold_link_ttl_minutes", holdLinkTtlMinutes},
        {"online_payment_ready", onlinePaymentReady},
        {"late_cancel_charge_enabled", lateCancelChargeEnabled},
        {"late_cancel_delay_minutes", lateCancelDelayMinutes},
    });
}

QString ReservationConfig::toString() const {
    return recordText(u"ReservationConfig", toJson());
}

size_t qHash(const ReservationServiceWindow& value, size_t seed) {
    return recordHash(u"ReservationServiceWindow", value.toJson(), seed);
}
size_t qHash(const ReservationDurationRule& value, size_t seed) {
    return recordHash(u"ReservationDurationRule", value.toJson(), seed);
}
size_t qHash(const ReservationConfig& value, size_t seed) {
    return recordHash(u"ReservationConfig", value.toJson(), seed);
}

}  // namespace tavik::reservations
