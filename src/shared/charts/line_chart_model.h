#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

#include "shared/charts/bar_chart_model.h"
#include "shared/charts/chart_data.h"
#include "shared/charts/chart_scale.h"
#include "shared/charts/chart_tooltip.h"

namespace tavik {

// What a line chart shows, from its data (colours resolved), independent of pixels: values in
// euros over the categories of the first series.
class LineChartModel {
  public:
    static constexpr double kLeftAxisWidth = 52;
    static constexpr double kBottomAxisHeight = 32;
    static constexpr double kTopInset = 8;
    static constexpr double kRightInset = 16;
    static constexpr double kTouchDistance = 10;  // horizontal, in pixels
    static inline const QString kSuffix = QStringLiteral("€");

    explicit LineChartModel(ChartParsed data);

    const ChartParsed& data() const { return data_; }
    // None when there is nothing to draw (no value, or no category in the first series): the
    // chart then shows its empty state.
    const std::optional<YAxisConfig>& axis() const { return axis_; }
    bool isDrawable() const;
    // The categories: the values of the first series.
    qsizetype pointCount() const { return data_.groupCount(); }

    // The values written on the left axis: each tick but the bottom and the top, with k/M and "€".
    QList<ChartAxisLabel> leftLabels() const;
    // The label written under category p, empty where none is written.
    QString bottomLabel(qsizetype position) const;
    // The tooltip of category p: its label, then one entry per series that has a value there.
    ChartTooltip tooltip(qsizetype position) const;

  private:
    ChartParsed data_;
    std::optional<YAxisConfig> axis_;
};

// Where a line chart's points go in an area of a given size.
class LineChartLayout {
  public:
    static constexpr double kSmoothness = 0.35;

    LineChartLayout(const LineChartModel& model, QSizeF size);

    QRectF plot() const { return plot_; }
    double xFor(double position) const;
    double yFor(double value) const;
    // The points of series j, one per value.
    QList<QPointF> points(int series) const;
    // The category nearest to a point horizontally, within kTouchDistance; -1 for none.
    qsizetype indexAt(QPointF point) const;

  private:
    const LineChartModel* model_;
    QRectF plot_;
};

// A smooth curve through the points: each inner point gets a tangent along its neighbours
// (`smoothness` of the way), flat at a peak or a trough, and the control points stay within the
// height of their segment, so the curve never overshoots the values.
QPainterPath smoothCurve(const QList<QPointF>& points, double smoothness = LineChartLayout::kSmoothness);

}  // namespace tavik
