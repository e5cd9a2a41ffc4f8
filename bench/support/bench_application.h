#pragma once

// What every benchmark program sets up around its rows, as the application does at its start: a
// row measures its page as the application shows it, whichever program runs it (its own, the
// common one, or bench_all).

#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QtGlobal>

namespace tavik::bench {

// Before the application object: the offscreen platform unless another is asked for, and the
// local time zone read once.
inline void prepareBenchProcess() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    readLocalTimeZoneOnce();
}

// Once the application object is made: the light theme, with its style sheet, and motion reduced
// (an animation would stretch a row over its frames).
inline void prepareBenchApplication() {
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
}

}  // namespace tavik::bench
