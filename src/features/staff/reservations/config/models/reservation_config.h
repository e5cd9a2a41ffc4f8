#pragma once

// The restaurant's booking rules: online booking, party sizes, slots and service windows,
// durations, the card hold and its late-cancellation charge, reminders, the no-show delay and the
// table inventory. The card-hold keys came later on the server: missing or null, they read as
// their defaults; every other key is required.

#include "core/utils/json.h"
#include "core/utils/reservation_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::reservations {

enum class ReservationValidationMode { autoConfirm, manual, unknown };

inline constexpr WireName<ReservationValidationMode> kReservationValidationModeWire[] = {
    {ReservationValidationMode::autoConfirm, "AUTO"},
    {ReservationValidationMode::manual, "MANUAL"},
    {ReservationValidationMode::unknown, "UNKNOWN"},
};

// A weekly window in which slots are offered; 0 is Monday, times are "HH:MM".
struct ReservationServiceWindow {
    int weekday = 0;
    QString start;
    QString end;

    static ReservationServiceWindow fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationServiceWindow&) const = default;
};

// Parties of up to `maxParty` covers keep their table `minutes` long.
struct ReservationDurationRule {
    int maxParty = 0;
    int minutes = 0;

    static ReservationDurationRule fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationDurationRule&) const = default;
};

struct ReservationConfig {
    QString idResto;
    bool enabled = false;
    ReservationValidationMode validationMode = ReservationValidationMode::unknown;
    int minPartySize = 0;
    int maxPartySize = 0;
    int leadTimeMinutes = 0;
    int horizonDays = 0;
    int slotIntervalMinutes = 0;
    QList<ReservationServiceWindow> serviceWindows;
    int defaultSeatingDurationMinutes = 0;
    int overbookingPercent = 0;
    bool depositEnabled = false;
    ReservationDepositMode depositMode = ReservationDepositMode::unknown;
    double depositAmount = 0.0;
    bool autoDisableOrdering = false;
    int autoDisableLeadMinutes = 0;
    bool smsEnabled = false;
    int reminderLeadMinutes = 0;
    int noShowDelayMinutes = 0;
    int bufferMinutes = 0;
    bool tableInventoryEnabled = false;
    bool autoAssignOnline = false;
    QDateTime createdAt;
    QDateTime updatedAt;
    // No limit when absent.
    std::optional<int> autoConfirmMaxPartySize;
    // "HH:MM:SS"; no cut-off when absent.
    std::optional<QString> sameDayCutoffTime;
    std::optional<QString> cancellationPolicyText;
    // Absent is not the same as an empty list.
    std::optional<QList<ReservationDurationRule>> durationRules;
    std::optional<int> maxCoversPerSlot;
    bool holdEnabled = false;
    ReservationHoldMode holdMode = ReservationHoldMode::perGuest;
    double holdAmount = 15.0;
    int holdMinPartySize = 1;
    double holdVatRate = 10.0;
    bool holdStaffRequired = false;
    int holdLinkTtlMinutes = 45;
    bool onlinePaymentReady = false;
    bool lateCancelChargeEnabled = false;
    int lateCancelDelayMinutes = 1440;

    static ReservationConfig fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationConfig&) const = default;
};

size_t qHash(const ReservationServiceWindow& value, size_t seed = 0);
size_t qHash(const ReservationDurationRule& value, size_t seed = 0);
size_t qHash(const ReservationConfig& value, size_t seed = 0);

}  // namespace tavik::reservations
