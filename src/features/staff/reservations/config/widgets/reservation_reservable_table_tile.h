#pragma once

// One place of the floor map on the reservable tables page: its label ("Table N°4",
// "Comptoir N°2"), its covers when known, and the switch of online booking (on when unknown).

#include "features/staff/exploitation/models/table_map_records.h"

#include <QWidget>

#include <functional>

namespace tavik {
class ToggleSwitch;
}

namespace tavik::reservations {

class ReservationReservableTableTile : public QWidget {
    Q_OBJECT
  public:
    ReservationReservableTableTile(const exploitation::EmplacementMapWorld& place,
                                   std::function<void(bool)> onChange, QWidget* parent = nullptr);
    ToggleSwitch* toggle() const { return toggle_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ToggleSwitch* toggle_;
};

}  // namespace tavik::reservations
