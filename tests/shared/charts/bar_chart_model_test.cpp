/*
 * Checks the numbers behind a bar chart, then where they land in pixels. JSON text goes through
 * data(), which parses it and fills in the series colours, into a BarChartModel built with display
 * options; the tests read back widths, axes, rods, labels and tooltips. The last two tests hand a
 * model and a size to BarChartLayout and check its rectangles and its hit testing. Nothing is
 * painted and the tests share no state, so each one can be read and changed alone.
 */
#include "shared/charts/bar_chart_model.h"
#include "shared/charts/chart_colors.h"

#include <gtest/gtest.h>

#include "chart_test_data.h"
#include "support/qt_printers.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"

namespace tavik {
namespace {

// A map that holds no series fails the test without stopping it: the helper then returns an empty
// ChartParsed, and the checks that follow run on that.
ChartParsed data(const char* json) {
    return test::resolvedChartData(json);
}

QStringList texts(const QList<ChartAxisLabel>& labels) {
    QStringList out;
    for (const ChartAxisLabel& l : labels) {
        out.append(l.text);
    }
    return out;
}

TEST(BarChartModelTest, SingleSeriesHasWideBarsAndNoLegend) {
    const BarChartModel model(data(R"({"series": [{"name": "CA", "values": [10, 20]}]})"),
                              {.stacked = false, .showLegend = true, .valueSuffix = "€"});
    EXPECT_EQ(model.barWidth(600), 32);
    EXPECT_EQ(model.barSpacing(), 0);
    // A lone series gets no legend, even when it is named and the legend is asked for.
    EXPECT_TRUE(model.legendSeries().isEmpty());
    EXPECT_FALSE(model.dualAxis());
}

TEST(BarChartModelTest, ShowsALegendOnlyForNamedSeries) {
    const char* unnamed = R"({"series": [{"values": [1]}, {"values": [2]}]})";
    EXPECT_TRUE(BarChartModel(data(unnamed), {.showLegend = true}).legendSeries().isEmpty());
    const char* oneNamed =
        R"({"series": [{"values": [1]}, {"name": "B", "values": [2]}, {"name": "C", "values": [3]}]})";
    // The legend lists positions in the series list, not names. The unnamed series 0 is skipped,
    // which leaves 1 and 2.
    EXPECT_EQ(BarChartModel(data(oneNamed), {.showLegend = true}).legendSeries(), QList<int>({1, 2}));
    EXPECT_TRUE(BarChartModel(data(oneNamed), {.showLegend = false}).legendSeries().isEmpty());
}

TEST(BarChartModelTest, GroupedBarWidthsShrinkWithTheSeries) {
    const BarChartModel four(
        data(R"({"series": [{"values": [1]}, {"values": [1]}, {"values": [1]}, {"values": [1]}]})"), {});
    EXPECT_DOUBLE_EQ(four.barWidth(600), 12);  // 24 / sqrt(4)
    EXPECT_EQ(four.barSpacing(), 3);
    const BarChartModel stacked(data(R"({"series": [{"values": [1]}, {"values": [1]}]})"), {.stacked = true});
    // Stacked series share one column, so two of them keep the full width of a single series and
    // need no spacing.
    EXPECT_EQ(stacked.barWidth(600), 32);
    EXPECT_EQ(stacked.barSpacing(), 0);
}

TEST(BarChartModelTest, ComputesTheAutomaticWidth) {
    const char* twelveByThree = R"({"series": [
        {"values": [1,1,1,1,1,1,1,1,1,1,1,1]}, {"values": [1]}, {"values": [1]}]})";
    const BarChartModel model(data(twelveByThree), {.autoWidth = true});
    // The plot is 600 - 68 = 532 wide, the 68 being the side margins. Twelve groups get 44.33
    // each; 4 and the two 3 px spacings come off, and three bars share the other 34.33, about
    // 11.44 each.
    EXPECT_NEAR(model.autoBarWidth(600), (532.0 / 12 - 4 - 6) / 3, 1e-9);
    // Here the same sum goes negative, (32 / 12 - 10) / 3, so the lower bound of 2 applies.
    EXPECT_EQ(model.autoBarWidth(100), 2);
    // An unbounded width must still give a finite bar, the upper bound of 32.
    EXPECT_EQ(model.autoBarWidth(std::numeric_limits<double>::infinity()), 32);
    EXPECT_EQ(model.barWidth(600), model.autoBarWidth(600));
    const BarChartModel empty(data(R"({"series": [{"values": []}]})"), {.autoWidth = true});
    // No groups means nothing to divide the width by; the upper bound is the answer.
    EXPECT_EQ(empty.autoBarWidth(600), 32);
    const BarChartModel few(data(R"({"series": [{"values": [1, 2]}]})"), {.autoWidth = true});
    // Two groups would leave room for bars of over 200 px, so the upper bound cuts in.
    EXPECT_EQ(few.autoBarWidth(600), 32);
}

TEST(BarChartModelTest, PutsSomeSeriesOnASecondScale) {
    // Series 0 goes on the right-hand scale and series 1 stays on the left one. Both are drawn in
    // left-hand units, so the model has to convert the first and still show its real values as
    // text.
    const BarChartModel model(
        data(R"({"labels": ["9h", "10h"], "series": [
            {"name": "Tickets", "values": [12, 40]}, {"name": "CA", "values": [300.5, 1234]}]})"),
        {.valueSuffix = "€", .secondaryAxisSeries = {0}, .secondaryValueSuffix = " tickets"});
    ASSERT_TRUE(model.dualAxis());
    EXPECT_EQ(model.primaryAxis(), (YAxisConfig{0, 1400, 200}));
    ASSERT_TRUE(model.secondaryAxis());
    EXPECT_EQ(*model.secondaryAxis(), (YAxisConfig{0, 50, 10}));
    // The ratio of the two tops, 1400 / 50. It makes both scales end at the same height.
    EXPECT_DOUBLE_EQ(model.scaleFactor(), 28);
    // The 40 tickets become a rod of 1120 in left-hand units, while the tooltip below still says
    // 40.
    EXPECT_DOUBLE_EQ(model.rods(1)[0].to, 40 * 28);
    EXPECT_DOUBLE_EQ(model.rods(1)[1].to, 1234);
    EXPECT_EQ(texts(model.leftLabels()), QStringList({"200€", "400€", "600€", "800€", "1k€", "1,2k€"}));
    EXPECT_EQ(texts(model.rightLabels()), QStringList({"10", "20", "30", "40", "50"}));
    // The right axis keeps its top label, unlike the left one, and labels are placed in left-hand
    // units: 50 * 28 = 1400.
    EXPECT_DOUBLE_EQ(model.rightLabels().last().value, 1400);
    EXPECT_EQ(model.leftAxisColor(), model.data().series[1].color);
    EXPECT_EQ(model.rightAxisColor(), model.data().series[0].color);
    EXPECT_EQ(model.tooltip(1).plainText(), "10h\n● Tickets  40 tickets\n● CA  1234€");
}

TEST(BarChartModelTest, IgnoresTheSecondScaleWhenStacked) {
    const BarChartModel model(data(R"({"series": [{"values": [10]}, {"values": [-5]}, {"values": [20]}]})"),
                              {.stacked = true, .valueSuffix = "€", .secondaryAxisSeries = {0}});
    EXPECT_FALSE(model.dualAxis());
    EXPECT_FALSE(model.secondaryAxis());
    // The scale is sized on the sum of magnitudes, 10 + 5 + 20 = 35, and ends on the next multiple
    // of 5.
    EXPECT_EQ(model.primaryAxis(), (YAxisConfig{0, 40, 5}));
    const QList<BarRod> rods = model.rods(0);
    ASSERT_EQ(rods.size(), 3);
    EXPECT_EQ(std::pair(rods[0].from, rods[0].to), std::pair(0.0, 10.0));
    // A negative value takes up its magnitude in the stack: -5 runs from 10 to 15, and the next
    // rod starts at 15.
    EXPECT_EQ(std::pair(rods[1].from, rods[1].to), std::pair(10.0, 15.0));
    EXPECT_EQ(std::pair(rods[2].from, rods[2].to), std::pair(15.0, 35.0));
    EXPECT_FALSE(rods[0].separated);
    EXPECT_TRUE(rods[1].separated);
    // The text keeps the signs, so the total is 10 - 5 + 20 = 25 although the stack is 35 high.
    EXPECT_EQ(model.tooltip(0).plainText(), "● Series 1  10€\n● Series 2  -5€\n● Series 3  20€\nTotal  25€");
}

TEST(BarChartModelTest, NeverWritesZeroNorTheTopOnTheLeftAxis) {
    const BarChartModel model(data(R"({"series": [{"values": [100]}]})"), {.valueSuffix = "€"});
    EXPECT_EQ(model.primaryAxis(), (YAxisConfig{0, 120, 20}));
    EXPECT_EQ(texts(model.leftLabels()), QStringList({"20€", "40€", "60€", "80€", "100€"}));
    const BarChartModel zeros(data(R"({"series": [{"values": [0, 0]}]})"), {});
    // All zeros are scaled as if the largest value were 10, which keeps the axis from having no
    // height.
    EXPECT_EQ(zeros.primaryAxis(), (YAxisConfig{0, 12, 2}));
    EXPECT_EQ(texts(zeros.leftLabels()), QStringList({"2", "4", "6", "8", "10"}));
    const BarChartModel small(data(R"({"series": [{"values": [1]}]})"), {});
    EXPECT_EQ(texts(small.leftLabels()), QStringList({"0,2", "0,4", "0,6", "0,8", "1"}));
}

TEST(BarChartModelTest, ThinsBottomLabelsAndAddsTheirSuffix) {
    QString labels;
    QString values;
    for (int i = 0; i < 20; ++i) {
        // The comma goes before every item but the first, since JSON refuses a leading or trailing
        // one.
        labels += (i ? "," : "") + QStringLiteral("\"S%1\"").arg(i);
        values += (i ? "," : "") + QString::number(i);
    }
    const QByteArray json =
        QStringLiteral(R"({"labels": [%1], "series": [{"values": [%2]}]})").arg(labels, values).toUtf8();
    const BarChartModel model(data(json.constData()), {.labelSuffix = "h"});
    QStringList shown;
    for (int i = 0; i < 20; ++i) {
        if (!model.bottomLabel(i).isEmpty()) {
            shown.append(model.bottomLabel(i));
        }
    }
    // Twenty categories give a step of 3, so indexes 0, 3, up to 18 keep their text. The others
    // return an empty string, without the suffix.
    EXPECT_EQ(shown, QStringList({"S0h", "S3h", "S6h", "S9h", "S12h", "S15h", "S18h"}));
    const BarChartModel fewLabels(data(R"({"labels": ["a"], "series": [{"values": [1, 2]}]})"), {});
    EXPECT_EQ(fewLabels.bottomLabel(0), "a");
    // The second value has no label. Its group still exists, with an empty label and an empty
    // tooltip title.
    EXPECT_EQ(fewLabels.bottomLabel(1), "");
    EXPECT_EQ(fewLabels.tooltip(1).title, "");
}

TEST(BarChartModelTest, KeepsNegativeValuesInGroupedBars) {
    const BarChartModel model(data(R"({"series": [{"values": [-30, 10]}]})"), {.valueSuffix = "€"});
    // The axis is sized on the magnitude 30 and still starts at 0, while the rod and the tooltip
    // keep the sign.
    EXPECT_EQ(model.primaryAxis(), (YAxisConfig{0, 35, 5}));
    EXPECT_EQ(model.rods(0)[0].to, -30);
    EXPECT_EQ(model.tooltip(0).entries[0].value, "-30€");
}

TEST(BarChartModelTest, RefusesScalesBeyondTheRangeOfADouble) {
    const BarChartModel huge(data(R"({"series": [{"values": [1e308]}, {"values": [1e308]}]})"),
                             {.stacked = true});
    // Each value fits in a double, but their stacked sum of 2e308 overflows to infinity, and no
    // axis can be built on that.
    EXPECT_FALSE(huge.isDrawable());
    EXPECT_TRUE(BarChartModel(data(R"({"series": [{"values": [1e300]}]})"), {}).isDrawable());
}

TEST(BarChartLayoutTest, PlacesGroupsAndFindsTheOneUnderThePointer) {
    const BarChartModel model(
        data(R"({"labels": ["a", "b"], "series": [{"values": [100, 50]}, {"values": [60, 0]}]})"), {});
    const BarChartLayout layout(model, QSizeF(452, 240));
    // The margins are 52 left, 8 above, 16 right and 32 below: 452 - 68 = 384 and 240 - 40 = 200.
    EXPECT_EQ(layout.plot(), QRectF(52, 8, 384, 200));
    // Two groups of 2 × 24/√2 + 3, equal room around each.
    const double width = 2 * (24 / std::sqrt(2.0)) + 3;
    EXPECT_NEAR(layout.groupWidth(), width, 1e-9);
    const double space = (384 - 2 * width) / 2;
    // Half a space, then half a group. In numbers each group owns 192 px, so the centres fall at
    // 148 and 340.
    EXPECT_NEAR(layout.groupCenter(0), 52 + space / 2 + width / 2, 1e-9);
    EXPECT_NEAR(layout.groupCenter(1), 52 + space * 1.5 + width * 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(layout.yFor(0), 208);
    // The largest value is 100, so the axis ends at 120 and that is the top edge of the plot.
    // Pixels grow downwards, hence 208 for 0.
    EXPECT_DOUBLE_EQ(layout.yFor(120), 8);

    const QRectF first = layout.rodRect(0, 0, 0, 100);
    EXPECT_EQ(layout.groupAt(first.center()), 0);
    EXPECT_EQ(layout.groupAt(first.topLeft() + QPointF(-3, -3)), 0);  // within 4 px
    EXPECT_EQ(layout.groupAt(first.topLeft() + QPointF(2, -6)), -1);  // the background only
    // A rod from 0 to 0 has no height. The 4 px margin is what lets the pointer find it.
    const QRectF zero = layout.rodRect(1, 1, 0, 0);
    EXPECT_EQ(layout.groupAt(zero.center() + QPointF(0, -3)), 1);
    // Right column, but far above its bars: being level with a group is not enough to hit it.
    EXPECT_EQ(layout.groupAt(QPointF(layout.groupCenter(1), 30)), -1);
    EXPECT_EQ(layout.groupAt(QPointF(-100, 100)), -1);
}

TEST(BarChartLayoutTest, ShrinksBarsWhenGroupsWouldOverlap) {
    QString values;
    for (int i = 0; i < 365; ++i) {
        values += (i ? "," : "") + QString::number(i);
    }
    const QByteArray json =
        QStringLiteral(R"({"series": [{"values": [%1]}, {"values": [1]}, {"values": [1]}, {"values": [1]}]})")
            .arg(values)
            .toUtf8();
    // Four bars at the automatic minimum of 2 with three gaps of 3 need 17 px a group, but 1132 px
    // shared by 365 groups leave about 3.1. The layout has to go below the model's widths.
    const BarChartModel model(data(json.constData()), {.autoWidth = true});
    const BarChartLayout layout(model, QSizeF(1200, 400));
    EXPECT_NEAR(layout.groupWidth() * 365, layout.plot().width(), 1e-6);
    EXPECT_LT(layout.barWidth(), 2);
    EXPECT_GT(layout.groupCenter(364), layout.groupCenter(363));
    EXPECT_LE(layout.groupCenter(364) + layout.groupWidth() / 2, layout.plot().right() + 1e-6);
    // With groups about 3.1 px apart, the neighbours' bars are within the 4 px margin too. The
    // group that is really under the pointer must win.
    EXPECT_EQ(layout.groupAt(layout.rodRect(200, 0, 0, 200).center()), 200);
}

}  // namespace
}  // namespace tavik
