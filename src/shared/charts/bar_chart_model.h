#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

#include "shared/charts/chart_data.h"
#include "shared/charts/chart_scale.h"
#include "shared/charts/chart_tooltip.h"

namespace tavik {

// The display options of a bar chart.
struct TavikBarChartOptions {
    bool stacked = false;              // one bar of segments per category instead of bars side by side
    bool showLegend = false;           // shown with at least two series of which one has a name
    QString valueSuffix{};             // after values on the left axis and in tooltips ("€")
    QString labelSuffix{};             // after each category label
    bool autoWidth = false;            // bar width from the available width
    QList<int> secondaryAxisSeries{};  // series positions drawn against the right-hand scale
    QString secondaryValueSuffix{};    // after the values of those series in tooltips
    bool tooltipFitInside = false;     // keep the tooltip inside the chart

    bool operator==(const TavikBarChartOptions&) const = default;
};

// One bar of a group, or one segment of a stacked bar, on the primary scale.
struct BarRod {
    int series = 0;  // position in the series list
    double from = 0.0;
    double to = 0.0;
    QColor color;
    bool separated = false;  // a stacked segment above another: outlined to part it from it

    bool operator==(const BarRod&) const = default;
};

// A value written beside an axis, at its height on the primary scale.
struct ChartAxisLabel {
    double value = 0.0;
    QString text;

    bool operator==(const ChartAxisLabel&) const = default;
};

// What a bar chart shows, from its data (colours resolved) and options, independent of pixels:
// the scales, the bars of each group, the axis texts and the tooltips.
class BarChartModel {
  public:
    static constexpr double kLeftAxisWidth = 52;
    static constexpr double kRightAxisWidth = 52;
    static constexpr double kBottomAxisHeight = 32;
    static constexpr double kTopInset = 8;
    static constexpr double kRightInset = 16;
    static constexpr double kDefaultBarWidth = 32;
    static constexpr double kTouchSlop = 4;

    BarChartModel(ChartParsed data, TavikBarChartOptions options);

    const ChartParsed& data() const { return data_; }
    const TavikBarChartOptions& options() const { return options_; }

    // Grouped with at least one series on the right-hand scale.
    bool dualAxis() const { return dualAxis_; }
    const QList<int>& primarySeries() const { return primary_; }
    const QList<int>& secondarySeries() const { return secondary_; }
    const YAxisConfig& primaryAxis() const { return primaryAxis_; }
    const std::optional<YAxisConfig>& secondaryAxis() const { return secondaryAxis_; }
    // Primary maxY over secondary maxY: secondary values are drawn multiplied by it.
    double scaleFactor() const { return scaleFactor_; }
    qsizetype groupCount() const { return data_.groupCount(); }
    // Scales that cannot be drawn (values beyond the range of a double).
    bool isDrawable() const;

    // The bar width computed from the available width (autoWidth): what is left beside the axes,
    // shared among the groups less 4 each, then among the bars of a group less 3 between them;
    // within 2 ... 32.
    double autoBarWidth(double availableWidth) const;
    // The width of one bar (stacked: of the one bar): automatic, or 32 for a single series and
    // min(32, 24 / sqrt(n)) for n grouped series.
    double barWidth(double availableWidth) const;
    // The gap between the bars of a group: 3 with two series or more, grouped only.
    double barSpacing() const;

    // The bars of group i: one per series (grouped, values keep their sign, secondary ones
    // scaled), or the stacked segments of the absolute values from the bottom.
    QList<BarRod> rods(qsizetype group) const;

    // Axis texts (only the ones written): left at each primary tick but 0 and the top; right
    // (dual axis) at each secondary tick but 0, placed on the primary scale; bottom the label of a
    // category, or an empty text where none is written.
    QList<ChartAxisLabel> leftLabels() const;
    QList<ChartAxisLabel> rightLabels() const;
    QString bottomLabel(qsizetype group) const;
    // The axis text colours in dual-axis mode: the first primary and the first secondary series'.
    std::optional<QColor> leftAxisColor() const;
    std::optional<QColor> rightAxisColor() const;

    // The tooltip of group i: the label, each series' true value with its suffix, and the signed
    // total when stacked.
    ChartTooltip tooltip(qsizetype group) const;

    // Series shown in the legend (named ones, in order), empty when no legend is shown.
    QList<int> legendSeries() const;

  private:
    bool isSecondary(int position) const;

    ChartParsed data_;
    TavikBarChartOptions options_;
    bool dualAxis_ = false;
    QList<int> primary_;
    QList<int> secondary_;
    YAxisConfig primaryAxis_;
    std::optional<YAxisConfig> secondaryAxis_;
    double scaleFactor_ = 1.0;
};

// Where a bar chart's parts go in a chart area of a given size (the legend excluded).
class BarChartLayout {
  public:
    BarChartLayout(const BarChartModel& model, QSizeF size);

    QRectF plot() const { return plot_; }
    // The y of a value of the primary scale.
    double yFor(double value) const;
    double groupCenter(qsizetype group) const;
    // The width of one bar and the gap between bars, shrunk together when the groups would not
    // fit side by side in the plot.
    double barWidth() const { return barWidth_; }
    double barSpacing() const { return barSpacing_; }
    double groupWidth() const;
    // The rectangle of a bar (stacked: of the whole bar) from its lower to its upper value.
    QRectF rodRect(qsizetype group, int rodIndex, double from, double to) const;
    // The full-height background of a highlighted bar.
    QRectF backgroundRect(qsizetype group, int rodIndex) const;
    // The group under a point: a bar, 4 px around it included (its background does not count);
    // -1 for none.
    qsizetype groupAt(QPointF point) const;

  private:
    const BarChartModel* model_;
    QRectF plot_;
    double barWidth_ = 0;
    double barSpacing_ = 0;
    double groupSpace_ = 0;
};

}  // namespace tavik
