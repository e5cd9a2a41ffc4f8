/*
 * Checks the pagination label, the bar that carries it and two placeholder widgets against exact
 * French texts, button states and pixel colours. The label test calls the formatting function
 * alone, with no fixture. The bar tests share one bar on a page already on screen and move it with
 * setPosition, so each position starts from what the one before left. The state tests show their
 * widgets as windows of their own and read colours from a painted image, which follows the theme
 * applied at that moment.
 */
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/product_image_placeholder.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit_widget_fixture.h"

namespace tavik {
namespace {

using test::KitWidgetTest;

TEST(PaginationLabelTest, WritesThePositionOfThePage) {
    struct Case {
        qint64 offset;
        qint64 shown;
        qint64 total;
        qint64 pageSize;
        const char* text;
    };
    // The range runs from offset + 1 to offset + shown, and the page count rounds up: offset 50 of
    // 230 by 50 gives 51–100, page 50 / 50 + 1 = 2 of 5. The page part goes when one page holds
    // everything, when no row is shown, or when the page size is 0, which must not be divided by.
    const Case cases[] = {
        {0, 30, 30, 50, "1–30 sur 30"},
        {0, 50, 120, 50, "1–50 sur 120 · Page 1/3"},
        {50, 50, 230, 50, "51–100 sur 230 · Page 2/5"},
        {100, 20, 120, 50, "101–120 sur 120 · Page 3/3"},
        {150, 0, 120, 50, "0 sur 120"},
        {25, 0, 0, 25, "0 sur 0"},
        {0, 50, 50, 50, "1–50 sur 50"},
        {0, 50, 51, 50, "1–50 sur 51 · Page 1/2"},
        {0, 25, 26, 25, "1–25 sur 26 · Page 1/2"},
        {0, 10, 10, 0, "1–10 sur 10"},
    };
    for (const Case& c : cases) {
        // The arguments come in another order than the fields of Case; all four are qint64, so a
        // swap would still compile.
        EXPECT_EQ(libellePaginationDetaille(c.pageSize, c.shown, c.offset, c.total),
                  QString::fromUtf8(c.text))
            << c.text;
    }
}

class PaginationBarTest : public KitWidgetTest {
  protected:
    // The page must be on screen, since isVisible() is false for a child of a hidden parent,
    // whatever the bar decides.
    void SetUp() override {
        KitWidgetTest::SetUp();
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new QLabel(QStringLiteral("Liste"), &page));
        bar = new PaginationBar(&page);
        column->addWidget(bar);
        showAt(&page, {480, 120});
    }

    QToolButton* previous() const { return test::findByName<QToolButton>(bar, "paginationPrevious"); }
    QToolButton* next() const { return test::findByName<QToolButton>(bar, "paginationNext"); }

    QWidget page;
    PaginationBar* bar = nullptr;
};

TEST_F(PaginationBarTest, EnablesTheButtonsThatLeadSomewhere) {
    struct Case {
        qint64 offset;
        qint64 shown;
        qint64 total;
        bool shownBar;
        bool previous;
        bool next;
    };
    // In these rows previous follows offset > 0, next follows offset + shown < total, and the bar
    // shows when either is enabled. Past the end (150 of 120) it stays, so there is a way back.
    const Case cases[] = {
        {0, 30, 30, false, false, false},  {0, 50, 50, false, false, false}, {0, 50, 120, true, false, true},
        {100, 20, 120, true, true, false}, {150, 0, 120, true, true, false}, {50, 0, 0, true, true, false},
        {50, 50, 51, true, true, false},
    };
    for (const Case& c : cases) {
        // No events run before the checks, so visibility and buttons must change within the call,
        // including from hidden to shown at the third row.
        bar->setPosition(c.offset, c.shown, c.total, 50);
        EXPECT_EQ(bar->isVisible(), c.shownBar) << c.offset << "/" << c.total;
        EXPECT_EQ(previous()->isEnabled(), c.previous) << c.offset << "/" << c.total;
        EXPECT_EQ(next()->isEnabled(), c.next) << c.offset << "/" << c.total;
    }
    EXPECT_EQ(previous()->toolTip(), "Page précédente");
    EXPECT_EQ(next()->toolTip(), "Page suivante");
}

TEST_F(PaginationBarTest, ReportsClicks) {
    // A middle page, so both buttons are enabled and can be clicked.
    bar->setPosition(50, 50, 230, 50);
    QSignalSpy previousSpy(bar, &PaginationBar::previousRequested);
    QSignalSpy nextSpy(bar, &PaginationBar::nextRequested);
    EXPECT_EQ(test::shownText(test::findByName(bar, "paginationText")), "51–100 sur 230 · Page 2/5");
    test::saveSnapshot(&page, "pagination_bar");
    test::expectNothingClipped(&page);
    test::click(next());
    test::click(next());
    test::click(previous());
    EXPECT_EQ(nextSpy.count(), 2);
    EXPECT_EQ(previousSpy.count(), 1);
    bar->setPosition(0, 50, 230, 50);
    test::click(previous());  // disabled
    EXPECT_EQ(previousSpy.count(), 1);
}

// A widget without a parent becomes a window once shown. This position has a next page (0 + 50 <
// 120), the kind that shows a placed bar, yet construction alone must not.
TEST(PaginationBarAloneTest, OpensNoWindowBeforeItIsPlaced) {
    PaginationBar bar(0, 50, 120, 50);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(bar.hasNext());
}

class StatesTest : public KitWidgetTest {};

TEST_F(StatesTest, ShowsTheMessageOnlyWhenThereIsOne) {
    EmptyStateWidget withMessage(KitIcon::folder, QStringLiteral("Aucune période à afficher"),
                                 QStringLiteral("L'historique se remplit période par période."));
    showAt(&withMessage, {420, 320});
    EXPECT_NE(test::findByText(&withMessage, "Aucune période à afficher"), nullptr);
    EXPECT_NE(test::findByName(&withMessage, "emptyStateMessage"), nullptr);
    test::saveSnapshot(&withMessage, "empty_state");
    test::expectNothingClipped(&withMessage);

    EmptyStateWidget titleOnly(KitIcon::errorCircle, QStringLiteral("Chargement impossible"));
    showAt(&titleOnly, {420, 260});
    // Without a message the label is not created at all, rather than left hidden or blank.
    EXPECT_EQ(test::findByName(&titleOnly, "emptyStateMessage"), nullptr);
    EXPECT_EQ(test::shownTexts(&titleOnly), QStringList({"Chargement impossible"}));
}

TEST_F(StatesTest, FillsTheProductPlaceholderWithTheThemeColour) {
    ProductImagePlaceholder placeholder;
    showAt(&placeholder, {200, 150});
    // A point near the corner, clear of the picture in the middle, gives the plain fill.
    EXPECT_EQ(paint(&placeholder).pixelColor(2, 2), QColor(0xF1, 0xF1, 0xF0));
    test::saveSnapshot(&placeholder, "product_placeholder_light");
    test::expectNothingClipped(&placeholder);
    // The same widget is kept across the switch: it must take the new colour without being
    // rebuilt.
    applyAppTheme(AppTheme::dark());
    EXPECT_EQ(placeholder.fillColor(), QColor(0x11, 0x11, 0x10));
    EXPECT_EQ(paint(&placeholder).pixelColor(2, 2), QColor(0x11, 0x11, 0x10));
    const QImage dark = paint(&placeholder);
    int picture = 0;
    for (int y = 0; y < dark.height(); ++y) {
        for (int x = 0; x < dark.width(); ++x) {
            picture += dark.pixelColor(x, y) != QColor(0x11, 0x11, 0x10);
        }
    }
    EXPECT_GT(picture, 100);  // the picture in the middle
}

}  // namespace
}  // namespace tavik
