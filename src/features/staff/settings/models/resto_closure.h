#pragma once

// An exceptional closure of the establishment: a run of whole days during which its customers can
// book online, order online, or both, no longer. The server computes each closure's status and
// counts the reservations already booked inside it; the client only reads them.

#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::settings {

enum class ClosureStatus { enCours, aVenir, terminee };

// "EN_COURS", "A_VENIR", "TERMINEE".
QString closureStatusWire(ClosureStatus status);
// Any other text, a null or a missing status read as aVenir.
ClosureStatus closureStatusFromJson(JsonView value);
// "ClosureStatus.enCours".
QString toString(ClosureStatus status);

// A reservation already booked inside a closure; every field optional.
struct ClosureImpactedReservation {
    std::optional<QString> id{};
    std::optional<QString> nomClient{};
    // The server's text, not parsed.
    std::optional<QString> dateReservation{};
    std::optional<qint64> nombrePersonnes{};

    bool operator==(const ClosureImpactedReservation&) const = default;
    QString toString() const;
    static ClosureImpactedReservation fromJson(JsonView json);
    Json toJson() const;
};

struct RestoClosure {
    QString id{};
    QDate startDate{};
    // The last closed day, inclusive.
    QDate endDate{};
    std::optional<QString> message{};
    bool blockReservations = true;
    bool blockOnlineOrdering = true;
    ClosureStatus status = ClosureStatus::aVenir;
    qint64 impactedReservationsCount = 0;
    QList<ClosureImpactedReservation> impactedReservations{};

    bool operator==(const RestoClosure&) const = default;
    QString toString() const;
    // Fails (JsonReadError) on a missing id or date, a date that does not parse, or a value of
    // another JSON type under the typed keys; the status and the impacted list never fail it.
    static RestoClosure fromJson(JsonView json);
    Json toJson() const;
};

size_t qHash(const RestoClosure& closure, size_t seed = 0);

// An ISO 8601 date or date-time, kept as its day: with a zone or an offset, the day of that instant
// in UTC; without, the day as written. Throws JsonReadError when it does not parse.
QDate closureDateFromJson(const QString& text);
// "2027-01-02".
QString closureDateToJson(const QDate& day);
// The JSON objects of an array read as reservations; anything else (and unreadable elements) left
// out.
QList<ClosureImpactedReservation> closureImpactedFromJson(JsonView value);

// A new list, by first day then last day.
QList<RestoClosure> trierParDateDeDebut(QList<RestoClosure> closures);

}  // namespace tavik::settings
