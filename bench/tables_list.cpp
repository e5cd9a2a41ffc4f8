// The tables and counters list at each keystroke of its search: 300 locations over 5 floors
// (a tenth of them counters) filtered by the typed query and the selected floor, then split and
// sorted by number, as the list does before it lays its rows out.

#include <benchmark/benchmark.h>

#include "features/staff/etablissement/tables_comptoirs/utils/tables_list_ordre.h"

#include <QStringList>

namespace {

using namespace tavik;
using namespace tavik::etablissement;
using namespace Qt::StringLiterals;

QList<RestoTable> room(int count, int floors) {
    QList<RestoTable> tables;
    tables.reserve(count);
    for (int i = 0; i < count; ++i) {
        RestoTable t;
        t.id = u"table-%1"_s.arg((i * 7919) % count, 4, 10, QChar(u'0'));
        t.etage = i % floors;
        t.isComptoir = i % 10 == 0;
        // Numbers in shuffled order, some missing, some shared across floors.
        if (i % 37 != 0) {
            t.numero = (i * 131) % (count / 2) + 1;
        }
        if (t.isComptoir && i % 20 == 0) {
            t.numeroComptoir = i / 20 + 1;
        }
        t.nbPlaces = 2 + i % 6;
        tables.append(t);
    }
    return tables;
}

// Typing "12" then "125" one key at a time, then clearing, on all floors and then on floor 2.
void BM_TablesListPerKeystroke(benchmark::State& state) {
    const QList<RestoTable> all = room(300, 5);
    const QStringList keystrokes{u"1"_s, u"12"_s, u"125"_s, u""_s};
    const std::optional<qint64> floor =
        state.range(0) < 0 ? std::nullopt : std::optional<qint64>(state.range(0));
    qsizetype shown = 0;
    for (auto _ : state) {
        for (const QString& query : keystrokes) {
            const TablesListView view = tablesListView(all, query, floor);
            shown += view.tables.size() + view.comptoirs.size();
        }
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(state.iterations() * keystrokes.size());
}
BENCHMARK(BM_TablesListPerKeystroke)->Arg(-1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
