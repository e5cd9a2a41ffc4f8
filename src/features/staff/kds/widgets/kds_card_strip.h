#pragma once

// The kitchen cards, top to bottom in columns and the columns left to right, in a strip that
// scrolls sideways. A change of the cards rebuilds only the cards whose content, selection or
// requests changed; the others are moved, and Qt paints only the cards in view.

#include "features/staff/kds/widgets/kds_order_card.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QScrollArea>

namespace tavik::kds {

class KdsCardStrip : public QScrollArea {
  public:
    static constexpr int kGap = 12;

    explicit KdsCardStrip(Scope scope, QWidget* parent = nullptr);

    void setCards(const QList<WsOrderTournee>& cards, const QStringList& selection,
                  const KdsCardContext& context);
    QList<KdsOrderCard*> cards() const { return shown_; }
    // Cards built by the last setCards (the others were kept).
    int rebuiltByLastChange() const { return rebuilt_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut();
    int maxCardHeight() const;
    int cardWidth() const;

    Scope scope_;
    QWidget* canvas_;
    QList<KdsOrderCard*> shown_;
    int rebuilt_ = 0;
    int builtForHeight_ = -1;
    int builtForWidth_ = -1;
    QList<WsOrderTournee> lastCards_;
    QStringList lastSelection_;
    KdsCardContext lastContext_;
};

}  // namespace tavik::kds
