// One page of a busy account's general ledger: the first 100 of its 20 000 entries for the year.
// The page receives the answer, builds its scroll (the account, the four balance cards, the table
// of 100 painted rows, the pagination), lays it out and paints its first screen, at a desktop
// width and at a phone width.

#include "features/staff/comptabilite/pages/grand_livre_page.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/models/grand_livre.h"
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
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::comptabilite;

namespace {

constexpr int kEcritures = 20000;
// Taken from the page itself, so the prepared answer and the row count awaited below follow its
// page size if it changes.
constexpr int kParPage = GrandLivrePage::kTaillePage;

// Builds the answer for the first page, with a running balance that starts from the opening one.
// Entry 0 credits 25.00 and leaves 12475.00; entry 1 debits 40 + 37 + 0.01 = 77.01 and leaves
// 12552.01.
GrandLivre premierePageDuLivre() {
    GrandLivre livre{.compteNum = QStringLiteral("512200"),
                     .compteLibelle = QStringLiteral("Banque des Halles"),
                     .dateDebut = QStringLiteral("2026-01-01"),
                     .dateFin = QStringLiteral("2026-12-31"),
                     .soldeInitial = 12500.0};
    double solde = livre.soldeInitial;
    for (int i = 0; i < kParPage; ++i) {
        // Exactly one of debit and credit is non-zero in an entry: the credit when i is a multiple
        // of 3, the debit otherwise.
        const double debit = i % 3 == 0 ? 0.0 : 40.0 + (i * 37) % 900 + (i % 100) / 100.0;
        const double credit = i % 3 == 0 ? 25.0 + (i * 53) % 700 : 0.0;
        solde += debit - credit;
        livre.lignes.append(
            {.ecritureId = QStringLiteral("e%1").arg(i + 1),
             .dateEcriture = QStringLiteral("2026-01-%1").arg(1 + i % 28, 2, 10, QChar(u'0')),
             .journalCode = i % 3 == 0 ? QStringLiteral("AC") : QStringLiteral("BQ"),
             .libelle = QStringLiteral("Remise carte bancaire du service du soir, lot %1").arg(i),
             .pieceReference = QStringLiteral("REF-%1").arg(i),
             .numeroPiece = i % 2 ? std::optional<QString>(QStringLiteral("RC-%1").arg(i)) : std::nullopt,
             .debit = debit,
             .credit = credit,
             .soldeApres = solde});
    }
    // These totals stand for the whole account, not for the lines above, so the last line's
    // soldeApres is not meant to equal soldeFinal: 12500 + 1250000 - 980000 = 282500.
    livre.totalDebit = 1250000.0;
    livre.totalCredit = 980000.0;
    livre.soldeFinal = livre.soldeInitial + livre.totalDebit - livre.totalCredit;
    livre.totalCount = kEcritures;
    livre.offset = 0;
    livre.limit = kParPage;
    return livre;
}

void BM_GrandLivrePremierePage(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const GrandLivre livre = premierePageDuLivre();
    // A fixed noon inside the ledger's year, so that whatever reads this clock gets the same date
    // on every run.
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    // The ledger override ignores its key: any account and period asked for get the same prepared
    // answer, captured by value.
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        currentUserProvider.overrideWithValue(
            std::optional<UserModel>(UserModel{.id = QStringLiteral("u1"), .role = UserRole::patron})),
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("r1"))),
        grandLivreProvider.overrideWith(
            [livre](Ref&, const GrandLivreCle&) -> QCoro::Task<GrandLivre> { co_return livre; }),
    });
    // The width comes from the Arg values of the registration, 1280 then 390, and each gives its
    // own result.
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
        auto* page = new GrandLivrePage(container.scope(), QStringLiteral("512200"),
                                        QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        column->addWidget(page);
        // The answer comes on the next turn of the event loop, as a cached one does.
        for (int i = 0; i < 50 && page->findChildren<EtatTableRow*>().size() <= kParPage; ++i) {
            QCoreApplication::processEvents();
        }
        // Layout requests are posted events. Delivering them now gives the widgets their final
        // geometry before they are painted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.render(&image);
        // The count relies on one EtatTableRow beyond the entries. That is why the wait above goes
        // on until there are more than kParPage, and why one is taken off here: 101 found means
        // 100 entries shown.
        lignes = static_cast<int>(page->findChildren<EtatTableRow*>().size()) - 1;
        benchmark::DoNotOptimize(image.constBits());
        // Taking the page down stays off the clock. Its deferred deletions and remaining events
        // are flushed here, so the next round starts with an empty column.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Judged on the last round: a page whose entries did not come is reported as an error, not as
    // a fast time.
    if (lignes < kParPage) {
        state.SkipWithError("the ledger did not show its first 100 entries");
    }
    state.counters["lignes"] = lignes;
}
BENCHMARK(BM_GrandLivrePremierePage)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

}  // namespace
