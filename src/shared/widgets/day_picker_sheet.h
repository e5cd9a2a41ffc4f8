#pragma once

// The kit's date picker: one day between two bounds, as a centred dialog. The month's name between
// the kit's round chevrons (none towards a month without a day to choose), the days on the kit's
// round cells, those outside the bounds faded and not choosable. "Annuler" closes it with
// nothing, "OK" (or a double click on a day) with the day shown. A caller may give a help line
// above the calendar and another confirm caption. Every date choice of the screens goes through it.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QCalendarWidget;
class QLabel;

namespace tavik {

class IconButton;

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
    // "Décembre 2026": the month on show.
    QString shownMonth() const;

  private:
    void showPage();

    QCalendarWidget* calendar_;
    IconButton* previous_;
    IconButton* next_;
    QLabel* month_;
};

// The initial day is brought within the bounds.
QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last);
QCoro::Task<std::optional<QDate>> showDayPicker(QWidget* context, QDate initial, QDate first, QDate last,
                                                DayPickerTexts texts);

}  // namespace tavik
