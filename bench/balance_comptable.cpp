// A trial balance of 1 000 accounts, as a large establishment's year gives: the page receives the
// answer, builds its one scroll (header, table of 1 000 accounts, totals), lays it out and paints
// its first screen, at a desktop width and at a phone width; then scrolling a screen down.

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::comptabilite;

namespace {

constexpr int kComptes = 1000;

BalanceComptable balanceDeMilleComptes() {
    BalanceComptable balance{.idResto = QStringLiteral("r1"),
                             .dateDebut = QStringLiteral("2026-01-01"),
                             .dateFin = QStringLiteral("2026-12-31")};
    double debit = 0;
    double credit = 0;
    for (int i = 0; i < kComptes; ++i) {
        const double d = 100.0 + (i * 37) % 9000 + (i % 100) / 100.0;
        const double c = 80.0 + (i * 53) % 9000 + (i % 7) / 10.0;
        debit += d;
        credit += c;
        balance.lignes.append(
            {.compteNum = QStringLiteral("%1").arg(401000 + i * 7),
             .compteLibelle = QStringLiteral("Fournisseur de la maison numéro %1 et associés").arg(i),
             .classe = 4,
             .totalDebit = d,
             .totalCredit = c,
             .soldeDebiteur = std::max(0.0, d - c),
             .soldeCrediteur = std::max(0.0, c - d)});
    }
    balance.totalDebit = debit;
    balance.totalCredit = credit;
    balance.isEquilibre = false;
    return balance;
}

struct BalanceBench {
    explicit BalanceBench(int largeur)
        : balance(balanceDeMilleComptes()),
          container(std::vector<Override>{
              clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(
                  std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC)))),
              currentUserProvider.overrideWithValue(
                  std::optional<UserModel>(UserModel{.id = QStringLiteral("u1"), .role = UserRole::patron})),
              currentRestoIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("r1"))),
              balanceComptableProvider.overrideWith([b = balance](Ref&, const BalanceComptableCle&)
                                                        -> QCoro::Task<BalanceComptable> { co_return b; }),
          }) {
        applyAppTheme(AppTheme::light());
        window.resize(largeur, 900);
        provideScope(&window, container.scope());
        column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        window.show();
        image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    }

    // The page built and its first screen painted.
    BalanceComptablePage* ouvrir() {
        auto* page = new BalanceComptablePage(container.scope());
        column->addWidget(page);
        // The answer comes on the next turn of the event loop, as a cached one does; the rows
        // that show come with the turns that follow.
        for (int i = 0; i < 50 && !page->findChild<EtatTableRow*>(QStringLiteral("balanceTotaux")); ++i) {
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.render(&image);
        return page;
    }

    void fermer(BalanceComptablePage* page) {
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    const BalanceComptable balance;
    ProviderContainer container;
    QWidget window;
    QVBoxLayout* column = nullptr;
    QImage image;
};

void BM_BalanceMilleComptesPremierEcran(benchmark::State& state) {
    BalanceBench bench(static_cast<int>(state.range(0)));
    int lignes = 0;
    for (auto _ : state) {
        BalanceComptablePage* page = bench.ouvrir();
        lignes = static_cast<int>(page->findChildren<EtatTableRow*>().size());
        benchmark::DoNotOptimize(bench.image.constBits());
        state.PauseTiming();
        bench.fermer(page);
        state.ResumeTiming();
    }
    if (lignes < 10) {
        state.SkipWithError("the balance showed no accounts");
    }
    // Rows built for the first screen (the heading and the totals included).
    state.counters["lignes"] = lignes;
}
BENCHMARK(BM_BalanceMilleComptesPremierEcran)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

// A screen further down the scroll, from the middle of the table: what shows is built and painted.
void BM_BalanceMilleComptesEcranSuivant(benchmark::State& state) {
    BalanceBench bench(static_cast<int>(state.range(0)));
    BalanceComptablePage* page = bench.ouvrir();
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("balanceScroll"));
    if (!scroll) {
        state.SkipWithError("the balance has no scroll");
        return;
    }
    QScrollBar* barre = scroll->verticalScrollBar();
    const int depart = barre->maximum() / 2;
    const int pas = scroll->viewport()->height();
    int decalage = 0;
    for (auto _ : state) {
        barre->setValue(depart + decalage);
        decalage = (decalage + pas) % (20 * pas);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bench.window.render(&bench.image);
        benchmark::DoNotOptimize(bench.image.constBits());
    }
    bench.fermer(page);
}
BENCHMARK(BM_BalanceMilleComptesEcranSuivant)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

}  // namespace
