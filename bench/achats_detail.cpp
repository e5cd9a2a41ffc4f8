// The purchase detail page at 1280 × 800 for a draft entered by 300 product lines with 20
// documents attached, from its construction until its cards and the last document row show and
// are painted.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "support/page_screen.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

// Grants the rights to read and to manage purchases. The coroutine has nothing to await, so the
// set is ready as soon as the provider is read and no permission lookup enters the timing.
class AchatDetailBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::achatsRead, PermissionCode::achatsManage};
    }
};

// Builds the draft from a fixed UTC moment and index arithmetic, so two runs lay out exactly the
// same text. The id "a1" matches the one the page is opened with and the one the documents carry.
Facture achatDeTroisCentsLignes() {
    const QDateTime moment(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    Facture f;
    f.id = u"a1"_s;
    f.type = u"FACTURE"_s;
    f.statut = u"BROUILLON"_s;
    f.saisieMode = AchatSaisieMode::lignesProduits;
    f.numeroFacture = u"MET-24207"_s;
    f.fournisseurNom = u"Metro Paris Nation"_s;
    // The three amounts are set by hand and agree with each other (12500.00 + 900.00 = 13400.00).
    // They are not summed from the lines below, so changing the line count leaves them as they
    // are.
    f.montantHt = u"12500.00"_s;
    f.montantTvaDeductible = u"900.00"_s;
    f.montantTtc = u"13400.00"_s;
    f.dateHeure = PreciseDateTime(moment);
    f.createdAt = PreciseDateTime(moment);
    for (int i = 0; i < 300; ++i) {
        LigneAchat ligne;
        ligne.id = u"l"_s + QString::number(i);
        ligne.libelle = u"Article de cuisine n°"_s + QString::number(i);
        ligne.quantity = QString::number(1 + i % 12);
        ligne.unite = u"kg"_s;
        ligne.prixUnitaireHt = QString::number(2 + i % 40) + u".35"_s;
        ligne.tauxTva = i % 3 ? u"5.5"_s : u"20"_s;
        ligne.achatId = f.id;
        ligne.inventoryItemLibelle = u"Stock "_s + QString::number(i);
        f.lignes.append(ligne);
    }
    return f;
}

// Gives the documents the ids d0 to d19. The wait below looks for the row of d19, so a change of
// this count must be carried over to the name it searches for.
QList<DocumentStock> vingtDocuments() {
    QList<DocumentStock> documents;
    for (int i = 0; i < 20; ++i) {
        documents.append(DocumentStock{.id = u"d"_s + QString::number(i),
                                       .type = u"FACTURE_FOURNISSEUR"_s,
                                       .nomOriginal = u"scan-"_s + QString::number(i) + u".pdf"_s,
                                       .nomFichier = u"d"_s + QString::number(i) + u".pdf"_s,
                                       .mimeType = u"application/pdf"_s,
                                       .tailleOctets = 20480 + i,
                                       .achatId = u"a1"_s,
                                       .idResto = u"r1"_s});
    }
    return documents;
}

// The two fixtures are built once, when the lambdas capture them, and each read hands out a copy.
// The building of 300 lines therefore stays out of the page's timing. Both lambdas ignore the id
// they are asked for.
std::unique_ptr<ProviderContainer> detailContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        factureDetailProvider.overrideWith([facture = achatDeTroisCentsLignes()](Ref&, const QString&)
                                               -> QCoro::Task<Facture> { co_return facture; }),
        factureDocumentsProvider.overrideWith(
            [documents = vingtDocuments()](Ref&, const QString&) -> QCoro::Task<QList<DocumentStock>> {
                co_return documents;
            }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith(
            [] { return std::make_shared<AchatDetailBenchPermissions>(); }),
    });
}

// Runs the event loop until the lines card and the last document row show; a page that never
// gets there fails the benchmark rather than timing the wait.
bool settleUntilShown(QWidget* page) {
    // The number of passes is bounded rather than the time, so a page that stays incomplete ends
    // in a false return instead of hanging the run.
    for (int i = 0; i < 100000; ++i) {
        QCoreApplication::processEvents();
        auto* lignes = page->findChild<QWidget*>(u"carteLignes"_s);
        auto* dernier = page->findChild<QWidget*>(u"document_d19"_s);
        // Finding the widgets is not enough: isVisible() is true once the widget and its ancestors
        // are all shown, which also covers rows created ahead of being displayed.
        if (lignes && lignes->isVisible() && dernier && dernier->isVisible()) {
            return true;
        }
    }
    return false;
}

// The container is declared before the window, so it is destroyed after it and the page's widgets
// do not outlive the scope they read from. The window is shown before the timing starts, which
// leaves the page's own work to be measured.
void BM_DetailsFacturePageFirstFrame(benchmark::State& state) {
    std::unique_ptr<ProviderContainer> container = detailContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    bench::timeFirstScreen<DetailsFacturePage>(
        state,
        [&] {
            // The page is a child of a window that is already visible, and Qt keeps such a child
            // hidden until show() is called on it.
            auto* page = new DetailsFacturePage(container->scope(), u"a1"_s, &window);
            page->resize(window.size());
            page->show();
            return page;
        },
        [](DetailsFacturePage* page) { return settleUntilShown(page); },
        "the page never showed its lines and documents");
}
BENCHMARK(BM_DetailsFacturePageFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is kept; otherwise the run needs no display. This has
    // to come before QApplication, which loads the platform plugin in its constructor.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The theme and the reduced motion are set before any benchmark runs, so the page is built
    // under them from its first widget.
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
