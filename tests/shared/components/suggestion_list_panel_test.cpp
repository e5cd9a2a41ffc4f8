// The suggestion panel under a field: a new list of suggestions shows in the entries already
// there, a tap takes the suggestion its entry shows, and the panel looks as one built for it.

#include "shared/components/suggestion_list_panel.h"

#include "shared/components/elided_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>

#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "kit_test_window.h"
#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

QList<QPushButton*> entriesOf(SuggestionListPanel* panel) {
    QList<QPushButton*> shown;
    for (QPushButton* entry : panel->findChildren<QPushButton*>(u"suggestion"_s)) {
        if (entry->isVisibleTo(panel)) {
            shown << entry;
        }
    }
    // In the order they show, top to bottom.
    std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    return shown;
}

QImage pictureOf(SuggestionListPanel* panel) {
    test::flushEvents();
    return panel->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(SuggestionListPanelTest, NewSuggestionsShowInTheEntriesThereAndLookAsIfBuiltForThem) {
    kit_test::KitWindow kit(800, 600);
    auto* row = new QHBoxLayout;
    qsizetype chosen = -1;
    const auto panel = [&] {
        auto* made = new SuggestionListPanel(
            u"suggestions"_s, u"suggestion"_s, SuggestionListPanel::DetailPlacement::Below,
            [&](qsizetype index) { chosen = index; }, &kit.window);
        made->setFixedWidth(320);
        row->addWidget(made, 0, Qt::AlignTop);
        return made;
    };
    SuggestionListPanel* refilled = panel();
    SuggestionListPanel* fresh = panel();
    row->addStretch(1);
    static_cast<QVBoxLayout*>(kit.window.layout())->addLayout(row);

    refilled->setEntries({{u"Burger maison 1"_s, std::nullopt},
                          {u"Burger maison 10"_s, std::nullopt},
                          {u"Burger maison 11"_s, std::nullopt},
                          {u"Burger maison 12"_s, u"Plats"_s}});
    test::flushEvents();
    const QList<QPushButton*> first = entriesOf(refilled);
    const QList<QPointer<QPushButton>> before(first.cbegin(), first.cend());
    ASSERT_EQ(before.size(), 4);

    const QList<SuggestionEntry> next{{u"Burger maison 2"_s, std::nullopt},
                                      {u"Burger maison 20"_s, u"Plats"_s},
                                      {u"Burger maison 21"_s, std::nullopt}};
    refilled->setEntries(next);
    fresh->setEntries(next);
    test::flushEvents();
    const QWidgetList loose = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(loose.cbegin(), loose.cend(), [](const QWidget* w) {
        return w->objectName() == u"suggestionDivider"_s;
    })) << "the entry built again keeps its divider: none is left over";
    const QList<QPushButton*> after = entriesOf(refilled);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0].data()) << "the first entry shows the new suggestion";
    EXPECT_EQ(after[2], before[2].data());
    EXPECT_NE(after[1], before[1].data()) << "built again: it shows a detail the former did not";
    EXPECT_EQ(test::shownTexts(after[1]).join(u' '), u"Burger maison 20 Plats"_s);
    EXPECT_EQ(after[2]->findChild<ElidedLabel*>()->text(), u"Burger maison 21"_s);
    EXPECT_EQ(refilled->height(), fresh->height());
    EXPECT_EQ(pictureOf(refilled), pictureOf(fresh));

    test::click(after[2]);
    EXPECT_EQ(chosen, 2);
    test::click(after[1]);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace tavik
