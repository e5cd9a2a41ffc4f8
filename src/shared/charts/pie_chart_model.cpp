#include "shared/charts/pie_chart_model.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace tavik {

bool pieIsValid(const QList<double>& values, const QList<QColor>& colors) {
    return !values.isEmpty() && !colors.isEmpty();
}

QList<PieSection> pieSections(const QList<double>& values, const QList<QColor>& colors) {
    QList<PieSection> sections;
    double total = 0;
    for (double v : values) {
        total += std::abs(v);
    }
    const qsizetype count = std::min(values.size(), colors.size());
    double drawn = 0;
    for (qsizetype j = 0; j < count; ++j) {
        const double value = total == 0 ? 1.0 : std::abs(values[j]);
        sections.append(PieSection{value, colors[j], 0.0, 0.0});
        drawn += value;
    }
    if (!(drawn > 0) || !std::isfinite(drawn)) {
        return {};
    }
    double start = 0;
    for (PieSection& s : sections) {
        s.startAngle = start;
        s.sweepAngle = s.value / drawn * 360.0;
        start += s.sweepAngle;
    }
    return sections;
}

QPainterPath pieSectionPath(QPointF center, double innerRadius, double outerRadius, const PieSection& section,
                            double gap, bool alone) {
    QPainterPath ring;
    const QRectF outer(center.x() - outerRadius, center.y() - outerRadius, 2 * outerRadius, 2 * outerRadius);
    const QRectF inner(center.x() - innerRadius, center.y() - innerRadius, 2 * innerRadius, 2 * innerRadius);
    if (alone || section.sweepAngle >= 360.0) {
        ring.addEllipse(outer);
        QPainterPath hole;
        hole.addEllipse(inner);
        return ring.subtracted(hole);
    }
    // QPainterPath angles run counter-clockwise; sections go clockwise.
    const double start = -section.startAngle;
    const double sweep = -section.sweepAngle;
    ring.arcMoveTo(outer, start);
    ring.arcTo(outer, start, sweep);
    ring.arcTo(inner, start + sweep, -sweep);
    ring.closeSubpath();
    if (gap <= 0) {
        return ring;
    }
    // Cut a band of the gap's width along both straight edges.
    QPainterPathStroker stroker;
    stroker.setWidth(gap);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath edges;
    for (double angle : {section.startAngle, section.startAngle + section.sweepAngle}) {
        QLineF edge = QLineF::fromPolar(outerRadius + gap, -angle);
        edge.translate(center);
        edges.moveTo(center);
        edges.lineTo(edge.p2());
    }
    return ring.subtracted(stroker.createStroke(edges));
}

}  // namespace tavik
