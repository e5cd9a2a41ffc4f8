/*
 * Expands the header's token list three times, each time through a different macro, to build the
 * light set, the dark set and a blend of two sets, so a token added to that list reaches all three
 * with no change here.
 */
#include "theme/app_feature_colors.h"

#include "theme/app_colors.h"

namespace tavik {

const AppFeatureColors& AppFeatureColors::light() {
#define TAVIK_LIGHT_FEATURE_COLOR(name, light, dark) argb(light),
    // The values fill the struct by position, which matches its members because they are declared
    // from the same list.
    static constexpr AppFeatureColors colors{TAVIK_APP_FEATURE_COLOR_TOKENS(TAVIK_LIGHT_FEATURE_COLOR)};
#undef TAVIK_LIGHT_FEATURE_COLOR
    return colors;
}

const AppFeatureColors& AppFeatureColors::dark() {
#define TAVIK_DARK_FEATURE_COLOR(name, light, dark) argb(dark),
    static constexpr AppFeatureColors colors{TAVIK_APP_FEATURE_COLOR_TOKENS(TAVIK_DARK_FEATURE_COLOR)};
#undef TAVIK_DARK_FEATURE_COLOR
    return colors;
}

AppFeatureColors AppFeatureColors::lerp(const AppFeatureColors& other, double t) const {
    AppFeatureColors result = *this;
#define TAVIK_LERP_FEATURE_COLOR(name, light, dark) result.name = lerpColor(name, other.name, t);
    TAVIK_APP_FEATURE_COLOR_TOKENS(TAVIK_LERP_FEATURE_COLOR)
#undef TAVIK_LERP_FEATURE_COLOR
    return result;
}

}  // namespace tavik
