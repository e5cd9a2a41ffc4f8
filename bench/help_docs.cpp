// The help documents: reading and parsing the thirteen shipped files, and the search that runs on
// every keystroke of the documentation's search field.

#include "features/staff/help/models/help_doc.h"
#include "features/staff/help/state/help_docs_provider.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace tavik;
using namespace tavik::help;

namespace {

void BM_LoadAndParseThirteenHelpDocs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadHelpDocs(helpDocsManifest()));
    }
    state.SetItemsProcessed(state.iterations() * helpDocsManifest().size());
}
BENCHMARK(BM_LoadAndParseThirteenHelpDocs);

// Each prefix of a query as it is typed, over all the documents.
void BM_SearchHelpDocsPerKeystroke(benchmark::State& state) {
    const QList<HelpDoc> docs = loadHelpDocs(helpDocsManifest());
    const QString typed = QStringLiteral("réservation en ligne");
    QStringList prefixes;
    for (qsizetype i = 1; i <= typed.size(); ++i) {
        prefixes << typed.left(i);
    }
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchHelpDocs(docs, prefixes.at(i++ % prefixes.size())));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchHelpDocsPerKeystroke);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
