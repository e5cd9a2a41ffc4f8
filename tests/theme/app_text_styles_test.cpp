/*
 * Checks the text styles as plain values, then as the QFont built from them, and last against the
 * fonts Qt has loaded. Light and dark styles share one scale and differ in colour, so the sizes,
 * weights and spacings are checked on the light set only. The withColor, weight and lerp methods
 * return new styles, which the tests compare with their source. The last test registers the fonts
 * before it asks Qt what a style resolves to.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_text_styles.h"

namespace tavik {
namespace {

TEST(AppTextStylesTest, LightAndDarkDifferOnlyInColour) {
    const AppTextStyle& light = AppTextStyles::light().titleLarge;
    const AppTextStyle& dark = AppTextStyles::dark().titleLarge;
    EXPECT_EQ(light.family, QStringLiteral("Inter"));
    EXPECT_EQ(light.size, 16.0);
    EXPECT_EQ(light.fontWeight, 600);
    EXPECT_EQ(light.height, 1.4);
    EXPECT_EQ(light.color.rgba(), 0xFF1A1918u);
    EXPECT_EQ(dark.color.rgba(), 0xFFF4F2F0u);
    // Giving the dark style the light colour must make the two equal, which covers the remaining
    // compared fields without listing them.
    EXPECT_EQ(dark.withColor(light.color), light);
    EXPECT_EQ(AppTextStyles::build(AppColors::light().textPrimary), AppTextStyles::light());
}

TEST(AppTextStylesTest, ScaleValues) {
    struct Case {
        const char* name;
        AppTextStyle AppTextStyles::*style;
        double size;
        int weight;
        double height;
        // An empty value means that the style sets no letter spacing, which is different from an
        // explicit 0.0; comparing the optionals keeps the two apart.
        std::optional<double> spacing;
    };
    const Case cases[] = {
        {"displayLarge", &AppTextStyles::displayLarge, 30, 600, 1.1, -0.5},
        {"displayMedium", &AppTextStyles::displayMedium, 28, 600, 1.15, -0.4},
        {"headlineSmall", &AppTextStyles::headlineSmall, 18, 600, 1.35, -0.2},
        {"titleSmall", &AppTextStyles::titleSmall, 14, 600, 1.4, 0.0},
        {"labelLarge", &AppTextStyles::labelLarge, 13, 500, 1.4, std::nullopt},
        {"labelMedium", &AppTextStyles::labelMedium, 12, 500, 1.4, std::nullopt},
        {"labelSmall", &AppTextStyles::labelSmall, 11, 500, 1.4, std::nullopt},
        {"bodyMedium", &AppTextStyles::bodyMedium, 14, 400, 1.5, 0.0},
        {"button", &AppTextStyles::button, 14, 500, 1.0, 0.1},
        {"caption", &AppTextStyles::caption, 12, 400, 1.4, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppTextStyle& s = AppTextStyles::light().*c.style;
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.fontWeight, c.weight);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.letterSpacing, c.spacing);
    }
}

TEST(AppTextStylesTest, LabelsKeepTheFontsOwnSpacing) {
    const QFont font = AppTextStyles::light().labelMedium.font();
    // Zero with percentage spacing is what an untouched QFont reports, so this shows that font()
    // left the spacing alone for an empty value.
    EXPECT_EQ(font.letterSpacing(), 0.0);
    EXPECT_EQ(font.letterSpacingType(), QFont::PercentageSpacing);
}

TEST(AppTextStylesTest, StatValueEqualsDisplayLarge) {
    EXPECT_EQ(AppTextStyles::light().statValue, AppTextStyles::light().displayLarge);
}

TEST(AppTextStylesTest, WeightChangesOnlyTheWeight) {
    const AppTextStyle& body = AppTextStyles::dark().bodyMedium;
    const AppTextStyle bold = body.weight(700);
    EXPECT_EQ(bold.fontWeight, 700);
    EXPECT_EQ(bold.size, 14.0);
    EXPECT_EQ(bold.height, 1.5);
    EXPECT_EQ(bold.family, QStringLiteral("Inter"));
    EXPECT_EQ(bold.color, body.color);
    EXPECT_EQ(bold.font().weight(), QFont::Bold);
}

TEST(AppTextStylesTest, LerpMovesWeightToTheNearestStandardWeight) {
    const AppTextStyle a = AppTextStyles::light().bodyMedium;  // 400
    const AppTextStyle b = a.weight(700);
    EXPECT_EQ(a.lerp(b, 0.5).fontWeight, 600);  // 550 rounds up
    // A tenth of the way from 400 to 700 is 430, and the nearest standard weight is 400.
    EXPECT_EQ(a.lerp(b, 0.1).fontWeight, 400);
    const AppTextStyles mid = AppTextStyles::light().lerp(AppTextStyles::dark(), 0.5);
    EXPECT_EQ(mid.titleLarge.size, 16.0);
    EXPECT_NE(mid.titleLarge.color, AppTextStyles::light().titleLarge.color);
}

TEST(AppFontsTest, InterIsRegisteredInEveryShippedWeight) {
    const QStringList families = registerAppFonts();
    // The remaining checks mean nothing without the family, so the test stops here and prints what
    // was registered.
    ASSERT_TRUE(families.contains(QStringLiteral("Inter"))) << families.join(u',').toStdString();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    EXPECT_EQ(registerAppFonts(), families);  // a second call adds nothing
    for (int weight : {300, 400, 500, 600, 700, 800, 900}) {
        SCOPED_TRACE(weight);
        // QFontInfo describes the font Qt really matched, not the one requested. A fallback would
        // show as another family, and a weight that failed to load as a different weight.
        const QFontInfo info(AppTextStyles::light().bodyMedium.weight(weight).font());
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
        EXPECT_EQ(info.weight(), weight);
    }
}

}  // namespace
}  // namespace tavik
