#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_metrics.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

struct ChipShapeCase {
    const char* name;
    KitChip::Shape shape;
    int height;
};

// A chip is as high as its shape says under the application's sheet, whose push buttons ask 40 px
// at least; a pill is rounded at its ends: a radius over half the height is dropped by Qt, which
// then draws the pill square (its corner pixel in the chip's own fill).
TEST(KitChipTest, EachShapeHasItsHeightAndAPillItsRoundEnds) {
    applyAppTheme(AppTheme::light());
    const ChipShapeCase cases[] = {
        {"pill", KitChip::Shape::pill, KitChip::kHeight},
        {"compact pill", KitChip::Shape::compactPill, KitChip::kCompactHeight},
        {"square", KitChip::Shape::square, KitChip::kSquareSide},
    };
    for (const ChipShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setAutoFillBackground(true);
        auto* row = new QHBoxLayout(&window);
        auto* chip = new KitChip(u"Terrasse"_s, c.shape, &window);
        row->addWidget(chip, 0, Qt::AlignTop);
        row->addStretch();
        window.resize(400, 120);
        window.show();
        test::flushEvents();
        EXPECT_EQ(chip->height(), c.height);
        if (c.shape != KitChip::Shape::square) {
            const QImage face = window.grab(chip->geometry()).toImage();
            EXPECT_NE(face.pixelColor(1, 1).rgb(), colors().neutralFill.rgb())
                << "the pill's corner is painted: drawn square";
            // Above the label, inside the border.
            EXPECT_EQ(face.pixelColor(face.height() / 2, 3).rgb(), colors().neutralFill.rgb());
        }
    }
}

// A tap on a chip changes nothing by itself: the chip stays as its owner set it (a filter read
// from the state), the chosen one included.
TEST(KitChipTest, ATapLeavesTheChoiceToItsOwner) {
    applyAppTheme(AppTheme::light());
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* chip = new KitChip(u"Metro"_s, KitChip::Shape::pill, &window);
    row->addWidget(chip);
    int taps = 0;
    QObject::connect(chip, &QPushButton::clicked, [&] { ++taps; });
    window.show();
    test::flushEvents();
    for (const bool selected : {false, true}) {
        chip->setSelected(selected);
        test::click(chip);
        EXPECT_EQ(chip->isChecked(), selected);
        EXPECT_EQ(chip->isSelected(), selected);
    }
    EXPECT_EQ(taps, 2);
}

const QList<KitFilterChipSpec> kStatuts = {
    {u"TOUS"_s, u"Tous"_s, u"statut_TOUS"_s},
    {u"A_VERIFIER"_s, u"À vérifier"_s},
    {u"A_PAYER"_s, u"À payer"_s},
    {u"PAIEMENT_PROGRAMME"_s, u"Paiement programmé"_s},
    {u"SOLDE_A_PAYER"_s, u"Solde à payer"_s},
    {u"PAYEE"_s, u"Payée"_s},
};

class KitFilterChipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        window_.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window_);
        chips_ = new KitFilterChips(kStatuts, &window_);
        chips_->setObjectName(u"statuts"_s);
        chips_->onChosen([this](const QString& value) { chosen_.append(value); });
        column->addWidget(chips_, 0, Qt::AlignLeft);
        column->addStretch();
        window_.resize(1280, 800);
        window_.show();
        QApplication::setActiveWindow(&window_);
        test::flushEvents();
    }

    QScrollArea* scroll() const { return chips_->findChild<QScrollArea*>(); }

    QWidget window_;
    KitFilterChips* chips_ = nullptr;
    QStringList chosen_;
};

// Every tap, on the chosen chip too, tells the owner the chip's value; the chosen one is the one
// the owner names, whatever was tapped.
TEST_F(KitFilterChipsTest, ATapTellsItsValueAndTheOwnerChooses) {
    chips_->setCurrent(u"TOUS"_s);
    test::click(chips_->chip(u"A_PAYER"_s));
    test::click(chips_->chip(u"TOUS"_s));
    EXPECT_EQ(chosen_, (QStringList{u"A_PAYER"_s, u"TOUS"_s}));
    EXPECT_TRUE(chips_->chip(u"TOUS"_s)->isChecked());
    EXPECT_FALSE(chips_->chip(u"A_PAYER"_s)->isChecked());

    chips_->setCurrent(u"A_PAYER"_s);
    QStringList checked;
    for (KitFilterChip* chip : chips_->chips()) {
        if (chip->isChecked()) {
            checked << chip->text();
        }
    }
    EXPECT_EQ(checked, QStringList{u"À payer"_s});
    // A value no chip holds leaves none chosen.
    chips_->setCurrent(u"ARCHIVEE"_s);
    EXPECT_FALSE(std::any_of(chips_->chips().cbegin(), chips_->chips().cend(),
                             [](const KitFilterChip* chip) { return chip->isChecked(); }));
    EXPECT_EQ(chips_->chip(u"ARCHIVEE"_s), nullptr);
    EXPECT_EQ(test::findByName<KitFilterChip>(&window_, u"statut_TOUS"_s), chips_->chip(u"TOUS"_s));
}

// A chip reached with Tab is chosen with the space bar, as a button.
TEST_F(KitFilterChipsTest, TheKeyboardReachesAndTapsAChip) {
    KitFilterChip* first = chips_->chips().first();
    QWidget* focused = nullptr;
    for (int i = 0; i < 8 && focused != first; ++i) {
        focused = test::pressTab(&window_);
    }
    ASSERT_EQ(focused, first);
    test::pressKey(first, Qt::Key_Space);
    EXPECT_EQ(chosen_, QStringList{u"TOUS"_s});
}

// A count shows after its label and widens the chip; none hides it. A chip never shrinks or
// grows as it is chosen, so that its neighbours stay in place.
TEST_F(KitFilterChipsTest, CountsFollowTheLabelsAndChoosingMovesNothing) {
    KitFilterChip* aPayer = chips_->chip(u"A_PAYER"_s);
    const int bare = aPayer->sizeHint().width();
    chips_->setCount(u"A_PAYER"_s, 12);
    chips_->setCount(u"TOUS"_s, 0);
    EXPECT_EQ(aPayer->shownTexts(), (QStringList{u"À payer"_s, u"12"_s}));
    EXPECT_EQ(chips_->chip(u"TOUS"_s)->shownTexts(), (QStringList{u"Tous"_s, u"0"_s}));
    EXPECT_GT(aPayer->sizeHint().width(), bare);
    const int counted = aPayer->sizeHint().width();
    chips_->setCurrent(u"A_PAYER"_s);
    EXPECT_EQ(aPayer->sizeHint().width(), counted);
    chips_->setCount(u"A_PAYER"_s, std::nullopt);
    EXPECT_EQ(aPayer->shownTexts(), QStringList{u"À payer"_s});
    EXPECT_EQ(aPayer->sizeHint().width(), bare);
}

// On a desktop the band is as wide as its chips and shows them all, no scroll bar under them; on
// a phone they scroll sideways, the bar under them inside the band, and the last one is reached.
TEST_F(KitFilterChipsTest, TheBandShowsEveryChipOrScrollsThemSideways) {
    for (const KitFilterChipSpec& spec : kStatuts) {
        chips_->setCount(spec.value, 3);
    }
    chips_->setCurrent(u"TOUS"_s);
    test::flushEvents();
    for (KitFilterChip* chip : chips_->chips()) {
        const QRect inView(chip->mapTo(scroll()->viewport(), QPoint()), chip->size());
        EXPECT_TRUE(scroll()->viewport()->rect().contains(inView))
            << chip->text().toStdString() << " at " << inView.x() << "," << inView.y() << " "
            << inView.width() << "x" << inView.height() << " in " << scroll()->viewport()->width() << "x"
            << scroll()->viewport()->height();
    }
    EXPECT_FALSE(scroll()->horizontalScrollBar()->isVisible());
    // The band's rounded corner shows its border: nothing inside it paints over the curve.
    const QImage band = window_.grab(chips_->geometry()).toImage();
    const int onCurve = radius::panel - int(radius::panel / std::sqrt(2.0));
    EXPECT_NE(band.pixelColor(onCurve, onCurve).rgb(), band.pixelColor(0, 0).rgb());
    const int wide = chips_->height();
    test::saveSnapshot(&window_, u"kit_filter_chips_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(&window_));

    window_.resize(390, 844);
    test::flushEvents();
    EXPECT_LE(chips_->width(), 390);
    EXPECT_TRUE(scroll()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(chips_->height(), wide + scroll()->horizontalScrollBar()->sizeHint().height());
    KitFilterChip* last = chips_->chips().last();
    test::scrollIntoView(last);
    const QRect inView(last->mapTo(scroll()->viewport(), QPoint()), last->size());
    EXPECT_TRUE(scroll()->viewport()->rect().contains(inView));
    test::click(last);
    EXPECT_EQ(chosen_, QStringList{u"PAYEE"_s});
    test::saveSnapshot(&window_, u"kit_filter_chips_390"_s);
}

}  // namespace
}  // namespace tavik
