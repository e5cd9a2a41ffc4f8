#pragma once

// What the public booking calls read: the restaurants that take bookings online, one restaurant
// with its booking rules, the slots of a day, the answer to a booking, a booking's public status,
// and the card-hold link a guest opens from a message with the answer to its consent.
//
// Required keys must hold their JSON type (missing, null or another type fails with
// JsonReadError); optional keys that are missing or null give their default. Integers drop their
// fraction; an unknown enumeration text gives `unknown`. The card-hold link and its restaurant
// never fail on a missing key.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/reservation_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::reservation_public {

enum class ReservationHoldLinkStatus { ok, expired, revoked, consumed, unknown };

inline constexpr WireName<ReservationHoldLinkStatus> kReservationHoldLinkStatusWire[] = {
    {ReservationHoldLinkStatus::ok, "OK"},           {ReservationHoldLinkStatus::expired, "EXPIRED"},
    {ReservationHoldLinkStatus::revoked, "REVOKED"}, {ReservationHoldLinkStatus::consumed, "CONSUMED"},
    {ReservationHoldLinkStatus::unknown, "UNKNOWN"},
};

// "ReservationHoldLinkStatus.ok".
QString toString(ReservationHoldLinkStatus value);

// A card-hold amount sent as a number or as text ("12,50" or "12.50"): none when missing, null,
// of another type or unreadable.
std::optional<double> holdLinkNullableAmountFromJson(JsonView value);
// The same, 0 when none.
double holdLinkAmountFromJson(JsonView value);

struct RestoReservable {
    QString id;
    QString nom;
    QString adresse;
    std::optional<QString> codePostal;
    std::optional<QString> ville;
    std::optional<QString> pathImage;
    bool isOpen = false;
    TAVIK_VALUE_RECORD(RestoReservable, id, nom, adresse, codePostal, ville, pathImage, isOpen)

    static RestoReservable fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationPublicConfig {
    QString idResto;
    bool reservationEnabled = false;
    int minPartySize = 1;
    int maxPartySize = 1;
    int leadTimeMinutes = 0;
    int horizonDays = 0;
    int slotIntervalMinutes = 0;
    bool depositEnabled = false;
    ReservationDepositMode depositMode = ReservationDepositMode::unknown;
    double depositAmount = 0;
    QString currency;
    bool onlinePaymentReady = false;
    bool holdEnabled = false;
    ReservationHoldMode holdMode = ReservationHoldMode::perGuest;
    double holdAmount = 0;
    int holdMinPartySize = 1;
    std::optional<QString> cancellationPolicyText;
    bool lateCancelChargeEnabled = false;
    int lateCancelDelayMinutes = 1440;
    std::optional<QDateTime> serverTime;
    TAVIK_VALUE_RECORD(ReservationPublicConfig, idResto, reservationEnabled, minPartySize, maxPartySize,
                       leadTimeMinutes, horizonDays, slotIntervalMinutes, depositEnabled, depositMode,
                       depositAmount, currency, onlinePaymentReady, holdEnabled, holdMode, holdAmount,
                       holdMinPartySize, cancellationPolicyText, lateCancelChargeEnabled,
                       lateCancelDelayMinutes, serverTime)

    static ReservationPublicConfig fromJson(JsonView json);
    Json toJson() const;
};

struct ReservableRestoDetail {
    QString id;
    QString nom;
    std::optional<QString> raisonSociale;
    QString adresse;
    std::optional<QString> codePostal;
    std::optional<QString> ville;
    std::optional<QString> telephone;
    std::optional<QString> pathImage;
    bool isOpen = false;
    ReservationPublicConfig config;
    TAVIK_VALUE_RECORD(ReservableRestoDetail, id, nom, raisonSociale, adresse, codePostal, ville, telephone,
                       pathImage, isOpen, config)

    static ReservableRestoDetail fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationSlot {
    QDateTime slotAt;
    bool available = false;
    int remainingSeats = 0;
    TAVIK_VALUE_RECORD(ReservationSlot, slotAt, available, remainingSeats)

    static ReservationSlot fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationSlots {
    // A bare date reads as local midnight of that day.
    QDateTime date;
    int partySize = 0;
    QList<ReservationSlot> slots;
    TAVIK_VALUE_RECORD(ReservationSlots, date, partySize, slots)

    static ReservationSlots fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationCreatePublicResponse {
    QString reservationId;
    QString reference;
    ReservationStatus status = ReservationStatus::unknown;
    bool requiresPayment = false;
    std::optional<QString> checkoutUrl;
    std::optional<double> depositAmount;
    QString clientToken;
    bool requiresCardHold = false;
    std::optional<double> holdAmount;
    // The guest already held this slot for this party: the answer is that booking, none was made.
    bool alreadyBooked = false;
    TAVIK_VALUE_RECORD(ReservationCreatePublicResponse, reservationId, reference, status, requiresPayment,
                       checkoutUrl, depositAmount, clientToken, requiresCardHold, holdAmount, alreadyBooked)

    static ReservationCreatePublicResponse fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationPublicStatus {
    QString reservationId;
    QString reference;
    ReservationStatus status = ReservationStatus::unknown;
    QDateTime reservedAt;
    int partySize = 0;
    std::optional<ReservationDepositStatus> depositStatus;
    std::optional<ReservationCardHoldStatus> holdStatus;
    std::optional<double> holdAmount;
    std::optional<QString> cancellationReason;
    TAVIK_VALUE_RECORD(ReservationPublicStatus, reservationId, reference, status, reservedAt, partySize,
                       depositStatus, holdStatus, holdAmount, cancellationReason)

    static ReservationPublicStatus fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationHoldLinkResto {
    QString id;
    QString nom;
    QString adresse;
    QString codePostal;
    QString ville;
    QString telephone;
    TAVIK_VALUE_RECORD(ReservationHoldLinkResto, id, nom, adresse, codePostal, ville, telephone)

    static ReservationHoldLinkResto fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationHoldLinkPublic {
    ReservationHoldLinkStatus linkStatus = ReservationHoldLinkStatus::unknown;
    QString reservationId;
    QString reference;
    ReservationStatus reservationStatus = ReservationStatus::unknown;
    std::optional<QDateTime> reservedAt;
    int partySize = 0;
    QString customerName;
    std::optional<QString> customerEmail;
    std::optional<ReservationHoldLinkResto> resto;
    double amountTtc = 0;
    ReservationHoldMode holdMode = ReservationHoldMode::unknown;
    std::optional<double> unitAmount;
    std::optional<QDateTime> expiresAt;
    QString consentTextVersion;
    std::optional<ReservationCardHoldStatus> holdStatus;
    std::optional<QString> cardBrand;
    std::optional<QString> cardLast4;
    std::optional<QString> clientToken;
    bool lateCancelChargeEnabled = false;
    std::optional<QDateTime> lateCancelDeadlineAt;
    TAVIK_VALUE_RECORD(ReservationHoldLinkPublic, linkStatus, reservationId, reference, reservationStatus,
                       reservedAt, partySize, customerName, customerEmail, resto, amountTtc, holdMode,
                       unitAmount, expiresAt, consentTextVersion, holdStatus, cardBrand, cardLast4,
                       clientToken, lateCancelChargeEnabled, lateCancelDeadlineAt)

    static ReservationHoldLinkPublic fromJson(JsonView json);
    Json toJson() const;
};

struct ReservationHoldLinkConsentResult {
    std::optional<QString> checkoutUrl;
    std::optional<ReservationCardHoldStatus> holdStatus;
    bool awaitingWebhook = false;
    TAVIK_VALUE_RECORD(ReservationHoldLinkConsentResult, checkoutUrl, holdStatus, awaitingWebhook)

    static ReservationHoldLinkConsentResult fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::reservation_public
