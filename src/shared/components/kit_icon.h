#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tavik {

// The kit's line icons, drawn as vectors on a 24-unit grid with rounded ends, so they stay crisp
// at any size and take any colour.
enum class KitIcon {
    checkCircle,
    errorCircle,
    warningTriangle,
    infoCircle,
    bell,
    close,
    backspace,
    editNote,
    photoLibrary,
    camera,
};

void paintKitIcon(QPainter& painter, KitIcon icon, const QRectF& box, const QColor& color);

// The icon as a square pixmap of `size` logical pixels at the screen's pixel ratio.
QPixmap kitIconPixmap(KitIcon icon, int size, const QColor& color);
// A QIcon for buttons: `color` normally, `disabledColor` in the disabled state.
QIcon kitIconForButton(KitIcon icon, int size, const QColor& color, const QColor& disabledColor);

}  // namespace tavik
