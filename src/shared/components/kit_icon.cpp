#include "shared/components/kit_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace tavik {

namespace {

QPainterPath circle(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath line(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// The strokes of each icon on the 24-unit grid, and dots drawn as filled discs.
struct Glyph {
    QList<QPainterPath> strokes;
    QList<QPointF> dots;
};

Glyph glyphOf(KitIcon icon) {
    switch (icon) {
        case KitIcon::checkCircle:
            return {{circle(12, 12, 9), polyline({{8, 12.5}, {11, 15.5}, {16.5, 9.5}})}, {}};
        case KitIcon::errorCircle:
            return {{circle(12, 12, 9), line({12, 7.5}, {12, 12.5})}, {{12, 16.3}}};
        case KitIcon::warningTriangle: {
            QPainterPath triangle;
            triangle.moveTo(10.3, 4.3);
            triangle.cubicTo(11.05, 3.0, 12.95, 3.0, 13.7, 4.3);
            triangle.lineTo(21.2, 17.3);
            triangle.cubicTo(21.95, 18.6, 21.0, 20.2, 19.5, 20.2);
            triangle.lineTo(4.5, 20.2);
            triangle.cubicTo(3.0, 20.2, 2.05, 18.6, 2.8, 17.3);
            triangle.closeSubpath();
            return {{triangle, line({12, 9.5}, {12, 13.5})}, {{12, 16.8}}};
        }
        case KitIcon::infoCircle:
            return {{circle(12, 12, 9), line({12, 11.5}, {12, 16.5})}, {{12, 8}}};
        case KitIcon::bell: {
            QPainterPath bell;
            bell.moveTo(6, 16.5);
            bell.lineTo(6, 11);
            bell.arcTo(QRectF(6, 5, 12, 12), 180, -180);
            bell.lineTo(18, 16.5);
            bell.lineTo(19.5, 18);
            bell.lineTo(4.5, 18);
            bell.closeSubpath();
            QPainterPath clapper;
            clapper.moveTo(10, 20.5);
            clapper.quadTo(12, 22, 14, 20.5);
            return {{bell, clapper, line({12, 3}, {12, 5})}, {}};
        }
        case KitIcon::close:
            return {{line({6, 6}, {18, 18}), line({18, 6}, {6, 18})}, {}};
        case KitIcon::backspace: {
            QPainterPath body;
            body.moveTo(8.5, 5);
            body.lineTo(19, 5);
            body.quadTo(21, 5, 21, 7);
            body.lineTo(21, 17);
            body.quadTo(21, 19, 19, 19);
            body.lineTo(8.5, 19);
            body.lineTo(2.8, 12);
            body.closeSubpath();
            return {{body, line({11, 9.5}, {16, 14.5}), line({16, 9.5}, {11, 14.5})}, {}};
        }
        case KitIcon::editNote:
            return {{polyline({{13, 20}, {5.5, 20}, {5.5, 3.5}, {14.5, 3.5}, {18.5, 7.5}, {18.5, 10}}),
                     line({8.5, 9}, {13, 9}), line({8.5, 12.5}, {15, 12.5}),
                     polyline({{15, 20.5}, {15, 18.5}, {19.8, 13.7}, {21.8, 15.7}, {17, 20.5}}, true)},
                    {}};
        case KitIcon::photoLibrary:
            return {{roundedRect(7.5, 3, 13.5, 13.5, 2),
                     polyline({{3.5, 7.5}, {3.5, 19}, {3.5, 20.5}, {16.5, 20.5}}),
                     polyline({{8.5, 14.5}, {12, 10.5}, {14.5, 13}, {16, 11.5}, {20, 15.5}})},
                    {{16.5, 7}}};
        case KitIcon::camera:
            return {{polyline({{3, 9}, {3, 18.5}, {21, 18.5}, {21, 9}, {17, 9}, {15.5, 6}, {8.5, 6}, {7, 9}},
                              true),
                     circle(12, 13.3, 3.3)},
                    {}};
    }
    return {};
}

}  // namespace

void paintKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color) {
    const Glyph glyph = glyphOf(icon);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath& path : glyph.strokes) {
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QPointF& dot : glyph.dots) {
        painter.drawEllipse(dot, 1.25, 1.25);
    }
    painter.restore();
}

QPixmap kitIconPixmap(KitIcon icon, int size, const QColor& color) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintKitIcon(painter, icon, QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon kitIconForButton(KitIcon icon, int size, const QColor& color, const QColor& disabledColor) {
    QIcon result;
    result.addPixmap(kitIconPixmap(icon, size, color), QIcon::Normal);
    result.addPixmap(kitIconPixmap(icon, size, disabledColor), QIcon::Disabled);
    return result;
}

}  // namespace tavik
