/*
 * Times the conversion of amounts, numbers and dates to display text, and of a month's bounds to
 * ISO text. The three number benchmarks draw on the same 4096 values, built before the timed loop
 * and walked round by index; the date ones repeat a single moment read at the start. Results go
 * through DoNotOptimize, without which the compiler could drop the calls, and one iteration counts
 * as one item.
 */
#include "core/utils/business_day.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <vector>

using namespace tavik;

namespace {

// Amounts as a till shows them: cents, and values a double holds next to a tie.
std::vector<double> amounts() {
    std::vector<double> values;
    for (int i = 0; i < 4096; ++i) {
        // Spreads the amounts between 0 and 1999.99, then adds half a cent to every third one. For
        // i = 1 the value is 79.19; for i = 3 it is 237.57 + 0.005 = 237.575, where rounding to
        // cents is hardest.
        values.push_back((i * 7919 % 200000) / 100.0 + (i % 3 == 0 ? 0.005 : 0.0));
    }
    return values;
}

void BM_FormatPriceDoubleToFrench(benchmark::State& state) {
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatPriceDoubleToFrench(values[i++ % values.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPriceDoubleToFrench);

// The reference: Qt's own fixed conversion, which amounts do not use.
void BM_QStringNumberFixed(benchmark::State& state) {
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::number(values[i++ % values.size()], 'f', 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QStringNumberFixed);

void BM_FormatNombreFr(benchmark::State& state) {
    const auto values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Dividing by 7 gives long decimals, such as 79.19 / 7 = 11.312857..., so the formatter
        // has digits to round.
        benchmark::DoNotOptimize(formatNombreFr(values[i++ % values.size()] / 7.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNombreFr);

void BM_FormatSmartDateFr(benchmark::State& state) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString iso = now.addSecs(-3600).toUTC().toString(Qt::ISODateWithMs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatSmartDateFr(iso, now));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatSmartDateFr);

void BM_BornesHorairesIso(benchmark::State& state) {
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const PlageJours jours = joursDuPreset(PresetPlage::ceMoisCi, now, ConventionJournee::commerciale6h);
        const PlageHoraire plage =
            bornesHoraires(jours.premier, jours.dernier, ConventionJournee::commerciale6h);
        benchmark::DoNotOptimize(isoAvecOffset(plage.debut));
        benchmark::DoNotOptimize(isoAvecOffset(plage.fin));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BornesHorairesIso);

}  // namespace

BENCHMARK_MAIN();
