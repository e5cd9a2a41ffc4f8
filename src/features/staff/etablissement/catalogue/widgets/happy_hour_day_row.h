#pragma once

// One day of the happy-hour page: its name, then either its rule's times and a bin to delete it
// (beside the end time), or a time picker button for each side and a save button (at the end of
// the row).

#include "features/staff/etablissement/catalogue/models/happy_hour.h"

#include <QPushButton>
#include <QTime>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace tavik::etablissement {

// An outlined pill showing the chosen time ("HH:mm"), or "Sélectionner" ("Choisir" on a narrow
// window) when none.
class HappyHourTimePickerButton : public QPushButton {
    Q_OBJECT

  public:
    HappyHourTimePickerButton(std::optional<QTime> chosen, bool narrow, QWidget* parent = nullptr);

    QString fullText() const;
    void setNarrow(bool narrow);

  private:
    void refreshLabel();

    std::optional<QTime> chosen_;
    bool narrow_;
};

class HappyHourDayRow : public QWidget {
    Q_OBJECT

  public:
    explicit HappyHourDayRow(WeekDay day, QWidget* parent = nullptr);

    WeekDay day() const { return day_; }
    // What the row shows: the day's rule, or the times chosen for a new one.
    void showRule(const std::optional<HappyHour>& rule, std::optional<QTime> start, std::optional<QTime> end,
                  bool narrow);
    void setNarrow(bool narrow);

  Q_SIGNALS:
    void pickStart(WeekDay day);
    void pickEnd(WeekDay day);
    void save(WeekDay day);
    void remove(WeekDay day);

  private:
    void clearCells();

    WeekDay day_;
    QWidget* startCell_ = nullptr;
    QWidget* endCell_ = nullptr;
};

}  // namespace tavik::etablissement
