#include "shared/widgets/widget_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace tavik {

namespace {

// The SVG elements of each icon, stroked in the icon's colour.
const char* elementsOf(WidgetIcon icon) {
    switch (icon) {
        case WidgetIcon::chevronLeft:
            return R"(<path d="M14.5 6l-6 6 6 6"/>)";
        case WidgetIcon::chevronRight:
            return R"(<path d="M9.5 6l6 6-6 6"/>)";
        case WidgetIcon::chevronDown:
            return R"(<path d="M6 9.5l6 6 6-6"/>)";
        case WidgetIcon::plus:
            return R"(<path d="M12 5v14M5 12h14"/>)";
        case WidgetIcon::folder:
            return R"(<path d="M3.5 7.5a2 2 0 0 1 2-2h4l2 2.5h7a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2z"/>)";
        case WidgetIcon::document:
            return R"(<path d="M7 3.5h6.5l4.5 4.5v11a1.5 1.5 0 0 1-1.5 1.5h-9.5a1.5 1.5 0 0 1-1.5-1.5v-14a1.5 1.5 0 0 1 1.5-1.5z"/>)"
                   R"(<path d="M13.5 3.5v4.5h4.5M8.5 13h7M8.5 16.5h5"/>)";
        case WidgetIcon::eye:
            return R"(<path d="M2.5 12s3.5-6.5 9.5-6.5 9.5 6.5 9.5 6.5-3.5 6.5-9.5 6.5-9.5-6.5-9.5-6.5z"/>)"
                   R"(<circle cx="12" cy="12" r="3"/>)";
        case WidgetIcon::download:
            return R"(<path d="M12 4v11M7.5 10.5l4.5 4.5 4.5-4.5M5 19.5h14"/>)";
        case WidgetIcon::emptyCircle:
            return R"(<circle cx="12" cy="12" r="8.5"/>)";
        case WidgetIcon::speechBubble:
            return R"(<path d="M5.5 5h13a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-8l-4.5 3.5v-3.5h-0.5a2 2 0 0 1-2-2v-7.5a2 2 0 0 1 2-2z"/>)";
        case WidgetIcon::subdirectoryArrow:
            return R"(<path d="M6 4.5v7a2.5 2.5 0 0 0 2.5 2.5h10M14.5 10l4 4-4 4"/>)";
        case WidgetIcon::discount:
            return R"(<path d="M3.5 12.5v-7a2 2 0 0 1 2-2h7l8 8a2 2 0 0 1 0 2.8l-6.2 6.2a2 2 0 0 1-2.8 0z"/>)"
                   R"(<circle cx="8" cy="8" r="1.3"/>)";
        case WidgetIcon::inbox:
            return R"(<path d="M4 13.5l2.2-7.3a1.5 1.5 0 0 1 1.4-1.2h8.8a1.5 1.5 0 0 1 1.4 1.2l2.2 7.3v4.5a1.5 1.5 0 0 1-1.5 1.5h-13a1.5 1.5 0 0 1-1.5-1.5z"/>)"
                   R"(<path d="M4 13.5h4.5l1 2h5l1-2h4.5"/>)";
        case WidgetIcon::search:
            return R"(<circle cx="10.5" cy="10.5" r="6"/><path d="M15 15l5 5"/>)";
        case WidgetIcon::cutlery:
            return R"(<path d="M7 3.5v6a2 2 0 0 0 4 0v-6M9 3.5v17M16.5 20.5v-17c-2 1-3 3.5-3 6.5v4h3"/>)";
        case WidgetIcon::lockOutline:
            return R"(<rect x="5" y="10.5" width="14" height="10" rx="2"/><path d="M8 10.5v-3a4 4 0 0 1 8 0v3"/>)"
                   R"(<path d="M12 14.5v2"/>)";
    }
    return "";
}

}  // namespace

void paintWidgetIcon(QPainter& painter, WidgetIcon icon, const QRectF& box, const QColor& color) {
    const QString svg =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
            "stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"1.8\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\">%3</svg>")
            .arg(color.name(QColor::HexRgb))
            .arg(color.alphaF())
            .arg(QLatin1StringView(elementsOf(icon)));
    QSvgRenderer renderer(svg.toUtf8());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, box);
    painter.restore();
}

QPixmap widgetIconPixmap(WidgetIcon icon, int size, const QColor& color) {
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintWidgetIcon(painter, icon, QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon widgetIconForButton(WidgetIcon icon, int size, const QColor& color, const QColor& disabledColor) {
    QIcon result;
    result.addPixmap(widgetIconPixmap(icon, size, color), QIcon::Normal);
    result.addPixmap(widgetIconPixmap(icon, size, disabledColor), QIcon::Disabled);
    return result;
}

}  // namespace tavik
