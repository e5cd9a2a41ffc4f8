#include "shared/components/popover/popover_placement.h"

#include <algorithm>

namespace tavik {

namespace {

// std::clamp refuses an empty range; here the low bound wins.
qreal clampLowFirst(qreal value, qreal low, qreal high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

QString toString(PopoverPlacement placement) {
    return placement == PopoverPlacement::top ? QStringLiteral("PopoverPlacement.top")
                                              : QStringLiteral("PopoverPlacement.bottom");
}

qreal estimatePopoverHeight(int itemCount, int separatorCount, int subtitledCount) {
    return 2 * PopoverGeometry::kListPadding + PopoverGeometry::kItemHeight * itemCount +
           (PopoverGeometry::kItemWithSubtitleHeight - PopoverGeometry::kItemHeight) * subtitledCount +
           PopoverGeometry::kSeparatorHeight * separatorCount;
}

PopoverPlacement resolveEffectivePlacement(QPointF anchorTopLeft, QSizeF anchorSize, QSizeF overlaySize,
                                           qreal estimatedHeight) {
    const qreal below = overlaySize.height() - (anchorTopLeft.y() + anchorSize.height());
    const qreal above = anchorTopLeft.y();
    if (below >= estimatedHeight + 2 * PopoverGeometry::kGap) {
        return PopoverPlacement::bottom;
    }
    if (above >= below) {
        return PopoverPlacement::top;
    }
    return PopoverPlacement::bottom;
}

QPointF resolvePopoverPosition(QPointF anchorTopLeft, QSizeF anchorSize, QSizeF overlaySize,
                               qreal estimatedHeight) {
    const PopoverPlacement placement =
        resolveEffectivePlacement(anchorTopLeft, anchorSize, overlaySize, estimatedHeight);
    const qreal top = placement == PopoverPlacement::bottom
                          ? anchorTopLeft.y() + anchorSize.height() + PopoverGeometry::kGap
                          : anchorTopLeft.y() - estimatedHeight - PopoverGeometry::kGap;
    const qreal edge = PopoverGeometry::kEdge;
    return {clampLowFirst(anchorTopLeft.x(), edge, overlaySize.width() - PopoverGeometry::kMaxWidth - edge),
            clampLowFirst(top, edge, overlaySize.height() - estimatedHeight - edge)};
}

}  // namespace tavik
