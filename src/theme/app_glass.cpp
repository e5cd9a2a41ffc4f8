#include "theme/app_glass.h"

#include "theme/app_colors.h"

namespace tavik {

const AppGlass& AppGlass::light() {
    static constexpr AppGlass glass{
        argb(0x99FFFFFF), argb(0x4DFFFFFF), argb(0xFFD6D4D2), argb(0x00000000),
        argb(0x33C67A6A), argb(0x1AC67A6A), argb(0x00C67A6A), argb(0x1AFFFFFF),
        argb(0x0DFFFFFF), argb(0x0A000000), argb(0x40FFFFFF),
    };
    return glass;
}

const AppGlass& AppGlass::dark() {
    static constexpr AppGlass glass{
        argb(0x1FFFFFFF), argb(0x0AFFFFFF), argb(0x29FFFFFF), argb(0x00000000),
        argb(0x33C67A6A), argb(0x1AC67A6A), argb(0x00C67A6A), argb(0x0FFFFFFF),
        argb(0x08FFFFFF), argb(0x14000000), argb(0x1FFFFFFF),
    };
    return glass;
}

AppGlass AppGlass::lerp(const AppGlass& other, double t) const {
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
