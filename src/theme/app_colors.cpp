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

const AppColors& AppColors::light() {
#define TAVIK_LIGHT_COLOR(name, light, dark) argb(light),
    static constexpr AppColors palette{TAVIK_APP_COLOR_TOKENS(TAVIK_LIGHT_COLOR)};
#undef TAVIK_LIGHT_COLOR
    return palette;
}

const AppColors& AppColors::dark() {
#define TAVIK_DARK_COLOR(name, light, dark) argb(dark),
    static constexpr AppColors palette{TAVIK_APP_COLOR_TOKENS(TAVIK_DARK_COLOR)};
#undef TAVIK_DARK_COLOR
    return palette;
}

AppColors AppColors::lerp(const AppColors& other, double t) const {
    AppColors result = *this;
#define TAVIK_LERP_COLOR(name, light, dark) result.name = lerpColor(name, other.name, t);
    TAVIK_APP_COLOR_TOKENS(TAVIK_LERP_COLOR)
#undef TAVIK_LERP_COLOR
    return result;
}

}  // namespace tavik
