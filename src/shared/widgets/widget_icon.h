#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tavik {

// The line icons of the kit's display widgets (navigation, documents, receipts), on a 24-unit
// grid with rounded ends, in any colour. The status icons (check, close...) are KitIcon's.
enum class WidgetIcon {
    chevronLeft,
    chevronRight,
    chevronDown,
    plus,
    folder,
    document,
    eye,
    download,
    emptyCircle,
    speechBubble,
    subdirectoryArrow,
    discount,
    inbox,
    search,
    cutlery,
    lockOutline,
};

void paintWidgetIcon(QPainter& painter, WidgetIcon icon, const QRectF& box, const QColor& color);
// The icon as a square pixmap of `size` logical pixels at the screen's pixel ratio.
QPixmap widgetIconPixmap(WidgetIcon icon, int size, const QColor& color);
// A QIcon for buttons: `color` normally, `disabledColor` in the disabled state.
QIcon widgetIconForButton(WidgetIcon icon, int size, const QColor& color, const QColor& disabledColor);

}  // namespace tavik
