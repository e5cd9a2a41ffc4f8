// The real-input helpers on small screens: the wheel reaches what the window shows at the
// control's place and goes on to the page as Qt hands it on, a list is picked through its popup,
// a second tap lands on what shows by then, a widget taken away before the taps is not tapped,
// and Tab and Escape go to the focus widget.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using namespace tavik::test;

namespace {

// A page taller than its window: a field, a choice list halfway down, then room to scroll.
struct ScrollingForm {
    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QLineEdit* name = nullptr;
    QComboBox* mode = nullptr;

    explicit ScrollingForm(QComboBox* list) : mode(list) {
        area->setWidgetResizable(true);
        auto* content = new QWidget(area.get());
        area->setWidget(content);
        auto* column = new QVBoxLayout(content);
        name = new QLineEdit(content);
        column->addWidget(name);
        column->addSpacing(200);
        mode->setParent(content);
        mode->addItems(
            {QStringLiteral("Sur place"), QStringLiteral("À emporter"), QStringLiteral("Livraison")});
        column->addWidget(mode);
        column->addSpacing(1200);
        area->resize(360, 500);
        area->show();
        flushEvents();
    }
    int scrolled() const { return area->verticalScrollBar()->value(); }
};

TEST(RealInput, TheWheelOverAKitListScrollsThePageFocusedOrNot) {
    const struct {
        const char* name;
        bool kit;
        bool focused;
        bool valueMoves;
        bool pageMoves;
    } cases[] = {
        // Qt's own list takes the focus from the wheel and changes at the first turn.
        {"plain list, not clicked", false, false, true, false},
        {"kit list, not clicked", true, false, false, true},
        {"kit list with the keyboard focus", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollingForm form(c.kit ? new tavik::KitDropDown : new QComboBox);
        if (c.focused) {
            form.area->activateWindow();
            form.mode->setFocus(Qt::TabFocusReason);
        }
        turnWheel(form.mode, -1);
        EXPECT_EQ(form.mode->currentIndex() != 0, c.valueMoves);
        EXPECT_EQ(form.scrolled() > 0, c.pageMoves);
        EXPECT_EQ(form.mode->hasFocus(), c.focused || !c.kit)
            << "the wheel gives the focus to Qt's own list only";
    }
}

TEST(RealInput, PicksAnEntryThroughThePopupWhereItShows) {
    ScrollingForm form(new tavik::KitDropDown);
    int activated = -1;
    QObject::connect(form.mode, &QComboBox::activated, [&](int index) { activated = index; });

    EXPECT_TRUE(pickEntry(form.mode, QStringLiteral("Livraison")));
    EXPECT_EQ(activated, 2);
    EXPECT_EQ(form.mode->currentText(), QStringLiteral("Livraison"));
    EXPECT_FALSE(form.mode->view()->isVisible()) << "the popup closes on the click";
}

TEST(RealInput, ASecondTapLandsOnWhatShowsThereByThen) {
    QWidget window;
    auto* under = new QPushButton(QStringLiteral("Derrière"), &window);
    auto* over = new QPushButton(QStringLiteral("Ajouter"), &window);
    for (QPushButton* button : {under, over}) {
        button->setGeometry(10, 10, 200, 40);
    }
    over->raise();
    int behind = 0;
    QObject::connect(over, &QPushButton::clicked, over, &QWidget::hide);
    QObject::connect(under, &QPushButton::clicked, [&] { ++behind; });
    window.resize(300, 100);
    window.show();

    doubleTap(over);
    EXPECT_EQ(behind, 1);
}

// A part built again from an answer while the helper lays the screen out (the events run then)
// takes the widget to tap away: the helper says so and taps nothing, rather than reading the
// freed widget and tapping whatever shows where it was.
TEST(RealInput, AWidgetTakenAwayWhileItsScreenSettlesIsNotTapped) {
    QWidget window;
    auto* under = new QPushButton(QStringLiteral("Derrière"), &window);
    auto* save = new QPushButton(QStringLiteral("Enregistrer"), &window);
    for (QPushButton* button : {under, save}) {
        button->setGeometry(10, 10, 200, 40);
    }
    save->raise();
    int behind = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++behind; });
    window.resize(300, 100);
    window.show();
    flushEvents();

    // The rebuild is already on its way when the taps start.
    save->deleteLater();
    bool tapped = true;
    EXPECT_NONFATAL_FAILURE(tapped = tapTwiceQuickly(save), "went while its screen was laid out");
    EXPECT_FALSE(tapped);
    EXPECT_EQ(behind, 0) << "the taps fell on what showed where the widget was";
}

TEST(RealInput, TabAndEscapeGoToTheFocusWidget) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    column->addWidget(first);
    column->addWidget(second);
    int escapes = 0;
    window.show();
    window.activateWindow();
    first->setFocus();
    ASSERT_TRUE(waitUntil([&] { return first->hasFocus(); }));

    EXPECT_EQ(pressTab(&window), second);
    EXPECT_EQ(pressTab(&window, Qt::ShiftModifier), first);
    struct EscapeCounter : QObject {
        int* count;
        explicit EscapeCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                ++*count;
            }
            return false;
        }
    } counter(&escapes);
    first->installEventFilter(&counter);
    pressEscape(&window);
    EXPECT_EQ(escapes, 1);
}

}  // namespace
