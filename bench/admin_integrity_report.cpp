// The integrity report sheet of a restaurant whose thirteen fiscal chains hold 2,000 anomalies
// between them: built from the report and laid out at the dialog's width, offscreen.
#include <benchmark/benchmark.h>

#include "features/admin/models/admin_integrity_report.h"
#include "features/admin/sheets/admin_integrity_report_sheet.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::admin;
using namespace Qt::StringLiterals;

// Deals the anomalies out in turn over the chains: 2,000 over 13 gives 154 to each of the first
// eleven and 153 to the last two. `chains` must not be zero when there are anomalies, as it is the
// divisor.
AdminIntegrityReport benchReport(int chains, int anomalies) {
    AdminIntegrityReport report;
    report.idResto = u"resto-bench"_s;
    report.statutGlobal = IntegrityStatut::anomalie;
    report.nbChainsVerified = chains;
    report.nbChainsWithAnomalies = chains;
    const QDateTime at = QDateTime(QDate(2026, 12, 17), QTime(6, 0), Qt::UTC);
    for (int c = 0; c < chains; ++c) {
        AdminChainReport chain;
        chain.id = u"chain-%1"_s.arg(c);
        chain.idResto = report.idResto;
        // The remainder keeps the cast within thirteen values, so with 13 chains each name appears
        // once.
        chain.chainName = static_cast<IntegrityChainName>(c % 13);
        chain.statut = IntegrityStatut::anomalie;
        chain.nbRecordsChecked = 4000 + c;
        chain.startedAt = chain.finishedAt = chain.createdAt = at;
        chain.signature = u"s"_s;
        report.chains.append(chain);
    }
    for (int a = 0; a < anomalies; ++a) {
        AdminIntegrityAnomaly anomaly;
        anomaly.type = static_cast<IntegrityAnomalyType>(a % 3);
        anomaly.message =
            u"Le hash précédent de l'enregistrement %1 ne correspond pas à celui de %2."_s.arg(a + 1).arg(a);
        // The reference stays valid because the list of chains no longer grows in this loop. The
        // count is refreshed after each append and so ends equal to the list's size.
        AdminChainReport& chain = report.chains[a % chains];
        chain.anomalies.append(anomaly);
        chain.nbAnomalies = chain.anomalies.size();
    }
    return report;
}

void BM_AdminIntegrityReportSheet(benchmark::State& state) {
    const AdminIntegrityReport report = benchReport(13, int(state.range(0)));
    for (auto _ : state) {
        // The sheet lives on the stack, so an iteration includes its destruction as well as its
        // building and layout; the report is shared by all iterations.
        AdminIntegrityReportSheet sheet(report, u"Le Bistrot des Halles"_s);
        sheet.resize(560, 800);
        sheet.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet.sizeHint());
    }
}
// The argument is the number of anomalies, read through state.range(0).
BENCHMARK(BM_AdminIntegrityReportSheet)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
