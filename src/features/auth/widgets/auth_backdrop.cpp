#include "features/auth/widgets/auth_backdrop.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace tavik::auth {

using namespace Qt::StringLiterals;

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
