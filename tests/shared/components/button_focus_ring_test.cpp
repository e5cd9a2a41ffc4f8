#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

struct FocusRingCase {
    const char* look;
    std::function<void(QPushButton*)> style;
};

QImage buttonFace(QAbstractButton* button) {
    QImage face(button->size(), QImage::Format_ARGB32);
    face.fill(Qt::white);
    button->render(&face);
    return face;
}

// The keyboard focus shows as a ring along the button's own rounded border: inside it, away from
// the rounded corners, the button paints the very pixels it paints without the focus (no square
// frame drawn across it, and the label does not move); its edge changes.
TEST(ButtonFocusRingTest, TheFocusFollowsTheRoundedBorderAndLeavesTheInsideAlone) {
    applyAppTheme(AppTheme::light());
    const FocusRingCase cases[] = {
        {"plain button of the application's sheet", [](QPushButton*) {}},
        {"kit's outlined button",
         [](QPushButton* button) { TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined); }},
        {"kit's sheet cancel",
         [](QPushButton* button) {
             TavikButtonStyles::sheetCancel(button).applyTo(button, ButtonKind::outlined);
         }},
        {"kit's sheet confirm",
         [](QPushButton* button) {
             TavikButtonStyles::sheetConfirm(button).applyTo(button, ButtonKind::filled);
         }},
        {"kit's text link",
         [](QPushButton* button) { TavikButtonStyles::link(button).applyTo(button, ButtonKind::text); }},
    };
    for (const FocusRingCase& c : cases) {
        SCOPED_TRACE(c.look);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* before = new QLineEdit(&page);
        column->addWidget(before);
        auto* button = new QPushButton(QStringLiteral("Annuler"), &page);
        c.style(button);
        column->addWidget(button);
        page.resize(260, 140);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        before->setFocus(Qt::TabFocusReason);
        test::flushEvents();
        const QImage unfocused = buttonFace(button);
        QTest::keyClick(before, Qt::Key_Tab);
        test::flushEvents();
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = buttonFace(button);
        ASSERT_EQ(focused.size(), unfocused.size());

        const int w = focused.width();
        const int h = focused.height();
        const int corner = 16;
        int changedInside = 0;
        for (int y = corner; y < h - corner; ++y) {
            for (int x = 4; x < w - 4; ++x) {
                changedInside += focused.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(changedInside, 0) << "nothing is drawn across the button";
        EXPECT_NE(focused.pixel(0, h / 2), unfocused.pixel(0, h / 2)) << "the edge shows the focus";
    }
}

// A round icon button and a page's back arrow (a plain tool button) given the focus after a click
// (a page focusing its first control, a modal giving the focus back) show no ring: the user
// pointed; reached by Tab, they show it.
TEST(ButtonFocusRingTest, AClickLeavesNoRingAndTheKeyboardBringsIt) {
    applyAppTheme(AppTheme::light());
    const std::function<QAbstractButton*(QWidget*)> makers[] = {
        [](QWidget* page) -> QAbstractButton* {
            return new IconButton(KitIcon::chevronLeft, QStringLiteral("Retour"), page);
        },
        [](QWidget* page) -> QAbstractButton* {
            auto* back = new QToolButton(page);
            back->setIcon(
                kitIconForButton(KitIcon::chevronLeft, 22, colors().textPrimary, colors().textTertiary));
            back->setIconSize(QSize(22, 22));
            back->setAutoRaise(true);
            return back;
        },
        // The kit's push buttons: a form's "Créer", a sheet's "Annuler".
        [](QWidget* page) -> QAbstractButton* {
            auto* create = new QPushButton(QStringLiteral("Créer"), page);
            TavikButtonStyles::standard().applyTo(create, ButtonKind::filled);
            return create;
        },
        [](QWidget* page) -> QAbstractButton* {
            auto* cancel = new QPushButton(QStringLiteral("Annuler"), page);
            TavikButtonStyles::sheetCancel(cancel).applyTo(cancel, ButtonKind::outlined);
            return cancel;
        },
    };
    for (const auto& make : makers) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* before = new QLineEdit(&page);
        column->addWidget(before);
        QAbstractButton* button = make(&page);
        SCOPED_TRACE(button->metaObject()->className());
        column->addWidget(button);
        column->addStretch();
        page.resize(260, 160);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        test::flushEvents();
        const QImage unfocused = buttonFace(button);

        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        button->setFocus(Qt::OtherFocusReason);
        test::flushEvents();
        ASSERT_TRUE(button->hasFocus());
        EXPECT_EQ(buttonFace(button), unfocused) << "a ring after a click";
        // Clicked itself: it takes the focus, and still no ring.
        before->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&page, button->rect().center()));
        // The pointer then goes off the button, so that its hover colour is gone too.
        QTest::mouseMove(page.windowHandle(), QPoint(200, 150));
        test::flushEvents();
        if (button->hasFocus()) {
            EXPECT_EQ(buttonFace(button), unfocused) << "a ring after a click on the button";
        }

        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        test::flushEvents();
        ASSERT_TRUE(button->hasFocus());
        EXPECT_NE(buttonFace(button), unfocused) << "no ring for the keyboard";

        // A click elsewhere takes the ring away, the focus staying.
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        test::flushEvents();
        if (button->hasFocus()) {
            EXPECT_EQ(buttonFace(button), unfocused);
        }
    }
}

}  // namespace
}  // namespace tavik
