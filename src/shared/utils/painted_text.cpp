#include "shared/utils/painted_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavik {
namespace {

// The flags laid out here as drawText does; any other goes through drawText.
constexpr int kPaintedTextFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextWordWrap;
// The line width drawText gives a text that does not wrap.
constexpr int kUnwrappedLineWidth = 0x01000000;
// Texts kept laid out; past them, all are laid out afresh.
constexpr qsizetype kPaintedTextCapacity = 2048;

struct PaintedTextKey {
    QString font;
    QString text;
    QSize box;
    int flags = 0;
    int dpi = 0;
    bool operator==(const PaintedTextKey&) const = default;
};

size_t qHash(const PaintedTextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.box.width(), key.box.height(), key.flags, key.dpi);
}

struct PaintedTextLayout {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

using PaintedTextCache = QHash<PaintedTextKey, std::shared_ptr<PaintedTextLayout>>;

PaintedTextCache& paintedTextCache() {
    static PaintedTextCache cache;
    static const bool cleared = [] {
        // The layouts hold fonts: let them go with the application, before its fonts do.
        qAddPostRoutine([] { paintedTextCache().clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return cache;
}

// Lines stand on whole pixels one leading apart, as drawText places them.
std::shared_ptr<PaintedTextLayout> layOutText(const QFont& font, const QSize& box, int flags,
                                              const QString& text) {
    auto laid = std::make_shared<PaintedTextLayout>();
    const bool wrap = flags & Qt::TextWordWrap;
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    laid->layout.setText(shown);
    laid->layout.setFont(font);
    laid->layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    if (!wrap) {
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    laid->layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    const int lineWidth = wrap ? std::max(0, box.width()) : kUnwrappedLineWidth;
    qreal height = -leading;
    qreal width = 0;
    laid->layout.beginLayout();
    for (QTextLine line = laid->layout.createLine(); line.isValid(); line = laid->layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    laid->layout.endLayout();
    laid->width = width;
    laid->height = height;
    return laid;
}

}  // namespace

void paintText(QPainter& painter, const QFont& font, const QRect& box, int flags, const QString& text) {
    QPaintDevice* device = painter.device();
    if ((flags & ~kPaintedTextFlags) != 0 || painter.layoutDirection() != Qt::LeftToRight || !device) {
        painter.setFont(font);
        painter.drawText(box, flags, text);
        return;
    }
    const QFont deviceFont(font, device);
    PaintedTextCache& cache = paintedTextCache();
    PaintedTextKey key{deviceFont.key(), text, box.size(), flags, device->logicalDpiY()};
    std::shared_ptr<PaintedTextLayout> laid = cache.value(key);
    if (!laid) {
        if (cache.size() >= kPaintedTextCapacity) {
            cache.clear();
        }
        laid = layOutText(deviceFont, box.size(), flags, text);
        cache.insert(std::move(key), laid);
    }
    qreal y = 0;
    if (flags & Qt::AlignBottom) {
        y = box.height() - laid->height;
    } else if (flags & Qt::AlignVCenter) {
        y = (box.height() - laid->height) / 2;
    }
    qreal x = 0;
    if (flags & Qt::AlignRight) {
        x = box.width() - laid->width;
    } else if (flags & Qt::AlignHCenter) {
        x = (box.width() - laid->width) / 2;
    }
    const bool clip = !QRectF(box).contains(QRectF(box.x() + x, box.y() + y, laid->width, laid->height));
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        qreal lineX = 0;
        if (flags & Qt::AlignRight) {
            lineX = box.width() - line.horizontalAdvance();
        } else if (flags & Qt::AlignHCenter) {
            lineX = (box.width() - line.horizontalAdvance()) / 2;
        }
        line.draw(&painter, QPointF(box.x() + lineX, box.y() + y));
    }
    if (clip) {
        painter.restore();
    }
}

}  // namespace tavik
