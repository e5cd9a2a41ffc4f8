#include "shared/charts/line_chart_model.h"

#include <algorithm>
#include <cmath>

#include "shared/charts/chart_format.h"

namespace tavik {

LineChartModel::LineChartModel(ChartParsed data)
    : data_(std::move(data)), axis_(lineChartAxis(data_.series)) {}

bool LineChartModel::isDrawable() const {
    return axis_ && axis_->isFinite() && axis_->maxY > axis_->minY && pointCount() > 0;
}

QList<ChartAxisLabel> LineChartModel::leftLabels() const {
    QList<ChartAxisLabel> labels;
    if (!axis_) {
        return labels;
    }
    const QList<double> ticks = axis_->ticks();
    for (double v : ticks) {
        const double tolerance = axis_->interval * 1e-6;
        if (std::abs(v - axis_->minY) <= tolerance || std::abs(v - axis_->maxY) <= tolerance) {
            continue;
        }
        labels.append({v, formatAxisValue(kSuffix, v)});
    }
    return labels;
}

QString LineChartModel::bottomLabel(qsizetype position) const {
    if (!data_.labels || position < 0 || position >= data_.labels->size()) {
        return {};
    }
    // Ticks fall every k categories; counted on the number of labels.
    const int step = lineLabelStep(data_.labels->size());
    return position % step == 0 ? data_.labels->at(position) : QString();
}

ChartTooltip LineChartModel::tooltip(qsizetype position) const {
    ChartTooltip tip;
    if (data_.labels && position >= 0 && position < data_.labels->size()) {
        tip.title = data_.labels->at(position);
    }
    for (int j = 0; j < data_.series.size(); ++j) {
        const ChartSeriesData& s = data_.series[j];
        if (position < 0 || position >= s.values.size()) {
            continue;  // no point of this curve there
        }
        tip.entries.append({s.color.value_or(QColor()), chartSeriesName(s.name, j),
                            trimChartNumber(s.values[position]) + kSuffix});
    }
    return tip;
}

// ---- layout ----

LineChartLayout::LineChartLayout(const LineChartModel& model, QSizeF size) : model_(&model) {
    const double bottom = model.data().labels ? LineChartModel::kBottomAxisHeight : 0.0;
    plot_ = QRectF(LineChartModel::kLeftAxisWidth, LineChartModel::kTopInset,
                   std::max(0.0, size.width() - LineChartModel::kLeftAxisWidth - LineChartModel::kRightInset),
                   std::max(0.0, size.height() - LineChartModel::kTopInset - bottom));
}

double LineChartLayout::xFor(double position) const {
    const double last = double(model_->pointCount() - 1);
    if (last <= 0) {
        return plot_.center().x();  // one category: in the middle
    }
    return plot_.left() + position / last * plot_.width();
}

double LineChartLayout::yFor(double value) const {
    const std::optional<YAxisConfig>& axis = model_->axis();
    if (!axis || axis->maxY <= axis->minY) {
        return plot_.center().y();
    }
    return plot_.bottom() - (value - axis->minY) / (axis->maxY - axis->minY) * plot_.height();
}

QList<QPointF> LineChartLayout::points(int series) const {
    QList<QPointF> result;
    const QList<double>& values = model_->data().series.at(series).values;
    result.reserve(values.size());
    for (qsizetype p = 0; p < values.size(); ++p) {
        result.append(QPointF(xFor(double(p)), yFor(values[p])));
    }
    return result;
}

qsizetype LineChartLayout::indexAt(QPointF point) const {
    const qsizetype count = model_->pointCount();
    if (count < 1) {
        return -1;
    }
    const double last = double(count - 1);
    const double nearest =
        last <= 0 ? 0.0
                  : std::clamp(std::round((point.x() - plot_.left()) / plot_.width() * last), 0.0, last);
    const qsizetype index = qsizetype(nearest);
    return std::abs(xFor(double(index)) - point.x()) <= LineChartModel::kTouchDistance ? index : -1;
}

QPainterPath smoothCurve(const QList<QPointF>& points, double smoothness) {
    QPainterPath path;
    if (points.isEmpty()) {
        return path;
    }
    path.moveTo(points.first());
    const qsizetype n = points.size();
    // The tangent at each point, flat where the curve turns.
    QList<QPointF> tangents(n, QPointF());
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF previous = points[std::max<qsizetype>(0, i - 1)];
        const QPointF next = points[std::min(n - 1, i + 1)];
        QPointF t = (next - previous) / 2 * smoothness;
        const double before = points[i].y() - previous.y();
        const double after = next.y() - points[i].y();
        if (before * after <= 0) {
            t.setY(0);
        }
        tangents[i] = t;
    }
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        QPointF c1 = a + tangents[i - 1];
        QPointF c2 = b - tangents[i];
        const double low = std::min(a.y(), b.y());
        const double high = std::max(a.y(), b.y());
        c1.setY(std::clamp(c1.y(), low, high));
        c2.setY(std::clamp(c2.y(), low, high));
        path.cubicTo(c1, c2, b);
    }
    return path;
}

}  // namespace tavik
