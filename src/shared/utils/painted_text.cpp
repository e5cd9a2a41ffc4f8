#include "shared/utils/painted_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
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
// The flags measured here as QFontMetrics::boundingRect measures them.
constexpr int kMeasuredTextFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop |
                                   Qt::AlignBottom | Qt::AlignVCenter | Qt::TextWordWrap;
// The line width drawText gives a text that does not wrap.
constexpr int kUnwrappedLineWidth = 0x01000000;
// Texts kept laid out (a long list's names and prices at one width); past them, all are laid out
// afresh.
constexpr qsizetype kPaintedTextCapacity = 4096;

// A layout depends on the font (at its resolution), the text and, for a wrapped text, the width
// it wraps at: not on the box's height nor its alignment, applied as it is painted.
struct PaintedTextKey {
    QFont font;
    QString text;
    int lineWidth = 0;
    qreal dpi = 0;
    bool operator==(const PaintedTextKey&) const = default;
};

size_t qHash(const PaintedTextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.lineWidth, key.dpi);
}

struct PaintedTextLayout {
    QTextLayout layout;
    // The widest line and the height of the lines as drawText places them.
    qreal width = 0;
    qreal height = 0;
};

using PaintedTextCache = QHash<PaintedTextKey, std::shared_ptr<PaintedTextLayout>>;

// The layouts hold the glyphs of the font engines they were shaped with: a face added or removed
// (the web program fetches the faces of Japanese and Chinese) makes new engines, with other
// glyphs for the same characters, and the layouts are shaped again.
template <typename Cache>
void clearWithFontDatabase(Cache& cache) {
    if (qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [&cache] { cache.clear(); });
    }
}

PaintedTextCache& paintedTextCache() {
    static PaintedTextCache cache;
    static const bool cleared = [] {
        // The layouts hold fonts: let them go with the application, before its fonts do.
        qAddPostRoutine([] { paintedTextCache().clear(); });
        clearWithFontDatabase(cache);
        return true;
    }();
    Q_UNUSED(cleared);
    return cache;
}

// Lines stand on whole pixels one leading apart, as drawText places them.
std::shared_ptr<PaintedTextLayout> layOutText(const QFont& font, int lineWidth, const QString& text) {
    auto laid = std::make_shared<PaintedTextLayout>();
    prepareTextLayout(laid->layout, font, text, lineWidth != kUnwrappedLineWidth);
    laid->layout.beginLayout();
    const QSizeF size = breakTextLines(laid->layout, lineWidth, QFontMetricsF(font).leading());
    laid->layout.endLayout();
    laid->width = size.width();
    laid->height = size.height();
    return laid;
}

// The layout of `text` in `font` (already at the resolution it is shown at), kept.
std::shared_ptr<PaintedTextLayout> keptLayout(const QFont& font, int width, int flags, const QString& text) {
    const int lineWidth = (flags & Qt::TextWordWrap) ? std::max(0, width) : kUnwrappedLineWidth;
    PaintedTextCache& cache = paintedTextCache();
    PaintedTextKey key{font, text, lineWidth, QFontMetricsF(font).fontDpi()};
    std::shared_ptr<PaintedTextLayout> laid = cache.value(key);
    if (!laid) {
        if (cache.size() >= kPaintedTextCapacity) {
            cache.clear();
        }
        laid = layOutText(font, lineWidth, text);
        cache.insert(std::move(key), laid);
    }
    return laid;
}

}  // namespace

void prepareTextLayout(QTextLayout& layout, const QFont& font, const QString& text, bool wrap) {
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    if (!wrap) {
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    layout.setTextOption(option);
}

QSizeF breakTextLines(QTextLayout& layout, qreal lineWidth, qreal leading) {
    qreal height = -leading;
    qreal width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    return {width, height};
}

ShapedText::ShapedText(const QFont& font, const QString& text, bool wrap)
    : wrap_(wrap), leading_(QFontMetricsF(font).leading()) {
    prepareTextLayout(layout_, font, text, wrap);
    // The layout stays open: a new layout (beginLayout) would shape the text again, while lines
    // cleared and broken anew reuse its glyphs (a tenth of the cost for a sentence). It is never
    // painted.
    layout_.beginLayout();
}

QSize ShapedText::sizeAt(int width) {
    const int lineWidth = wrap_ ? std::max(0, width) : kUnwrappedLineWidth;
    if (lineWidth != lastLineWidth_) {
        lastLineWidth_ = lineWidth;
        layout_.clearLayout();
        const QSizeF size = breakTextLines(layout_, lineWidth, leading_);
        lastSize_ = QRectF(QPointF(0, 0), size).toAlignedRect().size();
    }
    return lastSize_;
}

QSizeF ShapedText::exactSizeAt(qreal width) {
    lastLineWidth_ = -1;
    layout_.clearLayout();
    return breakTextLines(layout_, wrap_ ? std::max<qreal>(0, width) : kUnwrappedLineWidth, leading_);
}

namespace {

struct ShapedTextKey {
    QFont font;
    QString text;
    bool wrap = false;
    bool operator==(const ShapedTextKey&) const = default;
};

size_t qHash(const ShapedTextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.wrap);
}

// Texts kept shaped for the labels to come; past them, the labels keep theirs and the next ones
// are shaped afresh.
constexpr qsizetype kShapedTextCapacity = 2048;

}  // namespace

std::shared_ptr<ShapedText> ShapedText::shared(const QFont& font, const QString& text, bool wrap) {
    using ShapedTextCache = QHash<ShapedTextKey, std::shared_ptr<ShapedText>>;
    static ShapedTextCache cache;
    static const bool cleared = [] {
        // The layouts hold fonts: let them go with the application, before its fonts do.
        qAddPostRoutine([] { cache.clear(); });
        clearWithFontDatabase(cache);
        return true;
    }();
    Q_UNUSED(cleared);
    ShapedTextKey key{font, text, wrap};
    std::shared_ptr<ShapedText> shaped = cache.value(key);
    if (!shaped) {
        if (cache.size() >= kShapedTextCapacity) {
            cache.clear();
        }
        shaped = std::make_shared<ShapedText>(font, text, wrap);
        cache.insert(std::move(key), shaped);
    }
    return shaped;
}

bool ShapedText::measures(const QString& text) {
    // Tabs, carriage returns and the separators of a text's shorter variants are laid out by
    // drawText alone.
    return QGuiApplication::layoutDirection() == Qt::LeftToRight && !text.isEmpty() &&
           !text.contains(u'\t') && !text.contains(u'\r') && !text.contains(QChar(0x9c));
}

void paintText(QPainter& painter, const QFont& font, const QRect& box, int flags, const QString& text) {
    QPaintDevice* device = painter.device();
    if ((flags & ~kPaintedTextFlags) != 0 || painter.layoutDirection() != Qt::LeftToRight || !device) {
        painter.setFont(font);
        painter.drawText(box, flags, text);
        return;
    }
    const std::shared_ptr<PaintedTextLayout> laid = keptLayout(QFont(font, device), box.width(), flags, text);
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

std::optional<QRect> paintedTextRect(const QFont& font, const QString& text, int width, int flags) {
    // Tabs and the separators of a text's shorter variants are laid out by drawText alone.
    if ((flags & ~kMeasuredTextFlags) != 0 || QGuiApplication::layoutDirection() != Qt::LeftToRight ||
        text.contains(u'\t') || text.contains(QChar(0x9c))) {
        return std::nullopt;
    }
    const std::shared_ptr<PaintedTextLayout> laid = keptLayout(font, width, flags, text);
    // Placed in the box (0, 0, width, INT_MAX) as boundingRect places it.
    constexpr qreal kBoxHeight = INT_MAX;
    qreal y = 0;
    if (flags & Qt::AlignBottom) {
        y = kBoxHeight - laid->height;
    } else if (flags & Qt::AlignVCenter) {
        y = (kBoxHeight - laid->height) / 2;
    }
    qreal x = 0;
    if (flags & Qt::AlignRight) {
        x = width - laid->width;
    } else if (flags & Qt::AlignHCenter) {
        x = (width - laid->width) / 2;
    }
    return QRectF(x, y, laid->width, laid->height).toAlignedRect();
}

}  // namespace tavik
