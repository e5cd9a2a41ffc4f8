#include "features/admin/widgets/admin_sheet_surface.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tavik::admin {

void paintAdminSheetSurface(QWidget* sheet, bool phone) {
    const AppColors& c = colors(sheet);
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(sheet->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (phone) {
        // Square bottom corners: the sheet runs off the bottom edge.
        addRounded(path, box.adjusted(0, 0, 0, 18), radius::panel);
    } else {
        addRounded(path, box, radius::panel);
    }
    painter.fillPath(path, c.card);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

}  // namespace tavik::admin
