#include "shared/widgets/charts/tavik_line_chart.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "shared/charts/chart_colors.h"
#include "shared/widgets/charts/chart_painting.h"
#include "shared/widgets/charts/parallel_strips.h"
#include "shared/widgets/charts/strip_outline.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr double kLineWidth = 2.5;
constexpr double kPointRadius = 5;
constexpr double kLineTooltipGap = 12;
// The width of the strips the curves are painted in, once per size.
constexpr int kCurveStripWidth = 32;
// How far beside a strip a segment of a curve is still painted with the area under it: farther than
// the rasteriser's rounding (a 64th of a pixel) of its ends, so that a segment left out never reaches
// the strip's columns.
constexpr double kAreaStripMargin = 1.0 / 16;
// Where, down the plot, the area's gradient has faded out wholly.
constexpr double kAreaFadedAt = 0.85;

// The cubic segments of a curve (a move, then cubics only, left to right) that reach into
// [from, to] horizontally, as a curve of their own.
QPainterPath curveBetween(const QPainterPath& curve, double from, double to) {
    // Segment s runs from element 3s to element 3s + 3; their ends go left to right.
    const int segments = (curve.elementCount() - 1) / 3;
    const auto at = [&curve](int element) {
        return QPointF(curve.elementAt(element).x, curve.elementAt(element).y);
    };
    // The number of segments for which `before` holds (it holds for a first run of them). A plain
    // binary search: Clang 14 cannot compile libstdc++'s range algorithms over an iota view.
    const auto count = [segments](const auto& before) {
        int low = 0;
        int high = std::max(0, segments);
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (before(middle)) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    };
    const int first = count([&](int s) { return at(3 * s + 3).x() < from; });
    const int last = count([&](int s) { return at(3 * s).x() <= to; });
    QPainterPath part;
    if (first >= last) {
        return part;
    }
    // Room for the segments and the sides that close the area under them.
    part.reserve(3 * (last - first) + 4);
    part.moveTo(at(3 * first));
    for (int s = first; s < last; ++s) {
        part.cubicTo(at(3 * s + 1), at(3 * s + 2), at(3 * s + 3));
    }
    return part;
}

// The area under a curve, for one strip of whole pixel columns (the painter clipped to it): the
// segments reaching into the strip, closed down to the axis by sides falling outside it. It is cut
// at a whole row below their lowest point into that part and a plain rectangle, which stops at
// `visibleBottom` (below it the area's brush paints nothing).
void paintAreaStrip(QPainter& painter, const QPainterPath& curve, const QBrush& under, const QRect& strip,
                    double visibleBottom, double axis) {
    // The segments, closed below them in place (a copy would be made anew by the first line added).
    QPainterPath area =
        curveBetween(curve, strip.left() - kAreaStripMargin, strip.left() + strip.width() + kAreaStripMargin);
    if (area.isEmpty()) {
        return;
    }
    const double cut = std::ceil(area.controlPointRect().bottom());
    const double first = area.elementAt(0).x;
    const double last = area.currentPosition().x();
    area.lineTo(last, std::min(cut, axis));
    area.lineTo(first, std::min(cut, axis));
    area.closeSubpath();
    painter.fillPath(area, under);
    const bool acrossTheStrip = first <= strip.left() && last >= strip.left() + strip.width();
    if (cut < visibleBottom && visibleBottom == std::floor(visibleBottom) && acrossTheStrip) {
        // Whole rows across the strip's columns: every pixel fully covered, which a plain fill of the
        // rectangle gives without working out the coverage of its edges.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(strip.left(), int(cut), strip.width(), int(visibleBottom - cut)), under);
        painter.restore();
    } else if (cut < visibleBottom) {
        QPainterPath below;
        below.addRect(QRectF(QPointF(first, cut), QPointF(last, visibleBottom)));
        painter.fillPath(below, under);
    }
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
    cache_ = QImage();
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
    cache_ = QImage();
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
        if (renewChartCache(cache_, this)) {
            const qreal ratio = cache_.devicePixelRatio();
            if (ratio == std::floor(ratio)) {
                paintSeriesInStrips(cache_, layout);
            } else {
                QPainter cachePainter(&cache_);
                paintSeries(cachePainter, layout);  // strips would not meet on whole device pixels
            }
            QPainter cachePainter(&cache_);
            paintLonePoints(cachePainter, layout);
            paintAxes(cachePainter, layout);
        }
        painter.drawImage(0, 0, cache_);
    }
    paintTouch(painter, layout);
}

void TavikLineChart::paintCurves(QPainter& painter, const LineChartLayout& layout) const {
    paintSeries(painter, layout);
    paintLonePoints(painter, layout);
    paintAxes(painter, layout);
}

QLinearGradient TavikLineChart::areaGradient(const QRectF& plot, const QColor& color) const {
    QLinearGradient under(plot.topLeft(), plot.bottomLeft());
    QColor top = color;
    top.setAlphaF(ChartInk::of(this).dark ? 0.15 : 0.12);
    QColor clear = color;
    clear.setAlpha(0);
    under.setColorAt(0, top);
    under.setColorAt(kAreaFadedAt, clear);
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

void TavikLineChart::paintLonePoints(QPainter& painter, const LineChartLayout& layout) const {
    const QList<ChartSeriesData>& series = model_->data().series;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int j = 0; j < series.size(); ++j) {
        const QList<QPointF> points = pointsAt(layout, j);
        if (points.size() == 1) {
            painter.setBrush(series[j].color.value_or(QColor()));
            painter.drawEllipse(points.first(), kPointRadius, kPointRadius);
        }
    }
    painter.restore();
}

void TavikLineChart::paintSeriesInStrips(QImage& canvas, const LineChartLayout& layout) const {
    // Qt's antialiasing rasteriser renders a fill in bands of some twenty rows and walks every edge
    // of the fill again for each band: a curve over a year, with the area under it reaching down to
    // the axis, took some 50 ms per series in one go. Painted in narrow strips, each clipped to whole
    // pixels, each fill holds only the edges near its strip: the segments of the area reaching into
    // it, and the part of the stroke's outline (worked out once per series) near it. Each strip paints
    // on an image of its own columns, so that the rasteriser works out no pixel beside them. Every
    // pixel gets the same coverage and colour as from the whole curve, so the picture is the same;
    // and as each strip touches only its own columns, strips are painted on several threads at once.
    const QRectF plot = layout.plot();
    const QList<ChartSeriesData>& series = model_->data().series;
    // Qt strokes with a curve tolerance set by the painter's scale, QPainterPathStroker with the one
    // of scale 1: its outline is Qt's own only on an unscaled device.
    const bool unscaled = canvas.devicePixelRatio() == 1;
    struct SeriesInk {
        QPainterPath curve;
        QLinearGradient under;
        QPen pen;
        std::optional<StripOutline> stroke;
    };
    const int firstLeft = int(std::floor(plot.left()));
    const int strips = int(std::ceil((plot.right() - firstLeft) / kCurveStripWidth));
    // Everything the strips read is made here, before any is painted, and only read after.
    std::vector<SeriesInk> inks;
    for (int j = 0; j < series.size(); ++j) {
        const QList<QPointF> points = pointsAt(layout, j);
        if (points.isEmpty()) {
            continue;
        }
        const QColor color = series[j].color.value_or(QColor());
        SeriesInk ink{.curve = smoothCurve(points),
                      .under = areaGradient(plot, color),
                      .pen = QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
        inks.push_back(std::move(ink));
    }
    if (unscaled) {
        // Each series' stroke outline, on its own thread (each reads only its own curve).
        runInParallel(int(inks.size()), [&inks, firstLeft, strips](int j) {
            SeriesInk& ink = inks[j];
            ink.stroke.emplace(QPainterPathStroker(ink.pen).createStroke(ink.curve), firstLeft,
                               kCurveStripWidth, strips);
        });
    }
    // Below this row the area's gradient is wholly transparent (with a little room for rounding).
    const double faded = std::ceil(plot.top() + (kAreaFadedAt + 0.02) * plot.height());
    const int top = int(std::floor(plot.top())) - 1;
    const int height = int(std::ceil(plot.height())) + 2;
    // The strips cover the plot's columns; clipped to its rows too where something reaches out of
    // them (a stroke at an end of the axis) or where the plot's edges fall between pixels.
    bool reachesOut = QRectF(plot.toAlignedRect()) != plot;
    for (const SeriesInk& ink : inks) {
        const QRectF bounds = ink.curve.controlPointRect();
        reachesOut = reachesOut || bounds.top() - kLineWidth < plot.top() ||
                     bounds.bottom() + kLineWidth > plot.bottom();
    }
    paintStripsInParallel(
        canvas, firstLeft, int(std::ceil(plot.right())), kCurveStripWidth, QPainter::Antialiasing,
        [&](QPainter& painter, int strip) {
            const int left = firstLeft + strip * kCurveStripWidth;
            const int right = left + kCurveStripWidth;
            if (reachesOut) {
                painter.setClipRect(plot);
            }
            const QRect columns(left, top, kCurveStripWidth, height);
            for (const SeriesInk& ink : inks) {
                paintAreaStrip(painter, ink.curve, ink.under, columns, std::min(plot.bottom(), faded),
                               plot.bottom());
                if (ink.stroke) {
                    painter.fillPath(ink.stroke->strip(strip), ink.pen.brush());
                } else {
                    // The segments reaching a little beyond the strip, so that their caps fall outside.
                    const double margin = kLineWidth + 4;
                    painter.setPen(ink.pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawPath(curveBetween(ink.curve, left - margin, right + margin));
                }
            }
        });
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
