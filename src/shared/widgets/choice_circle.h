#pragma once

// The round mark of a single-choice component, shared by the till's and the customer's product
// sheets: an empty ring, or a disc of the chosen colour with a white check mark; in between (a
// change being animated) the ring takes the chosen colour as the disc fills in.

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavik {

struct ChoiceCircleLook {
    QColor selected;
    QColor border;
    // The check mark's colour (white).
    QColor mark;
    qreal borderWidth = 2;
    // Space between the disc's edge and the check mark, on each side.
    qreal markInset = 3;
};

// `box` is the circle's rectangle; `chosen` runs from 0 (an empty ring) to 1 (the filled disc).
void paintChoiceCircle(QPainter& painter, const QRectF& box, qreal chosen, const ChoiceCircleLook& look);

}  // namespace tavik
