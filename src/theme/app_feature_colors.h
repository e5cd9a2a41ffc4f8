#pragma once

#include <QColor>

namespace tavik {

// The colours of one feature's own marks, apart from the kit's roles (AppColors): the kitchen's
// item timers, the floor plan's walls, zones and swatches, the states of a purchase invoice and of
// its payment. (name, light, dark), written 0xAARRGGBB.
#define TAVIK_APP_FEATURE_COLOR_TOKENS(X)           \
    X(kdsTimerPlate, 0xFF1A1918, 0xFF1A1918)        \
    X(kdsTimerTrack, 0x0FFFFFFF, 0x0FFFFFFF)        \
    X(kdsTimerReady, 0xFF07C98F, 0xFF07C98F)        \
    X(kdsTimerRunning, 0xFF42A5F5, 0xFF42A5F5)      \
    X(kdsTimerSoon, 0xFFE8734A, 0xFFE8734A)         \
    X(kdsTimerLate, 0xFFEF5350, 0xFFEF5350)         \
    X(kdsTimerLabel, 0xFFFFFFFF, 0xFFFFFFFF)        \
    X(planWall, 0xFF8A8582, 0xFF5C5754)             \
    X(planWallShadow, 0x14000000, 0x00000000)       \
    X(planZoneIndoor, 0xFFC9B79C, 0xFF5A5044)       \
    X(planZoneTerrace, 0xFF8FA98F, 0xFF4C6A52)      \
    X(planSwatchBlue, 0xFF7FB0D4, 0xFF7FB0D4)       \
    X(planSwatchOchre, 0xFFC9A46B, 0xFFC9A46B)      \
    X(planSwatchLilac, 0xFFA98FBF, 0xFFA98FBF)      \
    X(planSwatchSage, 0xFF8FA98F, 0xFF8FA98F)       \
    X(planSwatchTerracotta, 0xFFC67A6A, 0xFFC67A6A) \
    X(planSwatchStone, 0xFF9A9692, 0xFF9A9692)      \
    X(achatStatutAPayer, 0xFFE07A3F, 0xFFE07A3F)    \
    X(achatStatutProgramme, 0xFF3B82F6, 0xFF3B82F6) \
    X(paiementVirementEnCours, 0xFF8B5CF6, 0xFF8B5CF6)

struct AppFeatureColors {
#define TAVIK_DECLARE_FEATURE_COLOR(name, light, dark) QColor name;
    TAVIK_APP_FEATURE_COLOR_TOKENS(TAVIK_DECLARE_FEATURE_COLOR)
#undef TAVIK_DECLARE_FEATURE_COLOR

    static const AppFeatureColors& light();
    static const AppFeatureColors& dark();

    // Every colour blended towards the same colour of other (t = 0 gives this set, 1 gives other).
    AppFeatureColors lerp(const AppFeatureColors& other, double t) const;

    bool operator==(const AppFeatureColors&) const = default;
};

}  // namespace tavik
