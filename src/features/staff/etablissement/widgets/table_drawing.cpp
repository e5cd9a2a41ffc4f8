#include "features/staff/etablissement/widgets/table_drawing.h"

#include "core/models/media_upload.h"
#include "core/models/table_shapes.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlaceholderIcon = 48;

// The drawing's image from the application's resources, or a null pixmap.
QPixmap drawingImage(const std::optional<QString>& picture) {
    const std::optional<QString> asset = tableShapeAssetFor(picture);
    return asset ? QPixmap(u":/"_s + *asset) : QPixmap();
}

QPixmap fitted(const QPixmap& image, int side) {
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A light rounded box with an image icon in its middle.
void paintPlaceholder(QPainter& painter, const QRectF& box, int iconSide, const QColor& fill,
                      const QColor& iconColor) {
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    painter.fillPath(path, fill);
    const QRectF icon(box.center().x() - iconSide / 2.0, box.center().y() - iconSide / 2.0, iconSide,
                      iconSide);
    paintKitIcon(painter, KitIcon::photoLibrary, icon, iconColor);
}

}  // namespace

bool hasTableDrawing(const std::optional<QString>& picture) {
    return !drawingImage(picture).isNull();
}

QPixmap tableDrawingPixmap(const QString& picture, int side, const QWidget* context) {
    const QPixmap image = drawingImage(picture);
    if (!image.isNull()) {
        return fitted(image, side);
    }
    const qreal ratio = context ? context->devicePixelRatioF() : 1.0;
    QPixmap box(QSize(side, side) * ratio);
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPlaceholder(painter, QRectF(0, 0, side, side), side / 3, colors(context).neutralFill,
                     colors(context).textTertiary);
    return box;
}

TableDrawingPreview::TableDrawingPreview(int side, QWidget* parent) : QWidget(parent), side_(side) {
    setFixedSize(side, side);
}

void TableDrawingPreview::setPicture(const std::optional<QString>& picture, const QString& mediaBase) {
    if (picture == picture_) {
        return;
    }
    picture_ = picture;
    if (QNetworkReply* previous = pending_) {
        pending_ = nullptr;
        previous->abort();
    }
    image_ = {};
    shown_ = Shown::placeholder;
    if (const QPixmap drawing = drawingImage(picture); !drawing.isNull()) {
        image_ = drawing;
        shown_ = Shown::drawing;
    } else if (!tableShapeAssetFor(picture)) {
        if (const std::optional<QString> address = resolveMediaUrl(picture, mediaBase)) {
            loadMedia(*address);
        }
    }
    update();
}

void TableDrawingPreview::loadMedia(const QString& address) {
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(address)));
    pending_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (pending_ != reply) {
            return;
        }
        pending_ = nullptr;
        QPixmap image;
        if (reply->error() == QNetworkReply::NoError && image.loadFromData(reply->readAll())) {
            image_ = image;
            shown_ = Shown::media;
        }
        update();
        Q_EMIT mediaSettled();
    });
}

void TableDrawingPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (shown_ == Shown::placeholder || image_.isNull()) {
        paintPlaceholder(painter, rect(), kPlaceholderIcon, colors(this).neutralFill,
                         colors(this).textTertiary);
        return;
    }
    const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, image_);
}

}  // namespace tavik::etablissement
