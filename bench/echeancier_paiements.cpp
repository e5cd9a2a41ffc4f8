// The payment schedule at 1280 × 800 built from 400 payments of every status (figure cards, chips,
// the rows that show), until its rows show; then a filter chip tapped, until the filtered rows
// show.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/pages/echeancier_paiements_page.h"
#include "features/staff/achats/factures/state/paiements_providers.h"
#include "platform/state/state.h"
#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/lazy_column.h"
#include "support/page_screen.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPushButton>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

class EcheancierBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        // The three rights are granted at once by the override, so no request for permissions
        // enters the measure.
        co_return PermissionSet{PermissionCode::facturesRead, PermissionCode::paiementsFournisseurManage,
                                PermissionCode::paiementsFournisseurExecute};
    }
};

// Everything derives from the index, through remainders of different periods, so that statuses,
// dates, suppliers and bank details combine in many ways while each run gets the same list.
QList<PaiementFournisseur> quatreCentsPaiements() {
    // A fixed day and not the current one, so the dates are the same from one run to the next.
    const QDateTime moment(QDate(2026, 12, 18), QTime(0, 0));
    const QString statuts[] = {u"PLANIFIE"_s, u"A_CONFIRMER"_s, u"INITIE"_s,
                               u"EXECUTE"_s,  u"ANNULE"_s,      u"EXTERNE"_s};
    QList<PaiementFournisseur> out;
    for (int i = 0; i < 400; ++i) {
        PaiementFournisseur p;
        p.id = u"p"_s + QString::number(i);
        p.achatId = u"a"_s + QString::number(i);
        p.montant = QString::number(50 + i) + u".25"_s;
        p.moyenPaiement = u"VIREMENT"_s;
        p.idResto = u"r1"_s;
        // The six statuses take turns: 400 = 6 × 66 + 4, so the first four have 67 payments each
        // and the last two have 66.
        p.statut = statuts[i % 6];
        // The minus sign applies before the remainder, which keeps its sign in C++: i = 100 gives
        // -10. Creation dates therefore go back 0 to 89 days and never fall after `moment`.
        p.createdAt = PreciseDateTime(moment.addDays(-i % 90));
        // From 10 days before to 19 days after `moment`, that is 8 December to 6 January, so the
        // schedule holds payments on both sides of that day.
        p.datePrevue = PreciseDateTime(moment.addDays(i % 30 - 10));
        p.achatNumeroFacture = u"F-2026-"_s + QString::number(1000 + i);
        p.fournisseurNom = u"Fournisseur "_s + QString::number(i % 24);
        // Indices 0, 9, 18 and so on have an invalid IBAN, 45 payments in all.
        p.fournisseurIbanValide = i % 9 != 0;
        // The status needs i % 6 = 1 and this test i % 4 = 1, which together mean i % 12 = 1:
        // payments 1, 13, 25 up to 397, or 34 of them, carry a reason.
        if (p.statut == u"A_CONFIRMER"_s && i % 4 == 1) {
            p.pspStatusReason = u"AM04"_s;
        }
        out.append(p);
    }
    return out;
}

std::unique_ptr<ProviderContainer> echeancierContainer() {
    // The list is generated once, in the lambda's capture, when the container is made. Each read
    // then returns a QList that shares the same data, so building the 400 payments is not part of
    // what is timed.
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        paiementsByRestoProvider.overrideWith(
            [paiements = quatreCentsPaiements()](
                Ref&, const QString&) -> QCoro::Task<QList<PaiementFournisseur>> { co_return paiements; }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith(
            [] { return std::make_shared<EcheancierBenchPermissions>(); }),
    });
}

LazyColumn* rowsOf(QWidget* page) {
    return page->findChild<LazyColumn*>(u"echeancierListe"_s);
}

// Runs the event loop until the list shows a first row other than `before`.
bool settleUntilEcheanceRows(QWidget* page, QWidget* before = nullptr) {
    return bench::settleUntilShown(
        [page]() -> QWidget* {
            // The list is looked up afresh at each check and not kept, since it may not exist yet
            // or may have been replaced. No list, or no first row, counts as nothing shown.
            LazyColumn* rows = rowsOf(page);
            return rows ? rows->rowAt(0) : nullptr;
        },
        before);
}

using EcheancierBenchScreen = bench::BenchPageScreen<EcheancierPaiementsPage>;

// Chips share one object name, so the visible text tells them apart: the label must match it
// exactly, accents included. Null means that no chip bears it.
QPushButton* chip(QWidget* page, const QString& label) {
    for (auto* b : page->findChildren<QPushButton*>(u"echeancierPuce"_s)) {
        if (b->text() == label) {
            return b;
        }
    }
    return nullptr;
}

void BM_EcheancierFirstScreen(benchmark::State& state) {
    // The data and the container are prepared here, before the timing helper opens the page
    // through the first lambda and waits for its rows through the second.
    EcheancierBenchScreen screen(echeancierContainer());
    bench::timeFirstScreen<EcheancierPaiementsPage>(
        state, [&] { return screen.open(); },
        [](EcheancierPaiementsPage* page) { return settleUntilEcheanceRows(page); });
}
BENCHMARK(BM_EcheancierFirstScreen)->Unit(benchmark::kMillisecond);

void BM_EcheancierChipTapped(benchmark::State& state) {
    EcheancierBenchScreen screen(echeancierContainer());
    EcheancierPaiementsPage* page = screen.open();
    // This first wait comes before the loop, so the opening of the page is not counted in the
    // taps.
    if (!settleUntilEcheanceRows(page)) {
        state.SkipWithError("the page never showed its rows");
        return;
    }
    bool tous = false;
    for (auto _ : state) {
        // The first row is noted before the click, because it is what the wait compares with to
        // recognise the filtered list.
        QWidget* before = rowsOf(page)->rowAt(0);
        // Alternates two chips whose lists start with other payments.
        tous = !tous;
        // The flag starts false and is flipped first, so the first tap is on "Annulés", the second
        // on "À venir". Tapping the same chip twice could leave the first row in place, and the
        // wait would have nothing new to see.
        chip(page, tous ? u"Annulés"_s : u"À venir"_s)->click();
        if (!settleUntilEcheanceRows(page, before)) {
            state.SkipWithError("the tapped chip never showed new rows");
            // Once an error is reported the loop has to be left by hand; SkipWithError does not
            // stop it.
            break;
        }
        // repaint() paints before it returns, unlike update(), so the drawing of the new rows is
        // inside the measure.
        page->repaint();
    }
}
BENCHMARK(BM_EcheancierChipTapped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value already in the environment wins, which lets the bench run on a real
    // screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
