/*
 * Checks line charts and ring charts from parsed data down to geometry. For lines, JSON goes
 * through lineModel() into a LineChartModel, read for its axis, labels and tooltips, and then with
 * a size into a LineChartLayout that places points and finds the category under the pointer. For
 * rings, pieSections turns values and colours into angles, and pieSectionPath turns one section
 * into a shape probed point by point. Nothing is painted.
 */
#include "shared/charts/chart_colors.h"
#include "shared/charts/line_chart_model.h"
#include "shared/charts/pie_chart_model.h"

#include <gtest/gtest.h>

#include "chart_test_data.h"
#include "support/qt_printers.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"

namespace tavik {
namespace {

LineChartModel lineModel(const char* json) {
    return LineChartModel(test::resolvedChartData(json));
}

TEST(LineChartModelTest, WritesTheInnerTicksInEuros) {
    const LineChartModel model = lineModel(R"({"series": [{"values": [12, 30, 87]}]})");
    // The axis is optional and is dereferenced below, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(model.isDrawable());
    EXPECT_EQ(*model.axis(), (YAxisConfig{10, 90, 10}));
    QStringList texts;
    for (const ChartAxisLabel& l : model.leftLabels()) {
        texts.append(l.text);
    }
    // Both ends of the scale, 10 and 90, are left unwritten.
    EXPECT_EQ(texts, QStringList({"20€", "30€", "40€", "50€", "60€", "70€", "80€"}));
    const LineChartModel thousands = lineModel(R"({"series": [{"values": [0, 1234.56]}]})");
    EXPECT_EQ(thousands.leftLabels().first().text, "200€");
    EXPECT_EQ(thousands.leftLabels().last().text, "1,2k€");
    // The axis shortens thousands, while the tooltip gives the value in full to one decimal.
    EXPECT_EQ(thousands.tooltip(1).entries[0].value, "1234,6€");
}

TEST(LineChartModelTest, DrawsAFlatLineInTheMiddleOfItsScale) {
    const LineChartModel model = lineModel(R"({"series": [{"values": [50, 50, 50]}]})");
    EXPECT_EQ(*model.axis(), (YAxisConfig{49, 51.5, 0.5}));
    const LineChartLayout layout(model, QSizeF(400, 200));
    // On a scale from 49 to 51.5 the value 50 lies 40% of the way up, so the points touch neither
    // edge. Pixels grow downwards, so the top is the smaller y.
    for (const QPointF& p : layout.points(0)) {
        EXPECT_GT(p.y(), layout.plot().top());
        EXPECT_LT(p.y(), layout.plot().bottom());
    }
}

TEST(LineChartModelTest, ShowsNothingWithoutAValue) {
    EXPECT_FALSE(lineModel(R"({"series": [{"values": []}]})").isDrawable());
    // The first series decides: when it is empty the chart is not drawn, even though the second
    // has a value.
    EXPECT_FALSE(lineModel(R"({"series": [{"values": []}, {"values": [3]}]})").isDrawable());
    EXPECT_TRUE(lineModel(R"({"series": [{"values": [3]}]})").isDrawable());
}

TEST(LineChartModelTest, BuildsOneTooltipForAllCurvesAtAPosition) {
    const LineChartModel model = lineModel(R"({"labels": ["Lun", "Mar"], "series": [
        {"name": "Midi", "values": [120, 80.25]}, {"values": [40, 60]}, {"name": "Court", "values": [1]}]})");
    // "Court" has no second value, so it is left out here but counted at position 0. A series
    // without a name is called by its place, counting from 1.
    EXPECT_EQ(model.tooltip(1).plainText(), "Mar\n● Midi  80,3€\n● Series 2  60€");
    EXPECT_EQ(model.tooltip(0).entries.size(), 3);
    const LineChartModel unlabelled = lineModel(R"({"series": [{"values": [1, 2]}]})");
    EXPECT_EQ(unlabelled.tooltip(0).plainText(), "● Series 1  1€");
}

TEST(LineChartModelTest, ThinsBottomLabels) {
    // The step comes from the 13 labels, not from the single value: 13 gives 3, so "a" and "d" are
    // written and "b" is not.
    const LineChartModel model = lineModel(
        R"({"labels": ["a","b","c","d","e","f","g","h","i","j","k","l","m"], "series": [{"values": [1]}]})");
    EXPECT_EQ(model.bottomLabel(0), "a");
    EXPECT_EQ(model.bottomLabel(1), "");
    EXPECT_EQ(model.bottomLabel(3), "d");
    EXPECT_EQ(model.bottomLabel(13), "");
}

TEST(LineChartLayoutTest, FindsTheNearestCategoryHorizontally) {
    const LineChartModel model = lineModel(R"({"series": [{"values": [1, 2, 3, 4, 5]}]})");
    const LineChartLayout layout(model, QSizeF(468, 208));  // plot 400 wide: a category every 100
    EXPECT_EQ(layout.plot(), QRectF(52, 8, 400, 200));
    EXPECT_EQ(layout.indexAt(QPointF(152, 0)), 1);
    // The categories sit at 52, 152, 252, 352 and 452. Here 161 is 9 px from the second one and
    // matches, whatever the height; 163 is 11 px away and does not.
    EXPECT_EQ(layout.indexAt(QPointF(161, 500)), 1);
    EXPECT_EQ(layout.indexAt(QPointF(163, 100)), -1);
    EXPECT_EQ(layout.indexAt(QPointF(20, 100)), -1);
    EXPECT_EQ(layout.indexAt(QPointF(455, 100)), 4);
    const LineChartModel single = lineModel(R"({"series": [{"values": [7]}]})");
    const LineChartLayout alone(single, QSizeF(468, 208));
    // One value leaves no spacing to compute, so the point goes in the middle of the plot: 52 +
    // 400 / 2.
    EXPECT_DOUBLE_EQ(alone.xFor(0), 252);
    EXPECT_EQ(alone.indexAt(QPointF(250, 10)), 0);
}

TEST(LineChartLayoutTest, SmoothCurvesNeverOvershootTheirPoints) {
    // Sharp zigzags, where an ordinary smooth curve would swing past its points. The lowest and
    // highest are 0 and 100, so no sample along the curve may leave that range.
    const QList<QPointF> points = {{0, 100}, {10, 0}, {20, 100}, {30, 90}, {40, 95}, {50, 0}};
    const QPainterPath curve = smoothCurve(points);
    EXPECT_EQ(curve.currentPosition(), points.last());
    for (int i = 0; i <= 500; ++i) {
        const QPointF p = curve.pointAtPercent(i / 500.0);
        EXPECT_GE(p.y(), -1e-9);
        EXPECT_LE(p.y(), 100 + 1e-9);
    }
    // An empty list has no first point to start from and must give an empty path.
    EXPECT_TRUE(smoothCurve({}).isEmpty());
}

TEST(PieChartModelTest, SharesTheRingAmongPairedSections) {
    const QList<QColor> two = {Qt::red, Qt::blue};
    // Values and colours are paired until the shorter list ends, so 60 is dropped. Shares use
    // magnitudes: 30 of 40 is 270° and 10 of 40 is 90°.
    const QList<PieSection> sections = pieSections({30, -10, 60}, two);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_DOUBLE_EQ(sections[0].sweepAngle, 270);
    EXPECT_DOUBLE_EQ(sections[1].startAngle, 270);
    EXPECT_DOUBLE_EQ(sections[1].sweepAngle, 90);
    EXPECT_EQ(sections[1].color, QColor(Qt::blue));

    // With nothing to compare, zeros share the ring equally, 360 / 3 each.
    const QList<PieSection> zeros = pieSections({0, 0, 0}, {Qt::red, Qt::green, Qt::blue});
    ASSERT_EQ(zeros.size(), 3);
    for (const PieSection& s : zeros) {
        EXPECT_DOUBLE_EQ(s.sweepAngle, 120);
    }
    EXPECT_FALSE(pieIsValid({1, 2}, {}));
    EXPECT_FALSE(pieIsValid({}, two));
    // Unlike the three zeros above, this list holds a 5, so there are no equal shares, and the
    // paired zeros give no total to divide by.
    EXPECT_TRUE(pieSections({0, 0, 5}, two).isEmpty());  // the paired values are all 0
}

TEST(PieChartModelTest, CutsAGapOfConstantWidthBetweenSections) {
    const PieSection quarter{1, Qt::red, 0, 90};
    // The ring runs from radius 60 to 90, so 75 is its middle. Angles turn clockwise on screen
    // from the right, which puts this quarter at the lower right.
    const QPainterPath path = pieSectionPath(QPointF(100, 100), 60, 90, quarter, 3, false);
    // Inside the ring, in the middle of the section; not in the hole; not on the edge at 0°.
    EXPECT_TRUE(path.contains(QPointF(100 + 75 * std::cos(M_PI / 4), 100 + 75 * std::sin(M_PI / 4))));
    EXPECT_FALSE(path.contains(QPointF(100 + 30, 100 + 30)));
    // Half a pixel from the 0° edge lies in the gap, while 3 px from it, on the next line, is
    // already inside the section.
    EXPECT_FALSE(path.contains(QPointF(175, 100.5)));
    EXPECT_TRUE(path.contains(QPointF(175, 103)));
    EXPECT_FALSE(path.contains(QPointF(100, 75)));  // 270°: another section
    const QPainterPath whole =
        pieSectionPath(QPointF(100, 100), 60, 90, PieSection{1, Qt::red, 0, 360}, 3, true);
    EXPECT_TRUE(whole.contains(QPointF(100, 25)));
    // A section of 360° is still a ring: its centre stays empty.
    EXPECT_FALSE(whole.contains(QPointF(100, 100)));
}

}  // namespace
}  // namespace tavik
