/*
 * Holds the reading, writing, printing and hashing of the records nested in a booking: table
 * references, card holds, hold links and deposits, together with the phone masking that the
 * booking's own text form uses too. Each record goes from JSON to a struct through fromJson and
 * back through toJson, and toJson is also what the hash is taken from. The hold link alone puts a
 * step between toJson and toString, maskedJson, which hides its phone number and url. No state is
 * shared, so calls may come in any order.
 */
#include "features/staff/reservations/models/reservation_parts.h"

#include "core/models/record_text.h"
#include "features/staff/reservations/models/reservation_json_read.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

// Both numbers are optional here, so a table without a known number of places stays empty instead
// of claiming 0 places. Callers have to test them before use.
ReservationTableRef ReservationTableRef::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numero = optionalInt(r, "numero"),
        .nbPlaces = optionalInt(r, "nb_places"),
    };
}

Json ReservationTableRef::toJson() const {
    return Json::object({{"id", id}, {"numero", numero}, {"nb_places", nbPlaces}});
}

QString ReservationTableRef::toString() const {
    return recordText(u"ReservationTableRef", toJson());
}

// Amount and VAT rate are read as numbers with their fraction; requiredInt would turn 12.5 into
// 12. The fields from cardBrand on are optional, and an empty one means the server gave no value,
// so code that follows the life of a hold has to check each date before relying on it.
ReservationCardHold ReservationCardHold::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .status = r.enumValue("status", kReservationCardHoldStatusWire, ReservationCardHoldStatus::unknown),
        .amountTtc = r.number("amount_ttc"),
        .vatRate = r.number("vat_rate"),
        .consentAt = r.dateTime("consent_at"),
        .consentTextVersion = r.string("consent_text_version"),
        .chargeAttempts = requiredInt(r, "charge_attempts"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .cardBrand = r.optString("card_brand"),
        .cardLast4 = r.optString("card_last4"),
        .activatedAt = r.optDateTime("activated_at"),
        .releasedAt = r.optDateTime("released_at"),
        .releasedByUserId = r.optString("released_by_user_id"),
        .releaseReason = r.optString("release_reason"),
        .chargedAt = r.optDateTime("charged_at"),
        .chargedByUserId = r.optString("charged_by_user_id"),
        .chargeFailureCode = r.optString("charge_failure_code"),
        .chargeFailureMessage = r.optString("charge_failure_message"),
        .refundedAt = r.optDateTime("refunded_at"),
        .refundedByUserId = r.optString("refunded_by_user_id"),
        .refundNote = r.optString("refund_note"),
        .idPaiement = r.optString("id_paiement"),
        .receiptSentAt = r.optDateTime("receipt_sent_at"),
        .lateCancelDelayMinutes = optionalInt(r, "late_cancel_delay_minutes"),
        .lateCancelDeadlineAt = r.optDateTime("late_cancel_deadline_at"),
        .lateCancelledAt = r.optDateTime("late_cancelled_at"),
        .lateCancelChargeDueAt = r.optDateTime("late_cancel_charge_due_at"),
        .chargeReason = r.optString("charge_reason"),
        .lateCancelDisarmedAt = r.optDateTime("late_cancel_disarmed_at"),
        .lateCancelDisarmReason = r.optString("late_cancel_disarm_reason"),
        .lateCancelDisarmReplacementReference = r.optString("late_cancel_disarm_replacement_reference"),
    };
}

// Writes the same keys that fromJson reads. A key changed on one side only would break the round
// trip, and it would change the text and the hash as well, since both start from this value.
Json ReservationCardHold::toJson() const {
    return Json::object({
        {"id", id},
        {"status", toWire(status)},
        {"amount_ttc", amountTtc},
        {"vat_rate", vatRate},
        {"consent_at", consentAt},
        {"consent_text_version", consentTextVersion},
        {"charge_attempts", chargeAttempts},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"card_brand", cardBrand},
        {"card_last4", cardLast4},
        {"activated_at", activatedAt},
        {"released_at", releasedAt},
        {"released_by_user_id", releasedByUserId},
        {"release_reason", releaseReason},
        {"charged_at", chargedAt},
        {"charged_by_user_id", chargedByUserId},
        {"charge_failure_code", chargeFailureCode},
        {"charge_failure_message", chargeFailureMessage},
        {"refunded_at", refundedAt},
        {"refunded_by_user_id", refundedByUserId},
        {"refund_note", refundNote},
        {"id_paiement", idPaiement},
        {"receipt_sent_at", receiptSentAt},
        {"late_cancel_delay_minutes", lateCancelDelayMinutes},
        {"late_cancel_deadline_at", lateCancelDeadlineAt},
        {"late_cancelled_at", lateCancelledAt},
        {"late_cancel_charge_due_at", lateCancelChargeDueAt},
        {"charge_reason", chargeReason},
        {"late_cancel_disarmed_at", lateCancelDisarmedAt},
        {"late_cancel_disarm_reason", lateCancelDisarmReason},
        {"late_cancel_disarm_replacement_reference", lateCancelDisarmReplacementReference},
    });
}

QString ReservationCardHold::toString() const {
    return recordText(u"ReservationCardHold", toJson());
}

// Unlike the card hold's status, status and sms_status are kept as plain text. A value this client
// has never seen therefore comes through unchanged and is written back as received, but
// comparisons have to be made on the exact string.
ReservationHoldLink ReservationHoldLink::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .status = r.string("status"),
        .amountTtc = r.number("amount_ttc"),
        .expiresAt = r.dateTime("expires_at"),
        .sendIndex = requiredInt(r, "send_index"),
        .smsStatus = r.string("sms_status"),
        .phoneE164 = r.string("phone_e164"),
        .createdAt = r.dateTime("created_at"),
        .sentAt = r.optDateTime("sent_at"),
        .smsError = r.optString("sms_error"),
        .consumedAt = r.optDateTime("consumed_at"),
        .revokedAt = r.optDateTime("revoked_at"),
        .revokeReason = r.optString("revoke_reason"),
        .createdByUserId = r.optString("created_by_user_id"),
        .url = r.optString("url"),
    };
}

// Includes the url and the phone number as they are. Anything meant for display or a log has to
// start from maskedJson instead.
Json ReservationHoldLink::toJson() const {
    return Json::object({
        {"id", id},
        {"status", status},
        {"amount_ttc", amountTtc},
        {"expires_at", expiresAt},
        {"send_index", sendIndex},
        {"sms_status", smsStatus},
        {"phone_e164", phoneE164},
        {"created_at", createdAt},
        {"sent_at", sentAt},
        {"sms_error", smsError},
        {"consumed_at", consumedAt},
        {"revoked_at", revokedAt},
        {"revoke_reason", revokeReason},
        {"created_by_user_id", createdByUserId},
        {"url", url},
    });
}

// Starts from the full JSON and overwrites two keys, so a field added to toJson shows up here
// unmasked unless it gets its own line. Reservation's text form uses this method as well, which
// keeps the link masked when it is printed inside a booking.
Json ReservationHoldLink::maskedJson() const {
    Json fields = toJson();
    fields.set("phone_e164", Json(maskedPhoneNumber(phoneE164)));
    // The fixed text gives away neither the content nor the length of the url. The test keeps a
    // link without a url from looking as if it had one.
    if (url) {
        fields.set("url", Json(u"***"_s));
    }
    return fields;
}

QString ReservationHoldLink::toString() const {
    return recordText(u"ReservationHoldLink", maskedJson());
}

QString maskedPhoneNumber(const QString& phone) {
    // Short numbers are hidden completely. With a leading plus, 3 characters are kept in front and
    // 2 at the end, so a 5-character number would otherwise be shown whole. An empty number gives
    // an empty string.
    if (phone.size() <= 5) {
        return QString(phone.size(), u'*');
    }
    // A plus keeps itself and the next two characters, whatever the real length of the country
    // code. A number without a plus shows nothing at the front.
    const qsizetype kept = phone.startsWith(u'+') ? 3 : 0;
    // The length is preserved, and at least one star remains: the shortest case, 6 characters with
    // a plus, gives 6 - 3 - 2 = 1. "+33199001278" has 12 characters, so 7 stars stand between
    // "+33" and "78"; "0199001278" has 10 and becomes 8 stars and "78". Spaces count as characters
    // and are masked like digits.
    return phone.left(kept) + QString(phone.size() - kept - 2, u'*') + phone.right(2);
}

// credited_amount is read as a plain number while credited_at is optional, so "nothing credited
// yet" shows as an empty date, not as an empty amount. to_refund and refunded_at are likewise
// separate reads, and nothing here checks that they agree.
ReservationDeposit ReservationDeposit::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .status = r.enumValue("status", kReservationDepositStatusWire, ReservationDepositStatus::unknown),
        .amountTtc = r.number("amount_ttc"),
        .currency = r.string("currency"),
        .idPaiement = r.optString("id_paiement"),
        .stripePaymentIntentId = r.optString("stripe_payment_intent_id"),
        .paidAt = r.optDateTime("paid_at"),
        .creditedAmount = r.number("credited_amount"),
        .creditedAt = r.optDateTime("credited_at"),
        .toRefund = r.boolean("to_refund"),
        .refundedAt = r.optDateTime("refunded_at"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json ReservationDeposit::toJson() const {
    return Json::object({
        {"id", id},
        {"status", toWire(status)},
        {"amount_ttc", amountTtc},
        {"currency", currency},
        {"id_paiement", idPaiement},
        {"stripe_payment_intent_id", stripePaymentIntentId},
        {"paid_at", paidAt},
        {"credited_amount", creditedAmount},
        {"credited_at", creditedAt},
        {"to_refund", toRefund},
        {"refunded_at", refundedAt},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString ReservationDeposit::toString() const {
    return recordText(u"ReservationDeposit", toJson());
}

// These hashes pass the record's type name along with its JSON, so a table reference and another
// record with the same fields do not feed identical input. A member left out of toJson would still
// count in a memberwise comparison but not in the hash.
size_t qHash(const ReservationTableRef& value, size_t seed) {
    return recordHash(u"ReservationTableRef", value.toJson(), seed);
}
size_t qHash(const ReservationCardHold& value, size_t seed) {
    return recordHash(u"ReservationCardHold", value.toJson(), seed);
}
// Takes toJson rather than maskedJson: links that differ only in their url would otherwise hash
// alike.
size_t qHash(const ReservationHoldLink& value, size_t seed) {
    return recordHash(u"ReservationHoldLink", value.toJson(), seed);
}
size_t qHash(const ReservationDeposit& value, size_t seed) {
    return recordHash(u"ReservationDeposit", value.toJson(), seed);
}

}  // namespace tavik::reservations
