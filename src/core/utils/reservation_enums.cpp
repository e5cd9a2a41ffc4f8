/*
 * Turns eight reservation enumerations into text and back through two shared templates. Reading
 * and writing the server's form use the k...Wire tables of the header, where value and text are
 * paired; toString uses the arrays below, which are indexed by the value's position. A new
 * enumerator therefore needs an entry in its wire table and, at the same position, in its array
 * here.
 */
#include "core/utils/reservation_enums.h"

#include <array>

namespace tavik {

namespace {

// Works for enumerations that have an unknown enumerator, which stands in for a text missing from
// the table. The table is taken as a reference to an array, so N is deduced and need not be
// passed.
template <typename E, std::size_t N>
E fromWireOrUnknown(const WireName<E> (&table)[N], QStringView wire) {
    // The string_view below points into this buffer, so the buffer must stay alive until the
    // lookup is done.
    const QByteArray utf8 = wire.toUtf8();
    return enumFromWire(table, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
        .value_or(E::unknown);
}

// "Enum.value" from the value names, declared in the order of the enumeration.
template <typename E, std::size_t N>
QString textForm(const char* type, const std::array<const char*, N>& names, E value) {
    // The value itself is the index, so it must be a declared enumerator:
    // ReservationStatus::noShow is 5, and names[5] gives "ReservationStatus.noShow".
    return QString::fromLatin1(type) + u'.' + QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

// The declared sizes equal the enumerator counts. A surplus name does not compile, but a missing
// one leaves a null pointer at the end, and a swapped pair compiles and gives the wrong names.
constexpr std::array<const char*, 11> kReservationStatusNames = {
    "pendingPayment", "pendingApproval", "confirmed",   "arrived", "honored", "noShow",
    "cancelled",      "rejected",        "pendingCard", "expired", "unknown"};
constexpr std::array<const char*, 3> kReservationPlacementStatusNames = {"unassigned", "assigned", "unknown"};
constexpr std::array<const char*, 3> kReservationDepositModeNames = {"perGuest", "flat", "unknown"};
constexpr std::array<const char*, 7> kReservationDepositStatusNames = {
    "pending", "paid", "failed", "expired", "toRefund", "refunded", "unknown"};
// Position 4 is chargeFailed both here and in the enumeration; inserting a state before it in one
// place only would shift each later name.
constexpr std::array<const char*, 8> kReservationCardHoldStatusNames = {
    "pendingSetup", "active", "released", "charged", "chargeFailed", "expired", "refunded", "unknown"};
constexpr std::array<const char*, 3> kReservationHoldModeNames = {"perGuest", "flat", "unknown"};
constexpr std::array<const char*, 3> kReservationSourceNames = {"online", "staff", "unknown"};
constexpr std::array<const char*, 7> kReservationSlotStatusNames = {
    "dispoTable", "dispoCombo", "sature", "complet", "ferme", "passe", "unknown"};

}  // namespace

ReservationStatus reservationStatusFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationStatusWire, wire);
}
QString toWire(ReservationStatus value) {
    return enumWireText(kReservationStatusWire, value);
}
// The type name is a plain literal, not tied to the enumeration, so renaming the one needs the
// other changed by hand.
QString toString(ReservationStatus value) {
    return textForm("ReservationStatus", kReservationStatusNames, value);
}

ReservationPlacementStatus reservationPlacementStatusFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationPlacementStatusWire, wire);
}
QString toWire(ReservationPlacementStatus value) {
    return enumWireText(kReservationPlacementStatusWire, value);
}
QString toString(ReservationPlacementStatus value) {
    return textForm("ReservationPlacementStatus", kReservationPlacementStatusNames, value);
}

ReservationDepositMode reservationDepositModeFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationDepositModeWire, wire);
}
QString toWire(ReservationDepositMode value) {
    return enumWireText(kReservationDepositModeWire, value);
}
QString toString(ReservationDepositMode value) {
    return textForm("ReservationDepositMode", kReservationDepositModeNames, value);
}

ReservationDepositStatus reservationDepositStatusFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationDepositStatusWire, wire);
}
QString toWire(ReservationDepositStatus value) {
    return enumWireText(kReservationDepositStatusWire, value);
}
QString toString(ReservationDepositStatus value) {
    return textForm("ReservationDepositStatus", kReservationDepositStatusNames, value);
}

ReservationCardHoldStatus reservationCardHoldStatusFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationCardHoldStatusWire, wire);
}
QString toWire(ReservationCardHoldStatus value) {
    return enumWireText(kReservationCardHoldStatusWire, value);
}
QString toString(ReservationCardHoldStatus value) {
    return textForm("ReservationCardHoldStatus", kReservationCardHoldStatusNames, value);
}

ReservationHoldMode reservationHoldModeFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationHoldModeWire, wire);
}
QString toWire(ReservationHoldMode value) {
    return enumWireText(kReservationHoldModeWire, value);
}
QString toString(ReservationHoldMode value) {
    return textForm("ReservationHoldMode", kReservationHoldModeNames, value);
}

ReservationSource reservationSourceFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationSourceWire, wire);
}
QString toWire(ReservationSource value) {
    return enumWireText(kReservationSourceWire, value);
}
QString toString(ReservationSource value) {
    return textForm("ReservationSource", kReservationSourceNames, value);
}

// A text outside the table, such as "FULL", gives unknown and not one of the French states.
ReservationSlotStatus reservationSlotStatusFromWire(QStringView wire) {
    return fromWireOrUnknown(kReservationSlotStatusWire, wire);
}
QString toWire(ReservationSlotStatus value) {
    return enumWireText(kReservationSlotStatusWire, value);
}
QString toString(ReservationSlotStatus value) {
    return textForm("ReservationSlotStatus", kReservationSlotStatusNames, value);
}

}  // namespace tavik
