#pragma once

// The planning view of the reservation book: one row per reservable table of the floor map (by
// floor), the day's bookings as blocks on a time axis, the current time, and a new booking
// proposed at the slot of an empty cell. It reads the floor map and the booking rules itself and
// takes the bookings from the dashboard.

#include "features/staff/reservations/models/reservation.h"
#include "platform/state/state.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace tavik::reservations {

class ReservationTimelineView;

class ReservationTimeline : public QWidget {
    Q_OBJECT
  public:
    ReservationTimeline(Scope scope, QWidget* parent = nullptr);

    void setDay(const QDate& day);
    void setReservations(const QList<Reservation>& reservations);

    std::function<void(const Reservation&)> onReservationTap;
    // The slot (UTC) and the table of a tapped empty cell.
    std::function<void(const QDateTime& slotUtc, const QString& tableId)> onEmptySlotTap;

    ReservationTimelineView* view() const { return view_; }

    // The slot an empty tap at `x` (pixels in the body) means: the step's slot under it on the
    // shown day, or none when it began before `now`.
    static std::optional<QDateTime> snapEmptyTapToSlot(const QDate& day, const QDateTime& now,
                                                       int stepMinutes, int startMinute, double x);

  private:
    void rebuild();

    Scope scope_;
    QDate day_;
    QList<Reservation> reservations_;
    QStackedLayout* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* empty_;
    ReservationTimelineView* view_;
};

}  // namespace tavik::reservations
