#include "shared/widgets/choice_circle.h"

#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace tavik {

void paintChoiceCircle(QPainter& painter, const QRectF& box, qreal chosen, const ChoiceCircleLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark = box.adjusted(look.markInset, look.markInset, -look.markInset, -look.markInset);
    if (chosen >= 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.selected);
        painter.drawEllipse(box);
        paintKitIcon(painter, KitIcon::check, mark, look.mark);
    } else if (chosen <= 0) {
        painter.setPen(QPen(look.border, look.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
    } else {
        painter.setPen(QPen(lerpColor(look.border, look.selected, chosen), look.borderWidth));
        painter.setBrush(withOpacity(look.selected, chosen));
        painter.drawEllipse(box);
        painter.setOpacity(chosen);
        paintKitIcon(painter, KitIcon::check, mark, look.mark);
    }
    painter.restore();
}

}  // namespace tavik
