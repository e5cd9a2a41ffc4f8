#pragma once

#include <QColor>

namespace tavik {

// The colour tokens, light and dark, written 0xAARRGGBB: (name, light, dark), in palette order.
// Several tokens share a value; each keeps its own name because screens read them for different roles.
#define TAVIK_APP_COLOR_TOKENS(X)                        \
    X(primary, 0xFFC67A6A, 0xFFC67A6A)                   \
    X(secondary, 0xFFE4A892, 0xFFE4A892)                 \
    X(tertiary, 0xFF6B6764, 0xFFA8A4A0)                  \
    X(border, 0xFFDEDDDC, 0xFF2F2F2E)                    \
    X(textPrimary, 0xFF1A1918, 0xFFF4F2F0)               \
    X(textSecondary, 0xFF6B6764, 0xFFA8A4A0)             \
    X(background, 0xFFF1F1F0, 0xFF111110)                \
    X(backgroundRaised, 0xFFFAF9F8, 0xFF191918)          \
    X(primaryDarkOutline, 0x4D8A5044, 0x4D8A5044)        \
    X(success, 0xFF2E7D52, 0xFF7FCBA0)                   \
    X(warning, 0xFF8A5A0E, 0xFFE0B86A)                   \
    X(error, 0xFFA33330, 0xFFE5897F)                     \
    X(info, 0xFF6B6764, 0xFFA8A4A0)                      \
    X(surface, 0xFFFAF9F8, 0xFF191918)                   \
    X(surfaceRaised, 0xFFFFFFFF, 0xFF212120)             \
    X(textTertiary, 0xFF9A9692, 0xFF757170)              \
    X(accent, 0xFFC67A6A, 0xFFC67A6A)                    \
    X(accentStrong, 0xFFB86A59, 0xFFD38A7A)              \
    X(accentSoft, 0xFFF6EAE6, 0xFF2A1D19)                \
    X(danger, 0xFFA32D2D, 0xFFA32D2D)                    \
    X(positive, 0xFF2E7D52, 0xFF7FCBA0)                  \
    X(primaryTint, 0x20C67A6A, 0x20C67A6A)               \
    X(chipBorder, 0xFFD4D3D1, 0xFF3A3A39)                \
    X(primaryBorder, 0x66C67A6A, 0x86C67A6A)             \
    X(primaryWash, 0x0DC67A6A, 0x1AC67A6A)               \
    X(primaryOutline, 0x33C67A6A, 0x4DC67A6A)            \
    X(white, 0xFFFFFFFF, 0xFFFFFFFF)                     \
    X(black, 0xFF000000, 0xFF000000)                     \
    X(primaryBright, 0xFFC67A6A, 0xFFD38A7A)             \
    X(heroGradientStart, 0xFFD38A7A, 0xFF8A5044)         \
    X(heroGradientMiddle, 0xFFC67A6A, 0xFFA86355)        \
    X(heroGradientEnd, 0xFFE4A892, 0xFF54342A)           \
    X(shadow, 0x1A000000, 0x40000000)                    \
    X(surfaceMuted, 0xFFEFEDEB, 0xFF2A2A29)              \
    X(successSurface, 0xFFE7F4ED, 0xFF16241C)            \
    X(successBorder, 0x332E7D52, 0x4D7FCBA0)             \
    X(successText, 0xFF2E7D52, 0xFF7FCBA0)               \
    X(errorSurface, 0xFFFCEBEB, 0xFF2E1A18)              \
    X(errorBorder, 0x33A33330, 0x4DE5897F)               \
    X(errorText, 0xFFA33330, 0xFFE5897F)                 \
    X(warningSurface, 0xFFFAEEDA, 0xFF2A2114)            \
    X(warningBorder, 0x338A5A0E, 0x4DE0B86A)             \
    X(warningText, 0xFF8A5A0E, 0xFFE0B86A)               \
    X(primaryBadgeBorder, 0x4DC67A6A, 0x66C67A6A)        \
    X(borderStrong, 0xFFDEDDDC, 0xFF353534)              \
    X(backgroundFade, 0x00F2F1EF, 0x00111110)            \
    X(brand, 0xFFC67A6A, 0xFFC67A6A)                     \
    X(brandLight, 0xFFE4A892, 0xFFE4A892)                \
    X(brandLightSurface, 0xFFE4A892, 0xFF3A271F)         \
    X(neutralFill, 0xFFECEAE8, 0xFF232322)               \
    X(toastBackground, 0xFFFAF9F8, 0xFF212120)           \
    X(toastBorder, 0xFFECEAE8, 0xFF2F2F2E)               \
    X(toastSuccess, 0xFF2E7D52, 0xFF7FCBA0)              \
    X(toastError, 0xFFA33330, 0xFFE5635C)                \
    X(toastWarning, 0xFF8A5A0E, 0xFFE0B86A)              \
    X(toastInfo, 0xFF6B6764, 0xFFA8A4A0)                 \
    X(toastNeutral, 0xFF6B6764, 0xFFA8A4A0)              \
    X(skeletonBase, 0xFFECEAE8, 0xFF212120)              \
    X(skeletonHighlight, 0xFFF4F2F0, 0xFF2A2A29)         \
    X(avatar1, 0xFF7A6B64, 0xFF3A322D)                   \
    X(avatar2, 0xFF7A6B64, 0xFF3A322D)                   \
    X(avatar3, 0xFF7A6B64, 0xFF3A322D)                   \
    X(avatar4, 0xFF7A6B64, 0xFF3A322D)                   \
    X(avatar5, 0xFF7A6B64, 0xFF3A322D)                   \
    X(avatar6, 0xFF7A6B64, 0xFF3A322D)                   \
    X(onAvatar, 0xFFFFFFFF, 0xFFF4F2F0)                  \
    X(onAccent, 0xFFFFFFFF, 0xFF1A1716)                  \
    X(primaryContainer, 0x1AC67A6A, 0x2EC67A6A)          \
    X(card, 0xFFFAF9F8, 0xFF191918)                      \
    X(popover, 0xFFFFFFFF, 0xFF2A2A29)                   \
    X(surfaceSunken, 0xFFEEEDEC, 0xFF151514)             \
    X(divider, 0xFFEBEAE9, 0xFF232322)                   \
    X(outlineButtonBorder, 0xFFDEDDDC, 0xFF353534)       \
    X(focusBorder, 0xFFC67A6A, 0xFFC67A6A)               \
    X(textPlaceholder, 0xFF9A9692, 0xFF757170)           \
    X(ticketPaper, 0xFFFCFAF5, 0xFF232120)               \
    X(infoBlue, 0xFF2F6690, 0xFF7FB0D4)                  \
    X(tableOccupied, 0xFFC2553F, 0xFFE07A63)             \
    X(tableFree, 0xFF2E7D52, 0xFF7FCBA0)                 \
    X(tableReserved, 0xFF2F6690, 0xFF7FB0D4)             \
    X(tablePaymentRecent, 0xFFB7791F, 0xFFE0B86A)        \
    X(linkCrossBackground, 0xFFFFFFFF, 0xFF2A2A29)       \
    X(primaryDark, 0xFF8A5044, 0xFF8A5044)               \
    X(secondaryAccent, 0xFFE4A892, 0xFFE4A892)           \
    X(heroFigure, 0xFFA55A4A, 0xFFD38A7A)                \
    X(onPrimary, 0xFFFFFFFF, 0xFF1A1716)                 \
    X(secondaryButtonBackground, 0xFFFFFFFF, 0xFF232120) \
    X(secondaryButtonBorder, 0xFFE0DEDB, 0xFF3A352F)     \
    X(onDanger, 0xFFFFFFFF, 0xFFFFFFFF)                  \
    X(textCaption, 0xFF6B6764, 0xFFA8A4A0)               \
    X(offlineBanner, 0xFFB45309, 0xFFB45309)             \
    X(onOfflineBanner, 0xFFFFFFFF, 0xFFFFFFFF)           \
    X(kdsTimerPlate, 0xFF1A1918, 0xFF1A1918)             \
    X(kdsTimerTrack, 0x0FFFFFFF, 0x0FFFFFFF)             \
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
    X(floorGridDot, 0x0D000000, 0x09FFFFFF)              \
    X(kdsTimerReady, 0xFF07C98F, 0xFF07C98F)             \
    X(kdsTimerRunning, 0xFF42A5F5, 0xFF42A5F5)           \
    X(kdsTimerSoon, 0xFFE8734A, 0xFFE8734A)              \
    X(kdsTimerLate, 0xFFEF5350, 0xFFEF5350)              \
    X(kdsTimerLabel, 0xFFFFFFFF, 0xFFFFFFFF)             \
    X(planWall, 0xFF8A8582, 0xFF5C5754)                  \
    X(planWallShadow, 0x14000000, 0x00000000)            \
    X(planZoneIndoor, 0xFFC9B79C, 0xFF5A5044)            \
    X(planZoneTerrace, 0xFF8FA98F, 0xFF4C6A52)           \
    X(planSwatchBlue, 0xFF7FB0D4, 0xFF7FB0D4)            \
    X(planSwatchOchre, 0xFFC9A46B, 0xFFC9A46B)           \
    X(planSwatchLilac, 0xFFA98FBF, 0xFFA98FBF)           \
    X(planSwatchSage, 0xFF8FA98F, 0xFF8FA98F)            \
    X(planSwatchTerracotta, 0xFFC67A6A, 0xFFC67A6A)      \
    X(planSwatchStone, 0xFF9A9692, 0xFF9A9692)           \
    X(achatStatutAPayer, 0xFFE07A3F, 0xFFE07A3F)         \
    X(achatStatutProgramme, 0xFF3B82F6, 0xFF3B82F6)      \
    X(paiementVirementEnCours, 0xFF8B5CF6, 0xFF8B5CF6)

// A colour from its 0xAARRGGBB value, usable in constant expressions.
constexpr QColor argb(quint32 value) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), int(value >> 24));
}

// The colour with its alpha set to `opacity` (0 transparent ... 1 opaque).
QColor withOpacity(const QColor& color, double opacity);

// a + (b - a) * t, the blend of every real-valued token.
constexpr double lerpDouble(double a, double b, double t) {
    return a + (b - a) * t;
}

// Channel-wise blend of two colours, a + (b - a) * t on alpha, red, green and blue, each kept in range.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The palette of one theme. Screens read the current one through colors() (context_extensions.h);
// those that pick a palette by brightness read AppColors::light() or AppColors::dark() directly.
struct AppColors {
#define TAVIK_DECLARE_COLOR(name, light, dark) QColor name;
    TAVIK_APP_COLOR_TOKENS(TAVIK_DECLARE_COLOR)
#undef TAVIK_DECLARE_COLOR

    static const AppColors& light();
    static const AppColors& dark();

    // Every token blended towards the same token of other (t = 0 gives this palette, 1 gives other).
    AppColors lerp(const AppColors& other, double t) const;

    bool operator==(const AppColors&) const = default;
};

}  // namespace tavik
