/*
 * Keeps the range being edited as two moments read as local days, and works out from them the
 * preset they equal, the month to show and the place of a given day in the range. Taps, typed
 * days, presets and clearing change the range, then set or detect the preset so that it follows
 * the days. Two flags carry over between calls: `pickingEnd_` sends the next tap to the end, and
 * `endChosen_` makes a tap before the start begin a new range instead of swapping the ends. The
 * free functions turn typed text into a day, and a month into its title and grid cells.
 */
#include "shared/widgets/date_range/date_range_model.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

// An invalid day has year and month 0, so the result is invalid too; `monthCells` relies on this.
QDate firstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

// A day as the selection holds it: its first moment in local time.
QDateTime dayStart(const QDate& day) {
    return day.startOfDay();
}

// Converted before the date is taken, so a moment held in UTC falls on the local day: 23:30 UTC on
// 31 January is 1 February at UTC+1.
QDate localDate(const QDateTime& value) {
    return value.toLocalTime().date();
}

}  // namespace

QString toString(DayPos position) {
    switch (position) {
        case DayPos::none:
            return QStringLiteral("_DayPos.none");
        case DayPos::start:
            return QStringLiteral("_DayPos.start");
        case DayPos::middle:
            return QStringLiteral("_DayPos.middle");
        case DayPos::end:
            return QStringLiteral("_DayPos.end");
        case DayPos::single:
            return QStringLiteral("_DayPos.single");
    }
    return {};
}

DateRangeModel::DateRangeModel(std::optional<QDateTime> start, std::optional<QDateTime> end,
                               ConventionJournee convention, const QDateTime& now)
    : convention_(convention) {
    const QDate reference = referenceDay(now);
    // Each end falls back to the reference day on its own, so a late start with no end can leave
    // the end before the start; `result` settles that case.
    tempStart_ = start && start->isValid() ? *start : dayStart(reference);
    tempEnd_ = end && end->isValid() ? *end : dayStart(reference);
    focusedMonth_ = clampMonth(firstOfMonth(localDate(tempEnd_)), now);
    detectPreset(now);
}

QDate DateRangeModel::referenceDay(const QDateTime& now) const {
    return jourReference(now, convention_);
}

QDate DateRangeModel::lastSelectableDay(const QDateTime& now) const {
    return QDate(referenceDay(now).year(), 12, 31);
}

QDate DateRangeModel::lastMonth(const QDateTime& now) const {
    return QDate(referenceDay(now).year(), 12, 1);
}

bool DateRangeModel::isSelectable(const QDate& day, const QDateTime& now) const {
    return day.isValid() && day >= firstSelectableDay() && day <= lastSelectableDay(now);
}

QDate DateRangeModel::today(const QDateTime& now) {
    return now.toLocalTime().date();
}

QDate DateRangeModel::clampMonth(const QDate& month, const QDateTime& now) const {
    if (!month.isValid()) {
        return firstMonth();
    }
    // `std::clamp` needs its lower bound not to exceed the upper one, which holds while the
    // reference year is 2020 or later. The result is a first of the month, so focused months
    // compare as plain dates.
    return std::clamp(firstOfMonth(month), firstMonth(), lastMonth(now));
}

void DateRangeModel::detectPreset(const QDateTime& now) {
    selectedPreset_ = detectePreset(localDate(tempStart_), localDate(tempEnd_), now, convention_);
}

void DateRangeModel::applyPreset(PresetPlage preset, const QDateTime& now) {
    const PlageJours days = joursDuPreset(preset, now, convention_);
    tempStart_ = dayStart(days.premier);
    tempEnd_ = dayStart(days.dernier);
    // Stored as asked rather than detected, so the chosen preset stays selected even if another
    // one covers the same days.
    selectedPreset_ = preset;
    pickingEnd_ = false;
    endChosen_ = false;
    focusedMonth_ = clampMonth(days.dernier, now);
}

bool DateRangeModel::tapDay(const QDate& day, const QDateTime& now) {
    if (!isSelectable(day, now)) {
        return false;
    }
    const QDateTime tapped = dayStart(day);
    // Read and cleared in one step: the request for an end counts for one accepted tap. A refused
    // day has already returned above and leaves it set.
    const bool endChosen = std::exchange(endChosen_, false);
    if (pickingEnd_ && endChosen && day < localDate(tempStart_)) {
        // The end asked for lies before the start: the range starts there, and the next day
        // tapped ends it.
        tempStart_ = tapped;
        // `pickingEnd_` stays true with `endChosen_` now cleared, so the next tap may swap. With a
        // start on the 10th, "Fin" then the 4th gives 4 to 4, and the 2nd then gives 2 to 4.
        tempEnd_ = tapped;
    } else if (pickingEnd_) {
        // Moments compared as they are: a caller's start that carries a time is later than the
        // start of its own day.
        if (tapped < tempStart_) {
            // The old start must move to the end before it is overwritten: the 10th then the 4th
            // gives 4 to 10. A start at 14:00 on the 10th with the 10th tapped gives midnight to
            // 14:00, still one day.
            tempEnd_ = tempStart_;
            tempStart_ = tapped;
        } else {
            tempEnd_ = tapped;
        }
        pickingEnd_ = false;
    } else {
        tempStart_ = tapped;
        tempEnd_ = tapped;
        pickingEnd_ = true;
    }
    detectPreset(now);
    return true;
}

bool DateRangeModel::typeStart(const QDate& day, const QDateTime& now) {
    if (!isSelectable(day, now)) {
        return false;
    }
    tempStart_ = dayStart(day);
    // The end is pulled along so that the range stays ordered: 5 to 12 with the 20th typed becomes
    // 20 to 20.
    if (tempEnd_ < tempStart_) {
        tempEnd_ = tempStart_;
    }
    pickingEnd_ = true;
    // Set as the "Fin" chip does: a tap before the typed start begins a new range there instead of
    // swapping the ends.
    endChosen_ = true;
    focusedMonth_ = clampMonth(day, now);
    detectPreset(now);
    return true;
}

bool DateRangeModel::typeEnd(const QDate& day, const QDateTime& now) {
    if (!isSelectable(day, now)) {
        return false;
    }
    tempEnd_ = dayStart(day);
    if (tempEnd_ < tempStart_) {
        tempStart_ = tempEnd_;
    }
    // The range is complete, so the next tap begins a new one. A typed end before the start has
    // moved the start: 5 to 12 with the 3rd typed is 3 to 3.
    pickingEnd_ = false;
    endChosen_ = false;
    focusedMonth_ = clampMonth(day, now);
    detectPreset(now);
    return true;
}

std::optional<QDate> typedDay(const QString& text) {
    static const QRegularExpression parts(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{2})(\\d{2})(\\d{2}|\\d{4})\\s*$"));
    QRegularExpressionMatch m = parts.match(text);
    if (!m.hasMatch()) {
        m = digits.match(text);
    }
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    int year = m.captured(3).toInt();
    // Two digits mean a year from 2000 to 2099: "1/12/26" gives 1 December 2026.
    if (m.captured(3).size() == 2) {
        year += 2000;
    }
    const QDate day(year, m.captured(2).toInt(), m.captured(1).toInt());
    // The patterns check only the shape; the calendar check is here, so "31/02/2026" matches but
    // gives none.
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void DateRangeModel::clear(const QDateTime& now) {
    const QDate reference = referenceDay(now);
    tempStart_ = dayStart(reference);
    tempEnd_ = dayStart(reference);
    selectedPreset_ = PresetPlage::aujourdHui;
    pickingEnd_ = false;
    endChosen_ = false;
    focusedMonth_ = clampMonth(reference, now);
}

bool DateRangeModel::canGoBack() const {
    return focusedMonth_ > firstMonth();
}

bool DateRangeModel::canGoForward(const QDateTime& now) const {
    return focusedMonth_ < lastMonth(now);
}

void DateRangeModel::previousMonth(const QDateTime& now) {
    // Stepping past either bound is clamped back, so the call is harmless when `canGoBack` is
    // false.
    focusedMonth_ = clampMonth(focusedMonth_.addMonths(-1), now);
}

void DateRangeModel::nextMonth(const QDateTime& now) {
    focusedMonth_ = clampMonth(focusedMonth_.addMonths(1), now);
}

DayPos DateRangeModel::dayPosition(const QDate& day) const {
    const QDate start = localDate(tempStart_);
    const QDate end = localDate(tempEnd_);
    // Tested before the separate ends, otherwise a one-day range would be reported as a start.
    if (start == end && day == start) {
        return DayPos::single;
    }
    if (day == start) {
        return DayPos::start;
    }
    if (day == end) {
        return DayPos::end;
    }
    if (day > start && day < end) {
        return DayPos::middle;
    }
    return DayPos::none;
}

DateRangeSelection DateRangeModel::result() const {
    return {tempStart_, tempEnd_ < tempStart_ ? tempStart_ : tempEnd_};
}

QString presetLabel(PresetPlage preset) {
    switch (preset) {
        case PresetPlage::aujourdHui:
            return QStringLiteral("Aujourd'hui");
        case PresetPlage::ceMoisCi:
            return QStringLiteral("Ce mois-ci");
        case PresetPlage::troisDerniersMois:
            return QStringLiteral("3 derniers mois");
        case PresetPlage::sixDerniersMois:
            return QStringLiteral("6 derniers mois");
        case PresetPlage::cetteAnnee:
            return QStringLiteral("Cette année");
        case PresetPlage::anneeDerniere:
            return QStringLiteral("L'année dernière");
        case PresetPlage::toutePeriode:
            return QStringLiteral("Toute la période");
    }
    return {};
}

QString monthTitle(const QDate& month) {
    static const char16_t* const names[] = {u"Janvier",   u"Février", u"Mars",     u"Avril",
                                            u"Mai",       u"Juin",    u"Juillet",  u"Août",
                                            u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
    if (!month.isValid()) {
        return {};
    }
    // Months count from 1 and the table from 0. An invalid month would give index -1, hence the
    // test above.
    return QString::fromUtf16(names[month.month() - 1]) + u' ' + QString::number(month.year());
}

QList<std::optional<QDate>> monthCells(const QDate& month) {
    QList<std::optional<QDate>> cells;
    const QDate first = firstOfMonth(month);
    if (!first.isValid()) {
        return cells;
    }
    // Monday is day 1, so a month starting on a Saturday (6) gets five empty cells. With 31 days
    // that makes 36, padded below to 42, or six weeks.
    for (int i = 1; i < first.dayOfWeek(); ++i) {
        cells.append(std::nullopt);
    }
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        cells.append(QDate(first.year(), first.month(), d));
    }
    while (cells.size() % 7 != 0) {
        cells.append(std::nullopt);
    }
    return cells;
}

}  // namespace tavik
