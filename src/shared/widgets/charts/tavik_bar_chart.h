#pragma once

#include <QImage>

#include <optional>

#include "core/utils/json.h"
#include "shared/charts/bar_chart_model.h"
#include "shared/charts/chart_data.h"
#include "shared/widgets/charts/chart_touch_widget.h"

namespace tavik {

class ChartTransition;

// A bar chart of the chart data map: one group per category, bars side by side or stacked, an
// optional right-hand scale for some series, the group under the pointer highlighted with a
// tooltip, and an optional legend. It fills the size its layout gives it; without readable data it
// shows "Aucune donnée".
//
//   auto* chart = new TavikBarChart(data, {.stacked = true, .showLegend = true, .valueSuffix = "€"});
class TavikBarChart : public ChartTouchWidget {
    Q_OBJECT
  public:
    explicit TavikBarChart(const Json& data, TavikBarChartOptions options = {}, QWidget* parent = nullptr);
    ~TavikBarChart() override;

    // Reads a new map (and animates to it); the map is not kept.
    void setData(const Json& data);
    void setOptions(TavikBarChartOptions options);
    const TavikBarChartOptions& options() const { return options_; }

    // The parsed data, none when the map was unreadable or had no series.
    const std::optional<ChartParsed>& parsedData() const { return parsed_; }
    // What is drawn, with the colours of the current theme; none for the empty state.
    const BarChartModel* model() const;
    // Where the bars go at the chart's current size (legend excluded); none for the empty state.
    std::optional<BarChartLayout> currentLayout() const;
    // The height the legend takes at a width (0 without legend).
    double legendHeight(double width) const;
    // Jumps to the end of a running transition.
    void finishTransition();

    QSize sizeHint() const override { return {480, 260}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    qsizetype indexAt(QPointF position) const override;
    void themeChanged() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuildModel();
    QRectF chartArea() const;
    // The bars, the highlight of the group under the pointer under them.
    void paintBars(QPainter& painter, const BarChartLayout& layout) const;
    void paintHighlight(QPainter& painter, const BarChartLayout& layout, qsizetype group,
                        const QList<BarRod>& rods) const;
    void paintAxes(QPainter& painter, const BarChartLayout& layout) const;
    void paintLegend(QPainter& painter, const QRectF& area) const;
    void paintTooltip(QPainter& painter, const BarChartLayout& layout) const;

    std::optional<ChartParsed> parsed_;
    TavikBarChartOptions options_;
    std::optional<BarChartModel> model_;
    std::optional<BarChartModel> previous_;  // what the transition starts from
    ChartTransition* transition_;
    QImage cache_;  // the bars, while no transition runs and no group is highlighted
};

}  // namespace tavik
