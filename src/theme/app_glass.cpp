/*
 * Builds the light and dark sets of glass colours and blends two sets field by field. Both sets
 * come from one helper, which mixes literals given per theme with tints of that theme's primary.
 * Each set is made on the first call and then kept, so callers share one instance.
 */
#include "theme/app_glass.h"

#include "theme/app_colors.h"

namespace tavik {

namespace {

// The touch ripple, the pressed highlight and the sheen's start are the palette's primary, tinted.
AppGlass glassOn(const AppColors& c, quint32 surface, quint32 surfaceAlt, quint32 border,
                 quint32 richSurfaceStart, quint32 richSurfaceEnd, quint32 richShadow, quint32 richBorder) {
    // Alphas run to 0xFF: 0x33 is 51/255, a 20% tint, and 0x1A about 10%. The shadow has alpha 0
    // in both themes.
    return {
        .surface = argb(surface),
        .surfaceAlt = argb(surfaceAlt),
        .border = argb(border),
        .shadow = argb(0x00000000),
        .splash = withAlpha(c.primary, 0x33),
        .highlight = withAlpha(c.primary, 0x1A),
        .sheen = withAlpha(c.primary, 0x00),
        .richSurfaceStart = argb(richSurfaceStart),
        .richSurfaceEnd = argb(richSurfaceEnd),
        .richShadow = argb(richShadow),
        .richBorder = argb(richBorder),
    };
}

}  // namespace

const AppGlass& AppGlass::light() {
    // The literals follow the helper's parameter order; all share one type, so a swapped pair
    // would still compile.
    static const AppGlass glass = glassOn(AppColors::light(), 0x99FFFFFF, 0x4DFFFFFF, 0xFFD6D4D2, 0x1AFFFFFF,
                                          0x0DFFFFFF, 0x0A000000, 0x40FFFFFF);
    return glass;
}

const AppGlass& AppGlass::dark() {
    static const AppGlass glass = glassOn(AppColors::dark(), 0x1FFFFFFF, 0x0AFFFFFF, 0x29FFFFFF, 0x0FFFFFFF,
                                          0x08FFFFFF, 0x14000000, 0x1FFFFFFF);
    return glass;
}

AppGlass AppGlass::lerp(const AppGlass& other, double t) const {
    // Filled by position, so the order must stay that of the struct's fields: a misplaced QColor
    // would compile too.
    return {
        lerpColor(surface, other.surface, t),
        lerpColor(surfaceAlt, other.surfaceAlt, t),
        lerpColor(border, other.border, t),
        lerpColor(shadow, other.shadow, t),
        lerpColor(splash, other.splash, t),
        lerpColor(highlight, other.highlight, t),
        lerpColor(sheen, other.sheen, t),
        lerpColor(richSurfaceStart, other.richSurfaceStart, t),
        lerpColor(richSurfaceEnd, other.richSurfaceEnd, t),
        lerpColor(richShadow, other.richShadow, t),
        lerpColor(richBorder, other.richBorder, t),
    };
}

}  // namespace tavik
