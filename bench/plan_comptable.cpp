// The chart of accounts as a large establishment holds it: 10 000 detailed accounts under 40
// root accounts, merged and sorted, then filtered for one keystroke and cut to its first page.

#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"

#include <benchmark/benchmark.h>

#include <QList>

using namespace tavik;
using namespace tavik::comptabilite;

namespace {

constexpr int kDetailedAccounts = 10000;
constexpr int kPageSize = 50;

QList<CompteComptableRacine> roots() {
    QList<CompteComptableRacine> out;
    for (int i = 0; i < 40; ++i) {
        out.append({.id = QStringLiteral("r%1").arg(i),
                    .numero = QString::number(100 + i * 17),
                    .libelle = QStringLiteral("Compte racine %1").arg(i),
                    .classe = static_cast<ClasseComptable>(1 + i % 7)});
    }
    return out;
}

QList<LigneCompteComptable> details() {
    QList<LigneCompteComptable> out;
    // Scrambled so that the sort has real work to do.
    for (int i = 0; i < kDetailedAccounts; ++i) {
        const int n = (i * 7919) % kDetailedAccounts;
        out.append({.id = QStringLiteral("d%1").arg(n),
                    .numero = QStringLiteral("411C%1").arg(n, 5, 10, QLatin1Char('0')),
                    .libelle = QStringLiteral("Client pro Martin %1").arg(n),
                    .idCompte = QStringLiteral("r%1").arg(n % 40),
                    .description = std::nullopt});
    }
    return out;
}

void BM_PlanComptableMergeFilterFirstPage(benchmark::State& state) {
    const QList<CompteComptableRacine> racines = roots();
    const QList<LigneCompteComptable> lignes = details();
    for (auto _ : state) {
        const QList<PlanComptableEntree> plan = fusionnerPlanComptable(racines, lignes);
        QList<const PlanComptableEntree*> page;
        int matching = 0;
        for (const PlanComptableEntree& row : plan) {
            if (row.correspondA(QStringLiteral("4"))) {
                if (++matching <= kPageSize) {
                    page.append(&row);
                }
            }
        }
        benchmark::DoNotOptimize(page.data());
        benchmark::DoNotOptimize(matching);
    }
}
BENCHMARK(BM_PlanComptableMergeFilterFirstPage)->Unit(benchmark::kMillisecond);

void BM_PlanComptableKeystrokeFilter(benchmark::State& state) {
    const QList<PlanComptableEntree> plan = fusionnerPlanComptable(roots(), details());
    for (auto _ : state) {
        int matching = 0;
        for (const PlanComptableEntree& row : plan) {
            matching += row.correspondA(QStringLiteral("martin 12")) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matching);
    }
}
BENCHMARK(BM_PlanComptableKeystrokeFilter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
