#pragma once

// One table combination: its name, "T4 + T7 · 5 à 6 couverts", a switch taking it in or out of
// service and a delete button; muted while inactive.

#include "features/staff/reservations/models/table_combination.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik {
class IconButton;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::reservations {

class ReservationCombinationTile : public QWidget {
    Q_OBJECT
  public:
    ReservationCombinationTile(const reservations::TableCombination& combination, bool canManage,
                               std::function<void(bool)> onToggle, std::function<void()> onDelete,
                               QWidget* parent = nullptr);
    ToggleSwitch* toggle() const { return toggle_; }
    IconButton* deleteButton() const { return delete_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ToggleSwitch* toggle_;
    IconButton* delete_;
};

// "T4 + T7 · 5 à 6 couverts", or the covers alone without tables.
QString combinationSubtitle(const reservations::TableCombination& combination);

}  // namespace tavik::reservations
