#pragma once

// The heights of kitchen cards not built yet. A strip of hundreds of cards builds only those near
// the view; the others need a height to take their place in the columns. A card's head and each of
// its lines stack at a height set by what they show (wrapped texts, pills, a timer or "Lancer", a
// cancellation banner), not by their names or numbers, which are cut to one line. The heights seen
// on built cards are kept under such a description, so that a card made of parts already seen gets
// its exact height without a widget.

#include "features/staff/kds/widgets/kds_order_card.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tavik::kds {

// What of a card's head sets its height, at a card width.
QString kdsHeaderHeightKey(const KdsCardStamp& stamp, int width);
// What of a line sets its height, at a card width.
QString kdsLineHeightKey(const KdsCardStamp& stamp, qsizetype line, int width);

// A card's height from its head's and lines' heights, as the card stacks them: at most the
// maximum, beyond which its lines scroll.
int kdsComposedCardHeight(int headerHeight, const QList<int>& lineHeights, int maxHeight);

class KdsCardHeights {
  public:
    struct Estimate {
        int height = 0;
        // Every part was seen on a built card: the card will take exactly this height.
        bool exact = false;
    };

    void learn(const KdsOrderCard& card);
    Estimate estimate(const KdsCardStamp& stamp, int width, int maxHeight) const;
    // Grows each time a part is seen for the first time: estimates made before may be refined.
    int generation() const { return generation_; }
    void clear();

  private:
    QHash<QString, int> headers_;
    QHash<QString, int> lines_;
    int generation_ = 0;
};

}  // namespace tavik::kds
