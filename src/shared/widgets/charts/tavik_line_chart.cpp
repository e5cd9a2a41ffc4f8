#include "shared/widgets/charts/tavik_line_chart.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "shared/charts/chart_colors.h"
#include "shared/widgets/charts/chart_painting.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr double kLineWidth = 2.5;
constexpr double kPointRadius = 5;
constexpr double kLineTooltipGap = 12;
// The width of the strips the curves are painted in, once per size.
constexpr int kCurveStripWidth = 64;

// The cubic segments of a curve (a move, then cubics only, left to right) that reach into
// [from, to] horizontally, as a curve of their own.
QPainterPath curveBetween(const QPainterPath& curve, double from, double to) {
    QPainterPath part;
    QPointF start(curve.elementAt(0).x, curve.elementAt(0).y);
    for (int i = 1; i + 2 < curve.elementCount(); i += 3) {
        const QPointF end(curve.elementAt(i + 2).x, curve.elementAt(i + 2).y);
        if (end.x() >= from && start.x() <= to) {
            if (part.isEmpty()) {
                part.moveTo(start);
            }
            part.cubicTo(QPointF(curve.elementAt(i).x, curve.elementAt(i).y),
                         QPointF(curve.elementAt(i + 1).x, curve.elementAt(i + 1).y), end);
        }
        start = end;
    }
    return part;
}

}  // namespace

TavikLineChart::TavikLineChart(const Json& data, QWidget* parent)
    : ChartTouchWidget(parent), transition_(new ChartTransition(this, std::chrono::milliseconds(800))) {
    parsed_ = readChartData(data, u"TavikLineChart");
    rebuildModel();
}

TavikLineChart::~TavikLineChart() = default;

void TavikLineChart::setData(const Json& data) {
    previous_ = model_;
    parsed_ = readChartData(data, u"TavikLineChart");
    rebuildModel();
    if (previous_ && model_) {
        transition_->start();
    }
    update();
}

void TavikLineChart::finishTransition() {
    transition_->finish();
    update();
}

const LineChartModel* TavikLineChart::model() const {
    return model_ ? &*model_ : nullptr;
}

void TavikLineChart::rebuildModel() {
    model_.reset();
    cache_ = QPixmap();
    if (!parsed_ || parsed_->series.isEmpty()) {
        return;
    }
    ChartParsed resolved = *parsed_;
    resolved.series = resolveSeriesColors(parsed_->series, chartPalette(colors(this), gradients(this)));
    LineChartModel model(std::move(resolved));
    if (model.isDrawable()) {
        model_.emplace(std::move(model));
    }
}

std::optional<LineChartLayout> TavikLineChart::currentLayout() const {
    if (!model_) {
        return std::nullopt;
    }
    return LineChartLayout(*model_, QSizeF(size()));
}

QList<QPointF> TavikLineChart::pointsAt(const LineChartLayout& layout, int series) const {
    QList<QPointF> points = layout.points(series);
    const double t = transition_->progress();
    if (!previous_ || !transition_->isRunning() || t >= 1 || series >= previous_->data().series.size()) {
        return points;
    }
    // The curve moves from where the previous values were, on the new scale.
    const QList<double>& before = previous_->data().series[series].values;
    for (qsizetype p = 0; p < points.size() && p < before.size(); ++p) {
        const double from = layout.yFor(before[p]);
        points[p].setY(from + (points[p].y() - from) * t);
    }
    return points;
}

qsizetype TavikLineChart::indexAt(QPointF position) const {
    const std::optional<LineChartLayout> layout = currentLayout();
    return layout ? layout->indexAt(position) : -1;
}

void TavikLineChart::themeChanged() {
    rebuildModel();
}

void TavikLineChart::resizeEvent(QResizeEvent* event) {
    cache_ = QPixmap();
    QWidget::resizeEvent(event);
}

void TavikLineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!model_) {
        paintChartEmptyState(painter, rect(), this);
        return;
    }
    const LineChartLayout layout(*model_, QSizeF(size()));
    if (transition_->isRunning()) {
        paintCurves(painter, layout);
    } else {
        // Curves over many points are slow to draw: drawn once, then only the pointer moves.
        const qreal ratio = devicePixelRatioF();
        if (cache_.isNull() || cache_.size() != size() * ratio) {
            cache_ = QPixmap(size() * ratio);
            cache_.setDevicePixelRatio(ratio);
            cache_.fill(Qt::transparent);
            QPainter cachePainter(&cache_);
            if (ratio == std::floor(ratio)) {
                paintSeriesInStrips(cachePainter, layout);
            } else {
                paintSeries(cachePainter, layout);  // strips would not meet on whole device pixels
            }
            paintAxes(cachePainter, layout);
        }
        painter.drawPixmap(0, 0, cache_);
    }
    paintTouch(painter, layout);
}

void TavikLineChart::paintCurves(QPainter& painter, const LineChartLayout& layout) const {
    paintSeries(painter, layout);
    paintAxes(painter, layout);
}

QLinearGradient TavikLineChart::areaGradient(const QRectF& plot, const QColor& color) const {
    QLinearGradient under(plot.topLeft(), plot.bottomLeft());
    QColor top = color;
    top.setAlphaF(ChartInk::of(this).dark ? 0.15 : 0.12);
    QColor clear = color;
    clear.setAlpha(0);
    under.setColorAt(0, top);
    under.setColorAt(0.85, clear);
    under.setColorAt(1, clear);
    return under;
}

void TavikLineChart::paintSeries(QPainter& painter, const LineChartLayout& layout) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = layout.plot();
    const QList<ChartSeriesData>& series = model_->data().series;
    painter.setClipRect(plot);
    for (int j = 0; j < series.size(); ++j) {
        const QList<QPointF> points = pointsAt(layout, j);
        if (points.isEmpty()) {
            continue;
        }
        const QColor color = series[j].color.value_or(QColor());
        const QPainterPath curve = smoothCurve(points);
        QPainterPath area = curve;
        area.lineTo(points.last().x(), plot.bottom());
        area.lineTo(points.first().x(), plot.bottom());
        area.closeSubpath();
        painter.fillPath(area, areaGradient(plot, color));
        painter.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);
    }
    painter.restore();
}

void TavikLineChart::paintSeriesInStrips(QPainter& painter, const LineChartLayout& layout) const {
    // Qt's antialiasing rasteriser slows down sharply with the rows and the edges of one fill: a
    // curve over a year, with the area under it reaching down to the axis, took some 50 ms per
    // series in one go. Painted in narrow strips, each clipped to whole pixels, each fill holds only
    // the few segments crossing its strip, and the area under the curve is cut, at a whole row
    // below the lowest point of those segments, into that part and a plain rectangle below it.
    // Every pixel gets the same coverage as from the whole curve, so the picture is the same.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = layout.plot();
    const QList<ChartSeriesData>& series = model_->data().series;
    for (int j = 0; j < series.size(); ++j) {
        const QList<QPointF> points = pointsAt(layout, j);
        if (points.isEmpty()) {
            continue;
        }
        const QColor color = series[j].color.value_or(QColor());
        const QPainterPath curve = smoothCurve(points);
        const QLinearGradient under = areaGradient(plot, color);
        const QPen pen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        for (int left = int(std::floor(plot.left())); left < plot.right(); left += kCurveStripWidth) {
            // The segments reaching into the strip and a little beyond it, so that their ends
            // (the caps, the closing sides of the area) fall outside.
            const double margin = kLineWidth + 4;
            const QPainterPath part = curveBetween(curve, left - margin, left + kCurveStripWidth + margin);
            if (part.isEmpty()) {
                continue;
            }
            painter.save();
            painter.setClipRect(plot);
            painter.setClipRect(QRect(left, int(std::floor(plot.top())) - 1, kCurveStripWidth,
                                      int(std::ceil(plot.height())) + 2),
                                Qt::IntersectClip);
            const QRectF box = part.controlPointRect();
            const double cut = std::ceil(box.bottom());
            QPainterPath area = part;
            const double first = part.elementAt(0).x;
            const double last = part.currentPosition().x();
            const double floor = std::min(cut, plot.bottom());
            area.lineTo(last, floor);
            area.lineTo(first, floor);
            area.closeSubpath();
            painter.fillPath(area, under);
            if (cut < plot.bottom()) {
                QPainterPath below;
                below.moveTo(first, cut);
                below.lineTo(last, cut);
                below.lineTo(last, plot.bottom());
                below.lineTo(first, plot.bottom());
                below.closeSubpath();
                painter.fillPath(below, under);
            }
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(part);
            painter.restore();
        }
    }
    painter.restore();
}

void TavikLineChart::paintAxes(QPainter& painter, const LineChartLayout& layout) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ChartInk ink = ChartInk::of(this);
    const QRectF plot = layout.plot();
    const QFont font = chartFont(11, 500);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    painter.setPen(ink.axisText);
    for (const ChartAxisLabel& label : model_->leftLabels()) {
        const double y = layout.yFor(label.value);
        painter.drawText(QRectF(0, y - lineHeight / 2, plot.left() - 6, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    if (model_->data().labels) {
        for (qsizetype p = 0; p < model_->pointCount(); ++p) {
            const QString text = model_->bottomLabel(p);
            if (text.isEmpty()) {
                continue;
            }
            const double w = metrics.horizontalAdvance(text) + 2;
            painter.drawText(QRectF(layout.xFor(double(p)) - w / 2, plot.bottom() + 8, w, lineHeight),
                             Qt::AlignCenter, text);
        }
    }
    painter.restore();
}

void TavikLineChart::paintTouch(QPainter& painter, const LineChartLayout& layout) const {
    // The touched category: a dashed line and a ringed dot on each curve, then the tooltip.
    const ChartInk ink = ChartInk::of(this);
    const QRectF plot = layout.plot();
    const QList<ChartSeriesData>& series = model_->data().series;
    painter.setRenderHint(QPainter::Antialiasing);
    if (touchedIndex() < 0 || touchedIndex() >= model_->pointCount()) {
        return;
    }
    const double x = layout.xFor(double(touchedIndex()));
    double highest = plot.bottom();
    for (int j = 0; j < series.size(); ++j) {
        if (touchedIndex() >= series[j].values.size()) {
            continue;
        }
        const QPointF point(x, layout.yFor(series[j].values[touchedIndex()]));
        QPen dashed(ink.touchLine, 1, Qt::CustomDashLine);
        dashed.setDashPattern({4, 4});
        painter.setPen(dashed);
        painter.drawLine(point, QPointF(x, plot.bottom()));
        painter.setPen(QPen(ink.pointRing, 2.5));
        painter.setBrush(series[j].color.value_or(QColor()));
        painter.drawEllipse(point, kPointRadius, kPointRadius);
        highest = std::min(highest, point.y());
    }
    const ChartTooltipBox box(model_->tooltip(touchedIndex()), ink, Qt::AlignHCenter);
    box.paint(painter,
              box.place(QPointF(x, highest), kLineTooltipGap, kLineTooltipGap, QRectF(rect()), false));
}

}  // namespace tavik
