/*
 * Turns a picture path into something to paint, trying a bundled drawing first and falling back to
 * a placeholder. tableDrawingPixmap does this at once for a given size. TableDrawingPreview adds
 * stored images: setPicture resets it to the placeholder, then either takes the drawing or starts
 * a request whose handler swaps in the decoded image. paintEvent depends only on shown_ and
 * image_, so each change to them is followed by an update.
 */
#include "shared/widgets/table_drawing.h"

#include "core/models/media_upload.h"
#include "core/models/table_shapes.h"
#include "platform/net/http_engine.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlaceholderIcon = 48;

// The drawing's image from the application's resources, or a null pixmap.
QPixmap drawingImage(const std::optional<QString>& picture) {
    const std::optional<QString> asset = tableShapeAssetFor(picture);
    return asset ? QPixmap(u":/"_s + *asset) : QPixmap();
}

QPixmap fitted(const QPixmap& image, int side) {
    // The longer side becomes `side` and the proportions stay: 200 by 100 fitted to 48 gives 48 by
    // 24.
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
    // Allocated in device pixels but painted in logical ones: side 40 at ratio 2 makes an 80 by 80
    // pixmap still drawn as 40 by 40, which keeps the icon sharp.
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

// Defined here because the header only forward-declares HttpAccess, and deleting it through
// unique_ptr needs the full type.
TableDrawingPreview::~TableDrawingPreview() = default;

void TableDrawingPreview::setPicture(const std::optional<QString>& picture, const QString& mediaBase) {
    // The initial picture_ is empty, so a first call without a picture also stops here, with the
    // placeholder already in place.
    if (picture == picture_) {
        return;
    }
    picture_ = picture;
    if (HttpReply* previous = pending_) {
        // Cleared before the release, so pending_ no longer refers to the old request while it is
        // being let go.
        pending_ = nullptr;
        previous->release();
    }
    image_ = {};
    // Set back before anything is tried, so a path that cannot be resolved, or an image still
    // loading, does not leave the previous picture on show.
    shown_ = Shown::placeholder;
    if (const QPixmap drawing = drawingImage(picture); !drawing.isNull()) {
        image_ = drawing;
        shown_ = Shown::drawing;
    } else if (!tableShapeAssetFor(picture)) {
        // Reached only when the path names no drawing. A known drawing whose image fails to load
        // keeps the placeholder and sends no request.
        if (const std::optional<QString> address = resolveMediaUrl(picture, mediaBase)) {
            loadMedia(*address);
        }
    }
    update();
}

void TableDrawingPreview::loadMedia(const QString& address) {
    // Created on the first stored image and reused afterwards; previews showing only drawings
    // never need it.
    if (!network_) {
        network_ = createHttpAccess();
    }
    if (!network_) {
        // No network stack (its module could not be loaded, which is logged): the placeholder.
        Q_EMIT mediaSettled();
        return;
    }
    HttpCall call;
    call.url = QUrl(address);
    HttpReply::Handlers handlers;
    handlers.finished = [this](HttpReply& reply) {
        pending_ = nullptr;
        // Decoded into a local first: a failed request or unreadable data leaves image_ and the
        // placeholder untouched.
        QPixmap image;
        if (reply.error() == HttpReplyError::none && image.loadFromData(reply.readAll())) {
            image_ = image;
            shown_ = Shown::media;
        }
        // The bytes have been read by now, so the reply can go before listeners are told.
        reply.release();
        update();
        Q_EMIT mediaSettled();
    };
    pending_ = network_->send(call, std::move(handlers));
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
    // Fitted and centred at paint time, with image_ kept at full size: a 400 by 200 image in a
    // preview of 100 is drawn 100 by 50, starting 25 down.
    const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, image_);
}

}  // namespace tavik
