// A trial balance of 1 000 accounts, as a large establishment's year gives: the page receives the
// answer, builds its one scroll (header, table of 1 000 painted rows, totals), lays it out and
// paints it, at a desktop width and at a phone width.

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
#include <QPainter>
#include <QScrollArea>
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

void BM_BalanceMilleComptesConstruiteEtPeinte(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const BalanceComptable balance = balanceDeMilleComptes();
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        currentUserProvider.overrideWithValue(
            std::optional<UserModel>(UserModel{.id = QStringLiteral("u1"), .role = UserRole::patron})),
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("r1"))),
        balanceComptableProvider.overrideWith([balance](Ref&, const BalanceComptableCle&)
                                                  -> QCoro::Task<BalanceComptable> { co_return balance; }),
    });
    const int largeur = static_cast<int>(state.range(0));
    QWidget window;
    window.resize(largeur, 900);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    int lignes = 0;
    for (auto _ : state) {
        auto* page = new BalanceComptablePage(container.scope());
        column->addWidget(page);
        // The answer comes on the next turn of the event loop, as a cached one does.
        for (int i = 0; i < 50 && page->findChildren<EtatTableRow*>().size() < kComptes; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.render(&image);
        // The whole scroll, top to bottom, one screen at a time, as scrolling through it paints it.
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("balanceScroll"));
        QWidget* contenu = scroll ? scroll->widget() : page;
        for (int y = 0; y < contenu->height(); y += image.height()) {
            QPainter painter(&image);
            contenu->render(&painter, QPoint(0, -y), QRegion(0, y, contenu->width(), image.height()));
        }
        lignes = page->findChildren<EtatTableRow*>().size();
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (lignes < kComptes) {
        state.SkipWithError("the balance did not show its 1 000 accounts");
    }
    state.counters["lignes"] = lignes;
}
BENCHMARK(BM_BalanceMilleComptesConstruiteEtPeinte)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

}  // namespace
