/*
 * Paints a rounded card with a shadow and holds one replaceable content widget in a layout. The
 * layout's margins and the painted rectangle both use kShadowRoom, so the content stays inside the
 * card and the shadow has space around it.
 */
#include "shared/widgets/kit_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "shared/utils/box_shadow.h"
#include "theme/context_extensions.h"

namespace tavik {

KitCard::KitCard(QWidget* content, Fill fill, int maxCardWidth, int radius, QWidget* parent)
    : KitCard(fill, maxCardWidth, radius, parent) {
    // Must follow the delegated constructor, which creates the layout that setContent uses.
    setContent(content);
}

KitCard::KitCard(Fill fill, int maxCardWidth, int radius, QWidget* parent)
    : QWidget(parent), content_(nullptr), fill_(fill), radius_(radius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
    layout->setSpacing(0);
    if (maxCardWidth > 0) {
        // The widget is wider than its card: a bound of 400 gives 432, with 16 on each side.
        setMaximumWidth(maxCardWidth + 2 * kShadowRoom);
    }
}

void KitCard::setContent(QWidget* content) {
    // Without this, passing the current content again would schedule it for deletion while still
    // shown.
    if (content_ == content) {
        return;
    }
    // A card shows one content: the one it replaces (a spinner while loading) goes at once, not
    // left drawn under or over the new one.
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        // Deferred to the event loop, so content may be replaced from one of its own signal
        // handlers.
        content_->deleteLater();
    }
    content_ = content;
    layout()->addWidget(content_);
}

QColor KitCard::fillColor() const {
    const AppColors& c = colors(this);
    switch (fill_) {
        case Fill::card:
            return c.surfaceRaised;
        case Fill::surface:
            return c.surface;
        case Fill::paper:
            return c.ticketPaper;
    }
    return c.surfaceRaised;
}

void KitCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintBoxShadow(painter, card, radius_,
                   AppShadow{.color = colors(this).shadow, .offset = {0, 4}, .blurRadius = 14});
    QPainterPath outline;
    // The half-pixel inset centres the 1-px border on whole pixels, which keeps its straight sides
    // sharp.
    outline.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    painter.fillPath(outline, fillColor());
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(outline);
}

}  // namespace tavik
