#pragma once

// The days offered by the creation sheet: today and the six next days, a chip
// for a day chosen further away, and a calendar button for any day up to two
// years ahead.

#include <QDate>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace tavik::reservations {

// The rail's rules (its scrolling strip, transparent), for the sheet that holds it.
QString dateRailRules();

class DateRail : public QWidget {
    Q_OBJECT
  public:
    using OnChanged = std::function<void(const QDate&)>;

    DateRail(QDate today, OnChanged onChanged, QWidget* parent = nullptr);

    void setSelectedDate(const QDate& date);
    QDate selectedDate() const { return selected_; }
    // The day the calendar opens on: the selected one kept between today and two
    // years ahead.
    QDate calendarInitialDate() const;

  private:
    void rebuild();
    void openCalendar();

    QDate today_;
    QDate selected_;
    OnChanged onChanged_;
    QHBoxLayout* chips_ = nullptr;
};

}  // namespace tavik::reservations
