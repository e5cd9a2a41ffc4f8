#pragma once

// What the guest chooses in the first two steps of the booking wizard: the party size between
// the restaurant's bounds, the day within its booking window, and a slot of that day.

#include "features/reservation_public/models/reservation_public_records.h"

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik::reservation_public {

// "1 couvert", "4 couverts".
QString couvertsLabel(int partySize);
// "samedi 14 mars 2026".
QString reservationDayLabel(const QDate& day);

// A round 40 × 40 button with a 20 icon: primary with a white icon, muted and inert when disabled.
class ReservationStepperButton : public QAbstractButton {
    Q_OBJECT
  public:
    ReservationStepperButton(bool plus, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool plus_;
};

class PartySizeSelector : public QWidget {
    Q_OBJECT
  public:
    PartySizeSelector(int value, int minimum, int maximum, std::function<void(int)> onChange,
                      QWidget* parent = nullptr);
    ReservationStepperButton* minus() const { return minus_; }
    ReservationStepperButton* plus() const { return plus_; }

  private:
    ReservationStepperButton* minus_;
    ReservationStepperButton* plus_;
};

// The date tile: the chosen day, or "Choisir une date"; a tap opens the calendar within the bounds.
class ReservationDatePicker : public QAbstractButton {
    Q_OBJECT
  public:
    ReservationDatePicker(std::optional<QDate> chosen, QDate first, QDate last,
                          std::function<void(QDate)> onChange, QWidget* parent = nullptr);
    QDate firstDate() const { return first_; }
    QDate lastDate() const { return last_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void openPicker();

    std::optional<QDate> chosen_;
    QDate first_;
    QDate last_;
    std::function<void(QDate)> onChange_;
};

// One slot: its local "HH:mm"; struck through and inert when unavailable.
class ReservationSlotChip : public QAbstractButton {
    Q_OBJECT
  public:
    ReservationSlotChip(const ReservationSlot& slot, bool chosen, QWidget* parent = nullptr);
    bool isChosen() const { return chosen_; }
    bool isAvailable() const { return available_; }
    QSize sizeHint() const override { return {76, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool chosen_;
    bool available_;
};

// The day's slots in the order received, in rows that wrap, 10 apart.
class SlotsGrid : public QWidget {
    Q_OBJECT
  public:
    SlotsGrid(const QList<ReservationSlot>& slots, const std::optional<ReservationSlot>& chosen,
              std::function<void(const ReservationSlot&)> onChoose, QWidget* parent = nullptr);
    QList<ReservationSlotChip*> chips() const;
};

}  // namespace tavik::reservation_public
