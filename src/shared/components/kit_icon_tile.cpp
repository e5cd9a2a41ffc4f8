#include "shared/components/kit_icon_tile.h"

#include "theme/app_gradients.h"
#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik {

KitIconTile::KitIconTile(KitIcon icon, const KitIconTileLook& look, QWidget* parent)
    : QWidget(parent), icon_(icon), look_(look) {
    setFixedSize(look.side, look.side);
}

void KitIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradients(this).primaryGradient.brush());
    painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    const double inset = (look_.side - look_.iconSize) / 2.0;
    paintKitIcon(painter, icon_, QRectF(inset, inset, look_.iconSize, look_.iconSize),
                 colors(this).*look_.iconColor);
}

}  // namespace tavik
