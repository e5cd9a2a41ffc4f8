#pragma once

// The parts of a booking as the server sends them: a table it holds, its card imprint, the SMS
// link through which the guest registers that imprint, and its deposit. Strict reads: a required
// key missing, null or of another type fails the whole booking; an unknown state reads `unknown`.

#include "core/utils/json.h"
#include "core/utils/reservation_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::reservations {

// One table of a booking or of a table combination.
struct ReservationTableRef {
    QString id;
    std::optional<int> numero;
    std::optional<int> nbPlaces;

    static ReservationTableRef fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationTableRef&) const = default;
};

// The card imprint that guarantees a booking.
struct ReservationCardHold {
    QString id;
    ReservationCardHoldStatus status = ReservationCardHoldStatus::unknown;
    double amountTtc = 0.0;
    double vatRate = 0.0;
    QDateTime consentAt;
    QString consentTextVersion;
    int chargeAttempts = 0;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QString> cardBrand;
    std::optional<QString> cardLast4;
    std::optional<QDateTime> activatedAt;
    std::optional<QDateTime> releasedAt;
    std::optional<QString> releasedByUserId;
    std::optional<QString> releaseReason;
    std::optional<QDateTime> chargedAt;
    std::optional<QString> chargedByUserId;
    std::optional<QString> chargeFailureCode;
    std::optional<QString> chargeFailureMessage;
    std::optional<QDateTime> refundedAt;
    std::optional<QString> refundedByUserId;
    std::optional<QString> refundNote;
    std::optional<QString> idPaiement;
    std::optional<QDateTime> receiptSentAt;
    std::optional<int> lateCancelDelayMinutes;
    std::optional<QDateTime> lateCancelDeadlineAt;
    std::optional<QDateTime> lateCancelledAt;
    std::optional<QDateTime> lateCancelChargeDueAt;
    std::optional<QString> chargeReason;
    std::optional<QDateTime> lateCancelDisarmedAt;
    std::optional<QString> lateCancelDisarmReason;
    std::optional<QString> lateCancelDisarmReplacementReference;

    static ReservationCardHold fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationCardHold&) const = default;
};

// The SMS link that asks the guest to register the imprint. Its states are plain texts.
// `url` carries the guest's card-page token: it leaves the record only when staff copy it, and the
// text form masks it with the phone number (the text form ends in logs).
struct ReservationHoldLink {
    QString id;
    QString status;
    double amountTtc = 0.0;
    QDateTime expiresAt;
    int sendIndex = 0;
    QString smsStatus;
    QString phoneE164;
    QDateTime createdAt;
    std::optional<QDateTime> sentAt;
    std::optional<QString> smsError;
    std::optional<QDateTime> consumedAt;
    std::optional<QDateTime> revokedAt;
    std::optional<QString> revokeReason;
    std::optional<QString> createdByUserId;
    std::optional<QString> url;

    static ReservationHoldLink fromJson(JsonView json);
    Json toJson() const;
    // The JSON form with the token and the phone number masked, for text forms.
    Json maskedJson() const;
    QString toString() const;
    bool operator==(const ReservationHoldLink&) const = default;
};

// "+33******78": the country code and the last two digits only.
QString maskedPhoneNumber(const QString& phone);

struct ReservationDeposit {
    QString id;
    ReservationDepositStatus status = ReservationDepositStatus::unknown;
    double amountTtc = 0.0;
    QString currency;
    std::optional<QString> idPaiement;
    std::optional<QString> stripePaymentIntentId;
    std::optional<QDateTime> paidAt;
    double creditedAmount = 0.0;
    std::optional<QDateTime> creditedAt;
    bool toRefund = false;
    std::optional<QDateTime> refundedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    static ReservationDeposit fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationDeposit&) const = default;
};

size_t qHash(const ReservationTableRef& value, size_t seed = 0);
size_t qHash(const ReservationCardHold& value, size_t seed = 0);
size_t qHash(const ReservationHoldLink& value, size_t seed = 0);
size_t qHash(const ReservationDeposit& value, size_t seed = 0);

}  // namespace tavik::reservations
