/*
 * Draws the tile from its look at each paint: background first, then the icon centred over it.
 * Theme colours are read at that moment, not stored.
 */
#include "shared/components/kit_icon_tile.h"

#include "theme/app_gradients.h"
#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik {

KitIconTile::KitIconTile(KitIcon icon, const KitIconTileLook& look, QWidget* parent)
    : QWidget(parent), icon_(icon), look_(look) {
    setFixedSize(look.side, look.side);
}

void KitIconTile::setIcon(KitIcon icon) {
    if (icon != icon_) {
        icon_ = icon;
        update();
    }
}

void KitIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (look_.fill) {
        // The inner star unwraps the optional and .* reads that colour role from the theme, so
        // this line needs the check above.
        painter.setBrush(colors(this).**look_.fill);
    } else {
        painter.setBrush(gradients(this).primaryGradient.brush());
    }
    if (look_.disc) {
        painter.drawEllipse(rect());
    } else {
        painter.drawRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    }
    // The default look gives (40 - 20) / 2.0 = 10; dividing by 2.0 keeps the half pixel of an odd
    // difference.
    const double inset = (look_.side - look_.iconSize) / 2.0;
    paintKitIcon(painter, icon_, QRectF(inset, inset, look_.iconSize, look_.iconSize),
                 colors(this).*look_.iconColor);
}

}  // namespace tavik
