/*
 * Checks the theme's colour values and the sets that carry them: palettes, shadows, gradients and
 * glass. Most light and dark values are read from shared instances, and many expectations are
 * computed from a palette's roles instead of being written out, so a changed role carries its
 * expected tints along. Exact values are given where the number itself is the rule. The lerp tests
 * then check that blending two sets reaches both ends exactly and keeps precision in between.
 */
#include <gtest/gtest.h>

#include "theme/app_colors.h"
#include "theme/app_feature_colors.h"
#include "theme/app_glass.h"
#include "theme/app_gradients.h"
#include "theme/app_shadows.h"

namespace tavik {
namespace {

// The palettes are held by address, and a test below tells dark from light by comparing addresses,
// so light() and dark() must return the same object at each call.
const AppColors* const kPalettes[] = {&AppColors::light(), &AppColors::dark()};

// Every colour of a palette is set, the roles' and those derived from them alike.
TEST(AppColorsTest, EveryColourOfBothPalettesIsSet) {
    for (const AppColors* palette : kPalettes) {
// The role list passes a name with its two values; only the name is used here, as the field to
// read and as the failure label. A default-constructed QColor is invalid, which is how a colour
// left unset shows up.
#define TAVIK_EXPECT_ROLE_SET(name, light, dark) EXPECT_TRUE(palette->name.isValid()) << #name;
        TAVIK_APP_COLOR_ROLES(TAVIK_EXPECT_ROLE_SET)
#undef TAVIK_EXPECT_ROLE_SET
#define TAVIK_EXPECT_DERIVED_SET(name) EXPECT_TRUE(palette->name.isValid()) << #name;
        TAVIK_APP_DERIVED_COLORS(TAVIK_EXPECT_DERIVED_SET)
#undef TAVIK_EXPECT_DERIVED_SET
    }
}

// Pointers to members let one row check the same pair of fields in both palettes. A row therefore
// fits only a colour that comes from the same role in both themes.
struct DerivedColorCase {
    const char* name;
    QColor AppColors::*derived;
    QColor AppColors::*role;
    int lightAlpha;  // -1: the role's own alpha
    int darkAlpha;
};

// Each derived colour is its role's colour, at the theme's opacity where it is a tint: a role
// changed changes all of them.
const DerivedColorCase kDerivedColors[] = {
    {"accent", &AppColors::accent, &AppColors::primary, -1, -1},
    {"brand", &AppColors::brand, &AppColors::primary, -1, -1},
    {"focusBorder", &AppColors::focusBorder, &AppColors::primary, -1, -1},
    {"primaryTint", &AppColors::primaryTint, &AppColors::primary, 0x20, 0x20},
    {"primaryBorder", &AppColors::primaryBorder, &AppColors::primary, 0x66, 0x86},
    {"primaryWash", &AppColors::primaryWash, &AppColors::primary, 0x0D, 0x1A},
    {"primaryOutline", &AppColors::primaryOutline, &AppColors::primary, 0x33, 0x4D},
    {"primaryBadgeBorder", &AppColors::primaryBadgeBorder, &AppColors::primary, 0x4D, 0x66},
    {"primaryContainer", &AppColors::primaryContainer, &AppColors::primary, 0x1A, 0x2E},
    {"primaryDarkOutline", &AppColors::primaryDarkOutline, &AppColors::primaryDark, 0x4D, 0x4D},
    {"brandLight", &AppColors::brandLight, &AppColors::secondary, -1, -1},
    {"onAccent", &AppColors::onAccent, &AppColors::onPrimary, -1, -1},
    {"positive", &AppColors::positive, &AppColors::success, -1, -1},
    {"successBorder", &AppColors::successBorder, &AppColors::success, 0x33, 0x4D},
    {"errorText", &AppColors::errorText, &AppColors::error, -1, -1},
    {"errorBorder", &AppColors::errorBorder, &AppColors::error, 0x33, 0x4D},
    {"toastWarning", &AppColors::toastWarning, &AppColors::warning, -1, -1},
    {"warningBorder", &AppColors::warningBorder, &AppColors::warning, 0x33, 0x4D},
    {"textCaption", &AppColors::textCaption, &AppColors::textSecondary, -1, -1},
    {"tableReserved", &AppColors::tableReserved, &AppColors::infoBlue, -1, -1},
    {"card", &AppColors::card, &AppColors::surface, -1, -1},
    {"textPlaceholder", &AppColors::textPlaceholder, &AppColors::textTertiary, -1, -1},
    {"outlineButtonBorder", &AppColors::outlineButtonBorder, &AppColors::borderStrong, -1, -1},
    {"avatar6", &AppColors::avatar6, &AppColors::avatar1, -1, -1},
};

TEST(AppColorsTest, DerivedColoursAreTheirRoleAtTheThemesOpacity) {
    for (const DerivedColorCase& c : kDerivedColors) {
        SCOPED_TRACE(c.name);
        for (const AppColors* palette : kPalettes) {
            const bool dark = palette == &AppColors::dark();
            const int alpha = dark ? c.darkAlpha : c.lightAlpha;
            QColor expected = palette->*c.role;
            // Zero is a real opacity, so only a negative value keeps the role's own alpha. For
            // primaryBorder the expected colour is the primary at 0x66 in the light palette and at
            // 0x86 in the dark one.
            if (alpha >= 0) {
                expected.setAlpha(alpha);
            }
            EXPECT_EQ(palette->*c.derived, expected) << (dark ? "dark" : "light");
        }
    }
}

// These fields take a different role in each theme, so they cannot be rows of kDerivedColors,
// which names one role for both.
TEST(AppColorsTest, ThePrimarysToneAndTheHeroGradientFollowTheTheme) {
    const AppColors& light = AppColors::light();
    const AppColors& dark = AppColors::dark();
    EXPECT_EQ(light.primaryBright, light.primary);
    EXPECT_EQ(dark.primaryBright, dark.primaryLight);
    EXPECT_EQ(light.heroGradientStart, light.primaryLight);
    EXPECT_EQ(light.heroGradientMiddle, light.primary);
    EXPECT_EQ(dark.heroGradientStart, dark.primaryDark);
    EXPECT_EQ(dark.heroGradientMiddle, dark.primaryDeep);
}

TEST(AppColorsTest, WithAlphaKeepsTheColourAndSetsTheExactAlpha) {
    const QColor tinted = withAlpha(argb(0xFFC67A6A), 0x33);
    EXPECT_EQ(tinted.rgba(), 0x33C67A6Au);
    EXPECT_EQ(tinted, argb(0x33C67A6A));
    // The new alpha replaces the colour's own 0x80 instead of multiplying it, and it is clamped to
    // 0..255: 300 becomes 255 and -4 becomes 0.
    EXPECT_EQ(withAlpha(argb(0x80102030), 300).alpha(), 255);
    EXPECT_EQ(withAlpha(argb(0x80102030), -4).alpha(), 0);
}

TEST(AppColorsTest, AvatarSlotsShareOneValuePerPalette) {
    for (const AppColors* palette : {&AppColors::light(), &AppColors::dark()}) {
        for (const QColor& slot :
             {palette->avatar2, palette->avatar3, palette->avatar4, palette->avatar5, palette->avatar6}) {
            EXPECT_EQ(slot, palette->avatar1);
        }
    }
    // The loop would also pass if both palettes had the same avatar colour, so the two are
    // compared with each other too.
    EXPECT_NE(AppColors::light().avatar1, AppColors::dark().avatar1);
}

TEST(AppColorsTest, BackgroundFadeIsFullyTransparent) {
    EXPECT_EQ(AppColors::light().backgroundFade.alpha(), 0);
    EXPECT_EQ(AppColors::dark().backgroundFade.alpha(), 0);
}

// The ends are compared for equality, not nearness, so a blend at 0.0 or 1.0 must not leave a
// rounding error behind.
TEST(AppColorsTest, LerpEndsAreThePalettes) {
    EXPECT_EQ(AppColors::light().lerp(AppColors::dark(), 0.0), AppColors::light());
    EXPECT_EQ(AppColors::light().lerp(AppColors::dark(), 1.0), AppColors::dark());
    EXPECT_EQ(AppFeatureColors::light().lerp(AppFeatureColors::dark(), 0.0), AppFeatureColors::light());
    EXPECT_EQ(AppFeatureColors::light().lerp(AppFeatureColors::dark(), 1.0), AppFeatureColors::dark());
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
    // Carried on past the end, 1.5 would take a channel from 0 to 382.5, and -0.5 would take it to
    // -127.5. The results must stop at 255 and 0 instead of wrapping round or becoming invalid.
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
    // The alphas 0x1A (26) and 0x40 (64) meet at 45, which is 11565 on the 16-bit scale.
    EXPECT_NEAR(mid.large.color.rgba64().alpha(), (0x1A + 0x40) / 2.0 * 257, 1);
    EXPECT_EQ(mid.large.offset, QPointF(0, 8));
    EXPECT_EQ(mid.large.blurRadius, 30.0);
    EXPECT_EQ(mid.small.blurRadius, 2.0);
}

TEST(AppGradientsTest, PrimaryGradientRunsThroughThePrimarysTones) {
    const AppLinearGradient& g = AppGradients::instance().primaryGradient;
    // The gradients are one instance for both themes, and this one takes its tones from the light
    // palette.
    const AppColors& c = AppColors::light();
    EXPECT_EQ(g.colors, (QList<QColor>{c.primaryLight, c.primary, c.primaryDeep}));
    EXPECT_EQ(g.resolvedStops(), (QList<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(AppGradients::instance().userHeader.resolvedStops(), (QList<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(AppGradients::instance().pageDark.resolvedStops(), (QList<double>{0.0, 1.0}));
}

TEST(AppGradientsTest, BrushRunsFromTopLeftToBottomRight) {
    const QBrush brush = AppGradients::instance().pageLight.brush();
    // The cast relies on brush() building a linear gradient. QBrush::gradient() returns null for a
    // brush without one, and the cast passes null on, so the assertion after it still catches that
    // case.
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    ASSERT_NE(gradient, nullptr);
    // In this mode coordinates are fractions of the painted shape, so (0, 0) to (1, 1) is its
    // diagonal at whatever size it is drawn.
    EXPECT_EQ(gradient->coordinateMode(), QGradient::ObjectBoundingMode);
    EXPECT_EQ(gradient->start(), QPointF(0, 0));
    EXPECT_EQ(gradient->finalStop(), QPointF(1, 1));
    // This stops the test when the count is wrong, because the next line indexes the second stop.
    ASSERT_EQ(gradient->stops().size(), 2);
    EXPECT_EQ(gradient->stops()[1].second.rgba(), 0xFFF0EFEEu);
}

TEST(AppGradientsTest, SharedInstanceBlendsToItself) {
    const AppGradients& g = AppGradients::instance();
    // Blending equal values must give them back exactly, even at a fraction such as 0.3 that
    // binary floating point cannot hold precisely.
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

TEST(AppGlassTest, TouchColoursAreThePrimaryTinted) {
    for (const auto& [glass, palette] : {std::pair{&AppGlass::light(), &AppColors::light()},
                                         std::pair{&AppGlass::dark(), &AppColors::dark()}}) {
        EXPECT_EQ(glass->splash, withAlpha(palette->primary, 0x33));
        EXPECT_EQ(glass->highlight, withAlpha(palette->primary, 0x1A));
        // QColor equality also compares red, green and blue under a zero alpha, so the sheen has
        // to be the primary made transparent; Qt::transparent, which is black underneath, would
        // fail.
        EXPECT_EQ(glass->sheen, withAlpha(palette->primary, 0x00));
    }
}

}  // namespace
}  // namespace tavik
