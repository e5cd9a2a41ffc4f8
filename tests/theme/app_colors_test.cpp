#include <gtest/gtest.h>

#include "theme/app_colors.h"
#include "theme/app_glass.h"
#include "theme/app_gradients.h"
#include "theme/app_shadows.h"

namespace tavik {
namespace {

struct TokenCase {
    const char* name;
    QColor AppColors::*token;
    quint32 light;
    quint32 dark;
};

// A cross-section of the palette: shared brand values, translucent tokens, and tokens whose dark
// value is not a simple inversion.
const TokenCase kTokens[] = {
    {"primary", &AppColors::primary, 0xFFC67A6A, 0xFFC67A6A},
    {"textPrimary", &AppColors::textPrimary, 0xFF1A1918, 0xFFF4F2F0},
    {"border", &AppColors::border, 0xFFDEDDDC, 0xFF2F2F2E},
    {"background", &AppColors::background, 0xFFF1F1F0, 0xFF111110},
    {"primaryDarkOutline", &AppColors::primaryDarkOutline, 0x4D8A5044, 0x4D8A5044},
    {"error", &AppColors::error, 0xFFA33330, 0xFFE5897F},
    {"primaryTint", &AppColors::primaryTint, 0x20C67A6A, 0x20C67A6A},
    {"primaryBorder", &AppColors::primaryBorder, 0x66C67A6A, 0x86C67A6A},
    {"primaryWash", &AppColors::primaryWash, 0x0DC67A6A, 0x1AC67A6A},
    {"shadow", &AppColors::shadow, 0x1A000000, 0x40000000},
    {"successBorder", &AppColors::successBorder, 0x332E7D52, 0x4D7FCBA0},
    {"backgroundFade", &AppColors::backgroundFade, 0x00F2F1EF, 0x00111110},
    {"toastError", &AppColors::toastError, 0xFFA33330, 0xFFE5635C},
    {"onAccent", &AppColors::onAccent, 0xFFFFFFFF, 0xFF1A1716},
    {"primaryContainer", &AppColors::primaryContainer, 0x1AC67A6A, 0x2EC67A6A},
    {"ticketPaper", &AppColors::ticketPaper, 0xFFFCFAF5, 0xFF232120},
    {"infoBlue", &AppColors::infoBlue, 0xFF2F6690, 0xFF7FB0D4},
    {"tableOccupied", &AppColors::tableOccupied, 0xFFC2553F, 0xFFE07A63},
    {"heroFigure", &AppColors::heroFigure, 0xFFA55A4A, 0xFFD38A7A},
    {"secondaryButtonBorder", &AppColors::secondaryButtonBorder, 0xFFE0DEDB, 0xFF3A352F},
    {"textCaption", &AppColors::textCaption, 0xFF6B6764, 0xFFA8A4A0},
    {"achatStatutAPayer", &AppColors::achatStatutAPayer, 0xFFE07A3F, 0xFFE07A3F},
    {"paiementVirementEnCours", &AppColors::paiementVirementEnCours, 0xFF8B5CF6, 0xFF8B5CF6},
};

TEST(AppColorsTest, TokensHoldTheirLightAndDarkValues) {
    for (const TokenCase& c : kTokens) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((AppColors::light().*c.token).rgba(), c.light);
        EXPECT_EQ((AppColors::dark().*c.token).rgba(), c.dark);
    }
}

TEST(AppColorsTest, PaletteHasOneHundredAndThirtyNineTokens) {
    EXPECT_EQ(sizeof(AppColors) / sizeof(QColor), 139u);
}

TEST(AppColorsTest, AvatarSlotsShareOneValuePerPalette) {
    for (const AppColors* palette : {&AppColors::light(), &AppColors::dark()}) {
        for (const QColor& slot :
             {palette->avatar2, palette->avatar3, palette->avatar4, palette->avatar5, palette->avatar6}) {
            EXPECT_EQ(slot, palette->avatar1);
        }
    }
    EXPECT_NE(AppColors::light().avatar1, AppColors::dark().avatar1);
}

TEST(AppColorsTest, BackgroundFadeIsFullyTransparent) {
    EXPECT_EQ(AppColors::light().backgroundFade.alpha(), 0);
    EXPECT_EQ(AppColors::dark().backgroundFade.alpha(), 0);
}

TEST(AppColorsTest, LerpEndsAreThePalettes) {
    EXPECT_EQ(AppColors::light().lerp(AppColors::dark(), 0.0), AppColors::light());
    EXPECT_EQ(AppColors::light().lerp(AppColors::dark(), 1.0), AppColors::dark());
}

TEST(AppColorsTest, LerpHalfwayIsTheChannelMidpoint) {
    // textPrimary: 0xFF1A1918 and 0xFFF4F2F0; the green midpoint falls between two 8-bit values.
    const QRgba64 mid = AppColors::light().lerp(AppColors::dark(), 0.5).textPrimary.rgba64();
    EXPECT_NEAR(mid.red(), 135.0 * 257, 1);
    EXPECT_NEAR(mid.green(), 133.5 * 257, 1);
    EXPECT_NEAR(mid.blue(), 132.0 * 257, 1);
    EXPECT_EQ(mid.alpha(), 65535);
}

TEST(AppColorsTest, LerpOutsideTheRangeStaysValid) {
    const QColor over = lerpColor(argb(0xFF000000), argb(0xFFFFFFFF), 1.5);
    EXPECT_EQ(over.rgba(), 0xFFFFFFFFu);
    const QColor under = lerpColor(argb(0x00000000), argb(0xFFFFFFFF), -0.5);
    EXPECT_EQ(under.rgba(), 0x00000000u);
}

TEST(AppShadowsTest, GeometryIsSharedAndColourDiffers) {
    const AppShadows& light = AppShadows::light();
    const AppShadows& dark = AppShadows::dark();
    EXPECT_EQ(light.small.offset, QPointF(0, 1));
    EXPECT_EQ(light.small.blurRadius, 2.0);
    EXPECT_EQ(light.medium.offset, QPointF(0, 2));
    EXPECT_EQ(light.medium.blurRadius, 6.0);
    EXPECT_EQ(light.large.offset, QPointF(0, 8));
    EXPECT_EQ(light.large.blurRadius, 30.0);
    EXPECT_EQ(light.large.spreadRadius, 0.0);
    EXPECT_EQ(light.large.color.rgba(), 0x1A000000u);
    EXPECT_EQ(dark.large.color.rgba(), 0x40000000u);
    EXPECT_EQ(dark.large.offset, light.large.offset);
}

TEST(AppShadowsTest, HalfwayBlendKeepsGeometry) {
    const AppShadows mid = AppShadows::light().lerp(AppShadows::dark(), 0.5);
    EXPECT_NEAR(mid.large.color.rgba64().alpha(), (0x1A + 0x40) / 2.0 * 257, 1);
    EXPECT_EQ(mid.large.offset, QPointF(0, 8));
    EXPECT_EQ(mid.large.blurRadius, 30.0);
    EXPECT_EQ(mid.small.blurRadius, 2.0);
}

TEST(AppGradientsTest, PrimaryGradientStopsAndColours) {
    const AppLinearGradient& g = AppGradients::instance().primaryGradient;
    ASSERT_EQ(g.colors.size(), 3);
    EXPECT_EQ(g.colors[0].rgba(), 0xFFD38A7Au);
    EXPECT_EQ(g.colors[2].rgba(), 0xFFA86355u);
    EXPECT_EQ(g.resolvedStops(), (QList<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(AppGradients::instance().userHeader.resolvedStops(), (QList<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(AppGradients::instance().pageDark.resolvedStops(), (QList<double>{0.0, 1.0}));
}

TEST(AppGradientsTest, BrushRunsFromTopLeftToBottomRight) {
    const QBrush brush = AppGradients::instance().pageLight.brush();
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->coordinateMode(), QGradient::ObjectBoundingMode);
    EXPECT_EQ(gradient->start(), QPointF(0, 0));
    EXPECT_EQ(gradient->finalStop(), QPointF(1, 1));
    ASSERT_EQ(gradient->stops().size(), 2);
    EXPECT_EQ(gradient->stops()[1].second.rgba(), 0xFFF0EFEEu);
}

TEST(AppGradientsTest, SharedInstanceBlendsToItself) {
    const AppGradients& g = AppGradients::instance();
    EXPECT_EQ(g.lerp(g, 0.3), g);
}

TEST(AppGlassTest, LightAndDarkSets) {
    EXPECT_EQ(AppGlass::light().surface.rgba(), 0x99FFFFFFu);
    EXPECT_EQ(AppGlass::light().border.rgba(), 0xFFD6D4D2u);
    EXPECT_EQ(AppGlass::light().richBorder.rgba(), 0x40FFFFFFu);
    EXPECT_EQ(AppGlass::dark().surface.rgba(), 0x1FFFFFFFu);
    EXPECT_EQ(AppGlass::dark().richShadow.rgba(), 0x14000000u);
    EXPECT_EQ(AppGlass::light().lerp(AppGlass::dark(), 1.0), AppGlass::dark());
}

}  // namespace
}  // namespace tavik
