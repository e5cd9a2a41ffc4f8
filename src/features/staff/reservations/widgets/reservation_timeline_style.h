#pragma once

// The look of a booking's block on the day planning, by status.

#include "features/staff/reservations/utils/reservation_timeline_layout.h"
#include "theme/app_colors.h"

#include <QColor>

namespace tavik::reservations {

struct TimelineBlockStyle {
    QColor fill;
    QColor outline;
    double outlineWidth = 1;
    bool hatched = false;
    QColor foreground;
    bool operator==(const TimelineBlockStyle&) const = default;
};

TimelineBlockStyle timelineBlockStyle(TimelineBlockKind kind, const AppColors& colors);

}  // namespace tavik::reservations
