// A long column builds the rows near the view and places the others at the height the built rows
// took: its height and the scroll bar's range tell the list's real length before it is scrolled.

#include "shared/widgets/lazy_column.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "kit_widget_fixture.h"

namespace tavik {
namespace {

using test::KitWidgetTest;

class LazyColumnTest : public KitWidgetTest {};

TEST_F(LazyColumnTest, RowsNotBuiltYetTakeTheHeightOfTheBuiltOnes) {
    constexpr int kRows = 200;
    constexpr int kRowHeight = 30;
    constexpr int kSpacing = 4;
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new LazyColumn(content);
    column->setSpacing(kSpacing);
    // A first guess far from the rows' real height.
    column->setRowHeights(std::make_shared<LazyRowHeights>(), 80);
    layout->addWidget(column);
    layout->addStretch();
    area.setWidget(content);
    QList<LazyColumn::Entry> entries;
    for (int i = 0; i < kRows; ++i) {
        entries.append({.key = QString::number(i), .stamp = 1, .build = [i](QWidget* parent) {
                            auto* row = new QLabel(QStringLiteral("Ligne %1").arg(i), parent);
                            row->setFixedHeight(kRowHeight);
                            return row;
                        }});
    }
    column->setEntries(entries);
    showAt(&area, {390, 600});
    ASSERT_TRUE(test::waitUntil([&] { return column->rowAt(0) != nullptr; }));
    EXPECT_EQ(column->rowAt(kRows - 1), nullptr) << "the list's end is built before it is near";
    const int whole = kRows * kRowHeight + (kRows - 1) * kSpacing;
    EXPECT_TRUE(test::waitUntil([&] { return column->height() == whole; })) << column->height();
    EXPECT_EQ(area.verticalScrollBar()->maximum(), whole - area.viewport()->height());

    // Scrolled to its end, the last row shows where the bar said it would.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return column->rowAt(kRows - 1) != nullptr; }));
    EXPECT_EQ(column->rowAt(kRows - 1)->geometry().bottom() + 1, whole);
    EXPECT_EQ(column->height(), whole);
}

// Rows built as they come into view stand in the Tab order where the column shows them, between the
// controls around the column, whichever scroll built them.
TEST_F(LazyColumnTest, RowsBuiltLateComeByTabWhereTheColumnShowsThem) {
    constexpr int kRows = 60;
    QWidget window;
    auto* page = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Avant"), &window);
    before->setObjectName(QStringLiteral("before"));
    page->addWidget(before);
    auto* area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);  // as the kit's scrolling areas: no Tab stop of its own
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* column = new LazyColumn(content);
    column->setRowHeights(std::make_shared<LazyRowHeights>(), 40);
    layout->addWidget(column);
    layout->addStretch();
    area->setWidget(content);
    page->addWidget(area, 1);
    auto* after = new QPushButton(QStringLiteral("Après"), &window);
    after->setObjectName(QStringLiteral("after"));
    page->addWidget(after);
    QList<LazyColumn::Entry> entries;
    for (int i = 0; i < kRows; ++i) {
        entries.append({.key = QString::number(i), .stamp = 1, .build = [i](QWidget* parent) {
                            auto* row = new QPushButton(QStringLiteral("Ligne %1").arg(i), parent);
                            row->setObjectName(QStringLiteral("row-%1").arg(i));
                            row->setFixedHeight(40);
                            return row;
                        }});
    }
    column->setEntries(entries);
    showAt(&window, {390, 500});
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(test::waitUntil([&] { return column->rowAt(0) != nullptr; }));
    before->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::pressTab(&window)->objectName(), QStringLiteral("row-0"));
    EXPECT_EQ(test::pressTab(&window)->objectName(), QStringLiteral("row-1"));
    // Scrolled to the end: the last rows, built now, come right before "after".
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return column->rowAt(kRows - 1) != nullptr; }));
    after->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::pressTab(&window, Qt::ShiftModifier)->objectName(),
              QStringLiteral("row-%1").arg(kRows - 1));
    before->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::pressTab(&window)->objectName(), QStringLiteral("row-0"));
}

}  // namespace
}  // namespace tavik
