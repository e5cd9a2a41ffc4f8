#include "shared/widgets/product_image_placeholder.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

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
    return (isDark(this) ? AppColors::dark() : AppColors::light()).background;
}

void ProductImagePlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintInto(painter, rect(), this);
}

void ProductImagePlaceholder::paintInto(QPainter& painter, const QRect& box, const QWidget* context) {
    if (box.isEmpty()) {
        return;
    }
    // Lists show the same placeholder at the same size in every row: it is drawn once per size and
    // theme, then copied. The drawing fills its whole box, so a copy shows the same pixels; under a
    // clip (rounded corners) a copy's edges would be cut otherwise than a drawing's, so it is drawn.
    const bool dark = isDark(context);
    if (painter.hasClipping()) {
        paintPlaceholder(painter, box, dark);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("tavik.productPlaceholder.%1x%2.%3.%4")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(dark ? 1 : 0)
                            .arg(ratio);
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(box.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        QPainter into(&drawn);
        paintPlaceholder(into, QRect(QPoint(0, 0), box.size()), dark);
        into.end();
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(box.topLeft(), drawn);
}

void ProductImagePlaceholder::paintPlaceholder(QPainter& painter, const QRect& box, bool dark) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AppColors& c = dark ? AppColors::dark() : AppColors::light();
    painter.fillRect(box, c.background);
    const QString asset = dark ? kDarkAsset : kLightAsset;
    if (QFile::exists(asset)) {
        const QPixmap picture(asset);
        const QSize fitted = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
        const QRect target(
            box.topLeft() + QPoint((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2),
            fitted);
        painter.drawPixmap(target, picture);
        painter.restore();
        return;
    }
    // Without the pictures in the bundle: a plate's cutlery, drawn to fit.
    const int side = std::max(16, std::min(box.width(), box.height()) * 2 / 5);
    const QRectF icon(box.x() + (box.width() - side) / 2.0, box.y() + (box.height() - side) / 2.0, side,
                      side);
    paintKitIcon(painter, KitIcon::cutlery, icon, c.placeholderIcon);
    painter.restore();
}

}  // namespace tavik
