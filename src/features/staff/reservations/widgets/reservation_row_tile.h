#pragma once

// One booking in the dashboard's list: its time and covers, the customer, and a wrapping row of
// its status, placement and badges (late, SMS not sent, card hold). A tap anywhere opens it.

#include "features/staff/reservations/models/reservation.h"
#include "shared/widgets/tappable_card.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::reservations {

class ReservationRowTile : public TappableCard {
    Q_OBJECT
  public:
    // `now` decides the late badge and the hold link's subtitle; the row does not follow the clock.
    ReservationRowTile(const Reservation& reservation, std::function<void()> onTap,
                       std::optional<int> noShowDelayMinutes, const QDateTime& now,
                       QWidget* parent = nullptr);

    const Reservation& reservation() const { return reservation_; }

  private:
    Reservation reservation_;
};

}  // namespace tavik::reservations
