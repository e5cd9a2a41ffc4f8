/*
 * Checks how chart maps and colour texts are read before any model sees them. A map ends in one of
 * three ways: parsed data, an empty optional when it has no series, or a ChartDataError when its
 * shape is wrong. Single values and labels are read leniently, whereas colours follow two sets of
 * rules, a strict one for bars and lines and a forgiving one for rings. The last tests cover the
 * palette given to series without a colour and the lighter tint.
 */
#include "shared/charts/chart_data.h"
#include "shared/charts/chart_colors.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"

namespace tavik {
namespace {

// Either returns an empty optional or lets ChartDataError through, so tests can tell a map without
// series from a malformed one.
std::optional<ChartParsed> parse(const char* json) {
    return parseChartData(Json::parse(json));
}

TEST(ChartDataTest, ReadsAValidMap) {
    const auto parsed = parse(R"({"labels": ["Lun", "Mar"], "series": [
        {"name": "Espèces", "color": "#C67A6A", "values": [120, 80.5]},
        {"name": 7, "values": ["40", 60]}]})");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->series.size(), 2);
    EXPECT_EQ(parsed->labels, QStringList({"Lun", "Mar"}));
    EXPECT_EQ(parsed->series[0].name, QString("Espèces"));
    EXPECT_EQ(parsed->series[0].color, QColor::fromRgba(0xFFC67A6A));
    EXPECT_EQ(parsed->series[0].values, QList<double>({120, 80.5}));
    EXPECT_EQ(parsed->series[1].name, QString("7"));
    // Parsing leaves a missing colour empty; resolveSeriesColors fills it in later, from the index
    // checked next.
    EXPECT_FALSE(parsed->series[1].color);
    EXPECT_EQ(parsed->series[1].index, 1);
    EXPECT_EQ(parsed->series[1].values, QList<double>({40, 60}));
    EXPECT_EQ(parsed->groupCount(), 2);
}

TEST(ChartDataTest, ReadsValuesAndLabelsLeniently) {
    const auto parsed = parse(R"({"labels": [null, 5, "x"], "series": [
        {"values": ["12.5", null, "douze", 3, " 4 ", "NaN", "Infinity", "1e999", true, "1,5"]}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->labels, QStringList({"", "5", "x"}));
    // Whatever cannot be read as a finite number becomes 0 instead of being dropped, so the values
    // after it stay with their own categories. Spaces around a number are accepted, a decimal
    // comma is not.
    EXPECT_EQ(parsed->series[0].values, QList<double>({12.5, 0, 0, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(parsed->series[0].name);
}

TEST(ChartDataTest, GivesNothingWithoutSeries) {
    EXPECT_FALSE(parse(R"({})"));
    EXPECT_FALSE(parse(R"({"series": null, "labels": ["a"]})"));
    EXPECT_FALSE(parse(R"({"series": []})"));
    const auto noLabels = parse(R"({"series": [{"values": []}]})");
    ASSERT_TRUE(noLabels);
    // Missing labels are an empty optional, not an empty list, and do not make the map invalid.
    EXPECT_FALSE(noLabels->labels);
    EXPECT_EQ(noLabels->groupCount(), 0);
}

TEST(ChartDataTest, RefusesMapsOfTheWrongShapeAsAWhole) {
    // In most of these the first series is valid: one bad part refuses the whole map, with no
    // partial chart.
    const char* broken[] = {
        R"({"series": [{"values": [1]}, {"name": "sans valeurs"}]})",
        R"({"series": [{"values": [1]}, {"values": null}]})",
        R"({"series": [{"values": [1]}, {"values": "1,2"}]})",
        R"({"series": [{"values": [1]}, 4]})",
        R"({"series": {"values": [1]}})",
        R"({"series": [{"values": [1]}], "labels": "a,b"})",
        R"({"series": [{"values": [1], "color": "red"}]})",
        R"({"series": [{"values": [1], "color": "#"}]})",
        R"([1, 2])",
    };
    for (const char* json : broken) {
        EXPECT_THROW(parse(json), ChartDataError) << json;
        // The same failure through readChartData comes back as an empty result, with no exception
        // leaving it.
        EXPECT_FALSE(readChartData(Json::parse(json), u"TavikBarChart")) << json;
    }
}

TEST(ChartColorTest, ReadsBarAndLineColours) {
    struct Case {
        const char* text;
        std::optional<QRgb> argb;
    };
    // Six digits get full opacity, and with eight the alpha comes first. Three digits are not
    // doubled: "#ABC" is the plain number 0xABC, whose alpha is 0. Spaces and signs are refused.
    const Case cases[] = {
        {"#C67A6A", 0xFFC67A6A}, {"C67A6A", 0xFFC67A6A},    {"#80C67A6A", 0x80C67A6A},
        {"#ABC", 0x00000ABC},    {"##c67a6a", 0xFFC67A6A},  {"red", std::nullopt},
        {"", std::nullopt},      {" C67A6A", std::nullopt}, {"-C67A6A", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QColor> color = parseChartColor(QString::fromUtf8(c.text));
        // Must be an ASSERT: the colour found and the expected value are both dereferenced below.
        ASSERT_EQ(color.has_value(), c.argb.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(color->rgba(), *c.argb) << c.text;
        }
    }
}

TEST(ChartColorTest, ReadsRingColoursWithoutFailing) {
    // Unlike the bar and line reader, this one trims the text and doubles short digits, so "abc"
    // becomes AABBCC.
    EXPECT_EQ(pieHexToColor(u" #abc ").rgba(), 0xFFAABBCCu);
    EXPECT_EQ(pieHexToColor(u"C67A6A").rgba(), 0xFFC67A6Au);
    EXPECT_EQ(pieHexToColor(u"# 80C67A6A").rgba(), 0x80C67A6Au);  // trimmed again after the "#"
    // A space between digits is not trimmed away, so the text is unreadable and gives the fallback
    // grey.
    EXPECT_EQ(pieHexToColor(u"80C6 7A6A").rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(pieHexToColor(u"80C67A6A").rgba(), 0x80C67A6Au);
    EXPECT_EQ(pieHexToColor(u"red").rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(pieHexToColor(u"12345").rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(pieHexToColor(u"GGGGGG").rgba(), 0xFF9E9E9Eu);
    // Blank entries are dropped but unreadable ones stay as the fallback grey: five texts give
    // three colours, and "red" moves from position 3 to 1.
    const QList<QColor> colors = parsePieColors({"#111111", "  ", "", "red", "#222"});
    ASSERT_EQ(colors.size(), 3);
    EXPECT_EQ(colors[0].rgba(), 0xFF111111u);
    EXPECT_EQ(colors[1].rgba(), 0xFF9E9E9Eu);
    EXPECT_EQ(colors[2].rgba(), 0xFF222222u);
}

TEST(ChartColorTest, GivesSeriesWithoutColourThePaletteByPosition) {
    const ChartPalette palette = chartPalette(AppColors::light(), AppGradients::instance());
    EXPECT_EQ(palette[0], AppColors::light().accent);
    EXPECT_EQ(palette[1].rgba(), 0xFF6B6764u);
    EXPECT_EQ(palette[6], palette[1]);
    EXPECT_EQ(palette[7], palette[2]);
    EXPECT_EQ(chartPalette(AppColors::dark(), AppGradients::instance())[1].rgba(), 0xFFA8A4A0u);

    QList<ChartSeriesData> series;
    // Nine series, so that the last one goes past the end of the palette and starts again at entry
    // 0.
    for (int i = 0; i < 9; ++i) {
        series.append(ChartSeriesData{std::nullopt, std::nullopt, i, {1}});
    }
    series[1].color = QColor(Qt::green);
    const QList<ChartSeriesData> resolved = resolveSeriesColors(series, palette);
    EXPECT_EQ(resolved[0].color, palette[0]);
    EXPECT_EQ(resolved[1].color, QColor(Qt::green));
    // A series with its own colour still uses up its place: the next one takes entry 2, not entry
    // 1.
    EXPECT_EQ(resolved[2].color, palette[2]);
    EXPECT_EQ(resolved[8].color, palette[0]);
    EXPECT_FALSE(series[0].color);  // the input is left as it was
    EXPECT_EQ(resolved[8].values, series[8].values);
}

TEST(ChartColorTest, LightensInHsl) {
    const QColor base = QColor::fromRgba(0x80C67A6A);
    const QColor lighter = lighterTint(base, 0.12);
    // Qt counts lightness from 0 to 255, so 0.12 adds 30.6. The tolerance absorbs rounding in the
    // conversions between RGB and HSL.
    EXPECT_NEAR(lighter.toHsl().lightness(), base.toHsl().lightness() + 0.12 * 255, 1.5);
    EXPECT_EQ(lighter.alpha(), 0x80);
    // 250 plus half the range would pass 255; the lightness stops at white.
    EXPECT_EQ(lighterTint(QColor(250, 250, 250), 0.5), QColor(255, 255, 255));
}

}  // namespace
}  // namespace tavik
