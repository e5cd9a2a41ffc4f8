#pragma once

// The day's slots in the creation sheet, grouped by service (a gap of more than
// 90 minutes opens a group, headed MATIN, MIDI, APRÈS-MIDI or SOIR when the day
// has several). Closed and past slots cannot be taken; saturated and full ones
// can, the booking then being forced.

#include "features/staff/reservations/models/availability_records.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik::reservations {

// One slot: its time (with "⊞" when only a combination of tables is free) and,
// for a saturated or full slot, why.
class SlotChip : public QPushButton {
    Q_OBJECT
  public:
    SlotChip(const DayAvailabilitySlot& slot, bool selected, QWidget* parent = nullptr);
    const DayAvailabilitySlot& slot() const { return slot_; }
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DayAvailabilitySlot slot_;
    bool selected_;
};

class SlotChipsRibbon : public QWidget {
    Q_OBJECT
  public:
    using OnSelected = std::function<void(const DayAvailabilitySlot&)>;

    explicit SlotChipsRibbon(OnSelected onSelected, QWidget* parent = nullptr);

    void setSlots(const QList<DayAvailabilitySlot>& slots, const std::optional<QDateTime>& selected);

  private:
    void rebuild();

    QList<DayAvailabilitySlot> slots_;
    std::optional<QDateTime> selected_;
    OnSelected onSelected_;
    QVBoxLayout* column_ = nullptr;
    bool built_ = false;
};

}  // namespace tavik::reservations
