// Painting the kit's charts offscreen: a bar chart of a year by day (365 groups of 4 series).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "core/utils/json.h"
#include "shared/charts/chart_data.h"
#include "shared/utils/reduce_motion.h"
#include "shared/widgets/charts/tavik_bar_chart.h"
#include "shared/widgets/charts/tavik_line_chart.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace {

using namespace tavik;

// A year of daily figures in four series, without colours (the palette gives them).
Json yearOfDays(int series) {
    Json labels = Json::array();
    for (int d = 0; d < 365; ++d) {
        labels.append(QStringLiteral("%1/%2").arg(d % 28 + 1).arg(d / 31 + 1));
    }
    Json all = Json::array();
    for (int s = 0; s < series; ++s) {
        Json values = Json::array();
        for (int d = 0; d < 365; ++d) {
            // A weekly rhythm over a seasonal swell, with some noise.
            values.append(400 + 250 * std::sin(d / 58.0 + s) + 120 * ((d + s) % 7) +
                          double((d * 37 + s * 11) % 40));
        }
        all.append(
            Json::object({{"name", QStringLiteral("Série %1").arg(s + 1)}, {"values", std::move(values)}}));
    }
    return Json::object({{"labels", std::move(labels)}, {"series", std::move(all)}});
}

void paintInto(QWidget& chart, QImage& image) {
    image.fill(Qt::white);
    chart.render(&image);
}

// Each paint at another width (1600 and 1601 px in turn): a first paint, nothing kept from the last.
void paintEachTimeAtANewWidth(QWidget& chart, benchmark::State& state) {
    QImage image(1601, 400, QImage::Format_ARGB32_Premultiplied);
    int width = 1600;
    for (auto _ : state) {
        width = width == 1600 ? 1601 : 1600;
        chart.resize(width, 400);
        paintInto(chart, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A repaint at the same size copies the bars drawn at the first paint; the first paint at a size
// draws every bar (BM_BarChartYearGroupedFirstPaint).
void BM_BarChartYearGrouped(benchmark::State& state) {
    TavikBarChart chart(yearOfDays(4), {.showLegend = true, .valueSuffix = "€", .autoWidth = true});
    chart.resize(int(state.range(0)), 400);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintInto(chart, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarChartYearGrouped)->Arg(1600)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_BarChartYearGroupedFirstPaint(benchmark::State& state) {
    TavikBarChart chart(yearOfDays(4), {.showLegend = true, .valueSuffix = "€", .autoWidth = true});
    paintEachTimeAtANewWidth(chart, state);
}
BENCHMARK(BM_BarChartYearGroupedFirstPaint)->Unit(benchmark::kMillisecond);

void BM_BarChartYearStacked(benchmark::State& state) {
    TavikBarChart chart(yearOfDays(4),
                        {.stacked = true, .showLegend = true, .valueSuffix = "€", .autoWidth = true});
    chart.resize(1600, 400);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintInto(chart, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarChartYearStacked)->Unit(benchmark::kMillisecond);

// The first paint at a size draws every curve; later paints (the pointer moving) reuse them.
void BM_LineChartYearFirstPaint(benchmark::State& state) {
    TavikLineChart chart(yearOfDays(4));
    paintEachTimeAtANewWidth(chart, state);
}
BENCHMARK(BM_LineChartYearFirstPaint)->Unit(benchmark::kMillisecond);

void BM_LineChartYearRepaint(benchmark::State& state) {
    TavikLineChart chart(yearOfDays(4));
    chart.resize(1600, 400);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    paintInto(chart, image);
    for (auto _ : state) {
        paintInto(chart, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LineChartYearRepaint)->Unit(benchmark::kMillisecond);

// Reading the map alone, as done once per new data.
void BM_ReadYearMap(benchmark::State& state) {
    const Json data = yearOfDays(4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readChartData(data, u"TavikBarChart"));
    }
}
BENCHMARK(BM_ReadYearMap)->Unit(benchmark::kMicrosecond);

// With TAVIK_CHART_PICTURES=<folder>, saves what each chart paints there, so that a change to the
// painting can be checked to leave the pictures as they were.
void saveChartPictures(const QString& folder) {
    const auto save = [&folder](QWidget& chart, const char* name) {
        QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
        paintInto(chart, image);
        image.save(folder + u'/' + QLatin1StringView(name) + QStringLiteral(".png"));
    };
    TavikBarChart grouped(yearOfDays(4), {.showLegend = true, .valueSuffix = "€", .autoWidth = true});
    grouped.resize(1600, 400);
    save(grouped, "bar_grouped");
    TavikBarChart stacked(yearOfDays(4),
                          {.stacked = true, .showLegend = true, .valueSuffix = "€", .autoWidth = true});
    stacked.resize(1600, 400);
    save(stacked, "bar_stacked");
    TavikLineChart line(yearOfDays(4));
    line.resize(1600, 400);
    save(line, "line");
    line.resize(1601, 400);
    save(line, "line_1601");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    if (qEnvironmentVariableIsSet("TAVIK_CHART_PICTURES")) {
        saveChartPictures(qEnvironmentVariable("TAVIK_CHART_PICTURES"));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
