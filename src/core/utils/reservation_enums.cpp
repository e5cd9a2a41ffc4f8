#include "core/utils/reservation_enums.h"

#include <array>

namespace tavik {

namespace {

template <typename E>
struct EnumRow {
    E value;
    const char16_t* wire;
    const char16_t* name;
};

// One table per enumeration: its type name, then every value with its wire text and name; the
// last row is `unknown`.
template <typename E, std::size_t N>
struct EnumTable {
    const char16_t* type;
    std::array<EnumRow<E>, N> rows;

    E fromWire(QStringView wire) const {
        for (const auto& row : rows) {
            if (wire == QStringView(row.wire)) {
                return row.value;
            }
        }
        return rows.back().value;
    }

    const EnumRow<E>& row(E value) const {
        for (const auto& row : rows) {
            if (row.value == value) {
                return row;
            }
        }
        return rows.back();
    }

    QString toWire(E value) const { return QString::fromUtf16(row(value).wire); }

    QString toString(E value) const {
        return QString::fromUtf16(type) + u'.' + QString::fromUtf16(row(value).name);
    }
};

template <typename E, typename... Rows>
constexpr auto table(const char16_t* type, Rows... rows) {
    return EnumTable<E, sizeof...(Rows)>{type, {rows...}};
}

using RS = ReservationStatus;
constexpr auto kStatus = table<RS>(
    u"ReservationStatus",  //
    EnumRow<RS>{RS::pendingPayment, u"PENDING_PAYMENT", u"pendingPayment"},
    EnumRow<RS>{RS::pendingApproval, u"PENDING_APPROVAL", u"pendingApproval"},
    EnumRow<RS>{RS::confirmed, u"CONFIRMED", u"confirmed"}, EnumRow<RS>{RS::arrived, u"ARRIVED", u"arrived"},
    EnumRow<RS>{RS::honored, u"HONORED", u"honored"}, EnumRow<RS>{RS::noShow, u"NO_SHOW", u"noShow"},
    EnumRow<RS>{RS::cancelled, u"CANCELLED", u"cancelled"},
    EnumRow<RS>{RS::rejected, u"REJECTED", u"rejected"},
    EnumRow<RS>{RS::pendingCard, u"PENDING_CARD", u"pendingCard"},
    EnumRow<RS>{RS::expired, u"EXPIRED", u"expired"}, EnumRow<RS>{RS::unknown, u"UNKNOWN", u"unknown"});

using RP = ReservationPlacementStatus;
constexpr auto kPlacement = table<RP>(u"ReservationPlacementStatus",  //
                                      EnumRow<RP>{RP::unassigned, u"UNASSIGNED", u"unassigned"},
                                      EnumRow<RP>{RP::assigned, u"ASSIGNED", u"assigned"},
                                      EnumRow<RP>{RP::unknown, u"UNKNOWN", u"unknown"});

using DM = ReservationDepositMode;
constexpr auto kDepositMode =
    table<DM>(u"ReservationDepositMode",  //
              EnumRow<DM>{DM::perGuest, u"PER_GUEST", u"perGuest"}, EnumRow<DM>{DM::flat, u"FLAT", u"flat"},
              EnumRow<DM>{DM::unknown, u"UNKNOWN", u"unknown"});

using DS = ReservationDepositStatus;
constexpr auto kDepositStatus = table<DS>(
    u"ReservationDepositStatus",  //
    EnumRow<DS>{DS::pending, u"PENDING", u"pending"}, EnumRow<DS>{DS::paid, u"PAID", u"paid"},
    EnumRow<DS>{DS::failed, u"FAILED", u"failed"}, EnumRow<DS>{DS::expired, u"EXPIRED", u"expired"},
    EnumRow<DS>{DS::toRefund, u"TO_REFUND", u"toRefund"}, EnumRow<DS>{DS::refunded, u"REFUNDED", u"refunded"},
    EnumRow<DS>{DS::unknown, u"UNKNOWN", u"unknown"});

using CH = ReservationCardHoldStatus;
constexpr auto kCardHold = table<CH>(
    u"ReservationCardHoldStatus",  //
    EnumRow<CH>{CH::pendingSetup, u"PENDING_SETUP", u"pendingSetup"},
    EnumRow<CH>{CH::active, u"ACTIVE", u"active"}, EnumRow<CH>{CH::released, u"RELEASED", u"released"},
    EnumRow<CH>{CH::charged, u"CHARGED", u"charged"},
    EnumRow<CH>{CH::chargeFailed, u"CHARGE_FAILED", u"chargeFailed"},
    EnumRow<CH>{CH::expired, u"EXPIRED", u"expired"}, EnumRow<CH>{CH::refunded, u"REFUNDED", u"refunded"},
    EnumRow<CH>{CH::unknown, u"UNKNOWN", u"unknown"});

using HM = ReservationHoldMode;
constexpr auto kHoldMode =
    table<HM>(u"ReservationHoldMode",  //
              EnumRow<HM>{HM::perGuest, u"PER_GUEST", u"perGuest"}, EnumRow<HM>{HM::flat, u"FLAT", u"flat"},
              EnumRow<HM>{HM::unknown, u"UNKNOWN", u"unknown"});

}  // namespace

ReservationStatus reservationStatusFromWire(QStringView wire) {
    return kStatus.fromWire(wire);
}
ReservationPlacementStatus reservationPlacementStatusFromWire(QStringView wire) {
    return kPlacement.fromWire(wire);
}
ReservationDepositMode reservationDepositModeFromWire(QStringView wire) {
    return kDepositMode.fromWire(wire);
}
ReservationDepositStatus reservationDepositStatusFromWire(QStringView wire) {
    return kDepositStatus.fromWire(wire);
}
ReservationCardHoldStatus reservationCardHoldStatusFromWire(QStringView wire) {
    return kCardHold.fromWire(wire);
}
ReservationHoldMode reservationHoldModeFromWire(QStringView wire) {
    return kHoldMode.fromWire(wire);
}

QString toWire(ReservationStatus value) {
    return kStatus.toWire(value);
}
QString toWire(ReservationPlacementStatus value) {
    return kPlacement.toWire(value);
}
QString toWire(ReservationDepositMode value) {
    return kDepositMode.toWire(value);
}
QString toWire(ReservationDepositStatus value) {
    return kDepositStatus.toWire(value);
}
QString toWire(ReservationCardHoldStatus value) {
    return kCardHold.toWire(value);
}
QString toWire(ReservationHoldMode value) {
    return kHoldMode.toWire(value);
}

QString toString(ReservationStatus value) {
    return kStatus.toString(value);
}
QString toString(ReservationPlacementStatus value) {
    return kPlacement.toString(value);
}
QString toString(ReservationDepositMode value) {
    return kDepositMode.toString(value);
}
QString toString(ReservationDepositStatus value) {
    return kDepositStatus.toString(value);
}
QString toString(ReservationCardHoldStatus value) {
    return kCardHold.toString(value);
}
QString toString(ReservationHoldMode value) {
    return kHoldMode.toString(value);
}

}  // namespace tavik
