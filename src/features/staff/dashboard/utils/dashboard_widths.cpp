/*
 * Tests the widest threshold first, so each later test needs only a lower bound; fields a tier
 * leaves out keep the struct's defaults.
 */
#include "features/staff/dashboard/utils/dashboard_widths.h"

namespace tavik::dashboard {

DashboardWidths dashboardWidthsFor(int windowWidth) {
    if (windowWidth >= 1033) {
        return {.gap = 24,
                .columnsOfFour = 4,
                .columnsOfTwo = 2,
                .titleSize = 22,
                .spaceBeforeTitle = 24,
                .compactDates = false};
    }
    if (windowWidth >= 811) {
        // A width of 900 gets a gap of 16 but keeps the default 64 before the title.
        return {.gap = 16, .columnsOfFour = 2, .columnsOfTwo = 2, .titleSize = 22, .compactDates = false};
    }
    if (windowWidth >= 479) {
        return {.titleSize = 20, .compactDates = false};
    }
    return {};
}

}  // namespace tavik::dashboard
