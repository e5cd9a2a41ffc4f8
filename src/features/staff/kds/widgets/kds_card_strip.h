#pragma once

// The kitchen cards, top to bottom in columns and the columns left to right, in a strip that
// scrolls sideways. Only the cards up to a column past the view are built: the others take their
// place in the columns at the height their parts were seen to take, and are built as scrolling
// brings them near. A change of the cards updates in place the built cards whose content,
// selection or requests changed (or rebuilds them when they cannot follow); the others are moved.

#include "features/staff/kds/widgets/kds_card_heights.h"
#include "features/staff/kds/widgets/kds_order_card.h"
#include "platform/state/scope.h"
#include "theme/app_metrics.h"

#include <QPoint>
#include <QScrollArea>

namespace tavik::kds {

class KdsCardStrip : public QScrollArea {
  public:
    static constexpr int kGap = space::item;

    explicit KdsCardStrip(Scope scope, QWidget* parent = nullptr);

    void setCards(const QList<WsOrderTournee>& cards, const QStringList& selection,
                  const KdsCardContext& context);
    // The cards built, in the strip's order: those up to the view and a column past it.
    QList<KdsOrderCard*> cards() const;
    // The ages the built cards show, counted again to the clock's instant: a card nobody touched
    // ages all the same.
    void followClock();
    // All the cards, built or not.
    int cardCount() const { return int(slots_.size()); }
    // Cards built by the last change, of the cards or of the view (the others were kept).
    int rebuiltByLastChange() const { return rebuilt_; }
    // Built cards brought up to date in place by the last change.
    int updatedByLastChange() const { return updated_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Slot {
        KdsCardStamp stamp;
        KdsOrderCard* card = nullptr;
        int height = 0;
        bool exactHeight = false;
        int estimatedAt = -1;
        QPoint pos;
    };

    void estimate(Slot& slot) const;
    void layOut();
    // Builds the cards up to those that came near the view, keeping the first card in view where it
    // was.
    void buildNearView();
    void onScrolled();
    int maxCardHeight() const;
    int cardWidth() const;

    Scope scope_;
    QWidget* canvas_;
    QList<Slot> slots_;
    KdsCardHeights heights_;
    int rebuilt_ = 0;
    int updated_ = 0;
    bool building_ = false;
    int builtForHeight_ = -1;
    int builtForWidth_ = -1;
    QList<WsOrderTournee> lastCards_;
    QStringList lastSelection_;
    KdsCardContext lastContext_;
};

}  // namespace tavik::kds
