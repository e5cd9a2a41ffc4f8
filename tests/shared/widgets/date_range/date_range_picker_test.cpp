/*
 * Drives the date range picker through real clicks and keystrokes, and checks both what it shows
 * and what it answers. Except for the layout test, which builds a picker directly, each test
 * builds a PickerWindow with a fixed clock, starts showDateRangePicker as a task, waits for
 * opened(), acts on the current page, then ends the dialog and reads the answer with runTask. The
 * ending click has to come before runTask, since the task has no answer until the dialog is
 * applied or dismissed. Apply answers a range, while closing or clicking outside answers nullopt.
 */
#include "shared/widgets/date_range/date_range_picker.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "paris_clock.h"
#include "platform/state/provider_container.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/components/kit_test_window.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/date_range/date_range_parts.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/widget_test.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

using kit_test::KitWindow;
using test::paris;

// A window whose provider scope holds a fake clock at a Paris moment.
struct PickerWindow {
    // The fake clock replaces the clock provider for this window's scope, so "today" in the picker
    // is the moment passed here and not the machine's date. The scope is attached in the
    // constructor, before a test can open a picker from the window.
    PickerWindow(int width, int height, const QDateTime& now)
        : clock(std::make_shared<FakeClock>(now)),
          container({clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock))}),
          window(width, height) {
        provideScope(&window.window, container.scope());
    }

    // Searches the window afresh on each call and gives null while no picker is there, which
    // opened() relies on when polling. The const_cast lets the const helpers below use a search
    // that takes a non-const root.
    DateRangePicker* picker() const {
        return test::findByName<DateRangePicker>(const_cast<QWidget*>(&window.window),
                                                 QStringLiteral("dateRangePicker"));
    }
    // Needs an open picker, so call it after opened() has returned true. The page is asked for
    // each time because the picker has separate desktop and mobile pages.
    QWidget* page() const { return picker()->currentPage(); }
    // Clicks the cell of a day in the month grid numbered `grid`: 0 is the first month shown, 1
    // the one after it. It returns void because ASSERT macros need that; a failed one leaves this
    // helper but not the calling test.
    void clickDay(const QDate& day, int grid = 0) const {
        auto* month =
            test::findByName<DateRangeMonthGrid>(page(), QStringLiteral("dateRangeMonth%1").arg(grid));
        ASSERT_NE(month, nullptr);
        // An empty rectangle means this grid has no cell for the day, usually because the wrong
        // month is showing. Without the check, the click would land on a meaningless point.
        const QRect cell = month->cellRect(day);
        ASSERT_FALSE(cell.isEmpty()) << day.toString(Qt::ISODate).toStdString();
        QTest::mouseClick(month, Qt::LeftButton, {}, cell.center());
    }
    // Looks inside the current page, so the same object name can serve in both layouts.
    void clickIn(const QString& name) const {
        QWidget* target = test::findByName(page(), name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        test::click(target);
    }

    // Order matters for these three members: the container is built from the clock, and the window
    // receives the container's scope. Destruction runs in reverse, so the window and its widgets
    // go before the scope they were given.
    std::shared_ptr<FakeClock> clock;
    ProviderContainer container;
    KitWindow window;
};

// Open, and done fading in.
bool opened(const PickerWindow& w) {
    // The picker carries a graphics effect while it fades, so a null effect marks the end of the
    // fade. The lookup is repeated on each poll because the picker may not exist yet on the first.
    return test::waitUntil([&] { return w.picker() != nullptr && w.picker()->graphicsEffect() == nullptr; });
}

TEST(DateRangePickerTest, AppliesAPresetChosenInTheList) {
    PickerWindow w(1280, 860, paris(2025, 3, 10, 14));
    // With no initial range, the picker starts on today, here 10 March 2025, with the matching
    // preset selected.
    auto task = showDateRangePicker(w.window.pageButton, std::nullopt, std::nullopt);
    ASSERT_TRUE(opened(w));
    EXPECT_TRUE(w.picker()->isDesktopLayout());
    auto* today = test::findByText<DateRangePresetOption>(w.page(), QStringLiteral("Aujourd'hui"));
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->isSelected());
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeStart")->text(), "10/03/2025");
    test::saveSnapshot(&w.window.window, "date_range_picker_desktop");
    test::expectNothingClipped(&w.window.window);

    // Seen from March 2025, last year is 1 January to 31 December 2024. The calendar moves to the
    // month of the range's end, so December 2024 comes first and January 2025 beside it.
    ASSERT_TRUE(test::clickText(w.page(), QStringLiteral("L'année dernière")));
    EXPECT_TRUE(
        test::findByText<DateRangePresetOption>(w.page(), QStringLiteral("L'année dernière"))->isSelected());
    EXPECT_FALSE(today->isSelected());
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Décembre 2024")), nullptr);
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Janvier 2025")), nullptr);
    test::saveSnapshot(&w.window.window, "date_range_picker_last_year");
    test::expectNothingClipped(&w.window.window);
    w.clickIn(QStringLiteral("dateRangeApply"));
    const std::optional<DateRangeSelection> range = test::runTask(std::move(task));
    ASSERT_TRUE(range);
    // Both ends are starts of days: the end names the last day included, 31 December at its first
    // instant, not the midnight after it.
    EXPECT_EQ(*range, (DateRangeSelection{QDate(2024, 1, 1).startOfDay(), QDate(2024, 12, 31).startOfDay()}));
}

TEST(DateRangePickerTest, PicksARangeByTappingDays) {
    PickerWindow w(1280, 860, paris(2025, 3, 20, 10));
    auto task =
        showDateRangePicker(w.window.pageButton, std::nullopt, std::nullopt, ConventionJournee::civileMinuit);
    ASSERT_TRUE(opened(w));
    w.clickDay(QDate(2025, 3, 12));
    EXPECT_TRUE(test::findByName<DateRangeChip>(w.page(), "dateRangeEnd")->isActive());
    // The second day is earlier than the first, so the two ends change places: 12 then 5 March
    // gives 5 to 12 March.
    w.clickDay(QDate(2025, 3, 5));
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeStart")->text(), "05/03/2025");
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeEnd")->text(), "12/03/2025");
    w.clickDay(QDate(2025, 4, 2), 1);  // in the second month: a new one-day range
    test::saveSnapshot(&w.window.window, "date_range_picker_single_day");
    test::expectNothingClipped(&w.window.window);
    // "Fin" then a later day moves only the end.
    w.clickIn(QStringLiteral("dateRangeEnd"));
    w.clickDay(QDate(2025, 4, 9), 1);
    test::saveSnapshot(&w.window.window, "date_range_picker_range");
    test::expectNothingClipped(&w.window.window);
    w.clickIn(QStringLiteral("dateRangeApply"));
    const std::optional<DateRangeSelection> range = test::runTask(std::move(task));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start.date(), QDate(2025, 4, 2));
    EXPECT_EQ(range->end.date(), QDate(2025, 4, 9));
}

// December picked from a picker opened on today, as a manager does it: "Fin" lit, the 1st then the
// 31st; then typed in "Début" and "Fin".
TEST(DateRangePickerTest, TwoClicksOrTwoTypedDaysMakeTheRangeWhicheverEndIsLit) {
    PickerWindow w(1280, 860, paris(2027, 1, 2, 10));
    auto task = showDateRangePicker(w.window.pageButton, QDate(2027, 1, 2).startOfDay(),
                                    QDate(2027, 1, 2).startOfDay());
    ASSERT_TRUE(opened(w));
    // One step back puts December 2026 in grid 0, the one clickDay uses by default.
    w.clickIn(QStringLiteral("dateRangeBack"));
    w.clickIn(QStringLiteral("dateRangeEnd"));
    EXPECT_TRUE(test::findByName<DateRangeChip>(w.page(), "dateRangeEnd")->isActive());
    // Although the end is lit, the 1st falls before the current start of 2 January 2027, so it
    // begins a new range; the 31st then completes it.
    w.clickDay(QDate(2026, 12, 1));
    w.clickDay(QDate(2026, 12, 31));
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeStart")->text(), "01/12/2026");
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeEnd")->text(), "31/12/2026");

    // Typed: the whole day is taken as its last digit comes, and the calendar shows its month.
    for (const auto& [chip, typed] :
         {std::pair{"dateRangeStart", "01112026"}, std::pair{"dateRangeEnd", "30112026"}}) {
        auto* field =
            test::findByName<DateRangeChip>(w.page(), QString::fromLatin1(chip))->field()->lineEdit();
        test::click(field);
        field->selectAll();
        test::typeText(field, QString::fromLatin1(typed));
    }
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Novembre 2026")), nullptr);
    test::saveSnapshot(&w.window.window, "date_range_picker_typed");
    test::expectNothingClipped(&w.window.window);
    w.clickIn(QStringLiteral("dateRangeApply"));
    const std::optional<DateRangeSelection> range = test::runTask(std::move(task));
    ASSERT_TRUE(range);
    EXPECT_EQ(*range,
              (DateRangeSelection{QDate(2026, 11, 1).startOfDay(), QDate(2026, 11, 30).startOfDay()}));
}

// A text that is no day says so when the field is left, and the picker's day stays.
TEST(DateRangePickerTest, ATypedTextThatIsNoDaySaysSo) {
    PickerWindow w(1280, 860, paris(2027, 1, 2, 10));
    auto task = showDateRangePicker(w.window.pageButton, QDate(2027, 1, 2).startOfDay(),
                                    QDate(2027, 1, 2).startOfDay());
    ASSERT_TRUE(opened(w));
    auto* start = test::findByName<DateRangeChip>(w.page(), "dateRangeStart");
    test::click(start->field()->lineEdit());
    start->field()->lineEdit()->selectAll();
    // Right length, but 31 February does not exist. The Tab that follows takes the focus away,
    // which is when the message is due.
    test::typeText(start->field()->lineEdit(), QStringLiteral("31022026"));
    QTest::keyClick(start->field()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(start->field()->error().value_or(QString()), QStringLiteral("Date attendue : jj/mm/aaaa"));
    test::expectNothingClipped(&w.window.window);
    // The error does not block Apply; the answer is the last valid day.
    w.clickIn(QStringLiteral("dateRangeApply"));
    const std::optional<DateRangeSelection> range = test::runTask(std::move(task));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start.date(), QDate(2027, 1, 2));
}

TEST(DateRangePickerTest, ClearKeepsItOpenAndClosingAnswersNothing) {
    PickerWindow w(1280, 860, paris(2025, 3, 20, 10));
    auto task = showDateRangePicker(w.window.pageButton, QDate(2025, 1, 3).startOfDay(),
                                    QDate(2025, 1, 9).startOfDay());
    ASSERT_TRUE(opened(w));
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Janvier 2025")), nullptr);
    w.clickIn(QStringLiteral("dateRangeClear"));
    ASSERT_NE(w.picker(), nullptr);
    // Clearing goes back to today by the fake clock, 20 March, and not to the January range the
    // picker was opened with.
    EXPECT_EQ(w.picker()->model().result().start, QDate(2025, 3, 20).startOfDay());
    EXPECT_TRUE(
        test::findByText<DateRangePresetOption>(w.page(), QStringLiteral("Aujourd'hui"))->isSelected());
    w.clickIn(QStringLiteral("dateRangeClose"));
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);

    // A click outside after changes gives nothing either.
    auto again = showDateRangePicker(w.window.pageButton, std::nullopt, std::nullopt);
    ASSERT_TRUE(opened(w));
    w.clickDay(QDate(2025, 3, 2));
    // A point in the corner of the overlay, away from the centred picker, counts as a click
    // outside.
    QTest::mouseClick(TavikModalOverlay::openIn(&w.window.window).first(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(test::runTask(std::move(again)), std::nullopt);
}

TEST(DateRangePickerTest, BoundsTheCalendar) {
    PickerWindow w(1280, 860, paris(2025, 3, 20, 10));
    auto task = showDateRangePicker(w.window.pageButton, QDate(2020, 1, 10).startOfDay(),
                                    QDate(2020, 1, 20).startOfDay());
    ASSERT_TRUE(opened(w));
    // January 2020 is the first month of the calendar, so there is nothing to go back to.
    EXPECT_FALSE(test::findByName<QToolButton>(w.page(), "dateRangeBack")->isEnabled());
    EXPECT_TRUE(test::findByName<QToolButton>(w.page(), "dateRangeForward")->isEnabled());
    ASSERT_TRUE(test::clickText(w.page(), QStringLiteral("Ce mois-ci")));
    // From March 2025, nine steps bring December 2025 to the first grid. The three further clicks
    // meet a disabled button and leave the calendar there.
    for (int i = 0; i < 12; ++i) {
        w.clickIn(QStringLiteral("dateRangeForward"));
    }
    EXPECT_FALSE(test::findByName<QToolButton>(w.page(), "dateRangeForward")->isEnabled());
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Décembre 2025")), nullptr);
    EXPECT_NE(test::findByText(w.page(), QStringLiteral("Janvier 2026")), nullptr);  // shown, all faded
    const QDate before = w.picker()->model().tempStart().date();
    // A faded day still has a cell, so clickDay finds it and really clicks; the model is what must
    // refuse the day.
    w.clickDay(QDate(2026, 1, 15), 1);
    EXPECT_EQ(w.picker()->model().tempStart().date(), before);  // ignored
    w.clickIn(QStringLiteral("dateRangeClose"));
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

TEST(DateRangePickerTest, ChoosesItsLayoutFromItsOwnWidth) {
    applyAppTheme(AppTheme::light());
    DateRangePicker picker(std::nullopt, std::nullopt, ConventionJournee::commerciale6h,
                           std::make_shared<FakeClock>(paris(2025, 3, 10)));
    // 700 is the first desktop width, so 699 and 700 test both sides of the limit.
    picker.resize(699, 700);
    picker.show();
    EXPECT_FALSE(picker.isDesktopLayout());
    EXPECT_EQ(picker.currentPage()->objectName(), "dateRangeMobile");
    picker.resize(700, 700);
    EXPECT_TRUE(picker.isDesktopLayout());
    // The picker is 700 wide at this point, so the height for 699 has to follow the width passed
    // in, not the current one.
    EXPECT_GT(picker.heightForWidth(699), picker.heightForWidth(700));
}

TEST(DateRangePickerTest, ShowsTheMobileLayoutInABottomSheet) {
    // At 03:00 the business day that began on 9 March at six is still running, so today is the
    // 9th.
    PickerWindow w(420, 860, paris(2025, 3, 10, 3));  // before six: still 9 March
    auto task = showDateRangePicker(w.window.pageButton, std::nullopt, std::nullopt);
    ASSERT_TRUE(opened(w));
    // The layout follows the width the sheet gives the picker, so it is waited for rather than
    // read once.
    ASSERT_TRUE(test::waitUntil([&] { return !w.picker()->isDesktopLayout(); }));
    EXPECT_EQ(TavikModalOverlay::openIn(&w.window.window).first()->presentation(),
              ModalPresentation::bottomSheet);
    EXPECT_EQ(test::findByName<DateRangeChip>(w.page(), "dateRangeStart")->text(), "09/03/25");
    ASSERT_TRUE(test::waitForAnimations(&w.window.window));  // the sheet slides up
    test::saveSnapshot(&w.window.window, "date_range_picker_mobile");
    test::expectNothingClipped(&w.window.window, {test::kPhoneScreen});
    // The shortcut counts whole calendar months, the current one included: from 9 March it runs
    // from 1 January to 31 March, past today.
    ASSERT_TRUE(test::clickText(w.page(), QStringLiteral("3 derniers mois")));
    w.clickIn(QStringLiteral("dateRangeApply"));
    const std::optional<DateRangeSelection> range = test::runTask(std::move(task));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start.date(), QDate(2025, 1, 1));
    EXPECT_EQ(range->end.date(), QDate(2025, 3, 31));
}

// On a phone the dates, the scrolling row of shortcut chips and the whole month fit the sheet.
TEST(DateRangePickerTest, FitsAPhone) {
    PickerWindow w(test::kPhoneScreen.width, test::kPhoneScreen.height, paris(2025, 3, 10, 12));
    auto task = showDateRangePicker(w.window.pageButton, std::nullopt, std::nullopt);
    ASSERT_TRUE(opened(w));
    // opened() covers the fade alone. The sheet must also finish sliding, or parts still outside
    // the window would count as clipped.
    ASSERT_TRUE(test::waitForAnimations(&w.window.window));
    test::expectNothingClipped(&w.window.window, {test::kPhoneScreen});
    test::saveSnapshot(&w.window.window, "date_range_picker_phone");
    w.clickIn(QStringLiteral("dateRangeClose"));
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

TEST(DateRangePickerTest, DrawsInTheDarkTheme) {
    PickerWindow w(1100, 760, paris(2025, 11, 18, 10));
    applyAppTheme(AppTheme::dark());
    // A range across two months, so the dark picture shows it running from October into November.
    auto task = showDateRangePicker(w.window.pageButton, QDate(2025, 10, 28).startOfDay(),
                                    QDate(2025, 11, 6).startOfDay());
    ASSERT_TRUE(opened(w));
    test::saveSnapshot(&w.window.window, "date_range_picker_dark");
    test::expectNothingClipped(&w.window.window);
    w.clickIn(QStringLiteral("dateRangeClose"));
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    // The theme belongs to the whole application, so the light one is put back for the tests that
    // run next.
    applyAppTheme(AppTheme::light());
}

}  // namespace
}  // namespace tavik
