#include "shared/components/kit_square_button.h"

#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>

#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

void settleSquares() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

QImage squareFaceOnWhite(QWidget* widget) {
    QImage face(widget->size(), QImage::Format_ARGB32);
    face.fill(Qt::white);
    widget->render(&face);
    return face;
}

// The darkest pixel of `face`, by lightness: where a caption or an icon is drawn.
QColor darkestPixel(const QImage& face) {
    QColor found = Qt::white;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QColor pixel = face.pixelColor(x, y);
            if (pixel.lightness() < found.lightness()) {
                found = pixel;
            }
        }
    }
    return found;
}

struct SquareToneCase {
    SquareButtonTone tone;
    // The colour the button shows beside its icon, on a white page.
    QColor AppColors::*fill;
};

// Under the application's sheet (whose plain buttons are at least 40 high) a square button keeps
// the side it was given, in a row that offers it more, and shows its tone's fill.
TEST(KitSquareButtonTest, KeepsItsSideAndShowsItsTone) {
    applyAppTheme(AppTheme::light());
    const AppColors& c = colors();
    const SquareToneCase cases[] = {
        {SquareButtonTone::plain, &AppColors::white},
        {SquareButtonTone::outlined, &AppColors::surface},
        {SquareButtonTone::danger, &AppColors::danger},
    };
    for (const SquareToneCase& tc : cases) {
        SCOPED_TRACE(squareButtonToneName(tc.tone).toStdString());
        QWidget page;
        page.resize(300, 120);
        auto* row = new QHBoxLayout(&page);
        auto* button =
            new KitSquareButton(KitIcon::plus, QStringLiteral("Ajouter un"), tc.tone, 32, 18, &page);
        row->addWidget(button);
        page.show();
        settleSquares();
        EXPECT_EQ(button->size(), QSize(32, 32));
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Ajouter un"));
        // Beside the icon, past the outline: the tone's fill.
        EXPECT_EQ(squareFaceOnWhite(button).pixelColor(5, 16).rgb(), (c.*tc.fill).rgb());
    }
}

// A key's caption is drawn in the primary text, not in the white of the application's plain
// button, and in its title face, whatever room its grid gives it.
TEST(KitSquareButtonTest, AKeyShowsItsCaptionInThePrimaryText) {
    applyAppTheme(AppTheme::light());
    const AppColors& c = colors();
    QWidget page;
    page.resize(240, 120);
    auto* grid = new QGridLayout(&page);
    auto* five = new KitKeyButton(QStringLiteral("5"), SquareButtonTone::outlined, &page);
    auto* six = new KitKeyButton(QStringLiteral("6"), SquareButtonTone::outlined, &page);
    grid->addWidget(five, 0, 0);
    grid->addWidget(six, 0, 1);
    page.show();
    settleSquares();
    EXPECT_GT(five->width(), 100);
    EXPECT_EQ(five->size(), six->size());
    EXPECT_LT(darkestPixel(squareFaceOnWhite(five)).lightness(), c.textPrimary.lightness() + 40);
    EXPECT_EQ(five->fontInfo().pixelSize(), 16);
    five->setEnabled(false);
    settleSquares();
    EXPECT_GT(darkestPixel(squareFaceOnWhite(five)).lightness(), c.textPrimary.lightness() + 40);
}

}  // namespace
}  // namespace tavik
