// The chart of accounts as a large establishment holds it: 10 000 detailed accounts under 40
// root accounts, merged and sorted, then filtered for one keystroke and cut to its first page; and
// the page itself, where one keystroke filters the whole chart and builds the 50 rows shown.

#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"
#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include "support/key_typing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QVBoxLayout>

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

// One keystroke on the page: the pause ends, the whole chart is filtered, the count line and the
// class chips follow, and the first 50 rows are built and laid out.
void BM_PlanComptablePageKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<PlanComptableEntree> plan = fusionnerPlanComptable(roots(), details());
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        planComptableProvider.overrideWith(
            [plan](Ref&) -> QCoro::Task<QList<PlanComptableEntree>> { co_return plan; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new PlanComptablePage(container.scope());
    column->addWidget(page);
    window.show();
    for (int i = 0; i < 20 && !page->searchField(); ++i) {
        QCoreApplication::processEvents();
    }
    QLineEdit* edit = page->searchField()->edit();
    edit->setFocus();
    bench::typeText(edit, QStringLiteral("martin 1"));
    clock->advance(std::chrono::milliseconds(160));
    // The first rows' show and layout, queued by the setup, belong to the first screen, not to the
    // first keystroke.
    QCoreApplication::sendPostedEvents();
    // Each iteration types "2" or takes it back: 111 and 1 111 matching rows, 50 built.
    bool typing = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(edit, typing, Qt::Key_2, QStringLiteral("2"));
        clock->advance(std::chrono::milliseconds(160));
        // Every posted event, as the event loop would: left waiting they pile up and each later
        // deletion walks the whole queue.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto* count = page->findChild<QLabel*>(QStringLiteral("planCount"));
    if (!count || !count->text().contains(QStringLiteral("sur 10000"))) {
        state.SkipWithError("the keystroke did not filter the chart");
    }
    state.counters["comptes"] = plan.size();
}
BENCHMARK(BM_PlanComptablePageKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
