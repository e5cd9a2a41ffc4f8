#include "shared/utils/painted_copy.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace tavik {
namespace {

struct PaintedCopyKey {
    QString key;
    QSize size;
    bool operator==(const PaintedCopyKey&) const = default;
};

size_t qHash(const PaintedCopyKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.key, key.size.width(), key.size.height());
}

struct PaintedCopy {
    QImage picture;
    // The copy shows what the drawing shows, over any ground.
    bool exact = false;
};

// Drawings kept; past them (colours passing through theme changes), drawn afresh.
constexpr qsizetype kPaintedCopyCapacity = 512;
// Grounds the copy is checked over: each pixel and channel of the box takes as many values.
constexpr int kCheckedGrounds = 12;

// True when the copy, put over grounds whose every pixel and channel takes many values, shows what
// the drawing shows there.
bool copyShowsTheDrawing(const QImage& copy, const std::function<void(QPainter&)>& draw) {
    for (int round = 0; round < kCheckedGrounds; ++round) {
        QImage drawn(copy.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < drawn.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                const int seed = x * 37 + y * 91 + round * 53;
                line[x] = qRgb(seed % 256, (seed * 7 + 19) % 256, (seed * 13 + 101) % 256);
            }
        }
        QImage copied = drawn;
        {
            QPainter painter(&drawn);
            draw(painter);
        }
        {
            QPainter painter(&copied);
            painter.drawImage(QPoint(0, 0), copy);
        }
        if (drawn != copied) {
            return false;
        }
    }
    return true;
}

PaintedCopy drawCopy(const QSize& size, const std::function<void(QPainter&)>& draw) {
    PaintedCopy copy;
    copy.picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    copy.picture.fill(Qt::transparent);
    {
        QPainter painter(&copy.picture);
        draw(painter);
    }
    copy.exact = copyShowsTheDrawing(copy.picture, draw);
    return copy;
}

}  // namespace

void paintCopied(QPainter& painter, const QPoint& topLeft, const QSize& size, const QString& key,
                 const std::function<void(QPainter&)>& draw) {
    const QTransform& transform = painter.deviceTransform();
    const QPointF origin = transform.map(QPointF(topLeft));
    const bool copiable = transform.type() <= QTransform::TxTranslate && painter.opacity() == 1.0 &&
                          painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                          !painter.hasClipping() && !size.isEmpty() && size.width() <= 1024 &&
                          size.height() <= 1024 && origin == QPointF(origin.toPoint());
    if (copiable) {
        static QHash<PaintedCopyKey, PaintedCopy> copies;
        PaintedCopyKey copyKey{key, size};
        auto it = copies.constFind(copyKey);
        if (it == copies.cend()) {
            if (copies.size() >= kPaintedCopyCapacity) {
                copies.clear();
            }
            it = copies.insert(std::move(copyKey), drawCopy(size, draw));
        }
        if (it->exact) {
            painter.drawImage(topLeft, it->picture);
            return;
        }
    }
    painter.save();
    painter.translate(topLeft);
    draw(painter);
    painter.restore();
}

}  // namespace tavik
