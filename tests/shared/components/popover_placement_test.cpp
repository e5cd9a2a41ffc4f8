/*
 * Checks the geometry of a popover card as pure arithmetic: an estimated height, the side of the
 * anchor it opens on, and its top-left corner inside the overlay. The side and the position are
 * resolved by separate calls on the same inputs, and each row checks both so that they cannot
 * drift apart.
 */
#include "shared/components/popover/popover_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavik {
namespace {

TEST(PopoverPlacementTest, EstimatesTheCardHeight) {
    // The three results fit a base of 16 plus 40 for each unit of the first argument and 9 for
    // each of the second: 16 + 3 * 40 + 9 = 145.
    EXPECT_EQ(estimatePopoverHeight(3, 1), 145);
    EXPECT_EQ(estimatePopoverHeight(0, 0), 16);
    EXPECT_EQ(estimatePopoverHeight(5, 2), 234);
}

TEST(PopoverPlacementTest, ChoosesTheSideAndClampsThePosition) {
    // NaN never equals itself, so the row using it passes only if the position comes back as a
    // real number, here the margin of 8.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    struct Case {
        const char* what;
        QPointF anchor;
        QSizeF anchorSize;
        QSizeF overlay;
        qreal height;
        PopoverPlacement placement;
        QPointF position;
    };
    // Below, y is the anchor's bottom plus a gap of 8: 100 + 30 + 8 = 138. A height of 145 just
    // fits an overlay of 791, as 638 + 145 + 8 = 791. Above, y is 700 - 8 - 145 = 547. When
    // neither side fits, equal room goes to the top, and a y of 385 - 8 - 500 = -123 is raised to
    // 8.
    const Case cases[] = {
        {"room below", {100, 100}, {40, 30}, {1000, 800}, 145, PopoverPlacement::bottom, {100, 138}},
        {"exactly enough below",
         {100, 600},
         {40, 30},
         {1000, 791},
         145,
         PopoverPlacement::bottom,
         {100, 638}},
        {"near the bottom, more room above",
         {100, 700},
         {40, 30},
         {1000, 800},
         145,
         PopoverPlacement::top,
         {100, 547}},
        {"equal room above and below",
         {100, 385},
         {40, 30},
         {1000, 800},
         500,
         PopoverPlacement::top,
         {100, 8}},
        {"more room below than above",
         {100, 50},
         {40, 30},
         {1000, 300},
         300,
         PopoverPlacement::bottom,
         {100, 8}},
        {"anchor at the right edge",
         {990, 100},
         {10, 30},
         {1000, 800},
         145,
         PopoverPlacement::bottom,
         {752, 138}},
        {"anchor left of the margin",
         {2, 100},
         {10, 30},
         {1000, 800},
         145,
         PopoverPlacement::bottom,
         {8, 138}},
        {"overlay narrower than the card",
         {50, 100},
         {10, 30},
         {200, 800},
         145,
         PopoverPlacement::bottom,
         {8, 138}},
        {"not a number", {100, nan}, {40, 30}, {1000, 800}, 145, PopoverPlacement::bottom, {100, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolveEffectivePlacement(c.anchor, c.anchorSize, c.overlay, c.height), c.placement);
        const QPointF position = resolvePopoverPosition(c.anchor, c.anchorSize, c.overlay, c.height);
        // Coordinates are compared one by one because QPointF's own equality is approximate, while
        // this one is exact.
        EXPECT_EQ(position.x(), c.position.x());
        EXPECT_EQ(position.y(), c.position.y());
    }
    EXPECT_EQ(toString(PopoverPlacement::top), QStringLiteral("PopoverPlacement.top"));
}

}  // namespace
}  // namespace tavik
