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

}  // namespace
}  // namespace tavik
