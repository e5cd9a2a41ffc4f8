#pragma once

// The line icons of the sign-in and onboarding screens, drawn from small SVG paths on a 24-unit
// grid in any colour.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace tavik::auth {

enum class LineIcon {
    eye,
    eyeOff,
    person,
    tablet,
    checkCircle,
    chevronDown,
    lockReset,
    mail,
    storefront,
    clock,
    sliders,
    creditCard,
    padlock,
    bolt,
    receipt,
    listCheck,
    gear,
    till,
    table,
    banknotes,
    ticket,
    arrowsLeftRight,
    bell,
    box,
    shelves,
    split,
    link,
    glass,
    ruler,
    trendingDown,
    fastfood,
    plusCircle,
    qrCode,
    printer,
    plus,
    arrowUpRight,
    menuBook,
    info,
    check,
    waveHand,
    trash,
    save,
};

QPixmap lineIconPixmap(LineIcon icon, int size, const QColor& color);
QIcon lineIconForButton(LineIcon icon, int size, const QColor& color, const QColor& disabledColor);

}  // namespace tavik::auth
