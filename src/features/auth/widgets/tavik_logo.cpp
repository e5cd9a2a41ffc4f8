/*
 * Paints the sign-in logo and a gradient backdrop with QPainter, without image files. The logo
 * takes its sizes from the widget's height: first the square mark, then the font, gap and letter T
 * as fractions of it, so they scale together. The backdrop layers a diagonal gradient, fading
 * circles and a dark veil.
 */
#include "features/auth/widgets/tavik_logo.h"

#include "theme/app_text_styles.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tavik::auth {

using namespace Qt::StringLiterals;

TavikLogo::TavikLogo(int boxHeight, QColor color, QWidget* parent)
    : QWidget(parent), boxHeight_(boxHeight), color_(std::move(color)) {
    setObjectName(u"tavikLogo"_s);
    setFixedHeight(boxHeight_);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(u"Tavik"_s);
}

// Recolours the word alone; the mark keeps its own gradient and white T.
void TavikLogo::setColor(QColor color) {
    color_ = std::move(color);
    update();
}

QSize TavikLogo::sizeHint() const {
    // The width is cut to a whole number: a box height of 33 gives 46.2, hence 46. The height is
    // already fixed by the constructor, so only the width is left to the layout.
    return {int(boxHeight_ * 1.4), boxHeight_};
}

void TavikLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At a height of 100 the mark is 34, the gap 9.52 and the font int(21.08), so 21 pixels.
    const qreal mark = height() * 0.34;
    QFont font{QString(kAppFontFamily)};
    font.setWeight(QFont::Black);
    font.setPixelSize(int(mark * 0.62));
    font.setLetterSpacing(QFont::AbsoluteSpacing, -mark * 0.02);
    const QString word = u"Tavik"_s;
    const qreal wordWidth = QFontMetricsF(font).horizontalAdvance(word);
    const qreal gap = mark * 0.28;
    const qreal total = mark + gap + wordWidth;
    // Centres mark, gap and word as one group. In a widget narrower than total, x turns negative
    // and both ends are cut.
    const QPointF origin((width() - total) / 2, (height() - mark) / 2);

    const QRectF box(origin, QSizeF(mark, mark));
    p.setPen(Qt::NoPen);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0.0, QColor(0xD3, 0x8A, 0x7A));
    fill.setColorAt(1.0, QColor(0xB8, 0x6A, 0x59));
    p.setBrush(fill);
    p.drawRoundedRect(box, mark * 0.28, mark * 0.28);
    // The T cut out of the mark, with a plate's curve under it.
    p.setBrush(Qt::white);
    // The T sits on a 24-unit grid: its bar runs from 6 to 18 and its stem from 10.5 to 13.5, both
    // centred on 12. With a mark of 48, one unit is 2 pixels.
    const qreal u = mark / 24.0;
    p.drawRoundedRect(QRectF(box.left() + 6 * u, box.top() + 6 * u, 12 * u, 3 * u), 1.5 * u, 1.5 * u);
    p.drawRoundedRect(QRectF(box.left() + 10.5 * u, box.top() + 6 * u, 3 * u, 12 * u), 1.5 * u, 1.5 * u);

    p.setPen(color_);
    p.setFont(font);
    // Two spare pixels keep the measured word from being clipped at its right edge.
    const QRectF textBox(box.right() + gap, box.top(), wordWidth + 2, mark);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, word);
}

AuthBackdrop::AuthBackdrop(QWidget* parent) : QWidget(parent) {
    setObjectName(u"authBackdrop"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AuthBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient base(r.topLeft(), r.bottomRight());
    base.setColorAt(0.0, QColor(0x4a, 0x2e, 0x27));
    base.setColorAt(0.55, QColor(0x2a, 0x1c, 0x18));
    base.setColorAt(1.0, QColor(0x15, 0x10, 0x0e));
    p.fillRect(r, base);
    // Soft pools of warm light, placed by proportion so the picture covers any size.
    struct Glow {
        qreal x, y, radius;
        QColor color;
    };
    const qreal s = std::max(r.width(), r.height());
    const Glow glows[] = {
        {0.18, 0.22, 0.42, QColor(228, 168, 146, 120)}, {0.82, 0.78, 0.5, QColor(198, 122, 106, 110)},
        {0.74, 0.16, 0.2, QColor(255, 214, 170, 80)},   {0.40, 0.92, 0.3, QColor(198, 122, 106, 70)},
        {0.52, 0.40, 0.06, QColor(255, 230, 200, 60)},  {0.92, 0.42, 0.05, QColor(255, 230, 200, 55)},
        {0.10, 0.78, 0.04, QColor(255, 230, 200, 50)},  {0.62, 0.58, 0.03, QColor(255, 236, 210, 45)},
        {0.28, 0.56, 0.025, QColor(255, 236, 210, 40)},
    };
    p.setPen(Qt::NoPen);
    for (const Glow& g : glows) {
        // At 1000 by 500 the third glow is centred at (740, 80) with radius 200.
        const QPointF centre(r.width() * g.x, r.height() * g.y);
        QRadialGradient light(centre, g.radius * s);
        light.setColorAt(0.0, g.color);
        QColor edge = g.color;
        edge.setAlpha(0);
        light.setColorAt(1.0, edge);
        p.setBrush(light);
        p.drawEllipse(centre, g.radius * s, g.radius * s);
    }
    // A light veil so the card reads well on top.
    p.fillRect(r, QColor(0, 0, 0, 40));
}

}  // namespace tavik::auth
