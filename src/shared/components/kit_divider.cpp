#include "shared/components/kit_divider.h"

#include <QPainter>

#include "theme/context_extensions.h"

namespace tavik {

KitDivider::KitDivider(QWidget* parent, QColor AppColors::*role, int thickness, Qt::Orientation orientation)
    : QFrame(parent), role_(role) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(thickness);
    } else {
        setFixedWidth(thickness);
    }
}

void KitDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), colors(this).*role_);
}

}  // namespace tavik
