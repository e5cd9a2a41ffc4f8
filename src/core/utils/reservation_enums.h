#pragma once

#include <QString>
#include <QStringView>

namespace tavik {

// The states of reservations, their card holds and deposits, as the server sends them. Each value
// travels as its UPPER_SNAKE wire text; reading a text that is none of them gives `unknown` (a
// state added later on the server never fails a read). toString gives "Enum.value"
// ("ReservationStatus.noShow").

enum class ReservationStatus {
    pendingPayment,
    pendingApproval,
    confirmed,
    arrived,
    honored,
    noShow,
    cancelled,
    rejected,
    pendingCard,
    expired,
    unknown,
};

enum class ReservationPlacementStatus { unassigned, assigned, unknown };

enum class ReservationDepositMode { perGuest, flat, unknown };

enum class ReservationDepositStatus { pending, paid, failed, expired, toRefund, refunded, unknown };

enum class ReservationCardHoldStatus {
    pendingSetup,
    active,
    released,
    charged,
    chargeFailed,
    expired,
    refunded,
    unknown
};

enum class ReservationHoldMode { perGuest, flat, unknown };

ReservationStatus reservationStatusFromWire(QStringView wire);
ReservationPlacementStatus reservationPlacementStatusFromWire(QStringView wire);
ReservationDepositMode reservationDepositModeFromWire(QStringView wire);
ReservationDepositStatus reservationDepositStatusFromWire(QStringView wire);
ReservationCardHoldStatus reservationCardHoldStatusFromWire(QStringView wire);
ReservationHoldMode reservationHoldModeFromWire(QStringView wire);

QString toWire(ReservationStatus value);
QString toWire(ReservationPlacementStatus value);
QString toWire(ReservationDepositMode value);
QString toWire(ReservationDepositStatus value);
QString toWire(ReservationCardHoldStatus value);
QString toWire(ReservationHoldMode value);

QString toString(ReservationStatus value);
QString toString(ReservationPlacementStatus value);
QString toString(ReservationDepositMode value);
QString toString(ReservationDepositStatus value);
QString toString(ReservationCardHoldStatus value);
QString toString(ReservationHoldMode value);

}  // namespace tavik
