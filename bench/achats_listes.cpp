// The purchase invoices page at 1280 × 800 built from a page of 50 rows and an overview of 200
// purchases of the period (figure cards, supplier shortcuts), until its rows show; then a status
// chip tapped, until the rows of the filtered page show: the first 50 purchases to pay, ten of
// which were on the page of every status.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "features/staff/achats/factures/widgets/achats_filtres_bar.h"
#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "platform/state/state.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "support/page_screen.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPushButton>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

// Grants the rights to read purchases and to manage invoices, answered without suspending so that
// the page does not wait for them.
class AchatsBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::achatsRead, PermissionCode::facturesManage};
    }
};

// Generates `count` purchases, while `total` is merely reported, as for one page of a longer list.
// With `only` set, purchases of other statuses are skipped but keep their index, so a purchase has
// the same id and content in both lists. For purchases to pay, 50 items are a1, a6, a11 up to
// a246, and the ten from a1 to a46 are also among the first 50 of every status.
AchatSearchResult achats(int count, qint64 total, std::optional<AchatStatutWorkflow> only = std::nullopt) {
    const QDateTime moment(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    const AchatStatutWorkflow statuts[] = {AchatStatutWorkflow::aVerifier, AchatStatutWorkflow::aPayer,
                                           AchatStatutWorkflow::paiementProgramme,
                                           AchatStatutWorkflow::soldeAPayer, AchatStatutWorkflow::payee};
    AchatSearchResult result;
    result.total = total;
    result.limit = count;
    // The loop stops on the number of items kept, not on the index: with a status filter, four
    // indexes out of five add nothing. An `only` outside the five statuses above would keep it
    // from ending.
    for (int i = 0; result.items.size() < count; ++i) {
        if (only && statuts[i % 5] != *only) {
            continue;
        }
        Facture f;
        f.id = u"a"_s + QString::number(i);
        f.type = u"FACTURE"_s;
        f.numeroFacture = u"F-2026-"_s + QString::number(1000 + i);
        f.fournisseurNom = u"Fournisseur "_s + QString::number(i % 24);
        f.montantHt = QString::number(100 + i) + u".50"_s;
        f.montantTvaDeductible = u"20.10"_s;
        // The minus applies to i before the remainder, so dates go back from 0 to 59 days:
        // purchase 59 is 59 days old and purchase 60 is back at the fixed moment.
        f.dateHeure = PreciseDateTime(moment.addDays(-i % 60));
        f.createdAt = PreciseDateTime(moment);
        // Due dates fall from 0 to 39 days after the fixed moment, independently of the purchase's
        // own date.
        f.dateEcheance = PreciseDateTime(moment.addDays(i % 40));
        f.statutWorkflow = statuts[i % 5];
        // One purchase in four has an order number (BC-0, BC-4, BC-8), so rows with and without it
        // are both laid out.
        f.numeroBonCommande = i % 4 ? std::nullopt : std::optional<QString>(u"BC-"_s + QString::number(i));
        f.estElectronique = i % 3 == 0;
        f.estNouvelle = i % 7 == 0;
        // Purchases 0, 11, 22, 33 and 44 of the first page are suspected duplicates, five rows out
        // of 50.
        if (i % 11 == 0) {
            f.doublonSuspect =
                DoublonSuspect{.score = AchatDoublonScore::probable, .nbMatches = 2, .motif = u"m"_s};
        }
        result.items.append(f);
    }
    return result;
}

// The page, the filtered page and the overview are generated once, when the lambdas capture them.
// A tapped chip then costs a copy of a ready result, not the making of 50 purchases.
std::unique_ptr<ProviderContainer> achatsContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        // Answers the filter's status as the server does, so that a tapped chip asks for its page.
        facturesRechercheProvider.overrideWith(
            [page = achats(50, 500), aPayer = achats(50, 100, AchatStatutWorkflow::aPayer)](
                Ref& ref) -> QCoro::Task<AchatSearchResult> {
                // Watching the filter makes this provider run again when a chip changes the
                // status. Any status other than A_PAYER gets the unfiltered page, so a benchmark
                // tapping another chip would need its own answer here.
                const bool filtered = ref.watch(facturesFilterProvider).statut == u"A_PAYER"_s;
                co_return filtered ? aPayer : page;
            }),
        facturesPanoramaProvider.overrideWith(
            [overview = achats(200, 500)](Ref&) -> QCoro::Task<AchatSearchResult> { co_return overview; }),
        facturesCountsProvider.overrideWith([](Ref&) -> QCoro::Task<AchatCounts> {
            // The counts agree with the generated series: 500 purchases over five statuses give
            // 100 each, and one in three from index 0 to 498 is electronic, which gives 167.
            co_return AchatCounts{.aVerifier = 100,
                                  .aPayer = 100,
                                  .paiementProgramme = 100,
                                  .soldeAPayer = 100,
                                  .payee = 100,
                                  .total = 500,
                                  .electroniques = 167};
        }),
        nbPiecesHorsCircuitProvider.overrideWith([](Ref&) -> QCoro::Task<qint64> { co_return 3; }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<AchatsBenchPermissions>(); }),
    });
}

// The row shown at the top of the list, if any.
FactureRowTile* firstShownRow(QWidget* page) {
    // findChildren() follows the widget tree, not the screen, so the top row is found by comparing
    // positions. `top` has a meaning once `first` is set, hence the test on `first` ahead of the
    // comparison.
    FactureRowTile* first = nullptr;
    int top = 0;
    for (FactureRowTile* row : page->findChildren<FactureRowTile*>()) {
        // Positions are taken in the page's coordinates, because y() alone is relative to each
        // row's own parent.
        const int y = row->mapTo(page, QPoint(0, 0)).y();
        if (row->isVisible() && (!first || y < top)) {
            first = row;
            top = y;
        }
    }
    return first;
}

// Runs the event loop until the list's top row is that of the purchase `id`.
bool settleUntilRows(QWidget* page, const QString& id = u"a0"_s) {
    // Waiting for a given id, rather than for any row, keeps the rows left from the previous
    // filter from ending the wait too early. The default a0 is the first purchase of the
    // unfiltered page.
    return bench::settleUntilShown([page, id]() -> QWidget* {
        FactureRowTile* row = firstShownRow(page);
        return row && row->property("factureId").toString() == id ? row : nullptr;
    });
}

using AchatsBenchScreen = bench::BenchPageScreen<FacturesAchatsPage>;

// Each opening goes through the same screen object, whose container and fixtures are made before
// the timing starts.
void BM_FacturesAchatsPageFirstScreen(benchmark::State& state) {
    AchatsBenchScreen screen(achatsContainer());
    bench::timeFirstScreen<FacturesAchatsPage>(
        state, [&] { return screen.open(); }, [](FacturesAchatsPage* page) { return settleUntilRows(page); });
}
BENCHMARK(BM_FacturesAchatsPageFirstScreen)->Unit(benchmark::kMillisecond);

// The page is opened and settled once ahead of the loop, so an iteration measures a status change
// on a live page and not its construction.
void BM_FacturesAchatsStatusChipTapped(benchmark::State& state) {
    AchatsBenchScreen screen(achatsContainer());
    FacturesAchatsPage* page = screen.open();
    if (!settleUntilRows(page)) {
        state.SkipWithError("the page never showed its rows");
        return;
    }
    // Starts at false because the page opens on every status: the first iteration flips it and
    // taps A_PAYER, which is a real change.
    bool aPayer = false;
    for (auto _ : state) {
        // Alternates two chips: tapping the chip already chosen changes nothing.
        aPayer = !aPayer;
        page->filtresBar()->chip(aPayer ? u"A_PAYER"_s : u"TOUS"_s)->click();
        // The first purchase to pay is the second of every status.
        if (!settleUntilRows(page, aPayer ? u"a1"_s : u"a0"_s)) {
            state.SkipWithError("the tapped chip never showed new rows");
            break;
        }
        // repaint() paints at once, so the drawing of the new rows is counted in this iteration
        // instead of being left to a later event.
        page->repaint();
    }
}
BENCHMARK(BM_FacturesAchatsStatusChipTapped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set ahead of QApplication, which picks its platform plugin on construction; a value already
    // in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
