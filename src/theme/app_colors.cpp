#include "theme/app_colors.h"

#include <algorithm>

namespace tavik {

// Blended on 16-bit channels (an 8-bit value v is v * 257 there), so a half step between two 8-bit
// values is kept rather than rounded away.
QColor lerpColor(const QColor& a, const QColor& b, double t) {
    const QRgba64 x = a.rgba64();
    const QRgba64 y = b.rgba64();
    auto channel = [t](ushort from, ushort to) {
        const double value = from + (to - from) * t;
        return ushort(std::clamp(qRound(value), 0, 65535));
    };
    return QColor::fromRgba64(channel(x.red(), y.red()), channel(x.green(), y.green()),
                              channel(x.blue(), y.blue()), channel(x.alpha(), y.alpha()));
}

QColor withOpacity(const QColor& color, double opacity) {
    const QRgba64 c = color.rgba64();
    const auto alpha = ushort(std::clamp(qRound(opacity * 65535.0), 0, 65535));
    return QColor::fromRgba64(c.red(), c.green(), c.blue(), alpha);
}

QString sheetColor(const QColor& color) {
    return color.name(QColor::HexArgb);
}

QColor withAlpha(const QColor& color, int alpha) {
    QColor result = color;
    result.setAlpha(std::clamp(alpha, 0, 255));
    return result;
}

namespace {

// Fills the derived colours of a palette from its roles. The opacities are the theme's: a dark
// surface needs a stronger tint to show the same.
void deriveFromRoles(AppColors& c, bool dark) {
    const auto tint = [dark](const QColor& role, int lightAlpha, int darkAlpha) {
        return withAlpha(role, dark ? darkAlpha : lightAlpha);
    };
    // The primary's tints.
    c.primaryBright = dark ? c.primaryLight : c.primary;
    c.primaryTint = tint(c.primary, 0x20, 0x20);
    c.primaryBorder = tint(c.primary, 0x66, 0x86);
    c.primaryWash = tint(c.primary, 0x0D, 0x1A);
    c.primaryOutline = tint(c.primary, 0x33, 0x4D);
    c.primaryBadgeBorder = tint(c.primary, 0x4D, 0x66);
    c.primaryContainer = tint(c.primary, 0x1A, 0x2E);
    c.primaryDarkOutline = tint(c.primaryDark, 0x4D, 0x4D);
    // The hero's gradient runs from the primary's light tone on light, from its dark ones on dark.
    c.heroGradientStart = dark ? c.primaryDark : c.primaryLight;
    c.heroGradientMiddle = dark ? c.primaryDeep : c.primary;
    // A border in the state's colour.
    c.successBorder = tint(c.success, 0x33, 0x4D);
    c.errorBorder = tint(c.error, 0x33, 0x4D);
    c.warningBorder = tint(c.warning, 0x33, 0x4D);
}

// Fills the aliases of a palette from their roles.
void fillAliases(AppColors& c) {
#define TAVIK_FILL_ALIAS_COLOR(alias, role) c.alias = c.role;
    TAVIK_APP_COLOR_ALIASES(TAVIK_FILL_ALIAS_COLOR)
#undef TAVIK_FILL_ALIAS_COLOR
}

}  // namespace

const AppColors& AppColors::light() {
    static const AppColors palette = [] {
        AppColors c;
#define TAVIK_LIGHT_COLOR(name, light, dark) c.name = argb(light);
        TAVIK_APP_COLOR_ROLES(TAVIK_LIGHT_COLOR)
#undef TAVIK_LIGHT_COLOR
        deriveFromRoles(c, false);
        fillAliases(c);
        return c;
    }();
    return palette;
}

const AppColors& AppColors::dark() {
    static const AppColors palette = [] {
        AppColors c;
#define TAVIK_DARK_COLOR(name, light, dark) c.name = argb(dark);
        TAVIK_APP_COLOR_ROLES(TAVIK_DARK_COLOR)
#undef TAVIK_DARK_COLOR
        deriveFromRoles(c, true);
        fillAliases(c);
        return c;
    }();
    return palette;
}

AppColors AppColors::lerp(const AppColors& other, double t) const {
    AppColors result = *this;
#define TAVIK_LERP_ROLE_COLOR(name, light, dark) result.name = lerpColor(name, other.name, t);
    TAVIK_APP_COLOR_ROLES(TAVIK_LERP_ROLE_COLOR)
#undef TAVIK_LERP_ROLE_COLOR
#define TAVIK_LERP_DERIVED_COLOR(name) result.name = lerpColor(name, other.name, t);
    TAVIK_APP_DERIVED_COLORS(TAVIK_LERP_DERIVED_COLOR)
#undef TAVIK_LERP_DERIVED_COLOR
    fillAliases(result);
    return result;
}

}  // namespace tavik
