#pragma once

// What the reservation book shows: one day, one status or all, and the text searched.

#include "core/utils/reservation_enums.h"
#include "platform/state/state.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavik::reservations {

struct ReservationsFilterState {
    // The shown day (a local calendar day).
    QDate selectedDay;
    // None: every status.
    std::optional<ReservationStatus> statusFilter;
    // As the page pushed it, not trimmed.
    QString search;

    // "ReservationsFilterState(selectedDay: 2026-03-18, statusFilter: null, search: )".
    QString toString() const;
    bool operator==(const ReservationsFilterState&) const = default;
};

size_t qHash(const ReservationsFilterState& state, size_t seed = 0);

class ReservationsFilterNotifier : public Notifier<ReservationsFilterState> {
  public:
    // Today (by the application's clock), every status, no search.
    ReservationsFilterState build(Ref& ref) override;

    void setDay(const QDate& day);
    void setStatus(std::optional<ReservationStatus> status);
    void setSearch(const QString& search);
};

}  // namespace tavik::reservations
