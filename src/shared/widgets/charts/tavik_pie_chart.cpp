/*
 * Draws a ring of sections computed from the values and the parsed colours, and animates it when
 * either changes. Each setter takes the sections as they stand, stores the new data and passes the
 * old sections to changed(), which keeps them as the starting point and asks for a repaint.
 * paintEvent() computes the current sections again and blends their angles from the kept ones
 * while the transition runs.
 */
#include "shared/widgets/charts/tavik_pie_chart.h"

#include <QLinearGradient>
#include <QPainter>

#include "shared/charts/chart_colors.h"
#include "shared/widgets/charts/chart_painting.h"

namespace tavik {

TavikPieChart::TavikPieChart(QList<double> values, QStringList colors, QWidget* parent)
    : QWidget(parent),
      values_(std::move(values)),
      colorTexts_(std::move(colors)),
      transition_(new ChartTransition(this, std::chrono::milliseconds(600))) {
    parsedColors_ = parsePieColors(colorTexts_);
    colorReads_ = 1;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TavikPieChart::~TavikPieChart() = default;

QSize TavikPieChart::sizeHint() const {
    return {int(PieChartGeometry::kBoxSize), int(PieChartGeometry::kBoxSize)};
}

QList<PieSection> TavikPieChart::sections() const {
    if (!pieIsValid(values_, parsedColors_)) {
        return {};
    }
    return pieSections(values_, parsedColors_);
}

void TavikPieChart::setValues(QList<double> values) {
    // Taken before values_ is replaced: sections() computes from the members, so a later call
    // would return the new figures and leave nothing to move from.
    const QList<PieSection> before = sections();
    values_ = std::move(values);
    changed(before);
}

void TavikPieChart::setColors(const QStringList& colors) {
    if (colors == colorTexts_) {
        return;
    }
    const QList<PieSection> before = sections();
    colorTexts_ = colors;
    parsedColors_ = parsePieColors(colorTexts_);
    ++colorReads_;
    changed(before);
}

void TavikPieChart::changed(const QList<PieSection>& before) {
    previous_ = before;
    // Old and new sections are paired by index, so a change from three to four sections shows at
    // once, as does the first data after an empty ring.
    if (!before.isEmpty() && before.size() == sections().size()) {
        transition_->start();
    }
    update();
}

void TavikPieChart::finishTransition() {
    transition_->finish();
    update();
}

void TavikPieChart::paintEvent(QPaintEvent*) {
    QList<PieSection> shown = sections();
    if (shown.isEmpty()) {
        return;
    }
    // Sections move from their previous angles when only the figures changed.
    const double t = transition_->progress();
    // The size is checked as well because a change of count does not stop a running transition,
    // and previous_[j] could then pass the end of the list. Halfway, a start angle going from 90
    // to 120 is drawn at 105; colours are not blended.
    if (transition_->isRunning() && previous_.size() == shown.size()) {
        for (qsizetype j = 0; j < shown.size(); ++j) {
            shown[j].startAngle =
                previous_[j].startAngle + (shown[j].startAngle - previous_[j].startAngle) * t;
            shown[j].sweepAngle =
                previous_[j].sweepAngle + (shown[j].sweepAngle - previous_[j].sweepAngle) * t;
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    const double outer = PieChartGeometry::kRingSize / 2;
    const double inner = PieChartGeometry::kHoleRadius;
    const QRectF ring(center.x() - outer, center.y() - outer, 2 * outer, 2 * outer);
    painter.setPen(Qt::NoPen);
    for (const PieSection& section : shown) {
        if (section.sweepAngle <= 0) {
            continue;
        }
        // The gradient spans the whole ring, not the section, so the sections share one fall of
        // light from top to bottom.
        QLinearGradient fill(ring.topLeft(), ring.bottomLeft());
        fill.setColorAt(0, lighterTint(section.color, 0.14));
        fill.setColorAt(1, section.color);
        painter.setBrush(fill);
        painter.drawPath(
            pieSectionPath(center, inner, outer, section, PieChartGeometry::kSectionGap, shown.size() == 1));
    }
}

}  // namespace tavik
