/*
 * Paints a rounded, bordered surface behind a single column that callers fill through column().
 */
#include "features/admin/widgets/admin_panel_card.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::admin {

AdminPanelCard::AdminPanelCard(QWidget* parent, int padding) : QWidget(parent) {
    setObjectName(QStringLiteral("adminPanelCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(0);
}

void AdminPanelCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1 px stroke on the outermost pixels. Children are drawn
    // over it, so opaque content with no padding would hide the border.
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    painter.fillPath(path, c.card);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

}  // namespace tavik::admin
