#pragma once

#include <QRect>
#include <QString>

class QFont;

namespace tavik {

// The rectangle `text` takes in `font` laid out in a box `width` wide with Qt's text `flags`
// (QFontMetrics::boundingRect from (0, 0)), remembered: cards and rows built again for the same
// texts, or asked their height at the same widths, shape no text again, and a text measured here
// then painted by paintText in a box of that width is laid out once (the layout is paintText's).
// Laying out a wrapped text is the dearest part of measuring a card.
QRect measuredTextRect(const QFont& font, const QString& text, int width, int flags);

}  // namespace tavik
