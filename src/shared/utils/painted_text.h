#pragma once

#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

class QFont;
class QPainter;
class QRect;

namespace tavik {

// Paints `text` in `box` as `QPainter::drawText(box, flags, text)` does, in the painter's pen and
// the given font, pixel for pixel, but from a layout kept for the same text, font, flags and box
// width: drawText lays out and shapes its text on every call, which rows painting the same texts
// ("DISPONIBLE", a price) by the hundred pay once each. The flags are the alignments and
// `Qt::TextWordWrap`; other flags paint through drawText.
void paintText(QPainter& painter, const QFont& font, const QRect& box, int flags, const QString& text);

// The rectangle `text` takes in `font` in a box `width` wide from (0, 0) with `flags`, as
// `QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), flags, text)` gives it, read from
// the layout paintText keeps: a text measured and then painted in a box of that width is shaped
// once. Empty for the flags and texts that paintText leaves to drawText (mnemonics, tabs).
std::optional<QRect> paintedTextRect(const QFont& font, const QString& text, int width, int flags);

// Sets `layout` to lay `text` out in `font` as drawText does, wrapping at words or only at its
// line breaks.
void prepareTextLayout(QTextLayout& layout, const QFont& font, const QString& text, bool wrap);
// Breaks the prepared layout, between its beginLayout and endLayout, into lines `lineWidth` wide,
// placed on whole pixels one `leading` apart as drawText places them; gives the widest line and
// the lines' height.
QSizeF breakTextLines(QTextLayout& layout, qreal lineWidth, qreal leading);

// A text shaped once and measured at any width as `QFontMetrics::boundingRect(QRect(0, 0, width,
// h), flags, text)` measures it (its size; the flags' alignments move it only): a label asked its
// size at a dozen widths shapes its text once, where each boundingRect shapes it again.
class ShapedText {
  public:
    ShapedText(const QFont& font, const QString& text, bool wrap);
    // The shaped text of `text` in `font`, shared by the labels that measure the same text in the
    // same font (a vault's rows repeat their headings, figures and fingerprints by the dozen).
    static std::shared_ptr<ShapedText> shared(const QFont& font, const QString& text, bool wrap);
    // The size at `width` (wrapped at words, or only at its line breaks when not `wrap`).
    QSize sizeAt(int width);
    // The widest line and the lines' height, unrounded, broken at a width that may fall between
    // pixels (a text document lays a selectable label's text out at its ideal width so).
    QSizeF exactSizeAt(qreal width);
    // Whether a text is measured here as boundingRect measures it (a left-to-right application,
    // a text that is neither empty nor holds tabs, carriage returns or variants).
    static bool measures(const QString& text);

  private:
    QTextLayout layout_;
    bool wrap_;
    qreal leading_;
    int lastLineWidth_ = -1;
    QSize lastSize_;
};

}  // namespace tavik
