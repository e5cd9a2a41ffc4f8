/*
 * Wraps one card in a transparent sheet and turns the width and height limits into layout margins
 * and size hints. sideFor is the common rule: the margins set on resize and the height computed
 * for a width both use it, so the card is measured at the width it will get. The bottom placement
 * takes its height from the card, the full-height one from the parent widget.
 */
#include "features/client_web/widgets/client_web_card_sheet.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavik::client_web {

ClientWebCardSheet::ClientWebCardSheet(QWidget* card, int maxCardWidth, int sideMargin, int bottomMargin,
                                       Placement placement, QWidget* parent)
    : QWidget(parent),
      card_(card),
      maxCardWidth_(maxCardWidth),
      sideMargin_(sideMargin),
      bottomMargin_(bottomMargin),
      placement_(placement) {
    setAttribute(Qt::WA_TranslucentBackground);
    layout_ = new QVBoxLayout(this);
    layout_->setSpacing(0);
    layout_->setContentsMargins(sideMargin_, 0, sideMargin_, bottomMargin_);
    if (placement_ == Placement::fullHeight) {
        layout_->addStretch(1);
    }
    // The sheet becomes the card's parent and so deletes it along with itself.
    card_->setParent(this);
    layout_->addWidget(card_);
    if (placement_ == Placement::fullHeight) {
        layout_->addStretch(1);
    }
}

int ClientWebCardSheet::sideFor(int width) const {
    // With a card of at most 480 and a margin of 16, a width of 1000 gives sides of 260 and a card
    // of 480; a width of 390 gives 16 and a card of 358.
    return std::max(sideMargin_, (width - maxCardWidth_) / 2);
}

int ClientWebCardSheet::heightCap() const {
    // No factor set means no limit.
    if (maxHeightFactor_ <= 0) {
        return QWIDGETSIZE_MAX;
    }
    const QWidget* host = parentWidget();
    return int((host ? host->height() : 800) * maxHeightFactor_);
}

int ClientWebCardSheet::heightForWidth(int width) const {
    const int cardWidth = std::max(0, width - 2 * sideFor(width));
    int card = card_->hasHeightForWidth() ? card_->heightForWidth(cardWidth) : -1;
    if (card < 0) {
        // A card whose height does not depend on its width is measured by its size hint.
        card = card_->sizeHint().height();
    }
    // The margin comes on top of the cap: a card of 900 capped at 600 with a margin of 20 makes
    // 620.
    return std::min(card, heightCap()) + bottomMargin_;
}

QSize ClientWebCardSheet::sizeHint() const {
    // At this width sideFor returns just the side margin, so the card gets its full maximum.
    const int width = maxCardWidth_ + 2 * sideMargin_;
    if (placement_ == Placement::fullHeight) {
        // As tall as the window: the sheet covers everything around its card.
        const QWidget* host = parentWidget();
        return {width, host ? std::max(host->height(), 1) : QWIDGETSIZE_MAX / 2};
    }
    return {width, heightForWidth(width)};
}

QSize ClientWebCardSheet::minimumSizeHint() const {
    return {2 * sideMargin_, placement_ == Placement::fullHeight ? QWidget::minimumSizeHint().height() : 0};
}

void ClientWebCardSheet::resizeEvent(QResizeEvent* event) {
    const int side = sideFor(width());
    layout_->setContentsMargins(side, 0, side, bottomMargin_);
    QWidget::resizeEvent(event);
}

void ClientWebCardSheet::mousePressEvent(QMouseEvent* event) {
    // A tap in the sheet (beside the card too) closes the keyboard and goes no further: only a
    // sheet's own buttons close it.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    event->accept();
}

}  // namespace tavik::client_web
