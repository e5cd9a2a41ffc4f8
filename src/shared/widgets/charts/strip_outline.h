#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

namespace tavik {

// A filled outline (a stroke's, an area's) cut down for one vertical strip of whole pixels, so that
// Qt's antialiased fill walks only the edges near the strip instead of the whole outline in every
// band of rows it renders.
//
// The rasteriser adds up, row by row, what each edge of the outline contributes to the cells it
// crosses; a pixel's coverage is the sum over its row up to it. A closed loop lying wholly left of
// the strip adds nothing to any row's sum, and one lying right of it is never summed into the
// strip. So each run of elements lying wholly on one side of the strip is replaced by a straight
// line between the run's ends, on that same side, and the rest is kept point for point: filled
// clipped to the strip, the cut outline gives exactly the pixels the whole outline gives there.
class StripOutline {
  public:
    // The outline cut for `count` strips `width` pixels wide, the first starting at column `left`.
    StripOutline(const QPainterPath& outline, int left, int width, int count);

    // The outline for strip `index`, to be filled clipped to its columns (with the same transform).
    QPainterPath strip(int index) const;

  private:
    struct Element {
        bool curve = false;
        QPointF control1;
        QPointF control2;
        QPointF end;
    };
    struct Contour {
        QPointF start;
        QList<Element> elements;  // the last one ends back at start
    };
    struct Near {
        qsizetype contour;
        qsizetype element;
    };

    QPointF startOf(const Contour& contour, qsizetype element) const;

    QList<Contour> contours_;
    Qt::FillRule fillRule_;
    QList<QList<Near>> nearStrip_;  // per strip, the elements reaching near it, in outline order
};

}  // namespace tavik
