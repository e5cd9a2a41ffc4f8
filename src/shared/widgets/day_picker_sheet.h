#pragma once

// A calendar to pick one day between two bounds, as a centred dialog: "Annuler" closes it with
// nothing, "OK" (or a double click on a day) with the day shown.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QCalendarWidget;

namespace tavik {

class DayPickerSheet : public KitCard {
    Q_OBJECT
  public:
    DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }

  private:
    QCalendarWidget* calendar_;
};

// The initial day is brought within the bounds.
QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last);

}  // namespace tavik
