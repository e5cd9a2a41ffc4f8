#pragma once

// A booking as the server sends it, and the page of bookings of one day. Read-only: every action
// on a booking answers with the whole booking as it now stands, which replaces the old one.

#include "features/staff/reservations/models/reservation_parts.h"

#include <QDate>
#include <QList>

namespace tavik::reservations {

struct Reservation {
    QString id;
    QString idResto;
    QString reference;
    ReservationStatus status = ReservationStatus::unknown;
    ReservationPlacementStatus placementStatus = ReservationPlacementStatus::unknown;
    ReservationSource source = ReservationSource::unknown;
    QDateTime reservedAt;
    int partySize = 0;
    int seatingDurationMinutes = 0;
    QString customerName;
    QString customerPhone;
    std::optional<QString> customerEmail;
    std::optional<QString> customerNote;
    std::optional<QString> idTable;
    std::optional<int> tableNumero;
    // Every table of the placement; empty when "tables" is missing or null.
    QList<ReservationTableRef> tables;
    std::optional<QString> idCommande;
    bool depositRequired = false;
    std::optional<ReservationDeposit> deposit;
    std::optional<ReservationCardHold> hold;
    std::optional<ReservationHoldLink> holdLink;
    // "TOO_LATE", "NOT_AVAILABLE" or another reason why no link was sent at creation.
    std::optional<QString> holdLinkSkippedReason;
    std::optional<QDateTime> confirmedAt;
    std::optional<QString> confirmedByUserId;
    std::optional<QDateTime> assignedAt;
    std::optional<QString> assignedByUserId;
    std::optional<QDateTime> arrivedAt;
    std::optional<QString> arrivedByUserId;
    std::optional<QDateTime> honoredAt;
    std::optional<QDateTime> noShowAt;
    std::optional<QString> noShowByUserId;
    std::optional<QDateTime> cancelledAt;
    std::optional<QString> cancelledByUserId;
    std::optional<QDateTime> rejectedAt;
    std::optional<QString> rejectedByUserId;
    std::optional<QDateTime> expiredAt;
    std::optional<QString> cancellationReason;
    QDateTime createdAt;
    QDateTime updatedAt;

    static Reservation fromJson(JsonView json);
    Json toJson() const;
    // The hold link's token and the guest's phone numbers stay masked.
    QString toString() const;
    bool operator==(const Reservation&) const = default;
};

struct ReservationList {
    QList<Reservation> items;
    int total = 0;
    int offset = 0;
    int limit = 0;
    // The day listed, as the local midnight the server's date names.
    QDateTime date;

    static ReservationList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReservationList&) const = default;
};

size_t qHash(const Reservation& value, size_t seed = 0);
size_t qHash(const ReservationList& value, size_t seed = 0);

}  // namespace tavik::reservations
