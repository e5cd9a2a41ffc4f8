/*
 * Turns parsed chart data into axes, bars, labels and tooltips, then places the bars in pixels.
 * The model works in units of the primary axis: its constructor splits the series between the axes
 * and fixes the factor that brings secondary values onto the primary scale. The layout takes bar
 * width and gaps from the model for one size, and maps both ways, from a group to its rectangles
 * and from a point to the nearest group. Use it only when isDrawable() holds, since yFor divides
 * by the primary maximum.
 */
#include "shared/charts/bar_chart_model.h"

#include <algorithm>
#include <cmath>

#include "shared/charts/chart_format.h"

namespace tavik {

namespace {

// Two tick values that differ only by rounding.
bool isSameTick(double a, double b, double interval) {
    // The tolerance follows the interval: with steps of 20, ticks within 0.00002 count as one.
    return std::abs(a - b) <= std::abs(interval) * 1e-6;
}

}  // namespace

BarChartModel::BarChartModel(ChartParsed data, TavikBarChartOptions options)
    : data_(std::move(data)), options_(std::move(options)) {
    dualAxis_ = !options_.stacked && !options_.secondaryAxisSeries.isEmpty();
    QList<ChartSeriesData> primarySeries;
    QList<ChartSeriesData> secondarySeries;
    for (int j = 0; j < data_.series.size(); ++j) {
        if (dualAxis_ && isSecondary(j)) {
            secondary_.append(j);
            secondarySeries.append(data_.series[j]);
        } else {
            primary_.append(j);
            primarySeries.append(data_.series[j]);
        }
    }
    primaryAxis_ = niceAxis(maxAcross(primarySeries, options_.stacked));
    if (dualAxis_) {
        secondaryAxis_ = niceAxis(maxAcross(secondarySeries, false));
        if (secondaryAxis_->maxY > 0) {
            // With a primary top of 100 and a secondary top of 20 the factor is 5, so a secondary
            // value of 8 is drawn at 40. Both tops then meet at the same height.
            scaleFactor_ = primaryAxis_.maxY / secondaryAxis_->maxY;
        }
    }
}

bool BarChartModel::isSecondary(int position) const {
    return options_.secondaryAxisSeries.contains(position);
}

bool BarChartModel::isDrawable() const {
    return primaryAxis_.isFinite() && primaryAxis_.maxY > 0 && std::isfinite(scaleFactor_) &&
           (!secondaryAxis_ || secondaryAxis_->isFinite());
}

double BarChartModel::autoBarWidth(double availableWidth) const {
    const qsizetype groups = groupCount();
    if (groups < 1 || !std::isfinite(availableWidth)) {
        return kDefaultBarWidth;
    }
    const double usable =
        std::max(40.0, availableWidth - kLeftAxisWidth - (dualAxis_ ? kRightAxisWidth : kRightInset));
    // Example: 300 usable pixels, 5 groups and 2 series give 300 / 5 - 4 = 56 per group, less one
    // gap of 3, so 26.5 for each bar before the clamp. The 3 must match barSpacing().
    double perGroup = usable / double(groups) - 4;
    if (!options_.stacked) {
        const qsizetype n = std::max<qsizetype>(1, data_.series.size());
        if (n >= 2) {
            perGroup -= double(n - 1) * 3;
        }
        perGroup /= double(n);
    }
    return std::clamp(perGroup, 2.0, kDefaultBarWidth);
}

double BarChartModel::barWidth(double availableWidth) const {
    if (options_.autoWidth) {
        return autoBarWidth(availableWidth);
    }
    const qsizetype n = data_.series.size();
    if (options_.stacked || n <= 1) {
        return kDefaultBarWidth;
    }
    // Bars thin out as series are added: 4 series give 24 / 2 = 12 and 9 give 8, within the
    // default width.
    return std::min(kDefaultBarWidth, 24.0 / std::sqrt(double(n)));
}

double BarChartModel::barSpacing() const {
    return !options_.stacked && data_.series.size() >= 2 ? 3.0 : 0.0;
}

QList<BarRod> BarChartModel::rods(qsizetype group) const {
    QList<BarRod> result;
    result.reserve(data_.series.size());
    double running = 0;
    for (int j = 0; j < data_.series.size(); ++j) {
        const ChartSeriesData& s = data_.series[j];
        const QColor color = s.color.value_or(QColor());
        const double value = s.valueAt(group);
        if (options_.stacked) {
            // Segments stack by magnitude, so a negative value still adds height: 3, -2 and 5 give
            // 0 to 3, 3 to 5 and 5 to 10.
            const double height = std::abs(value);
            result.append(BarRod{j, running, running + height, color, j > 0});
            running += height;
        } else {
            const double scaled = dualAxis_ && isSecondary(j) ? value * scaleFactor_ : value;
            result.append(BarRod{j, 0.0, scaled, color, false});
        }
    }
    return result;
}

QList<ChartAxisLabel> BarChartModel::leftLabels() const {
    QList<ChartAxisLabel> labels;
    for (double v : primaryAxis_.ticks()) {
        if (v == 0 || isSameTick(v, primaryAxis_.maxY, primaryAxis_.interval)) {
            continue;
        }
        labels.append({v, formatAxisValue(options_.valueSuffix, v)});
    }
    return labels;
}

QList<ChartAxisLabel> BarChartModel::rightLabels() const {
    QList<ChartAxisLabel> labels;
    if (!secondaryAxis_ || !secondaryAxis_->isFinite() || secondaryAxis_->interval <= 0) {
        return labels;
    }
    // Ticks every secondary step on the primary scale, up to the primary top; the text is the
    // secondary value itself, counted in steps so that no rounding shows.
    const double step = secondaryAxis_->interval * scaleFactor_;
    // With tops of 100 and 20, a secondary interval of 5 gives a step of 25 and labels 5, 10, 15
    // and 20 at 25, 50, 75 and 100. The bound of 1000 ends the loop even when the step is tiny.
    for (int k = 1; k <= 1000; ++k) {
        const double t = k * step;
        if (t > primaryAxis_.maxY && !isSameTick(t, primaryAxis_.maxY, step)) {
            break;
        }
        const double u = k * secondaryAxis_->interval;
        if (u > secondaryAxis_->maxY + 0.001) {
            break;
        }
        labels.append({t, formatAxisValue(QString(), u)});
    }
    return labels;
}

QString BarChartModel::bottomLabel(qsizetype group) const {
    if (!data_.labels || group < 0 || group >= data_.labels->size()) {
        return {};
    }
    const int step = barLabelStep(data_.labels->size());
    // A step of 3 labels groups 0, 3, 6 and so on; the others stay blank.
    if (step > 1 && group % step != 0) {
        return {};
    }
    return data_.labels->at(group) + options_.labelSuffix;
}

std::optional<QColor> BarChartModel::leftAxisColor() const {
    if (!dualAxis_ || primary_.isEmpty()) {
        return std::nullopt;
    }
    return data_.series[primary_.first()].color;
}

std::optional<QColor> BarChartModel::rightAxisColor() const {
    if (!dualAxis_ || secondary_.isEmpty()) {
        return std::nullopt;
    }
    return data_.series[secondary_.first()].color;
}

ChartTooltip BarChartModel::tooltip(qsizetype group) const {
    ChartTooltip tip;
    if (data_.labels && group >= 0 && group < data_.labels->size()) {
        tip.title = data_.labels->at(group);
    }
    double total = 0;
    for (int j = 0; j < data_.series.size(); ++j) {
        const ChartSeriesData& s = data_.series[j];
        const double value = s.valueAt(group);
        total += value;
        // The value shown is the series' own, not the scaled one its bar is drawn with, so it
        // takes its own axis's suffix.
        const QString& suffix =
            dualAxis_ && isSecondary(j) ? options_.secondaryValueSuffix : options_.valueSuffix;
        tip.entries.append(
            {s.color.value_or(QColor()), chartSeriesName(s.name, j), trimChartNumber(value) + suffix});
    }
    if (options_.stacked) {
        tip.total = trimChartNumber(total) + options_.valueSuffix;
    }
    return tip;
}

QList<int> BarChartModel::legendSeries() const {
    QList<int> shown;
    if (!options_.showLegend || data_.series.size() < 2) {
        return shown;
    }
    for (int j = 0; j < data_.series.size(); ++j) {
        if (data_.series[j].name) {
            shown.append(j);
        }
    }
    return shown;
}

// ---- layout ----

BarChartLayout::BarChartLayout(const BarChartModel& model, QSizeF size) : model_(&model) {
    // The layout keeps a pointer to the model, which must therefore outlive it.
    const double right = model.dualAxis() ? BarChartModel::kRightAxisWidth : BarChartModel::kRightInset;
    const double bottom = model.data().labels ? BarChartModel::kBottomAxisHeight : 0.0;
    plot_ = QRectF(BarChartModel::kLeftAxisWidth, BarChartModel::kTopInset,
                   std::max(0.0, size.width() - BarChartModel::kLeftAxisWidth - right),
                   std::max(0.0, size.height() - BarChartModel::kTopInset - bottom));
    barWidth_ = model.barWidth(size.width());
    barSpacing_ = model.barSpacing();
    const qsizetype groups = model.groupCount();
    if (groups < 1) {
        return;
    }
    // groupWidth() reads barWidth_ and barSpacing_, so both must be set by now. 10 groups of 8 in
    // a plot 200 wide leave 120, or 12 of space per group; 50 such groups need 400, so bars and
    // gaps are halved.
    const double all = double(groups) * groupWidth();
    if (all > plot_.width() && all > 0) {
        // More groups than room: bars and gaps shrink together so that groups never overlap.
        const double fit = plot_.width() / all;
        barWidth_ *= fit;
        barSpacing_ *= fit;
        groupSpace_ = 0;
    } else {
        groupSpace_ = (plot_.width() - all) / double(groups);
    }
}

double BarChartLayout::groupWidth() const {
    if (model_->options().stacked) {
        return barWidth_;
    }
    const qsizetype n = std::max<qsizetype>(1, model_->data().series.size());
    return double(n) * barWidth_ + double(n - 1) * barSpacing_;
}

double BarChartLayout::yFor(double value) const {
    const double maxY = model_->primaryAxis().maxY;
    // Pixels grow downwards: with a top of 100, a plot height of 200 and a bottom at 210, the
    // value 25 lies at 160.
    return plot_.bottom() - value / maxY * plot_.height();
}

double BarChartLayout::groupCenter(qsizetype group) const {
    const double width = groupWidth();
    // Half a space lies before the first group and half after the last. With groups of 8 and
    // spaces of 12 the centres are 10, 30 and 50 from the left edge.
    return plot_.left() + groupSpace_ / 2 + double(group) * (width + groupSpace_) + width / 2;
}

QRectF BarChartLayout::rodRect(qsizetype group, int rodIndex, double from, double to) const {
    const double left = groupCenter(group) - groupWidth() / 2 + rodIndex * (barWidth_ + barSpacing_);
    // Ordering the ends keeps the height from going negative when a bar runs below zero.
    const double top = yFor(std::max(from, to));
    const double bottom = yFor(std::min(from, to));
    return QRectF(left, top, barWidth_, bottom - top);
}

QRectF BarChartLayout::backgroundRect(qsizetype group, int rodIndex) const {
    return rodRect(group, rodIndex, 0, model_->primaryAxis().maxY);
}

qsizetype BarChartLayout::groupAt(QPointF point) const {
    const qsizetype groups = model_->groupCount();
    if (groups < 1) {
        return -1;
    }
    // Only the groups next to the point can hold it.
    const double slop = BarChartModel::kTouchSlop;
    const double pitch = groupWidth() + groupSpace_;
    // Written as a negation so that NaN is turned away along with zero, before the division.
    if (!(pitch > 0)) {
        return -1;
    }
    const double guessed = std::floor((point.x() - plot_.left()) / pitch);
    // Checked while still a double, since converting one too large for qsizetype is undefined.
    if (guessed < -2 || guessed > double(groups) + 2) {
        return -1;
    }
    const qsizetype guess = qsizetype(guessed);
    const qsizetype reach = 1 + qsizetype(std::ceil(slop / pitch));
    // Neighbouring bars' touch areas may overlap when bars are thin: the nearest bar wins.
    qsizetype best = -1;
    double bestDistance = slop;
    const auto consider = [&](qsizetype group, const QRectF& bar) {
        const double dx = std::max({bar.left() - point.x(), 0.0, point.x() - bar.right()});
        const double dy = std::max({bar.top() - point.y(), 0.0, point.y() - bar.bottom()});
        const double distance = std::max(dx, dy);
        // The first bar may lie exactly at the slop; later ones must be strictly nearer, so a tie
        // keeps the earlier bar. Distance is 0 inside a bar.
        if (distance <= bestDistance && (best < 0 || distance < bestDistance)) {
            best = group;
            bestDistance = distance;
        }
    };
    for (qsizetype i = std::max<qsizetype>(0, guess - reach); i <= std::min(groups - 1, guess + reach); ++i) {
        const QList<BarRod> rods = model_->rods(i);
        if (model_->options().stacked) {
            // A stacked group counts as one bar from 0 to the top of its last segment.
            consider(i, rodRect(i, 0, 0, rods.isEmpty() ? 0.0 : rods.last().to));
            continue;
        }
        for (int j = 0; j < rods.size(); ++j) {
            consider(i, rodRect(i, j, rods[j].from, rods[j].to));
        }
    }
    return best;
}

}  // namespace tavik
