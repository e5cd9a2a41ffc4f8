/*
 * Shows a horizontal strip of day chips beside a calendar button that opens a day picker. A tap or
 * a pick changes nothing here: it only hands the day to `onChanged_`. The highlight moves when
 * `setSelectedDate` is called with that day, which stores it and has `rebuild` lay the chips out
 * again from `today_` and `selected_`.
 */
#include "features/staff/reservations/widgets/date_rail.h"

#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_chip.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

// The selectors match object names set in the `DateRail` constructor, so a rename there must be
// repeated here or the backgrounds stop being transparent.
QString dateRailRules() {
    return u"#dateRailScroll, #dateRailScroll QScrollArea, #dateRailChips { background: transparent; }\n"_s;
}

DateRail::DateRail(QDate today, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), today_(today), selected_(today), onChanged_(std::move(onChanged)) {
    setObjectName(u"dateRail"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* scroll = framelessScrollArea();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(60);
    scroll->setObjectName(u"dateRailScroll"_s);
    auto* strip = new QWidget;
    strip->setObjectName(u"dateRailChips"_s);
    chips_ = new QHBoxLayout(strip);
    chips_->setContentsMargins(0, 0, 0, 0);
    chips_->setSpacing(space::s8);
    // The strip has its layout before this call, as QScrollArea requires, and belongs to the
    // scroll area from here on.
    scroll->setWidget(strip);
    row->addWidget(scroll, 1);
    auto* calendar = new IconButton(KitIcon::calendar, u"Choisir une autre date"_s, this, 44, 20);
    calendar->setObjectName(u"dateRailCalendar"_s);
    connect(calendar, &QToolButton::clicked, this, [this] { openCalendar(); });
    row->addWidget(calendar);
    // Comes last because `rebuild` fills `chips_`, which must exist by then.
    rebuild();
}

// Does not call `onChanged_`, so the callback itself may call this without looping.
void DateRail::setSelectedDate(const QDate& date) {
    if (date == selected_) {
        return;
    }
    selected_ = date;
    rebuild();
}

QDate DateRail::calendarInitialDate() const {
    const QDate last = today_.addYears(2);
    // Keeps the picker's starting day within its own bounds: a selected day before today opens on
    // today, as does an invalid date, which sorts before valid ones.
    return std::clamp(selected_, today_, last);
}

void DateRail::rebuild() {
    // A day chosen by the keyboard builds the row again: the keyboard stays on that day's chip.
    PartRebuild::refill(chips_, {today_.toString(Qt::ISODate), selected_.toString(Qt::ISODate)}, [this] {
        bool shown = false;
        for (int offset = 0; offset < 7; ++offset) {
            const QDate day = today_.addDays(offset);
            auto* chip = new KitChip(dateRailLabel(day, today_));
            chip->setObjectName(u"dateChip-%1"_s.arg(day.toString(Qt::ISODate)));
            chip->setSelected(day == selected_);
            // The days are one of a set, the chosen one checked.
            setAccessibleOneOfASet(chip, day == selected_);
            shown = shown || day == selected_;
            connect(chip, &QPushButton::clicked, this, [this, day] {
                if (onChanged_) {
                    onChanged_(day);
                }
            });
            chips_->addWidget(chip);
        }
        // A selected day outside the seven gets an extra chip at the end. With today the 10th, the
        // loop covers the 10th to the 16th, so a selected 20th is added here. It needs no click
        // handler, being already the chosen day.
        if (!shown && selected_.isValid()) {
            auto* chip = new KitChip(dateRailFullLabel(selected_));
            chip->setObjectName(u"dateChipOther"_s);
            chip->setSelected(true);
            setAccessibleOneOfASet(chip, true);
            chips_->addWidget(chip);
        }
        chips_->addStretch();
    });
}

void DateRail::openCalendar() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DateRail> guard(this);
        auto picking = showDayPicker(this, calendarInitialDate(), today_, today_.addYears(2));
        const std::optional<QDate> picked = co_await picking;
        // The rail may be destroyed while the picker is open, so `guard` is tested before any
        // member is read. Closing without a day leaves the selection as it was.
        if (guard && picked && onChanged_) {
            onChanged_(*picked);
        }
    });
}

}  // namespace tavik::reservations
