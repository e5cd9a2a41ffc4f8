#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "core/utils/business_day.h"

namespace tavik {

// Where a day of the calendar stands in the selection.
enum class DayPos { none, start, middle, end, single };

// "_DayPos.start" and so on.
QString toString(DayPos position);

// A chosen range: the first and the last day, as local date-times.
struct DateRangeSelection {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateRangeSelection&) const = default;
};

// The state of the date-range picker, without widgets: the range being edited, the month shown
// first, the preset the range equals and whether the next tapped day sets the end. Every operation
// takes the current moment, read from the clock each time: the reference day (the current day
// under the day convention), the bounds of the calendar and the presets depend on it.
//
// Days picked in the calendar or by a preset are held as the start of that day in local time
// (midnight, or the first moment of the day when midnight is skipped by a change of time).
class DateRangeModel {
  public:
    // The first day that can be picked, and the first month shown.
    static QDate firstSelectableDay() { return kDebutHistorique; }
    static QDate firstMonth() { return QDate(2020, 1, 1); }

    DateRangeModel(std::optional<QDateTime> start, std::optional<QDateTime> end, ConventionJournee convention,
                   const QDateTime& now);

    ConventionJournee convention() const { return convention_; }
    const QDateTime& tempStart() const { return tempStart_; }
    const QDateTime& tempEnd() const { return tempEnd_; }
    // The first day of the month shown first.
    QDate focusedMonth() const { return focusedMonth_; }
    std::optional<PresetPlage> selectedPreset() const { return selectedPreset_; }
    bool pickingEnd() const { return pickingEnd_; }

    // The current day under the convention, and the calendar's bounds from it.
    QDate referenceDay(const QDateTime& now) const;
    QDate lastSelectableDay(const QDateTime& now) const;  // 31 December of the reference year
    QDate lastMonth(const QDateTime& now) const;          // December of the reference year
    bool isSelectable(const QDate& day, const QDateTime& now) const;
    // Today's civil date, whatever the convention: the day the calendar rings.
    static QDate today(const QDateTime& now);

    // The preset's days become the selection, its last month is shown.
    void applyPreset(PresetPlage preset, const QDateTime& now);
    // A tap on a day of the calendar; days that cannot be picked are ignored (false). The first
    // tap of a range sets its start and the second its end, in either order; after "Fin", a day
    // before the start starts the range again and the next tap ends it.
    bool tapDay(const QDate& day, const QDateTime& now);
    // A day typed in "Début" or "Fin" (false when it cannot be picked): the start then waits for
    // its end; an end before the start makes the range that day alone. Its month is shown.
    bool typeStart(const QDate& day, const QDateTime& now);
    bool typeEnd(const QDate& day, const QDateTime& now);
    // "Effacer": the reference day alone, "Aujourd'hui".
    void clear(const QDateTime& now);
    // The "Début" (false) and "Fin" (true) chips.
    void setPickingEnd(bool pickingEnd) {
        pickingEnd_ = pickingEnd;
        endChosen_ = pickingEnd;
    }
    // Month navigation, kept within January 2020 ... the last month.
    bool canGoBack() const;
    bool canGoForward(const QDateTime& now) const;
    void previousMonth(const QDateTime& now);
    void nextMonth(const QDateTime& now);

    DayPos dayPosition(const QDate& day) const;
    // What "Appliquer" returns: the selection, an end before the start becoming the start.
    DateRangeSelection result() const;

    // A month clamped into January 2020 ... the last month.
    QDate clampMonth(const QDate& month, const QDateTime& now) const;

  private:
    void detectPreset(const QDateTime& now);

    ConventionJournee convention_;
    QDateTime tempStart_;
    QDateTime tempEnd_;
    QDate focusedMonth_;
    std::optional<PresetPlage> selectedPreset_;
    bool pickingEnd_ = false;
    // "Fin" was tapped: the next tapped day is meant as the end.
    bool endChosen_ = false;
};

// A day as typed in a date field: "01122026", "011226", "01/12/2026", "1/12/26" or with "." or
// "-" between its parts; none when the text is no day of the calendar.
std::optional<QDate> typedDay(const QString& text);

// The label of a preset: "Aujourd'hui", "Ce mois-ci", "3 derniers mois", "6 derniers mois",
// "Cette année", "L'année dernière", "Toute la période".
QString presetLabel(PresetPlage preset);

// "Janvier 2025": the French month name and the year.
QString monthTitle(const QDate& month);

// The cells of a month in weeks from Monday: empty cells (none) before the 1st and after the last
// day up to a whole number of weeks.
QList<std::optional<QDate>> monthCells(const QDate& month);

}  // namespace tavik
