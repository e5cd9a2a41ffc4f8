/*
 * Sizes the logo from the widget's height, so its parts scale together. paintEvent takes the
 * mark's side from the height, then the font, gap and corner radius from that side, measures the
 * word, and centres mark and word as one group. setColor affects the word alone.
 */
#include "shared/widgets/tavik_logo.h"

#include "theme/app_colors.h"
#include "theme/app_text_styles.h"

#include <QPainter>
#include <QPainterPath>

namespace tavik {

using namespace Qt::StringLiterals;

TavikLogo::TavikLogo(int boxHeight, QColor color, QWidget* parent)
    : QWidget(parent), boxHeight_(boxHeight), color_(std::move(color)) {
    setObjectName(u"tavikLogo"_s);
    setFixedHeight(boxHeight_);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(u"Tavik"_s);
}

void TavikLogo::setColor(QColor color) {
    color_ = std::move(color);
    update();
}

QSize TavikLogo::sizeHint() const {
    // A height of 100 suggests a width of 140; the constructor fixes the height, so only the width
    // is left to a layout.
    return {int(boxHeight_ * 1.4), boxHeight_};
}

void TavikLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal mark = height() * 0.34;
    QFont font{QString(kAppFontFamily)};
    font.setWeight(QFont::Black);
    // At height 100 the mark is 34, so 21.08 is cut to a 21-pixel font.
    font.setPixelSize(int(mark * 0.62));
    font.setLetterSpacing(QFont::AbsoluteSpacing, -mark * 0.02);
    const QString word = u"Tavik"_s;
    const qreal wordWidth = QFontMetricsF(font).horizontalAdvance(word);
    const qreal gap = mark * 0.28;
    const qreal total = mark + gap + wordWidth;
    const QPointF origin((width() - total) / 2, (height() - mark) / 2);

    const QRectF box(origin, QSizeF(mark, mark));
    p.setPen(Qt::NoPen);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    // The brand's mark keeps its light colours on either theme.
    const AppColors& brand = AppColors::light();
    fill.setColorAt(0.0, brand.heroGradientStart);
    fill.setColorAt(1.0, brand.accentStrong);
    p.setBrush(fill);
    p.drawRoundedRect(box, mark * 0.28, mark * 0.28);
    // The T cut out of the mark, with a plate's curve under it.
    p.setBrush(brand.white);
    // The mark is laid out on a 24-unit grid: the bar spans 6 to 18 and the stem 10.5 to 13.5,
    // both centred on 12.
    const qreal u = mark / 24.0;
    p.drawRoundedRect(QRectF(box.left() + 6 * u, box.top() + 6 * u, 12 * u, 3 * u), 1.5 * u, 1.5 * u);
    p.drawRoundedRect(QRectF(box.left() + 10.5 * u, box.top() + 6 * u, 3 * u, 12 * u), 1.5 * u, 1.5 * u);

    p.setPen(color_);
    p.setFont(font);
    // Two spare pixels keep rounding of the measured width from clipping the last letter.
    const QRectF textBox(box.right() + gap, box.top(), wordWidth + 2, mark);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, word);
}

}  // namespace tavik
