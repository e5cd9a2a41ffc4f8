/*
 * Picks the fill, outline, hatching and text colour of a booking's block from its kind and the
 * palette alone, so the same kind and palette give equal styles.
 */
#include "features/staff/reservations/widgets/reservation_timeline_style.h"

namespace tavik::reservations {

TimelineBlockStyle timelineBlockStyle(TimelineBlockKind kind, const AppColors& colors) {
    switch (kind) {
        case TimelineBlockKind::pending:
            return {withOpacity(colors.info, 0.10), withOpacity(colors.info, 0.45), 1, true, colors.info};
        case TimelineBlockKind::confirmed:
            return {withOpacity(colors.info, 0.18), withOpacity(colors.info, 0.55), 1, false, colors.info};
        // Late keeps the fill and text of a confirmed booking; only the outline differs, in the
        // full error colour and 2 wide instead of 1.
        case TimelineBlockKind::confirmedLate:
            return {withOpacity(colors.info, 0.18), colors.error, 2, false, colors.info};
        case TimelineBlockKind::arrived:
            return {withOpacity(colors.success, 0.18), withOpacity(colors.success, 0.55), 1, false,
                    colors.success};
        case TimelineBlockKind::honored:
            return {colors.surfaceMuted, colors.border, 1, false, colors.textSecondary};
        case TimelineBlockKind::pendingCard:
            return {withOpacity(colors.warning, 0.10), withOpacity(colors.warning, 0.50), 1, true,
                    colors.warning};
        // Leaves the switch for the neutral style below, which a value outside the listed kinds
        // would get too.
        case TimelineBlockKind::other:
            break;
    }
    return {withOpacity(colors.textSecondary, 0.12), withOpacity(colors.textSecondary, 0.40), 1, false,
            colors.textSecondary};
}

}  // namespace tavik::reservations
