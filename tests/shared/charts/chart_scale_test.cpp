/*
 * Checks the arithmetic that turns chart values into axes, ticks and label text. Bars go through
 * maxAcross, whose result feeds niceAxis for a scale starting at 0; lines go through
 * lineChartAxis, which also fits the bottom of the scale. The format tests cover shortened axis
 * numbers, plain numbers and how many category labels are skipped. Mostly tables of cases, so a
 * new rule is best pinned by adding a row.
 */
#include "shared/charts/chart_scale.h"
#include "shared/charts/chart_format.h"

#include <gtest/gtest.h>

#include <QDebug>

#include "support/qt_printers.h"

namespace tavik {
namespace {

ChartSeriesData series(QList<double> values, int index = 0) {
    return ChartSeriesData{std::nullopt, std::nullopt, index, std::move(values)};
}

TEST(ChartScaleTest, FindsTheLargestMagnitude) {
    // With no values, or nothing but zeros, the answer is 10, so that the axis built from it has a
    // height.
    EXPECT_EQ(maxAcross({}, false), 10);
    EXPECT_EQ(maxAcross({series({0, 0, 0})}, false), 10);
    EXPECT_EQ(maxAcross({series({3, -40, 12}), series({25})}, false), 40);
    // Stacked: sums of absolute values per category, over the first series' categories.
    EXPECT_EQ(maxAcross({series({10, 1}), series({-5, 1}), series({20, 1, 99})}, true), 35);
    EXPECT_EQ(maxAcross({series({1}), series({})}, true), 1);
}

TEST(ChartScaleTest, ChoosesANiceScaleFromZero) {
    struct Case {
        double x;
        double maxY;
        double interval;
    };
    // In each row the top is the first multiple of the interval above the value: 87 with steps of
    // 20 ends at 100, while 100 itself moves on to 120.
    const Case cases[] = {
        {100, 120, 20},
        {87, 100, 20},
        {1234, 1400, 200},
        {7, 8, 1},
        {10, 12, 2},
        {40, 50, 10},
        {1, 1.2, 0.2},
        {0.05, 0.06, 0.01},
        {999999, 1'000'000, 200'000},
        {2500000, 3'000'000, 500'000},
    };
    for (const Case& c : cases) {
        const YAxisConfig axis = niceAxis(c.x);
        EXPECT_EQ(axis.minY, 0) << c.x;
        EXPECT_NEAR(axis.maxY, c.maxY, 1e-9) << c.x;
        EXPECT_NEAR(axis.interval, c.interval, 1e-12) << c.x;
        EXPECT_GT(axis.maxY, c.x) << "never ends on the largest value";
    }
    // All zeros read as 10.
    EXPECT_EQ(niceAxis(maxAcross({series({0, 0})}, false)), (YAxisConfig{0, 12, 2}));
}

TEST(ChartScaleTest, FitsTheLineScaleAroundSignedValues) {
    struct Case {
        QList<double> values;
        YAxisConfig axis;
    };
    // The bottom may sit on the smallest value, as -20 does, but the top stays above the largest.
    // Equal values get room on both sides, 50 giving 49 to 51.5, and 0 need not be on the scale,
    // as 10 to 90 shows.
    const Case cases[] = {
        {{12, 40, 87}, {10, 90, 10}}, {{50, 50, 50}, {49, 51.5, 0.5}}, {{-20, 0, 35}, {-20, 40, 10}},
        {{0, 0}, {-1, 1.5, 0.5}},     {{-5, -1}, {-5, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::optional<YAxisConfig> axis = lineChartAxis({series(c.values)});
        ASSERT_TRUE(axis);
        EXPECT_NEAR(axis->minY, c.axis.minY, 1e-9) << QDebug::toString(c.values).toStdString();
        EXPECT_NEAR(axis->maxY, c.axis.maxY, 1e-9) << QDebug::toString(c.values).toStdString();
        EXPECT_NEAR(axis->interval, c.axis.interval, 1e-12) << QDebug::toString(c.values).toStdString();
        EXPECT_GT(axis->maxY, *std::max_element(c.values.begin(), c.values.end()));
    }
    // Series without a single value give no axis at all, unlike the fallback of 10 used for bars.
    EXPECT_FALSE(lineChartAxis({series({}), series({})}));
    EXPECT_FALSE(lineChartAxis({}));
}

TEST(ChartScaleTest, ListsTicksWithoutRoundingDrift) {
    // Seven ticks, both ends included. In doubles 1.2 / 0.2 falls just under 6, so cutting off the
    // fraction would lose the top one.
    EXPECT_EQ((YAxisConfig{0, 1.2, 0.2}).ticks().size(), 7);
    EXPECT_EQ((YAxisConfig{-20, 40, 10}).ticks(), QList<double>({-20, -10, 0, 10, 20, 30, 40}));
    // A zero interval can never reach the top, so the list is empty.
    EXPECT_TRUE((YAxisConfig{0, 0, 0}).ticks().isEmpty());
}

TEST(ChartFormatTest, WritesNumbersAndAxisValues) {
    struct Case {
        const char16_t* suffix;
        double value;
        const char* text;
    };
    // Whole numbers have no decimals and others have one. That choice is made before rounding, so
    // 2.96 gives "3,0" and not "3". The suffix follows the k or M, and -0.0 loses its sign.
    const Case cases[] = {
        {u"", 999, "999"},
        {u"", 1000, "1k"},
        {u"", 1500, "1,5k"},
        {u"", 2'500'000, "2,5M"},
        {u"", -1500, "-1,5k"},
        {u"€", 1'234'567, "1,2M€"},
        {u"€", 2000, "2k€"},
        {u"€", 850, "850€"},
        {u"", 12.5, "12,5"},
        {u"", 0, "0"},
        {u"", -0.0, "0"},
        {u"", 2.96, "3,0"},
        {u"", -3, "-3"},
        {u"€", 1200, "1,2k€"},
        {u"", 0.30000000000000004, "0,3"},
        {u"", 1e20, "100000000000000M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatAxisValue(QStringView(c.suffix), c.value), QString::fromUtf8(c.text)) << c.value;
    }
    EXPECT_EQ(trimChartNumber(1234.56), "1234,6");
    EXPECT_EQ(trimChartNumber(0.05), "0,1");
    // This function does not shorten to k or M, and a small negative keeps its sign when it rounds
    // to zero.
    EXPECT_EQ(trimChartNumber(-0.04), "-0,0");
}

TEST(ChartFormatTest, ThinsCategoryLabels) {
    struct Case {
        qsizetype count;
        int bar;
        int line;
    };
    // The bar steps match count / 8 rounded up once past 10 categories, and the line steps count /
    // 6 rounded up once past 7: 365 gives 46 and 61. A count of 0 still gives 1.
    const Case cases[] = {{0, 1, 1},  {7, 1, 1},  {8, 1, 2},    {10, 1, 2}, {11, 2, 2},
                          {12, 2, 2}, {13, 2, 3}, {16, 2, 3},   {17, 3, 3}, {20, 3, 4},
                          {24, 3, 4}, {25, 4, 5}, {365, 46, 61}};
    for (const Case& c : cases) {
        EXPECT_EQ(barLabelStep(c.count), c.bar) << c.count;
        EXPECT_EQ(lineLabelStep(c.count), c.line) << c.count;
    }
}

}  // namespace
}  // namespace tavik
