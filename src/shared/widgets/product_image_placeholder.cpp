#include "shared/widgets/product_image_placeholder.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

bool isDark(const QWidget* context) {
    return themeOf(context).brightness() == Brightness::dark;
}

}  // namespace

ProductImagePlaceholder::ProductImagePlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productImagePlaceholder"));
}

QColor ProductImagePlaceholder::fillColor() const {
    return isDark(this) ? QColor(0x11, 0x11, 0x10) : QColor(0xF1, 0xF1, 0xF0);
}

void ProductImagePlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), fillColor());
    const bool dark = isDark(this);
    const QString asset = dark ? kDarkAsset : kLightAsset;
    if (QFile::exists(asset)) {
        const QPixmap picture(asset);
        const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawPixmap(target, picture);
        return;
    }
    // Without the pictures in the bundle: a plate's cutlery, drawn to fit.
    const int side = std::max(16, std::min(width(), height()) * 2 / 5);
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    paintKitIcon(painter, KitIcon::cutlery, box, dark ? QColor(0x3A, 0x3A, 0x39) : QColor(0xC9, 0xC7, 0xC4));
}

}  // namespace tavik
