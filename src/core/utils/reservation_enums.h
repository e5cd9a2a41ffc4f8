/*
 * Declares eight enumerations, each with a table that pairs its values with the server's texts and
 * with three functions to read, write and name a value. The tables sit in the header, where code
 * that reads JSON can use them directly, and inline constexpr makes each one a single object
 * across the program. toWire and toString are overloads chosen by the enumeration, while the
 * readers all take a text and differ only in their result, so they need separate names. The order
 * of the enumerators matters, because toString looks names up by position.
 */
#pragma once

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringView>

namespace tavik {

// The states of reservations, their card holds and deposits, as the server sends them. Each value
// travels as its UPPER_SNAKE wire text (the k...Wire tables, also for JsonReader::enumValue with
// `unknown` as fallback); reading a text that is none of them gives `unknown`, so a state added
// later on the server never fails a read. toString gives "Enum.value" ("ReservationStatus.noShow").

enum class ReservationStatus {
    // The enumerators have no explicit values and count from 0, so pendingPayment is 0 and unknown
    // is 10. kReservationStatusNames follows this order; a new state needs the same place in both.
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
    // Also the fallback for texts outside the table; fromWireOrUnknown compiles only for
    // enumerations that have this enumerator.
    unknown
};

// Each entry names its value outright, so moving an enumerator does not change the text paired
// with it. Leaving a value out of the table still compiles.
inline constexpr WireName<ReservationStatus> kReservationStatusWire[] = {
    {ReservationStatus::pendingPayment, "PENDING_PAYMENT"},
    {ReservationStatus::pendingApproval, "PENDING_APPROVAL"},
    {ReservationStatus::confirmed, "CONFIRMED"},
    {ReservationStatus::arrived, "ARRIVED"},
    {ReservationStatus::honored, "HONORED"},
    {ReservationStatus::noShow, "NO_SHOW"},
    {ReservationStatus::cancelled, "CANCELLED"},
    {ReservationStatus::rejected, "REJECTED"},
    {ReservationStatus::pendingCard, "PENDING_CARD"},
    {ReservationStatus::expired, "EXPIRED"},
    {ReservationStatus::unknown, "UNKNOWN"},
};

// An unlisted text reads as unknown and not as unassigned, so code that tests for unassigned does
// not catch it.
enum class ReservationPlacementStatus { unassigned, assigned, unknown };

inline constexpr WireName<ReservationPlacementStatus> kReservationPlacementStatusWire[] = {
    {ReservationPlacementStatus::unassigned, "UNASSIGNED"},
    {ReservationPlacementStatus::assigned, "ASSIGNED"},
    {ReservationPlacementStatus::unknown, "UNKNOWN"},
};

// Has the same enumerators as ReservationHoldMode, but as a scoped enum it is a separate type: the
// two do not convert to each other or compare.
enum class ReservationDepositMode { perGuest, flat, unknown };

inline constexpr WireName<ReservationDepositMode> kReservationDepositModeWire[] = {
    {ReservationDepositMode::perGuest, "PER_GUEST"},
    {ReservationDepositMode::flat, "FLAT"},
    {ReservationDepositMode::unknown, "UNKNOWN"},
};

enum class ReservationDepositStatus { pending, paid, failed, expired, toRefund, refunded, unknown };

inline constexpr WireName<ReservationDepositStatus> kReservationDepositStatusWire[] = {
    {ReservationDepositStatus::pending, "PENDING"},    {ReservationDepositStatus::paid, "PAID"},
    {ReservationDepositStatus::failed, "FAILED"},      {ReservationDepositStatus::expired, "EXPIRED"},
    {ReservationDepositStatus::toRefund, "TO_REFUND"}, {ReservationDepositStatus::refunded, "REFUNDED"},
    {ReservationDepositStatus::unknown, "UNKNOWN"},
};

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

// EXPIRED and REFUNDED are texts of the deposit status table as well, and EXPIRED of the
// reservation status table. The text alone does not tell the type, so the caller picks the reader
// that fits the field.
inline constexpr WireName<ReservationCardHoldStatus> kReservationCardHoldStatusWire[] = {
    {ReservationCardHoldStatus::pendingSetup, "PENDING_SETUP"},
    {ReservationCardHoldStatus::active, "ACTIVE"},
    {ReservationCardHoldStatus::released, "RELEASED"},
    {ReservationCardHoldStatus::charged, "CHARGED"},
    {ReservationCardHoldStatus::chargeFailed, "CHARGE_FAILED"},
    {ReservationCardHoldStatus::expired, "EXPIRED"},
    {ReservationCardHoldStatus::refunded, "REFUNDED"},
    {ReservationCardHoldStatus::unknown, "UNKNOWN"},
};

enum class ReservationHoldMode { perGuest, flat, unknown };

inline constexpr WireName<ReservationHoldMode> kReservationHoldModeWire[] = {
    {ReservationHoldMode::perGuest, "PER_GUEST"},
    {ReservationHoldMode::flat, "FLAT"},
    {ReservationHoldMode::unknown, "UNKNOWN"},
};

enum class ReservationSource { online, staff, unknown };

inline constexpr WireName<ReservationSource> kReservationSourceWire[] = {
    {ReservationSource::online, "ONLINE"},
    {ReservationSource::staff, "STAFF"},
    {ReservationSource::unknown, "UNKNOWN"},
};

// The availability class of one slot of a day.
enum class ReservationSlotStatus { dispoTable, dispoCombo, sature, complet, ferme, passe, unknown };

inline constexpr WireName<ReservationSlotStatus> kReservationSlotStatusWire[] = {
    {ReservationSlotStatus::dispoTable, "DISPO_TABLE"},
    {ReservationSlotStatus::dispoCombo, "DISPO_COMBO"},
    {ReservationSlotStatus::sature, "SATURE"},
    {ReservationSlotStatus::complet, "COMPLET"},
    {ReservationSlotStatus::ferme, "FERME"},
    {ReservationSlotStatus::passe, "PASSE"},
    {ReservationSlotStatus::unknown, "UNKNOWN"},
};

// An empty text is in no table and so gives unknown, without an error.
ReservationStatus reservationStatusFromWire(QStringView wire);
QString toWire(ReservationStatus value);
QString toString(ReservationStatus value);

ReservationPlacementStatus reservationPlacementStatusFromWire(QStringView wire);
QString toWire(ReservationPlacementStatus value);
QString toString(ReservationPlacementStatus value);

ReservationDepositMode reservationDepositModeFromWire(QStringView wire);
QString toWire(ReservationDepositMode value);
QString toString(ReservationDepositMode value);

ReservationDepositStatus reservationDepositStatusFromWire(QStringView wire);
QString toWire(ReservationDepositStatus value);
QString toString(ReservationDepositStatus value);

ReservationCardHoldStatus reservationCardHoldStatusFromWire(QStringView wire);
QString toWire(ReservationCardHoldStatus value);
QString toString(ReservationCardHoldStatus value);

ReservationHoldMode reservationHoldModeFromWire(QStringView wire);
QString toWire(ReservationHoldMode value);
QString toString(ReservationHoldMode value);

ReservationSource reservationSourceFromWire(QStringView wire);
QString toWire(ReservationSource value);
QString toString(ReservationSource value);

ReservationSlotStatus reservationSlotStatusFromWire(QStringView wire);
QString toWire(ReservationSlotStatus value);
QString toString(ReservationSlotStatus value);

}  // namespace tavik
