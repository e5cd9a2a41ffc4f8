#include "shared/widgets/charts/parallel_strips.h"
#include "shared/widgets/charts/strip_outline.h"
#include "shared/widgets/charts/tavik_bar_chart.h"
#include "shared/widgets/charts/tavik_line_chart.h"
#include "shared/widgets/charts/tavik_pie_chart.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QScopeGuard>

#include <QEvent>
#include <cmath>
#include <functional>

#include "kit_widget_fixture.h"
#include "shared/utils/reduce_motion.h"

namespace tavik {
namespace {

using test::KitWidgetTest;

Json paymentMix() {
    return Json::parse(R"({
        "labels": ["Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"],
        "series": [
            {"name": "Carte", "color": "#C67A6A", "values": [820, 640.5, 910, 1205, 1630, 2210.4, 1480]},
            {"name": "Espèces", "values": [210, 180, 260, 305, 420, 515, 390]},
            {"name": "Titres-restaurant", "values": ["95", 120, 80, 140, 60, 0, 0]}
        ]})");
}

class ChartWidgetTest : public KitWidgetTest {};

TEST_F(ChartWidgetTest, PaintsAStackedBarChartAndHighlightsTheGroupUnderThePointer) {
    TavikBarChart chart(paymentMix(), {.stacked = true,
                                       .showLegend = true,
                                       .valueSuffix = "€",
                                       .autoWidth = true,
                                       .tooltipFitInside = true});
    showAt(&chart, {640, 320});
    ASSERT_NE(chart.model(), nullptr);
    EXPECT_GT(chart.legendHeight(640), 0);
    const BarChartLayout layout = *chart.currentLayout();
    const QList<BarRod> rods = chart.model()->rods(5);
    const QPoint onSaturday = layout.rodRect(5, 0, 0, rods.last().to).center().toPoint();

    QTest::mouseMove(&chart, onSaturday);
    EXPECT_EQ(chart.touchedIndex(), 5);
    EXPECT_EQ(chart.model()->tooltip(5).plainText(),
              "Sam\n● Carte  2210,4€\n● Espèces  515€\n● Titres-restaurant  0€\nTotal  2725,4€");
    EXPECT_GT(paintedPixels(paint(&chart)), 5000);
    test::saveSnapshot(&chart, "bar_chart_stacked_light");
    test::expectNothingClipped(&chart);

    QTest::mouseMove(&chart, QPoint(onSaturday.x(), 12));  // above the bar: its background only
    EXPECT_EQ(chart.touchedIndex(), -1);
    QTest::mouseMove(&chart, onSaturday);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_EQ(chart.touchedIndex(), -1);
}

TEST_F(ChartWidgetTest, DrawsADualAxisChartInTheDarkTheme) {
    applyAppTheme(AppTheme::dark());
    const Json hourly = Json::parse(R"({
        "labels": ["8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"],
        "series": [
            {"name": "Tickets", "values": [2, 5, 4, 9, 31, 40, 22, 6, 3, 5, 8, 14, 27, 33, 12]},
            {"name": "CA", "values": [18, 61, 40, 150, 980, 1234, 640, 90, 35, 60, 140, 420, 910, 1120, 300]}
        ]})");
    TavikBarChart chart(hourly, {.showLegend = true,
                                 .valueSuffix = "€",
                                 .labelSuffix = "h",
                                 .secondaryAxisSeries = {0},
                                 .secondaryValueSuffix = " tickets"});
    showAt(&chart, {720, 300});
    ASSERT_NE(chart.model(), nullptr);
    EXPECT_TRUE(chart.model()->dualAxis());
    const BarChartLayout layout = *chart.currentLayout();
    QTest::mouseMove(&chart, layout.rodRect(5, 1, 0, 1234).center().toPoint());
    EXPECT_EQ(chart.touchedIndex(), 5);
    EXPECT_EQ(chart.model()->tooltip(5).entries[0].value, "40 tickets");
    EXPECT_GT(paintedPixels(paint(&chart)), 5000);
    test::saveSnapshot(&chart, "bar_chart_dual_axis_dark");
    test::expectNothingClipped(&chart);
}

TEST_F(ChartWidgetTest, ShowsTheEmptyStateForUnreadableData) {
    TavikBarChart chart(Json::parse(R"({"series": [{"values": [1]}, {"name": "x"}]})"), {});
    showAt(&chart, {300, 200});
    EXPECT_EQ(chart.model(), nullptr);
    EXPECT_FALSE(chart.parsedData());
    EXPECT_GT(paintedPixels(paint(&chart)), 20);  // the words "Aucune donnée"
    test::saveSnapshot(&chart, "bar_chart_empty");
    test::expectNothingClipped(&chart);

    chart.setData(paymentMix());
    EXPECT_NE(chart.model(), nullptr);
    chart.setData(Json::parse(R"({"series": []})"));
    EXPECT_EQ(chart.model(), nullptr);
    QTest::mouseMove(&chart, QPoint(150, 100));
    EXPECT_EQ(chart.touchedIndex(), -1);
}

TEST_F(ChartWidgetTest, ReadsANewMapAndMovesToIt) {
    setReduceMotion(false);
    TavikBarChart chart(paymentMix(), {.valueSuffix = "€"});
    showAt(&chart, {500, 260});
    Json next = paymentMix();
    next.set("labels", Json::array({"A"}));
    chart.setData(next);
    EXPECT_EQ(chart.parsedData()->labels, QStringList({"A"}));
    paint(&chart);  // mid-transition
    chart.finishTransition();
    EXPECT_GT(paintedPixels(paint(&chart)), 1000);
}

TEST_F(ChartWidgetTest, PaintsTheLineChartWithItsTooltip) {
    TavikLineChart chart(Json::parse(R"({
        "labels": ["01/03", "02/03", "03/03", "04/03", "05/03", "06/03", "07/03", "08/03", "09/03"],
        "series": [
            {"name": "Cette semaine", "values": [1240, 1380.5, 990, 1610, 2230, 2870, 1930, 1500, 1720]},
            {"name": "Semaine dernière", "values": [1100, 1200, 1180, 1400, 1900, 2500, 2100, 1450, 1600]}
        ]})"));
    showAt(&chart, {640, 280});
    ASSERT_NE(chart.model(), nullptr);
    const LineChartLayout layout = *chart.currentLayout();
    QTest::mouseMove(&chart, QPoint(int(layout.xFor(5)) + 3, 100));
    EXPECT_EQ(chart.touchedIndex(), 5);
    EXPECT_EQ(chart.model()->tooltip(5).plainText(),
              "06/03\n● Cette semaine  2870€\n● Semaine dernière  2500€");
    EXPECT_GT(paintedPixels(paint(&chart)), 3000);
    test::saveSnapshot(&chart, "line_chart_light");
    test::expectNothingClipped(&chart);

    TavikLineChart empty(Json::parse(R"({"series": [{"values": []}]})"));
    EXPECT_EQ(empty.model(), nullptr);
}

// A period of one day has one point per series and no curve between points: each point shows.
TEST_F(ChartWidgetTest, TheLineChartShowsTheOnePointOfASeriesOfOneDay) {
    TavikLineChart chart(Json::parse(R"({
        "labels": ["01/01"],
        "series": [{"name": "CA TTC", "color": "#2E7D32", "values": [4]}]})"));
    showAt(&chart, {640, 280});
    ASSERT_NE(chart.model(), nullptr);
    const LineChartLayout layout = *chart.currentLayout();
    const QImage picture = paint(&chart);
    const QPoint point = QPointF(layout.xFor(0), layout.yFor(4)).toPoint() * picture.devicePixelRatio();
    const QColor shown = picture.pixelColor(point);
    EXPECT_LT(std::abs(shown.green() - 0x7D) + std::abs(shown.red() - 0x2E) + std::abs(shown.blue() - 0x32),
              30)
        << shown.name().toStdString();
}

// A repaint copies the bars drawn once per size, pixel for pixel as while a change moves them
// (painted in one go); the group under the pointer is highlighted under them all the same.
TEST_F(ChartWidgetTest, TheBarChartRepaintedFromItsBarsDrawnOnceGivesTheSamePixelsAsInOneGo) {
    setReduceMotion(false);
    const auto restoreMotion = qScopeGuard([] { setReduceMotion(true); });
    for (const bool stacked : {false, true}) {
        SCOPED_TRACE(stacked);
        TavikBarChart chart(paymentMix(), {.stacked = stacked, .showLegend = true, .valueSuffix = "€"});
        showAt(&chart, {641, 320});
        const QImage copied = paint(&chart);
        EXPECT_EQ(paint(&chart), copied) << "painted again from the same bars";
        const BarChartLayout layout = *chart.currentLayout();
        const QList<BarRod> rods = chart.model()->rods(2);
        const QPoint onTuesday =
            layout.rodRect(2, 0, 0, stacked ? rods.last().to : rods.first().to).center().toPoint();
        QTest::mouseMove(&chart, onTuesday);
        ASSERT_EQ(chart.touchedIndex(), 2);
        const QImage highlighted = paint(&chart);
        EXPECT_NE(highlighted, copied);
        chart.setData(paymentMix());
        EXPECT_EQ(paint(&chart), highlighted);
        chart.finishTransition();
        QTest::mouseMove(&chart, QPoint(onTuesday.x(), 2));
        ASSERT_EQ(chart.touchedIndex(), -1);
        chart.setData(paymentMix());
        EXPECT_EQ(paint(&chart), copied) << "the same bars painted in one go";
        EXPECT_GT(paintedPixels(copied), 5000);
    }
}

TEST_F(ChartWidgetTest, TheLineChartPaintedOnceInStripsGivesTheSamePixelsAsInOneGo) {
    // Many points with sharp swings: the strips cut through curves, caps and the area under them.
    Json labels = Json::array();
    Json first = Json::array();
    Json second = Json::array();
    Json touching = Json::array();  // the first with values at both ends of the axis
    for (int d = 0; d < 120; ++d) {
        labels.append(QString::number(d));
        first.append(400 + 250 * std::sin(d / 9.0) + 120 * (d % 7));
        touching.append(d == 30 || d == 31 ? 0.0
                        : d == 90          ? 2000.0
                                           : 400 + 250 * std::sin(d / 9.0) + 120 * (d % 7));
        if (d < 77) {  // a series ending within the plot, its round cap inside
            second.append(300 + 90 * ((d * 37) % 11));
        }
    }
    const Json data = Json::object(
        {{"labels", labels},
         {"series", Json::array({Json::object({{"values", first}}), Json::object({{"values", second}})})}});
    // The same with values at both ends of the axis, whose strokes reach out of the plot.
    const Json atTheEnds = Json::object({{"labels", labels},
                                         {"series", Json::array({Json::object({{"values", touching}}),
                                                                 Json::object({{"values", second}})})}});
    setReduceMotion(false);
    // Sizes whose plots put the rows of the area's gradient at other places on the pixels.
    for (const QSize size :
         {QSize(1003, 300), QSize(1456, 421), QSize(608, 393), QSize(1690, 355), QSize(1491, 234)}) {
        for (const Json* shown : {&data, &atTheEnds}) {
            SCOPED_TRACE(size.width());
            TavikLineChart chart(*shown);
            showAt(&chart, size);
            const QImage strips = paint(&chart);
            // While a change moves the curves (here to the same values), they are painted in one go.
            chart.setData(*shown);
            const QImage whole = paint(&chart);
            EXPECT_EQ(strips, whole);
            EXPECT_GT(paintedPixels(strips), 3000);
        }
    }
}

TEST_F(ChartWidgetTest, TheLineChartPaintedOnSeveralThreadsGivesTheSamePixelsAsOnOne) {
    // A year of four crossing series: every strip holds parts of every curve and of the areas under
    // them, so a strip painting beyond its own columns would blend in another thread's order.
    Json labels = Json::array();
    Json all = Json::array();
    for (int d = 0; d < 365; ++d) {
        labels.append(QString::number(d));
    }
    for (int s = 0; s < 4; ++s) {
        Json values = Json::array();
        for (int d = 0; d < 365; ++d) {
            values.append(400 + 250 * std::sin(d / 58.0 + s) + 120 * ((d + s) % 7) + (d * 37 + s * 11) % 40);
        }
        all.append(Json::object({{"values", values}}));
    }
    const Json year = Json::object({{"labels", labels}, {"series", all}});
    const auto restoreHelpers = qScopeGuard([helpers = parallelHelpers()] { setParallelHelpers(helpers); });
    const auto paintYear = [&year](int helpers) {
        setParallelHelpers(helpers);
        TavikLineChart chart(year);
        showAt(&chart, {1601, 400});
        return paint(&chart);
    };
    const QImage alone = paintYear(0);
    EXPECT_GT(paintedPixels(alone), 100000);
    for (const int helpers : {1, 3, 7}) {
        EXPECT_EQ(paintYear(helpers), alone) << helpers << " helpers";
    }
}

// Series of every shape the strips cut differently: painted strip by strip, on one thread and on
// several, each gives the pixels of the paint in one go.
TEST_F(ChartWidgetTest, TheLineChartPaintedInStripsGivesTheSamePixelsAsInOneGoWhateverItsSeries) {
    const auto series = [](const std::function<double(int)>& value, int count) {
        Json values = Json::array();
        for (int d = 0; d < count; ++d) {
            values.append(value(d));
        }
        return Json::object({{"values", values}});
    };
    const auto chart = [](int days, const QList<Json>& all) {
        Json labels = Json::array();
        for (int d = 0; d < days; ++d) {
            labels.append(QString::number(d + 1));
        }
        Json list = Json::array();
        for (const Json& one : all) {
            list.append(one);
        }
        return Json::object({{"labels", labels}, {"series", list}});
    };
    struct Case {
        const char* name;
        Json data;
        QSize size;
    };
    const QList<Case> cases = {
        {"one day", chart(1, {series([](int) { return 820.0; }, 1)}), {480, 240}},
        // An area of no height along the axis, its stroke half below the plot, under a peak.
        {"flat on the axis under a peak",
         chart(40, {series([](int) { return 0.0; }, 40),
                    series([](int d) { return d == 21 ? 900.0 : 0.0; }, 40)}),
         {641, 263}},
        // The plot narrower than one strip, its edges between pixels.
        {"a week on the smallest chart",
         chart(7, {series([](int d) { return 300.0 + 170 * (d % 3); }, 7),
                   series([](int d) { return 90.0 * d; }, 6)}),
         {160, 120}},
        // Every other day at either end of the axis: the steepest strokes, leaving the plot at both.
        {"from the axis to the top and back",
         chart(61, {series([](int d) { return d % 2 == 0 ? 0.0 : 1000.0; }, 61),
                    series([](int d) { return 500.0 + 480 * std::sin(d / 3.0); }, 61)}),
         {1003, 301}},
        // Many points to a pixel: segments shorter than the margin the strips keep around them.
        {"five years on a narrow chart",
         chart(1826, {series([](int d) { return 400 + 250 * std::sin(d / 58.0) + 120 * (d % 7); }, 1826)}),
         {617, 250}},
    };
    setReduceMotion(false);
    const auto restoreMotion = qScopeGuard([] { setReduceMotion(true); });
    const auto restoreHelpers = qScopeGuard([helpers = parallelHelpers()] { setParallelHelpers(helpers); });
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        for (const int helpers : {0, 2}) {
            SCOPED_TRACE(helpers);
            setParallelHelpers(helpers);
            TavikLineChart chart(shown.data);
            showAt(&chart, shown.size);
            ASSERT_NE(chart.model(), nullptr);
            const QImage strips = paint(&chart);
            // While a change moves the curves (here to the same values), they are painted in one go.
            chart.setData(shown.data);
            EXPECT_EQ(paint(&chart), strips);
            EXPECT_GT(paintedPixels(strips), 200);
        }
    }
}

TEST_F(ChartWidgetTest, AnOutlineFilledStripByStripGivesTheSamePixelsAsFilledWhole) {
    // A stroke going right and coming back left over its own loops (an outline crossing every strip
    // many times, with round joins), a ring left wholly inside some strips, and a shape starting
    // left of the first strip.
    QPainterPath zigzag;
    zigzag.moveTo(3.3, 40.2);
    for (int i = 1; i < 40; ++i) {
        zigzag.cubicTo(3.3 + i * 4.1 - 2.7, 40 + 25 * std::sin(i * 1.3), 3.3 + i * 4.1 - 1.1,
                       40 + 31 * std::cos(i * 0.7), 3.3 + i * 4.1, 40 + 30 * std::sin(i * 2.1));
    }
    for (int i = 38; i >= 0; --i) {
        zigzag.lineTo(3.3 + i * 4.1 + 0.6, 70 + 12 * std::cos(i * 1.9));
    }
    QPainterPath outline =
        QPainterPathStroker(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin))
            .createStroke(zigzag);
    outline.addEllipse(QPointF(61.4, 20.5), 5.2, 3.1);
    outline.addRect(QRectF(-8.5, 95.25, 40.2, 7.5));

    const auto fill = [](auto&& paintInto) {
        QImage image(180, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintInto(painter);
        return image;
    };
    const QImage whole = fill([&](QPainter& painter) { painter.fillPath(outline, QColor(198, 122, 106)); });
    for (const auto& [left, width] : {std::pair{0, 32}, {-5, 7}, {-3, 16}, {-1, 1}}) {
        const int count = (180 - left + width - 1) / width;
        const StripOutline strips(outline, left, width, count);
        const QImage cut = fill([&, left = left, width = width](QPainter& painter) {
            for (int k = 0; k < count; ++k) {
                painter.save();
                painter.setClipRect(QRect(left + k * width, 0, width, 120));
                painter.fillPath(strips.strip(k), QColor(198, 122, 106));
                painter.restore();
            }
        });
        EXPECT_EQ(cut, whole) << "strips of " << width << " from " << left;
    }
    EXPECT_GT(paintedPixels(whole), 1500);
}

TEST_F(ChartWidgetTest, PaintsTheRingAndRereadsColoursOnlyWhenTheyChange) {
    TavikPieChart pie({620.5, 310, 95, 40}, {"#C67A6A", "#6B6764", "", "#E4A892", "vert"});
    showAt(&pie, pie.sizeHint());
    EXPECT_EQ(pie.size(), QSize(200, 200));
    EXPECT_EQ(pie.sections().size(), 4);
    EXPECT_EQ(pie.parsedColors()[3].rgba(), 0xFF9E9E9Eu);
    EXPECT_GT(paintedPixels(paint(&pie)), 8000);
    test::saveSnapshot(&pie, "pie_chart");
    test::expectNothingClipped(&pie);

    pie.setColors({"#C67A6A", "#6B6764", "", "#E4A892", "vert"});
    EXPECT_EQ(pie.colorReads(), 1);
    pie.setColors({"#C67A6A"});
    EXPECT_EQ(pie.colorReads(), 2);
    EXPECT_EQ(pie.sections().size(), 1);
    pie.setColors({});
    EXPECT_TRUE(pie.sections().isEmpty());
    pie.finishTransition();
    EXPECT_EQ(paintedPixels(paint(&pie)), 0);  // an empty box
}

}  // namespace
}  // namespace tavik
