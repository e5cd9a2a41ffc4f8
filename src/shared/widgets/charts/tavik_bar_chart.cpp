/*
 * Draws a chart's bars, axes, legend and tooltip, and animates the bars when new data arrives.
 * Parsed data goes through rebuildModel(), which adds the theme's colours and leaves model_ empty
 * when nothing can be drawn; each paint then derives a fresh layout from model_ and the widget's
 * size. The paint helpers read model_ without testing it, so paintEvent() handles the empty state
 * first. cache_ holds the bars alone, and whatever changes the model or the size must empty it.
 */
#include "shared/widgets/charts/tavik_bar_chart.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "shared/charts/chart_colors.h"
#include "shared/widgets/charts/chart_painting.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr double kBarRadius = 6;
constexpr double kAxisFontSize = 11;
constexpr double kLabelGap = 6;
constexpr double kBarTooltipGap = 10;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The bars of a group part way from what was shown to the new data.
QList<BarRod> rodsAt(const BarChartModel& model, const BarChartModel* previous, qsizetype group, double t) {
    QList<BarRod> rods = model.rods(group);
    if (!previous || t >= 1) {
        return rods;
    }
    // A group or bar the old data did not have starts from a default BarRod. The number of bars
    // and their colours are those of the new data; only the two ends move.
    const QList<BarRod> before = group < previous->groupCount() ? previous->rods(group) : QList<BarRod>{};
    for (qsizetype j = 0; j < rods.size(); ++j) {
        const BarRod from = j < before.size() ? before[j] : BarRod{};
        rods[j].from = lerp(from.from, rods[j].from, t);
        // With an old end of 20, a new one of 60 and t at 0.25, the bar is drawn up to 30.
        rods[j].to = lerp(from.to, rods[j].to, t);
    }
    return rods;
}

}  // namespace

TavikBarChart::TavikBarChart(const Json& data, TavikBarChartOptions options, QWidget* parent)
    : ChartTouchWidget(parent),
      options_(std::move(options)),
      transition_(new ChartTransition(this, std::chrono::milliseconds(800))) {
    parsed_ = readChartData(data, u"TavikBarChart");
    rebuildModel();
}

TavikBarChart::~TavikBarChart() = default;

void TavikBarChart::setData(const Json& data) {
    // Must come before rebuildModel(), which clears model_.
    previous_ = model_;
    parsed_ = readChartData(data, u"TavikBarChart");
    rebuildModel();
    // Coming from or going to the empty state there is nothing to move between, so the change
    // shows at once.
    if (previous_ && model_) {
        transition_->start();
    }
    update();
}

void TavikBarChart::setOptions(TavikBarChartOptions options) {
    options_ = std::move(options);
    // The model is built from the options as well as the data, so new options need a new model;
    // parsed_ is reused as it is.
    rebuildModel();
    update();
}

void TavikBarChart::finishTransition() {
    transition_->finish();
    update();
}

const BarChartModel* TavikBarChart::model() const {
    // Points into model_, so it holds only until the next rebuild: new data, new options or a
    // theme change.
    return model_ ? &*model_ : nullptr;
}

void TavikBarChart::rebuildModel() {
    // Emptied first, so that every early way out below leaves the empty state and no picture of
    // the former bars.
    model_.reset();
    cache_ = QImage();
    if (!parsed_ || parsed_->series.isEmpty()) {
        return;
    }
    // Colours come from the theme in force, so a theme change rebuilds the model.
    ChartParsed resolved = *parsed_;
    // Resolved on a copy: parsed_ keeps the series as they were read, so that another theme can
    // resolve them afresh.
    resolved.series = resolveSeriesColors(parsed_->series, chartPalette(colors(this), gradients(this)));
    BarChartModel model(std::move(resolved), options_);
    if (model.isDrawable()) {
        model_.emplace(std::move(model));
    }
}

double TavikBarChart::legendHeight(double width) const {
    if (!model_) {
        return 0;
    }
    // The same entries as in paintLegend(); if the two differed, the height set aside here would
    // not fit what is painted.
    QList<ChartLegend::Entry> entries;
    for (int j : model_->legendSeries()) {
        const ChartSeriesData& s = model_->data().series[j];
        entries.append({s.color.value_or(QColor()), *s.name});
    }
    return ChartLegend(entries).height(width);
}

QRectF TavikBarChart::chartArea() const {
    const double legend = legendHeight(width());
    // The legend takes the bottom of the widget: 300 high with a legend of 40 leaves 260 for the
    // chart. A legend taller than the widget leaves 0, never a negative height.
    return QRectF(0, 0, width(), std::max(0.0, height() - legend));
}

std::optional<BarChartLayout> TavikBarChart::currentLayout() const {
    if (!model_) {
        return std::nullopt;
    }
    return BarChartLayout(*model_, chartArea().size());
}

qsizetype TavikBarChart::indexAt(QPointF position) const {
    const std::optional<BarChartLayout> layout = currentLayout();
    return layout ? layout->groupAt(position) : -1;
}

void TavikBarChart::themeChanged() {
    rebuildModel();
}

void TavikBarChart::resizeEvent(QResizeEvent* event) {
    cache_ = QImage();
    ChartTouchWidget::resizeEvent(event);
}

void TavikBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!model_) {
        paintChartEmptyState(painter, rect(), this);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = chartArea();
    const BarChartLayout layout(*model_, area.size());
    // Checked against groupCount() below, since new data or options can bring fewer groups than
    // the index was found among.
    const qsizetype touched = touchedIndex();
    if (transition_->isRunning() || (touched >= 0 && touched < model_->groupCount())) {
        // The highlight lies under the bars: a copy of bars drawn apart would blend their edges
        // over it otherwise than bars drawn over it.
        paintBars(painter, layout);
    } else {
        // A year by day is some fifteen hundred bars, slow to fill: drawn once per size, then
        // copied while nothing moves them and no group is highlighted. The texts are drawn on the
        // ground itself, as they always were.
        if (renewChartCache(cache_, this)) {
            // Confined to this block so that it has finished with cache_ before the image is drawn
            // below.
            QPainter cachePainter(&cache_);
            cachePainter.setRenderHint(QPainter::Antialiasing);
            paintBars(cachePainter, layout);
        }
        painter.drawImage(0, 0, cache_);
    }
    paintAxes(painter, layout);
    if (area.height() < height()) {
        paintLegend(painter, QRectF(0, area.bottom(), width(), height() - area.bottom()));
    }
    // Last, so that the tooltip lies over the bars, the axes and the legend.
    paintTooltip(painter, layout);
}

void TavikBarChart::paintHighlight(QPainter& painter, const BarChartLayout& layout, qsizetype group,
                                   const QList<BarRod>& rods) const {
    painter.setBrush(ChartInk::of(this).highlight);
    // Stacked bars share one column, so the group needs a single background.
    const int backgrounds = options_.stacked ? 1 : int(rods.size());
    for (int j = 0; j < backgrounds; ++j) {
        painter.drawPath(roundedEndRect(layout.backgroundRect(group, j), kBarRadius, true));
    }
}

void TavikBarChart::paintBars(QPainter& painter, const BarChartLayout& layout) const {
    const ChartInk ink = ChartInk::of(this);
    const double t = transition_->progress();
    // Left null once the transition ends, which makes rodsAt() return the model's own bars.
    const BarChartModel* previous = previous_ && transition_->isRunning() ? &*previous_ : nullptr;
    const bool stacked = options_.stacked;
    const double lift = ink.dark ? 0.12 : 0.08;

    painter.save();
    // Bars below zero would run into the labels: the plot is the limit.
    painter.setClipRect(layout.plot().adjusted(0, -BarChartModel::kTopInset, 0, 0));
    painter.setPen(Qt::NoPen);
    // The lighter top of each colour, worked out once rather than for every bar.
    QHash<QRgb, QColor> tints;
    // Returns the colour by value, since a later insert may move what the hash holds.
    const auto tintOf = [&tints, lift](const QColor& color) {
        auto found = tints.constFind(color.rgba());
        if (found == tints.constEnd()) {
            found = tints.insert(color.rgba(), lighterTint(color, lift));
        }
        return *found;
    };
    for (qsizetype i = 0; i < model_->groupCount(); ++i) {
        const QList<BarRod> rods = rodsAt(*model_, previous, i, t);
        if (i == touchedIndex()) {
            paintHighlight(painter, layout, i, rods);
        }
        if (stacked) {
            // The last rod's end stands for the top of the whole stack, so the rods must come in
            // stacking order.
            const double top = rods.isEmpty() ? 0.0 : rods.last().to;
            const QRectF bar = layout.rodRect(i, 0, 0, top);
            if (bar.height() <= 0) {
                continue;
            }
            // Saved for each group: the clips intersect, so without the restore the next bar would
            // be cut by this one's outline and vanish.
            painter.save();
            painter.setClipPath(roundedEndRect(bar, kBarRadius, true), Qt::IntersectClip);
            for (const BarRod& rod : rods) {
                const QRectF segment = layout.rodRect(i, 0, rod.from, rod.to);
                painter.fillRect(segment, rod.color);
                if (rod.separated && segment.height() > 0) {
                    // One pixel high and centred on the segment's lower edge: an edge at 100 gives
                    // a line from 99.5 to 100.5.
                    painter.fillRect(QRectF(segment.left(), segment.bottom() - 0.5, segment.width(), 1),
                                     ink.segmentOutline);
                }
            }
            painter.restore();
            continue;
        }
        for (int j = 0; j < rods.size(); ++j) {
            const BarRod& rod = rods[j];
            const QRectF bar = layout.rodRect(i, j, rod.from, rod.to);
            if (bar.height() <= 0 || bar.width() <= 0) {
                continue;
            }
            // The gradient runs from the bar's base to its far end, and the far end is the rounded
            // one. A bar from 0 to -5 therefore starts its colour at the top and is rounded at the
            // bottom.
            const bool upwards = rod.to >= rod.from;
            QLinearGradient fill(upwards ? bar.bottomLeft() : bar.topLeft(),
                                 upwards ? bar.topLeft() : bar.bottomLeft());
            fill.setColorAt(0, rod.color);
            fill.setColorAt(1, tintOf(rod.color));
            painter.setBrush(fill);
            painter.drawPath(roundedEndRect(bar, kBarRadius, upwards));
        }
    }
    // Lifts the clip to the plot; the axis labels drawn next with the same painter lie outside it.
    painter.restore();
}

void TavikBarChart::paintAxes(QPainter& painter, const BarChartLayout& layout) const {
    const ChartInk ink = ChartInk::of(this);
    const QRectF plot = layout.plot();
    painter.save();
    const QFont font = chartFont(kAxisFontSize, 500);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();

    painter.setPen(model_->leftAxisColor().value_or(ink.axisText));
    for (const ChartAxisLabel& label : model_->leftLabels()) {
        const double y = layout.yFor(label.value);
        painter.drawText(QRectF(0, y - lineHeight / 2, plot.left() - kLabelGap, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    if (model_->dualAxis()) {
        painter.setPen(model_->rightAxisColor().value_or(ink.axisText));
        for (const ChartAxisLabel& label : model_->rightLabels()) {
            // The same yFor() as for the left labels, so these values are positions on the common
            // scale, whatever their texts say.
            const double y = layout.yFor(label.value);
            painter.drawText(QRectF(plot.right() + kLabelGap, y - lineHeight / 2,
                                    BarChartModel::kRightAxisWidth - kLabelGap, lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, label.text);
        }
    }
    if (model_->data().labels) {
        painter.setPen(ink.axisText);
        for (qsizetype i = 0; i < model_->groupCount(); ++i) {
            const QString text = model_->bottomLabel(i);
            if (text.isEmpty()) {
                continue;
            }
            const double w = metrics.horizontalAdvance(text) + 2;
            // Centred under its group: a text 30 wide gets a box of 32, which starts at 84 for a
            // centre at 100.
            painter.drawText(QRectF(layout.groupCenter(i) - w / 2, plot.bottom() + 8, w, lineHeight),
                             Qt::AlignCenter, text);
        }
    }
    painter.restore();
}

void TavikBarChart::paintLegend(QPainter& painter, const QRectF& area) const {
    QList<ChartLegend::Entry> entries;
    for (int j : model_->legendSeries()) {
        const ChartSeriesData& s = model_->data().series[j];
        entries.append({s.color.value_or(QColor()), *s.name});
    }
    ChartLegend(entries).paint(painter, area, colors(this).textSecondary);
}

void TavikBarChart::paintTooltip(QPainter& painter, const BarChartLayout& layout) const {
    if (touchedIndex() < 0 || touchedIndex() >= model_->groupCount()) {
        return;
    }
    // The final bars, not those part way through a transition, so the tooltip does not follow the
    // movement.
    const QList<BarRod> rods = model_->rods(touchedIndex());
    // Rows grow downwards, so the smallest is the highest. With zero at 200 and bars reaching 120
    // and 150 the anchor is 120; if no bar rises above zero it stays at 200.
    double top = layout.yFor(0);
    for (int j = 0; j < rods.size(); ++j) {
        top = std::min(
            top, layout.rodRect(touchedIndex(), options_.stacked ? 0 : j, rods[j].from, rods[j].to).top());
    }
    // A bar reaching above the plot still anchors the tooltip at the plot's top edge.
    top = std::max(top, layout.plot().top());
    const ChartTooltipBox box(model_->tooltip(touchedIndex()), ChartInk::of(this), Qt::AlignLeft);
    const QRectF where =
        box.place(QPointF(layout.groupCenter(touchedIndex()), top), kBarTooltipGap,
                  layout.groupWidth() / 2 + kBarTooltipGap, QRectF(rect()), options_.tooltipFitInside);
    box.paint(painter, where);
}

}  // namespace tavik
