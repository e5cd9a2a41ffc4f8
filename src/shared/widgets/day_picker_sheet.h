#pragma once

// A calendar to pick one day between two bounds, as a centred dialog: "Annuler" closes it with
// nothing, "OK" (or a double click on a day) with the day shown. A caller may give a help line
// above the calendar and another confirm caption.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QCalendarWidget;

namespace tavik {

struct DayPickerTexts {
    QString help{};  // none: no line above the calendar
    QString confirm = QStringLiteral("OK");
};

class DayPickerSheet : public KitCard {
    Q_OBJECT
  public:
    DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent = nullptr);
    DayPickerSheet(const QDate& initial, const QDate& first, const QDate& last, const DayPickerTexts& texts,
                   QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }

  private:
    QCalendarWidget* calendar_;
};

// The initial day is brought within the bounds.
QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last);
QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last,
                                                DayPickerTexts texts);

}  // namespace tavik
