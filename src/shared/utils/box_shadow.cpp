#include "shared/utils/box_shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavik {

namespace {

qreal sigmaOf(qreal blurRadius) {
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

// One pass of a box blur of half-width r along rows (horizontal) or columns, on 8-bit alpha.
// Plain pointers and steps: the test build is not optimised, and a call per pixel made this pass
// a few per cent of the end-to-end run.
void boxBlurPass(QImage& image, int r, bool horizontal) {
    if (r <= 0) {
        return;
    }
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> buffer(length);
    int* const source = buffer.data();
    const int window = 2 * r + 1;
    // The pixels are reached through one pointer: scanLine() checks for a shared copy on each call.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const qsizetype step = horizontal ? 1 : stride;
    for (int line = 0; line < lines; ++line) {
        uchar* const first = horizontal ? bits + line * stride : bits + line;
        uchar* pixel = first;
        for (int i = 0; i < length; ++i, pixel += step) {
            source[i] = *pixel;
        }
        int sum = 0;
        for (int i = 0; i <= r && i < length; ++i) {
            sum += source[i];
        }
        pixel = first;
        for (int i = 0; i < length; ++i, pixel += step) {
            *pixel = uchar((sum + window / 2) / window);
            const int leaving = i - r;
            const int entering = i + r + 1;
            if (entering < length) {
                sum += source[entering];
            }
            if (leaving >= 0) {
                sum -= source[leaving];
            }
        }
    }
}

// Three box blurs approximate a Gaussian of the given sigma.
void gaussianBlur(QImage& alpha, qreal sigma) {
    const int r = std::max(0, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(alpha, r, true);
        boxBlurPass(alpha, r, false);
    }
}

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
    static QCache<ShadowKey, QImage> images(64);
    return images;
}

}  // namespace

QMarginsF boxShadowExtent(const AppShadow& shadow) {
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
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, alpha);
        }
        image = tinted;
        cache().insert(key, tinted);
    }
    const QPointF origin = shape.topLeft() + shadow.offset - QPointF(pad, pad);
    painter.drawImage(origin, *image);
}

}  // namespace tavik
