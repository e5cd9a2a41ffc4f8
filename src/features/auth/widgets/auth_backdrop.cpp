/*
 * Paints the sign-in backdrop in layers, each over the one before: a diagonal gradient, nine
 * fading circles of light, then a thin dark veil. Everything is worked out again from the current
 * size on each paint, so no state is kept between paints.
 */
#include "features/auth/widgets/auth_backdrop.h"

#include "theme/app_colors.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace tavik::auth {

using namespace Qt::StringLiterals;

AuthBackdrop::AuthBackdrop(QWidget* parent) : QWidget(parent) {
    setObjectName(u"authBackdrop"_s);
    // Tells Qt not to clear the widget before painting, so the first fill has to reach the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AuthBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient base(r.topLeft(), r.bottomRight());
    // The same warm night in both themes: the sign-in card sits on it.
    const AppColors& c = AppColors::light();
    base.setColorAt(0.0, c.authBackdropStart);
    base.setColorAt(0.55, c.authBackdropMiddle);
    base.setColorAt(1.0, c.authBackdropEnd);
    p.fillRect(r, base);
    // Soft pools of warm light, placed by proportion so the picture covers any size.
    struct Glow {
        qreal x, y, radius;
        QColor color;
    };
    // Radii scale with the longer side, centres with each side: at 800 by 600 the first glow sits
    // at (144, 132) with radius 336.
    const qreal s = std::max(r.width(), r.height());
    const Glow glows[] = {
        {0.18, 0.22, 0.42, withOpacity(c.secondary, 120 / 255.0)},
        {0.82, 0.78, 0.5, withOpacity(c.primary, 110 / 255.0)},
        {0.74, 0.16, 0.2, withOpacity(c.authGlowAmber, 80 / 255.0)},
        {0.40, 0.92, 0.3, withOpacity(c.primary, 70 / 255.0)},
        {0.52, 0.40, 0.06, withOpacity(c.authGlowCream, 60 / 255.0)},
        {0.92, 0.42, 0.05, withOpacity(c.authGlowCream, 55 / 255.0)},
        {0.10, 0.78, 0.04, withOpacity(c.authGlowCream, 50 / 255.0)},
        {0.62, 0.58, 0.03, withOpacity(c.authGlowPale, 45 / 255.0)},
        {0.28, 0.56, 0.025, withOpacity(c.authGlowPale, 40 / 255.0)},
    };
    p.setPen(Qt::NoPen);
    for (const Glow& g : glows) {
        const QPointF centre(r.width() * g.x, r.height() * g.y);
        QRadialGradient light(centre, g.radius * s);
        light.setColorAt(0.0, g.color);
        // The rim keeps the glow's hue at zero alpha, so the circle fades out without a visible
        // edge.
        QColor edge = g.color;
        edge.setAlpha(0);
        light.setColorAt(1.0, edge);
        p.setBrush(light);
        p.drawEllipse(centre, g.radius * s, g.radius * s);
    }
    // A light veil so the card reads well on top.
    p.fillRect(r, withOpacity(c.black, 40 / 255.0));
}

}  // namespace tavik::auth
