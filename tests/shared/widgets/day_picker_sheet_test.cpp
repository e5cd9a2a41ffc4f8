#include "shared/widgets/day_picker_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "shared/components/kit_test_window.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;

DayPickerSheet* openDayPicker(QWidget* window) {
    DayPickerSheet* sheet = nullptr;
    const bool open = test::waitUntil([&] {
        const QList<TavikModalOverlay*> modals = TavikModalOverlay::openIn(window);
        sheet = modals.isEmpty() ? nullptr : qobject_cast<DayPickerSheet*>(modals.last()->content());
        return sheet != nullptr && sheet->graphicsEffect() == nullptr;
    });
    return open ? sheet : nullptr;
}

// A booking's picker: from the 15th to the end of February. Days before the first cannot be
// chosen and no chevron leads to a month without a day to choose.
TEST(DayPickerSheetTest, OffersOnlyTheDaysBetweenItsBoundsThroughItsOwnChevrons) {
    KitWindow w(1000, 760);
    auto picking = showDayPicker(w.pageButton, QDate(2026, 12, 15), QDate(2026, 12, 15), QDate(2027, 2, 28));
    DayPickerSheet* sheet = openDayPicker(&w.window);
    ASSERT_NE(sheet, nullptr);
    test::expectNothingClipped(&w.window);
    test::saveSnapshot(&w.window, "day_picker_sheet");
    auto* previous = test::findByName<QAbstractButton>(sheet, "dayPickerPrevious");
    auto* next = test::findByName<QAbstractButton>(sheet, "dayPickerNext");
    ASSERT_TRUE(previous && next);
    EXPECT_EQ(sheet->shownMonth(), "Décembre 2026");
    EXPECT_FALSE(previous->isEnabled()) << "nothing to choose in November";
    EXPECT_FALSE(sheet->calendar()->isNavigationBarVisible()) << "the stock arrows are not shown";

    test::clickCalendarDay(sheet->calendar(), 14);
    EXPECT_EQ(sheet->calendar()->selectedDate(), QDate(2026, 12, 15)) << "a past day is not taken";

    // As the date-range picker's months: the days of the months beside are not drawn, and their
    // empty cells choose nothing (here the 1st of February, after January's 31st).
    test::click(next);
    EXPECT_EQ(sheet->shownMonth(), "Janvier 2027");
    auto* days = sheet->calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->model()->index(0, 0).data().toString(), "L");
    QModelIndex february;
    int firsts = 0;
    for (int row = 1; row < days->model()->rowCount() && !february.isValid(); ++row) {
        for (int column = 0; column < days->model()->columnCount() && !february.isValid(); ++column) {
            const QModelIndex cell = days->model()->index(row, column);
            if (cell.data().toInt() == 1 && ++firsts == 2) {
                february = cell;
            }
        }
    }
    ASSERT_TRUE(february.isValid());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(february).center());
    EXPECT_EQ(sheet->shownMonth(), "Janvier 2027");
    EXPECT_EQ(sheet->calendar()->selectedDate(), QDate(2026, 12, 15));

    test::click(next);
    EXPECT_EQ(sheet->shownMonth(), "Février 2027");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    test::clickCalendarDay(sheet->calendar(), 3);
    test::clickText(sheet, "OK");
    EXPECT_EQ(test::runTask(std::move(picking)), QDate(2027, 2, 3));
}

}  // namespace
}  // namespace tavik
