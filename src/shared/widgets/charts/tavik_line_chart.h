#pragma once

#include <QImage>
#include <QLinearGradient>

#include <optional>

#include "core/utils/json.h"
#include "shared/charts/chart_data.h"
#include "shared/charts/line_chart_model.h"
#include "shared/widgets/charts/chart_touch_widget.h"

namespace tavik {

class ChartTransition;

// A line chart of the chart data map, in euros: one smooth curve per series with a soft area under
// it, a scale fitted to the values, and a tooltip for the category under the pointer. It fills the
// size its layout gives it; without readable data it shows "Aucune donnée".
class TavikLineChart : public ChartTouchWidget {
    Q_OBJECT
  public:
    explicit TavikLineChart(const Json& data, QWidget* parent = nullptr);
    ~TavikLineChart() override;

    // Reads a new map (and animates to it); the map is not kept.
    void setData(const Json& data);

    const std::optional<ChartParsed>& parsedData() const { return parsed_; }
    // What is drawn, with the colours of the current theme; none for the empty state.
    const LineChartModel* model() const;
    std::optional<LineChartLayout> currentLayout() const;
    void finishTransition();

    QSize sizeHint() const override { return {480, 240}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    qsizetype indexAt(QPointF position) const override;
    void themeChanged() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuildModel();
    QList<QPointF> pointsAt(const LineChartLayout& layout, int series) const;
    // The curves and the areas under them, then the axes over them.
    void paintCurves(QPainter& painter, const LineChartLayout& layout) const;
    void paintSeries(QPainter& painter, const LineChartLayout& layout) const;
    // A series of a single point has no curve: its point shows as a dot.
    void paintLonePoints(QPainter& painter, const LineChartLayout& layout) const;
    // The same curves and areas, painted strip by strip (much faster over many points), on an
    // image with a whole device pixel ratio.
    void paintSeriesInStrips(QImage& canvas, const LineChartLayout& layout) const;
    void paintAxes(QPainter& painter, const LineChartLayout& layout) const;
    QLinearGradient areaGradient(const QRectF& plot, const QColor& color) const;
    void paintTouch(QPainter& painter, const LineChartLayout& layout) const;

    std::optional<ChartParsed> parsed_;
    std::optional<LineChartModel> model_;
    std::optional<LineChartModel> previous_;
    ChartTransition* transition_;
    QImage cache_;  // curves and axes, while no transition runs
};

}  // namespace tavik
