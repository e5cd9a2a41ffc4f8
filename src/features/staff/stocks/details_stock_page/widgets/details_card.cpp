#include "features/staff/stocks/details_stock_page/widgets/details_card.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::stocks {

DetailsCard::DetailsCard(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void DetailsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    painter.fillPath(frame, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(frame);
}

void replaceCardBody(QVBoxLayout* layout, QWidget* widget) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    if (widget) {
        layout->addWidget(widget);
    }
}

}  // namespace tavik::stocks
