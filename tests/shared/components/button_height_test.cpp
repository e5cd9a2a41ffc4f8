#include "shared/components/button_height.h"
#include "support/async_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace tavik {
namespace {

// The application's style sheet gives every push button 40 px at least; a chip given 28 px keeps
// them through its first polish, a style sheet of its own, a switch of theme, a variant changed and the
// widget polished again by hand (visible or hidden), a parent's sheet and a resize of its window. A
// button given a height the plain way is raised back to the sheet's minimum by the same steps, which is
// why the kit's way exists.
TEST(ButtonHeightTest, TheButtonKeepsItsHeightUnderTheApplicationsStyleSheet) {
    applyAppTheme(AppTheme::light());
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* kept = new QPushButton(QStringLiteral("Terrasse"), &window);
    keepButtonHeight(kept, 28);
    auto* plain = new QPushButton(QStringLiteral("Salle"), &window);
    plain->setFixedHeight(28);
    row->addWidget(kept);
    row->addWidget(plain);
    window.show();
    test::flushEvents();
    EXPECT_EQ(kept->height(), 28);
    EXPECT_GT(plain->height(), 28) << "the sheet's minimum wins over a plain fixed height once polished";

    const auto steps = {
        +[](QPushButton* button) {
            button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 14px; }"));
        },
        +[](QPushButton*) { applyAppTheme(AppTheme::dark()); },
        +[](QPushButton* button) {
            button->setProperty("variant", QStringLiteral("chip"));
            button->style()->unpolish(button);
            button->style()->polish(button);
        },
        +[](QPushButton* button) { button->style()->polish(button); },
        +[](QPushButton* button) {
            button->setStyleSheet(QString());
            button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 14px; }"));
        },
        +[](QPushButton* button) {
            button->parentWidget()->setStyleSheet(QStringLiteral("QPushButton { min-height: 44px; }"));
        },
        +[](QPushButton* button) {
            button->hide();
            button->style()->unpolish(button);
            button->style()->polish(button);
            button->show();
        },
        +[](QPushButton* button) {
            button->setProperty("variant", QStringLiteral("segment"));
            button->style()->unpolish(button);
            button->style()->polish(button);
            button->window()->resize(button->window()->width() + 40, button->window()->height() + 30);
        },
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(index++);
        step(kept);
        test::flushEvents();
        EXPECT_EQ(kept->height(), 28);
        EXPECT_EQ(kept->minimumHeight(), 28);
        EXPECT_EQ(kept->maximumHeight(), 28);
    }
    applyAppTheme(AppTheme::light());
}

}  // namespace
}  // namespace tavik
