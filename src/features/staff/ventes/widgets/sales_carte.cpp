/*
 * Paints a rounded, bordered panel and stacks an upper-case caption above an empty layout that
 * callers fill through body().
 */
#include "features/staff/ventes/widgets/sales_carte.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::ventes {

SalesCarte::SalesCarte(const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("salesCarte"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s18);
    column->setSpacing(space::s12);
    caption_ = new QLabel(caption.toUpper(), this);
    caption_->setObjectName(QStringLiteral("salesCarteCaption"));
    caption_->setWordWrap(true);
    AppTextStyle style = textStyles(this).labelMedium.weight(700).withColor(colors(this).textSecondary);
    // The style is a local copy, so the wider spacing stays with this caption.
    style.letterSpacing = 0.8;
    style.applyTo(caption_);
    column->addWidget(caption_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(space::s10);
    // A nested layout owns no widgets: what is added to it from here on becomes a child of the
    // card and is deleted with it.
    column->addLayout(body_);
}

void SalesCarte::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Without the half-pixel inset, the outer half of the border would fall outside the widget and
    // be cut off.
    addRounded(box, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    painter.fillPath(box, colors(this).surfaceRaised);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(box);
}

}  // namespace tavik::ventes
