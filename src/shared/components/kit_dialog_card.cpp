#include "shared/components/kit_dialog_card.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik {

namespace {

constexpr int kPadH = 24;
constexpr int kPadTop = 22;
constexpr int kPadBottom = 18;
constexpr int kDialogCardGap = 16;

}  // namespace

KitDialogCard::KitDialogCard(QWidget* body, QWidget* footer, int maxWidth, int maxHeight, QWidget* parent,
                             const QString& rules)
    : KitCard(Fill::card, maxWidth, 20, parent),
      body_(body),
      footer_(footer),
      maxWidth_(maxWidth),
      maxHeight_(maxHeight) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The dialog's one sheet: the scrolling body shows the card through, and what the dialog adds.
    setStyleSheet(
        QStringLiteral("#stockDialogScroll, #stockDialogScroll QScrollArea, #stockDialogScroll > QWidget > "
                       "QWidget, #stockDialogScroll QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }\n") +
        rules);
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(kPadH, kPadTop, kPadH, kPadBottom);
    column->setSpacing(kDialogCardGap);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("stockDialogScroll"));
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->setAutoFillBackground(false);
    scroll_->setWidget(body_);
    column->addWidget(scroll_, 1);
    if (footer_) {
        column->addWidget(footer_);
    }
    body_->installEventFilter(this);
    setContent(frame);
}

int KitDialogCard::heightForWidth(int width) const {
    const int inner = width - 2 * kShadowRoom - 2 * kPadH - scroll_->verticalScrollBar()->sizeHint().width();
    int bodyHeight = body_->hasHeightForWidth() ? body_->heightForWidth(inner) : -1;
    if (bodyHeight < 0) {
        bodyHeight = body_->sizeHint().height();
    }
    const int footerHeight = footer_ ? footer_->sizeHint().height() + kDialogCardGap : 0;
    const int total = bodyHeight + footerHeight + kPadTop + kPadBottom + 2 * kShadowRoom;
    return maxHeight_ > 0 ? std::min(total, maxHeight_ + 2 * kShadowRoom) : total;
}

QSize KitDialogCard::sizeHint() const {
    const int width = maxWidth_ + 2 * kShadowRoom;
    return {width, heightForWidth(width)};
}

QSize KitDialogCard::minimumSizeHint() const {
    const int footerHeight = footer_ ? footer_->sizeHint().height() + kDialogCardGap : 0;
    return {0, std::min(sizeHint().height(), 160 + footerHeight)};
}

bool KitDialogCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::LayoutRequest) {
        // The modal around the card re-sizes it on the card's own layout requests.
        updateGeometry();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return KitCard::eventFilter(watched, event);
}

}  // namespace tavik
