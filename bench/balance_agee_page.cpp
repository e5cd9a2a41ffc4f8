// The aged balance of an establishment with 500 indebted professional customers: the page built
// and laid out at 1280 px (hero, five bucket cards, the table with the rows that come into view)
// from the balance at hand.

#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::clients_pro;

namespace {

constexpr int kCustomers = 500;

BalanceAgee balanceOf500() {
    BalanceAgee b;
    b.idResto = QStringLiteral("r1");
    b.calculeeAt = QStringLiteral("2026-12-17T08:30:00Z");
    b.totalDuGlobal = QStringLiteral("617280.00");
    // Amounts are decimal strings. The five buckets of 123456.00 add up to the 617280.00 above;
    // these totals are set by hand and not summed from the lines below.
    b.totalNonEchu = b.total030 = b.total3160 = b.total6190 = b.total90Plus = QStringLiteral("123456.00");
    b.nbClientsProDebiteurs = kCustomers;
    for (int i = 0; i < kCustomers; ++i) {
        BalanceAgeeLigne l;
        l.idClientPro = QStringLiteral("cp-%1").arg(i);
        l.raisonSociale = QStringLiteral("Société %1 Martin et associés").arg(i);
        l.email = QStringLiteral("compta%1@exemple.fr").arg(i);
        // The index varies the figures: customer 307 owes 1307.56 in all, has 7.00 not yet due,
        // since 307 wraps at 300, and 4 unpaid invoices.
        l.totalDu = QStringLiteral("%1.56").arg(1000 + i);
        l.montantNonEchu = QStringLiteral("%1.00").arg(i % 300);
        l.montant030 = QStringLiteral("120.50");
        l.montant3160 = QStringLiteral("0.00");
        l.montant6190 = QStringLiteral("48.10");
        l.montant90Plus = QStringLiteral("%1.06").arg(i);
        l.nbFacturesImpayees = 1 + i % 4;
        b.lignes.append(l);
    }
    return b;
}

void BM_BalanceAgeePageBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const BalanceAgee balance = balanceOf500();
    // The balance is ready before the loop and the override returns it without a request, so no
    // network time enters the measure.
    ProviderContainer container(std::vector<Override>{
        balanceAgeeProvider.overrideWith([balance](Ref&) -> QCoro::Task<BalanceAgee> { co_return balance; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // The window is shown once, before the loop, so that only the page is timed and its widgets
    // are laid out in a visible window.
    window.show();
    int rowsBuilt = 0;
    for (auto _ : state) {
        auto* page = new ClientsProBalanceAgeePage(container.scope(), &window);
        column->addWidget(page);
        // rows() can be null until the page has received its balance, hence the test before
        // rowAt(0). The wait ends with the first row, or after 50 turns so that a page without
        // rows cannot hang the run.
        for (int i = 0; i < 50 && !(page->rows() && page->rows()->rowAt(0)); ++i) {
            QCoreApplication::processEvents();
        }
        // Activating the layout sets the geometry now instead of at the next layout request; the
        // events this posts are then delivered while the clock still runs.
        page->layout()->activate();
        QCoreApplication::sendPostedEvents();
        rowsBuilt = page->findChildren<BalanceAgeeLigneRow*>().size();
        // Taking the page down is not timed. The deferred deletions are delivered as well, so that
        // no widget of this page is left to burden the next iteration.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Without this, a wait that ran out would be reported as a fast build of an empty page.
    if (rowsBuilt == 0) {
        state.SkipWithError("no row was built");
    }
    state.counters["clients"] = kCustomers;
    // Read beside the 500 customers, this tells how many rows the last page really built.
    state.counters["lignes_construites"] = rowsBuilt;
}
BENCHMARK(BM_BalanceAgeePageBuild)->Unit(benchmark::kMillisecond);

}  // namespace
