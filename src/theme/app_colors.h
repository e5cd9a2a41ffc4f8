#pragma once

#include <QColor>
#include <QString>

namespace tavik {

// The roles each theme chooses, light and dark, written 0xAARRGGBB: (name, light, dark), in palette
// order. Every other colour of the palette is derived from them (TAVIK_APP_DERIVED_COLORS): a role
// changed here changes all that derive from it.
#define TAVIK_APP_COLOR_ROLES(X)                         \
    X(primary, 0xFFC67A6A, 0xFFC67A6A)                   \
    X(primaryLight, 0xFFD38A7A, 0xFFD38A7A)              \
    X(primaryDeep, 0xFFA86355, 0xFFA86355)               \
    X(secondary, 0xFFE4A892, 0xFFE4A892)                 \
    X(border, 0xFFDEDDDC, 0xFF2F2F2E)                    \
    X(textPrimary, 0xFF1A1918, 0xFFF4F2F0)               \
    X(textSecondary, 0xFF6B6764, 0xFFA8A4A0)             \
    X(background, 0xFFF1F1F0, 0xFF111110)                \
    X(success, 0xFF2E7D52, 0xFF7FCBA0)                   \
    X(warning, 0xFF8A5A0E, 0xFFE0B86A)                   \
    X(error, 0xFFA33330, 0xFFE5897F)                     \
    X(surface, 0xFFFAF9F8, 0xFF191918)                   \
    X(surfaceRaised, 0xFFFFFFFF, 0xFF212120)             \
    X(textTertiary, 0xFF9A9692, 0xFF757170)              \
    X(accentStrong, 0xFFB86A59, 0xFFD38A7A)              \
    X(accentSoft, 0xFFF6EAE6, 0xFF2A1D19)                \
    X(danger, 0xFFA32D2D, 0xFFA32D2D)                    \
    X(chipBorder, 0xFFD4D3D1, 0xFF3A3A39)                \
    X(white, 0xFFFFFFFF, 0xFFFFFFFF)                     \
    X(black, 0xFF000000, 0xFF000000)                     \
    X(heroGradientEnd, 0xFFE4A892, 0xFF54342A)           \
    X(shadow, 0x1A000000, 0x40000000)                    \
    X(surfaceMuted, 0xFFEFEDEB, 0xFF2A2A29)              \
    X(successSurface, 0xFFE7F4ED, 0xFF16241C)            \
    X(errorSurface, 0xFFFCEBEB, 0xFF2E1A18)              \
    X(warningSurface, 0xFFFAEEDA, 0xFF2A2114)            \
    X(borderStrong, 0xFFDEDDDC, 0xFF353534)              \
    X(backgroundFade, 0x00F2F1EF, 0x00111110)            \
    X(brandLightSurface, 0xFFE4A892, 0xFF3A271F)         \
    X(neutralFill, 0xFFECEAE8, 0xFF232322)               \
    X(toastBackground, 0xFFFAF9F8, 0xFF212120)           \
    X(toastBorder, 0xFFECEAE8, 0xFF2F2F2E)               \
    X(toastError, 0xFFA33330, 0xFFE5635C)                \
    X(skeletonBase, 0xFFECEAE8, 0xFF212120)              \
    X(skeletonHighlight, 0xFFF4F2F0, 0xFF2A2A29)         \
    X(avatar1, 0xFF7A6B64, 0xFF3A322D)                   \
    X(onAvatar, 0xFFFFFFFF, 0xFFF4F2F0)                  \
    X(popover, 0xFFFFFFFF, 0xFF2A2A29)                   \
    X(surfaceSunken, 0xFFEEEDEC, 0xFF151514)             \
    X(divider, 0xFFEBEAE9, 0xFF232322)                   \
    X(ticketPaper, 0xFFFCFAF5, 0xFF232120)               \
    X(infoBlue, 0xFF2F6690, 0xFF7FB0D4)                  \
    X(tableOccupied, 0xFFC2553F, 0xFFE07A63)             \
    X(tablePaymentRecent, 0xFFB7791F, 0xFFE0B86A)        \
    X(primaryDark, 0xFF8A5044, 0xFF8A5044)               \
    X(heroFigure, 0xFFA55A4A, 0xFFD38A7A)                \
    X(onPrimary, 0xFFFFFFFF, 0xFF1A1716)                 \
    X(secondaryButtonBackground, 0xFFFFFFFF, 0xFF232120) \
    X(secondaryButtonBorder, 0xFFE0DEDB, 0xFF3A352F)     \
    X(onDanger, 0xFFFFFFFF, 0xFFFFFFFF)                  \
    X(offlineBanner, 0xFFB45309, 0xFFB45309)             \
    X(onOfflineBanner, 0xFFFFFFFF, 0xFFFFFFFF)           \
    X(authBackdropStart, 0xFF4A2E27, 0xFF4A2E27)         \
    X(authBackdropMiddle, 0xFF2A1C18, 0xFF2A1C18)        \
    X(authBackdropEnd, 0xFF15100E, 0xFF15100E)           \
    X(authGlowAmber, 0xFFFFD6AA, 0xFFFFD6AA)             \
    X(authGlowCream, 0xFFFFE6C8, 0xFFFFE6C8)             \
    X(authGlowPale, 0xFFFFECD2, 0xFFFFECD2)              \
    X(placeholderIcon, 0xFFC9C7C4, 0xFF3A3A39)           \
    X(chartInk, 0xFF000000, 0xFFFFFFFF)                  \
    X(chartTooltip, 0xF0FFFFFF, 0xF0222A33)              \
    X(chartOutline, 0xFFFAFCFF, 0xFF141A21)              \
    X(heroBaseStart, 0xFFFBEEE8, 0xFF221B18)             \
    X(heroBaseMiddle, 0xFFEDCABB, 0xFF2C211D)            \
    X(heroBaseEnd, 0xFFD3A18F, 0xFF45302A)               \
    X(heroGlowHigh, 0x4DB8806F, 0x57C67A6A)              \
    X(heroGlowLow, 0x38C67A6A, 0x42965A4C)               \
    X(heroSheen, 0x0FFFFFFF, 0x0FFFFFFF)                 \
    X(tableServiceInk, 0xFF098560, 0xFF098560)           \
    X(tableServiceTint, 0x2805684A, 0x2805684A)          \
    X(tableServiceBorder, 0xCA05684A, 0xCA05684A)        \
    X(selfServiceInk, 0xFFA9613B, 0xFFA9613B)            \
    X(selfServiceTint, 0x2AD97706, 0x2AD97706)           \
    X(selfServiceBorder, 0xCDD97706, 0xCDD97706)         \
    X(summaryCancelledTint, 0x6DF83B46, 0x6DF83B46)      \
    X(summaryFailedTint, 0x93F83B46, 0x93F83B46)         \
    X(summaryExpiredTint, 0xB9EE9B60, 0xB9EE9B60)        \
    X(floorCanvas, 0xFFEDEBE8, 0xFF100F0E)               \
    X(floorGridDot, 0x0D000000, 0x09FFFFFF)

// Other names of a role, for the use a screen reads it for: (alias, role). An alias is the role
// itself in both themes, never a colour of its own; a new screen reads the role.
#define TAVIK_APP_COLOR_ALIASES(X)       \
    X(accent, primary)                   \
    X(brand, primary)                    \
    X(focusBorder, primary)              \
    X(onAccent, onPrimary)               \
    X(brandLight, secondary)             \
    X(secondaryAccent, secondary)        \
    X(tertiary, textSecondary)           \
    X(info, textSecondary)               \
    X(toastInfo, textSecondary)          \
    X(toastNeutral, textSecondary)       \
    X(textCaption, textSecondary)        \
    X(positive, success)                 \
    X(successText, success)              \
    X(toastSuccess, success)             \
    X(tableFree, success)                \
    X(errorText, error)                  \
    X(warningText, warning)              \
    X(toastWarning, warning)             \
    X(tableReserved, infoBlue)           \
    X(backgroundRaised, surface)         \
    X(card, surface)                     \
    X(textPlaceholder, textTertiary)     \
    X(outlineButtonBorder, borderStrong) \
    X(linkCrossBackground, popover)      \
    X(avatar2, avatar1)                  \
    X(avatar3, avatar1)                  \
    X(avatar4, avatar1)                  \
    X(avatar5, avatar1)                  \
    X(avatar6, avatar1)

// The colours derived from the roles (app_colors.cpp says how): a role at a fixed opacity, or a
// role chosen by the theme.
#define TAVIK_APP_DERIVED_COLORS(X) \
    X(primaryBright)                \
    X(primaryTint)                  \
    X(primaryBorder)                \
    X(primaryWash)                  \
    X(primaryOutline)               \
    X(primaryBadgeBorder)           \
    X(primaryContainer)             \
    X(primaryDarkOutline)           \
    X(heroGradientStart)            \
    X(heroGradientMiddle)           \
    X(successBorder)                \
    X(errorBorder)                  \
    X(warningBorder)

// A colour from its 0xAARRGGBB value, usable in constant expressions.
constexpr QColor argb(quint32 value) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), int(value >> 24));
}

// The colour with its alpha set to `opacity` (0 transparent ... 1 opaque).
QColor withOpacity(const QColor& color, double opacity);

// The colour with its 8-bit alpha set to `alpha` (0 ... 255), exactly as a 0xAARRGGBB value writes it.
QColor withAlpha(const QColor& color, int alpha);

// The colour as a page's style sheet writes it, its alpha kept: "#AARRGGBB".
QString sheetColor(const QColor& color);

// a + (b - a) * t, the blend of every real-valued token.
constexpr double lerpDouble(double a, double b, double t) {
    return a + (b - a) * t;
}

// Channel-wise blend of two colours, a + (b - a) * t on alpha, red, green and blue, each kept in range.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The palette of one theme: its roles, the colours derived from them, then the roles' aliases. Screens read
// the current one through colors() (context_extensions.h); those that pick a palette by brightness read
// AppColors::light() or AppColors::dark() directly. The colours of one feature's own marks (the
// kitchen's timers, the floor plan, purchase states) are apart, in AppFeatureColors.
struct AppColors {
#define TAVIK_DECLARE_ROLE_COLOR(name, light, dark) QColor name;
    TAVIK_APP_COLOR_ROLES(TAVIK_DECLARE_ROLE_COLOR)
#undef TAVIK_DECLARE_ROLE_COLOR
#define TAVIK_DECLARE_DERIVED_COLOR(name) QColor name;
    TAVIK_APP_DERIVED_COLORS(TAVIK_DECLARE_DERIVED_COLOR)
#undef TAVIK_DECLARE_DERIVED_COLOR
#define TAVIK_DECLARE_ALIAS_COLOR(alias, role) QColor alias;
    TAVIK_APP_COLOR_ALIASES(TAVIK_DECLARE_ALIAS_COLOR)
#undef TAVIK_DECLARE_ALIAS_COLOR

    static const AppColors& light();
    static const AppColors& dark();

    // Every token blended towards the same token of other (t = 0 gives this palette, 1 gives other).
    AppColors lerp(const AppColors& other, double t) const;

    bool operator==(const AppColors&) const = default;
};

}  // namespace tavik
