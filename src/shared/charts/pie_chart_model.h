#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>

namespace tavik {

// One section of the ring chart; angles in degrees, clockwise from the right (3 o'clock).
struct PieSection {
    double value = 0.0;
    QColor color;
    double startAngle = 0.0;
    double sweepAngle = 0.0;

    bool operator==(const PieSection&) const = default;
};

// The ring chart's geometry: a 30-wide ring around a hole of radius 60, 3 apart between sections,
// drawn in a 180 square centred in a 200 box.
struct PieChartGeometry {
    static constexpr double kBoxSize = 200;
    static constexpr double kRingSize = 180;
    static constexpr double kHoleRadius = 60;
    static constexpr double kRingWidth = 30;
    static constexpr double kSectionGap = 3;
};

// Whether the ring can be drawn: at least one value and one colour.
bool pieIsValid(const QList<double>& values, const QList<QColor>& colors);

// The sections, paired by position (as many as the shorter list): each the absolute value, or 1
// each when every value is 0, sharing the full turn in proportion.
QList<PieSection> pieSections(const QList<double>& values, const QList<QColor>& colors);

// The outline of a ring section, with half the gap cut off along each of its straight edges (the
// gap keeps the same width from the hole to the outside). A single section is the whole ring.
QPainterPath pieSectionPath(QPointF center, double innerRadius, double outerRadius, const PieSection& section,
                            double gap, bool alone);

}  // namespace tavik
