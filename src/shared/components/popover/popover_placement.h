#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace tavik {

// The side of its anchor on which a popover card opens.
enum class PopoverPlacement { top, bottom };

// "PopoverPlacement.top" / "PopoverPlacement.bottom".
QString toString(PopoverPlacement placement);

// The geometry of the popover card. The card is left-aligned with its anchor, kGap away from it,
// and kept kEdge inside the overlay.
struct PopoverGeometry {
    static constexpr qreal kMaxWidth = 240;
    static constexpr qreal kGap = 8;
    static constexpr qreal kEdge = 8;
    static constexpr qreal kListPadding = 8;  // above and below the entries
    static constexpr qreal kItemHeight = 40;
    static constexpr qreal kItemWithSubtitleHeight = 56;
    static constexpr qreal kSeparatorHeight = 9;  // a 1-px line with 4 above and below
};

// The card's height for its entries: 16 + 40 per entry (56 with a subtitle) + 9 per separator.
qreal estimatePopoverHeight(int itemCount, int separatorCount, int subtitledCount = 0);

// Below the anchor when the room there holds the card and both gaps; otherwise on the roomier side
// (above on a tie). A comparison with a value that is not a number gives bottom.
PopoverPlacement resolveEffectivePlacement(QPointF anchorTopLeft, QSizeF anchorSize, QSizeF overlaySize,
                                           qreal estimatedHeight);

// The card's top-left corner in the overlay. When the overlay is too small to hold the card inside
// its edge margins, the card sticks to the top-left margin (its start stays visible).
QPointF resolvePopoverPosition(QPointF anchorTopLeft, QSizeF anchorSize, QSizeF overlaySize,
                               qreal estimatedHeight);

}  // namespace tavik
