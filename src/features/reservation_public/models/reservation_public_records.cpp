#include "features/reservation_public/models/reservation_public_records.h"

#include "core/utils/json_reader.h"

#include <array>

namespace tavik::reservation_public {

namespace {

int wholeNumber(const JsonReader& r, std::string_view key) {
    return static_cast<int>(r.integer(key));
}

int wholeNumberOr(const JsonReader& r, std::string_view key, int fallback) {
    return static_cast<int>(r.integerOr(key, fallback));
}

template <typename E, std::size_t N>
Json wireOf(const WireName<E> (&table)[N], const std::optional<E>& value) {
    return value ? Json(enumWireText(table, *value)) : Json();
}

}  // namespace

QString toString(ReservationHoldLinkStatus value) {
    static constexpr std::array<const char*, 5> names = {"ok", "expired", "revoked", "consumed", "unknown"};
    return QStringLiteral("ReservationHoldLinkStatus.") +
           QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

std::optional<double> holdLinkNullableAmountFromJson(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const QByteArray text = value.toString().replace(u',', u'.').toUtf8();
    return json::parseDecimal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

double holdLinkAmountFromJson(JsonView value) {
    return holdLinkNullableAmountFromJson(value).value_or(0.0);
}

RestoReservable RestoReservable::fromJson(JsonView json) {
    const JsonReader r(json);
    return RestoReservable{.id = r.string("id"),
                           .nom = r.string("nom"),
                           .adresse = r.string("adresse"),
                           .codePostal = r.optString("code_postal"),
                           .ville = r.optString("ville"),
                           .pathImage = r.optString("path_image"),
                           .isOpen = r.boolean("is_open")};
}

Json RestoReservable::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"adresse", adresse},
                         {"code_postal", codePostal},
                         {"ville", ville},
                         {"path_image", pathImage},
                         {"is_open", isOpen}});
}

ReservationPublicConfig ReservationPublicConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationPublicConfig{
        .idResto = r.string("id_resto"),
        .reservationEnabled = r.boolean("reservation_enabled"),
        .minPartySize = wholeNumber(r, "min_party_size"),
        .maxPartySize = wholeNumber(r, "max_party_size"),
        .leadTimeMinutes = wholeNumber(r, "lead_time_minutes"),
        .horizonDays = wholeNumber(r, "horizon_days"),
        .slotIntervalMinutes = wholeNumber(r, "slot_interval_minutes"),
        .depositEnabled = r.boolean("deposit_enabled"),
        .depositMode =
            r.enumValue("deposit_mode", kReservationDepositModeWire, ReservationDepositMode::unknown),
        .depositAmount = r.number("deposit_amount"),
        .currency = r.string("currency"),
        .onlinePaymentReady = r.boolean("online_payment_ready"),
        .holdEnabled = r.boolOr("hold_enabled", false),
        .holdMode = r.optEnum("hold_mode", kReservationHoldModeWire, ReservationHoldMode::unknown)
                        .value_or(ReservationHoldMode::perGuest),
        .holdAmount = r.numberOr("hold_amount", 0),
        .holdMinPartySize = wholeNumberOr(r, "hold_min_party_size", 1),
        .cancellationPolicyText = r.optString("cancellation_policy_text"),
        .lateCancelChargeEnabled = r.boolOr("late_cancel_charge_enabled", false),
        .lateCancelDelayMinutes = wholeNumberOr(r, "late_cancel_delay_minutes", 1440),
        .serverTime = r.optDateTime("server_time")};
}

Json ReservationPublicConfig::toJson() const {
    return Json::object({{"id_resto", idResto},
                         {"reservation_enabled", reservationEnabled},
                         {"min_party_size", minPartySize},
                         {"max_party_size", maxPartySize},
                         {"lead_time_minutes", leadTimeMinutes},
                         {"horizon_days", horizonDays},
                         {"slot_interval_minutes", slotIntervalMinutes},
                         {"deposit_enabled", depositEnabled},
                         {"deposit_mode", toWire(depositMode)},
                         {"deposit_amount", depositAmount},
                         {"currency", currency},
                         {"online_payment_ready", onlinePaymentReady},
                         {"hold_enabled", holdEnabled},
                         {"hold_mode", toWire(holdMode)},
                         {"hold_amount", holdAmount},
                         {"hold_min_party_size", holdMinPartySize},
                         {"cancellation_policy_text", cancellationPolicyText},
                         {"late_cancel_charge_enabled", lateCancelChargeEnabled},
                         {"late_cancel_delay_minutes", lateCancelDelayMinutes},
                         {"server_time", serverTime}});
}

ReservableRestoDetail ReservableRestoDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservableRestoDetail{.id = r.string("id"),
                                 .nom = r.string("nom"),
                                 .raisonSociale = r.optString("raison_sociale"),
                                 .adresse = r.string("adresse"),
                                 .codePostal = r.optString("code_postal"),
                                 .ville = r.optString("ville"),
                                 .telephone = r.optString("telephone"),
                                 .pathImage = r.optString("path_image"),
                                 .isOpen = r.boolean("is_open"),
                                 .config = r.record("config", &ReservationPublicConfig::fromJson)};
}

Json ReservableRestoDetail::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"raison_sociale", raisonSociale},
                         {"adresse", adresse},
                         {"code_postal", codePostal},
                         {"ville", ville},
                         {"telephone", telephone},
                         {"path_image", pathImage},
                         {"is_open", isOpen},
                         {"config", config}});
}

ReservationSlot ReservationSlot::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationSlot{.slotAt = r.dateTime("slot_at"),
                           .available = r.boolean("available"),
                           .remainingSeats = wholeNumber(r, "remaining_seats")};
}

Json ReservationSlot::toJson() const {
    return Json::object({{"slot_at", slotAt}, {"available", available}, {"remaining_seats", remainingSeats}});
}

ReservationSlots ReservationSlots::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationSlots{.date = r.dateTime("date"),
                            .partySize = wholeNumber(r, "party_size"),
                            .slots = r.list("slots", &ReservationSlot::fromJson)};
}

Json ReservationSlots::toJson() const {
    return Json::object({{"date", date}, {"party_size", partySize}, {"slots", slots}});
}

ReservationCreatePublicResponse ReservationCreatePublicResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationCreatePublicResponse{
        .reservationId = r.string("reservation_id"),
        .reference = r.string("reference"),
        .status = r.enumValue("status", kReservationStatusWire, ReservationStatus::unknown),
        .requiresPayment = r.boolean("requires_payment"),
        .checkoutUrl = r.optString("checkout_url"),
        .depositAmount = r.optNumber("deposit_amount"),
        .clientToken = r.string("client_token"),
        .requiresCardHold = r.boolOr("requires_card_hold", false),
        .holdAmount = r.optNumber("hold_amount"),
        .alreadyBooked = r.boolOr("already_booked", false)};
}

Json ReservationCreatePublicResponse::toJson() const {
    return Json::object({{"reservation_id", reservationId},
                         {"reference", reference},
                         {"status", toWire(status)},
                         {"requires_payment", requiresPayment},
                         {"checkout_url", checkoutUrl},
                         {"deposit_amount", depositAmount},
                         {"client_token", clientToken},
                         {"requires_card_hold", requiresCardHold},
                         {"hold_amount", holdAmount},
                         {"already_booked", alreadyBooked}});
}

ReservationPublicStatus ReservationPublicStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationPublicStatus{
        .reservationId = r.string("reservation_id"),
        .reference = r.string("reference"),
        .status = r.enumValue("status", kReservationStatusWire, ReservationStatus::unknown),
        .reservedAt = r.dateTime("reserved_at"),
        .partySize = wholeNumber(r, "party_size"),
        .depositStatus =
            r.optEnum("deposit_status", kReservationDepositStatusWire, ReservationDepositStatus::unknown),
        .holdStatus =
            r.optEnum("hold_status", kReservationCardHoldStatusWire, ReservationCardHoldStatus::unknown),
        .holdAmount = r.optNumber("hold_amount"),
        .cancellationReason = r.optString("cancellation_reason")};
}

Json ReservationPublicStatus::toJson() const {
    return Json::object({{"reservation_id", reservationId},
                         {"reference", reference},
                         {"status", toWire(status)},
                         {"reserved_at", reservedAt},
                         {"party_size", partySize},
                         {"deposit_status", wireOf(kReservationDepositStatusWire, depositStatus)},
                         {"hold_status", wireOf(kReservationCardHoldStatusWire, holdStatus)},
                         {"hold_amount", holdAmount},
                         {"cancellation_reason", cancellationReason}});
}

ReservationHoldLinkResto ReservationHoldLinkResto::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationHoldLinkResto{.id = r.stringOr("id"),
                                    .nom = r.stringOr("nom"),
                                    .adresse = r.stringOr("adresse"),
                                    .codePostal = r.stringOr("code_postal"),
                                    .ville = r.stringOr("ville"),
                                    .telephone = r.stringOr("telephone")};
}

Json ReservationHoldLinkResto::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"adresse", adresse},
                         {"code_postal", codePostal},
                         {"ville", ville},
                         {"telephone", telephone}});
}

ReservationHoldLinkPublic ReservationHoldLinkPublic::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationHoldLinkPublic{
        .linkStatus =
            r.optEnum("link_status", kReservationHoldLinkStatusWire, ReservationHoldLinkStatus::unknown)
                .value_or(ReservationHoldLinkStatus::unknown),
        .reservationId = r.stringOr("reservation_id"),
        .reference = r.stringOr("reference"),
        .reservationStatus =
            r.optEnum("reservation_status", kReservationStatusWire, ReservationStatus::unknown)
                .value_or(ReservationStatus::unknown),
        .reservedAt = r.optDateTime("reserved_at"),
        .partySize = wholeNumberOr(r, "party_size", 0),
        .customerName = r.stringOr("customer_name"),
        .customerEmail = r.optString("customer_email"),
        .resto = r.optRecord("resto", &ReservationHoldLinkResto::fromJson),
        .amountTtc = holdLinkAmountFromJson(r["amount_ttc"]),
        .holdMode = r.optEnum("hold_mode", kReservationHoldModeWire, ReservationHoldMode::unknown)
                        .value_or(ReservationHoldMode::unknown),
        .unitAmount = holdLinkNullableAmountFromJson(r["unit_amount"]),
        .expiresAt = r.optDateTime("expires_at"),
        .consentTextVersion = r.stringOr("consent_text_version"),
        .holdStatus =
            r.optEnum("hold_status", kReservationCardHoldStatusWire, ReservationCardHoldStatus::unknown),
        .cardBrand = r.optString("card_brand"),
        .cardLast4 = r.optString("card_last4"),
        .clientToken = r.optString("client_token"),
        .lateCancelChargeEnabled = r.boolOr("late_cancel_charge_enabled", false),
        .lateCancelDeadlineAt = r.optDateTime("late_cancel_deadline_at")};
}

Json ReservationHoldLinkPublic::toJson() const {
    return Json::object({{"link_status", enumWireText(kReservationHoldLinkStatusWire, linkStatus)},
                         {"reservation_id", reservationId},
                         {"reference", reference},
                         {"reservation_status", toWire(reservationStatus)},
                         {"reserved_at", reservedAt},
                         {"party_size", partySize},
                         {"customer_name", customerName},
                         {"customer_email", customerEmail},
                         {"resto", resto},
                         {"amount_ttc", amountTtc},
                         {"hold_mode", toWire(holdMode)},
                         {"unit_amount", unitAmount},
                         {"expires_at", expiresAt},
                         {"consent_text_version", consentTextVersion},
                         {"hold_status", wireOf(kReservationCardHoldStatusWire, holdStatus)},
                         {"card_brand", cardBrand},
                         {"card_last4", cardLast4},
                         {"client_token", clientToken},
                         {"late_cancel_charge_enabled", lateCancelChargeEnabled},
                         {"late_cancel_deadline_at", lateCancelDeadlineAt}});
}

ReservationHoldLinkConsentResult ReservationHoldLinkConsentResult::fromJson(JsonView json) {
    const JsonReader r(json);
    return ReservationHoldLinkConsentResult{
        .checkoutUrl = r.optString("checkout_url"),
        .holdStatus =
            r.optEnum("hold_status", kReservationCardHoldStatusWire, ReservationCardHoldStatus::unknown),
        .awaitingWebhook = r.boolOr("awaiting_webhook", false)};
}

Json ReservationHoldLinkConsentResult::toJson() const {
    return Json::object({{"checkout_url", checkoutUrl},
                         {"hold_status", wireOf(kReservationCardHoldStatusWire, holdStatus)},
                         {"awaiting_webhook", awaitingWebhook}});
}

}  // namespace tavik::reservation_public
