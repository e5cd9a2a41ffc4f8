#include "shared/components/tavik_primary_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// The caption is drawn with letter spacing, which Qt's eliding counts once more than the advance
// the size hint is made of: at its size hint the button must still show its whole label.
TEST(TavikPrimaryButtonTest, AtItsSizeHintTheWholeLabelShowsAndNarrowerItIsCut) {
    registerAppFonts();
    applyAppTheme(AppTheme::light());
    const struct {
        TavikPrimaryButtonSize size;
        std::optional<KitIcon> icon;
        QString label;
    } cases[] = {
        {TavikPrimaryButtonSize::large, KitIcon::listCheck, QStringLiteral("Prêt à servir")},
        {TavikPrimaryButtonSize::large, std::nullopt, QStringLiteral("Encaisser 12,50 €")},
        {TavikPrimaryButtonSize::standard, KitIcon::close, QStringLiteral("Valider")},
        {TavikPrimaryButtonSize::standard, std::nullopt, QStringLiteral("Enregistrer les modifications")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        TavikPrimaryButton button({.label = c.label, .onPressed = [] {}, .icon = c.icon, .size = c.size});
        button.resize(button.sizeHint());
        EXPECT_EQ(button.shownCaption(), c.label);
        button.resize(button.sizeHint().width() - 30, button.sizeHint().height());
        EXPECT_TRUE(button.shownCaption().endsWith(QChar(0x2026))) << button.shownCaption().toStdString();
    }
}

// A full-width button takes the layout's width: a caption a little too long for it is set smaller
// rather than cut, so that the amount at its end still shows; far too long, it is cut at last.
TEST(TavikPrimaryButtonTest, AFullWidthCaptionShrinksBeforeItIsCut) {
    registerAppFonts();
    applyAppTheme(AppTheme::light());
    const QString label = QStringLiteral("An Zubereitung senden • 71,60 €");
    TavikPrimaryButton button({.label = label,
                               .onPressed = [] {},
                               .icon = KitIcon::send,
                               .size = TavikPrimaryButtonSize::large,
                               .fullWidth = true});
    button.resize(button.sizeHint().width() - 40, button.sizeHint().height());
    EXPECT_EQ(button.shownCaption(), label);
    button.resize(120, button.sizeHint().height());
    EXPECT_TRUE(button.shownCaption().endsWith(QChar(0x2026))) << button.shownCaption().toStdString();
}

// A caption given after the button was made is the one painted and measured (a translated page, an
// amount that changes).
TEST(TavikPrimaryButtonTest, ANewLabelIsWhatShows) {
    registerAppFonts();
    applyAppTheme(AppTheme::light());
    TavikPrimaryButton button({.label = QStringLiteral("Mon panier"), .onPressed = [] {}});
    const int before = button.sizeHint().width();
    button.setLabel(QStringLiteral("Envoyer en préparation & payer • 42,50 €"));
    button.resize(button.sizeHint());
    EXPECT_EQ(button.shownCaption(), QStringLiteral("Envoyer en préparation & payer • 42,50 €"));
    EXPECT_EQ(button.text(), QStringLiteral("Envoyer en préparation && payer • 42,50 €"));
    EXPECT_GT(button.sizeHint().width(), before);
}

}  // namespace
}  // namespace tavik
