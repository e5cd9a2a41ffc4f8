/*
 * Draws a rounded rectangle's shadow from a cached, already blurred and tinted image. On a miss,
 * paintBoxShadow draws the shape into an alpha mask, blurs it, colours it and stores the result;
 * on a hit it only places the image. boxShadowExtent uses the same sigma, so the margins it gives
 * match what is painted.
 */
#include "shared/utils/box_shadow.h"

#include "shared/utils/gaussian_blur.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

qreal sigmaOf(qreal blurRadius) {
    // A blur of 10 gives about 6.27; no blur gives 0, not 0.5.
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

// What decides the image's pixels. The offset is left out because it only moves the finished
// image.
struct ShadowKey {
    int width;
    int height;
    int radius;
    int sigma10;
    QRgb color;
    bool operator==(const ShadowKey&) const = default;
};

size_t qHash(const ShadowKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.width, key.height, key.radius, key.sigma10, key.color);
}

QCache<ShadowKey, QImage>& cache() {
    // Each image is inserted at the default cost of 1, so at most 64 are kept.
    static QCache<ShadowKey, QImage> images(64);
    return images;
}

}  // namespace

QMarginsF boxShadowExtent(const AppShadow& shadow) {
    // Blur 10, no spread and an offset of (0, 4) reach 19: 19 at the sides, 15 above and 23 below.
    const qreal reach = std::ceil(3.0 * sigmaOf(shadow.blurRadius)) + shadow.spreadRadius;
    return {std::max(0.0, reach - shadow.offset.x()), std::max(0.0, reach - shadow.offset.y()),
            std::max(0.0, reach + shadow.offset.x()), std::max(0.0, reach + shadow.offset.y())};
}

void paintBoxShadow(QPainter& painter, const QRectF& rect, qreal radius, const AppShadow& shadow) {
    if (shadow.color.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    const qreal sigma = sigmaOf(shadow.blurRadius);
    const int pad = int(std::ceil(3.0 * sigma));
    const QRectF shape =
        rect.adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius, shadow.spreadRadius);
    const ShadowKey key{int(std::ceil(shape.width())), int(std::ceil(shape.height())),
                        int(std::lround(radius)), int(std::lround(sigma * 10)), shadow.color.rgba()};
    QImage* image = cache().object(key);
    if (image == nullptr) {
        QImage alpha(key.width + 2 * pad, key.height + 2 * pad, QImage::Format_Alpha8);
        alpha.fill(0);
        {
            // Scoped so that painting on the mask has ended before the blur works on it.
            QPainter p(&alpha);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(pad, pad, key.width, key.height), radius, radius);
        }
        gaussianBlur(alpha, sigma);
        auto* tinted = new QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        tinted->fill(Qt::transparent);
        {
            QPainter p(tinted);
            p.fillRect(tinted->rect(), shadow.color);
            // Keeps the colour only as far as the mask is opaque, which gives the soft edge.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, alpha);
        }
        image = tinted;
        // The cache now owns the image and may delete it on a later insert, so the pointer serves
        // this call only.
        cache().insert(key, tinted);
    }
    const QPointF origin = shape.topLeft() + shadow.offset - QPointF(pad, pad);
    painter.drawImage(origin, *image);
}

}  // namespace tavik
