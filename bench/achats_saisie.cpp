// The purchase entry form at 1280 × 800 holding 50 VAT lines with their bases and a TTC typed:
// one keystroke in a base (a digit, then its removal: two keystrokes per iteration) refreshes that
// line's VAT, the HT that follows the bases, the VAT total and the coherence warning.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "platform/state/state.h"
#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

// Grants the rights to manage invoices and purchases, answered without suspending.
class SaisieBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::facturesManage, PermissionCode::achatsManage};
    }
};

// Supplies the rates and an empty supplier list in place of real reads. The default rate of 20 is
// one of the territory's three rates, and the set is captured by value because the lambda outlives
// this function.
std::unique_ptr<ProviderContainer> saisieContainer() {
    TauxTvaReferentiel referentiel{
        .tauxDefaut = u"20"_s,
        .territoires = {{.nom = u"France"_s, .taux = {u"20"_s, u"10"_s, u"5.5"_s}}},
        .regimes = {u"STANDARD"_s, u"AUCUNE"_s},
        .natures = {u"BIENS_SERVICES"_s}};
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        tauxTvaReferentielProvider.overrideWith(
            [referentiel](Ref&) -> QCoro::Task<TauxTvaReferentiel> { co_return referentiel; }),
        fournisseursByRestoProvider.overrideWith(
            [](Ref&) -> QCoro::Task<QList<Fournisseur>> { co_return QList<Fournisseur>(); }),
        currentRestoIdProvider.overrideWithValue(u"r1"_s),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<SaisieBenchPermissions>(); }),
    });
}

// Sends a key press and its release straight to the field. sendEvent() returns after the handlers
// have run, so whatever the form recomputes synchronously is done by then. Line edits insert
// `texte`, not the key code, which is why Backspace passes an empty string.
void taper(QWidget* champ, Qt::Key key, const QString& texte) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(champ, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(champ, &release);
}

void BM_SaisieFactureUneFrappeSurCinquanteLignes(benchmark::State& state) {
    std::unique_ptr<ProviderContainer> container = saisieContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    auto* page = new NouvelleFacturePage(container->scope(), {.kind = AchatDocumentKind::facture},
                                         std::nullopt, &window);
    page->resize(window.size());
    page->show();
    // The form becomes ready through the event loop, so events are processed until it says so,
    // with a bound that keeps a form that stays unready from blocking the run.
    for (int i = 0; i < 100000 && !page->initialise(); ++i) {
        QCoreApplication::processEvents();
    }
    // Counts from 1 because the form already opens with one line: 49 additions bring it to the 50
    // checked below.
    for (int i = 1; i < 50; ++i) {
        page->addLigne();
    }
    QCoreApplication::processEvents();
    // Types 1 then 0 in each base, as a user would, which leaves 10 on every line and 50 × 10 =
    // 500 before tax. The row is looked up through the line's id, since the line and its widget
    // are separate objects.
    for (int i = 0; i < page->lignes().size(); ++i) {
        QLineEdit* base = page->ligneRow(page->lignes().at(i)->id())->base()->edit();
        base->setFocus();
        taper(base, Qt::Key_1, u"1"_s);
        taper(base, Qt::Key_0, u"0"_s);
    }
    // 600,00 is the 500,00 of the bases plus 20 %, the default rate of the fixture.
    page->ttc()->edit()->setText(u"600,00"_s);
    QCoreApplication::processEvents();
    QLineEdit* cible = page->ligneRow(page->lignes().at(25)->id())->base()->edit();
    cible->setFocus();
    // Puts the cursor after the existing text with nothing selected, so the digit typed in the
    // loop is appended to the 10 and does not replace it.
    cible->end(false);
    // Checks the starting state before timing: a missing line or an ignored keystroke would give
    // another sum than 500,00 and a meaningless figure. On this early return the page is freed by
    // the window, its parent.
    if (page->lignes().size() != 50 || page->ht()->texte() != u"500,00"_s) {
        state.SkipWithError("the form did not hold its 50 lines");
        return;
    }
    // The base goes from 10 to 105 and back to 10, so each iteration starts from the same form and
    // the text does not grow with their number. The repaint comes after both keystrokes, so there
    // is one forced painting per pair.
    for (auto _ : state) {
        taper(cible, Qt::Key_5, u"5"_s);
        taper(cible, Qt::Key_Backspace, QString());
        page->repaint();
    }
    delete page;
}
BENCHMARK(BM_SaisieFactureUneFrappeSurCinquanteLignes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Chosen before QApplication is constructed, as the platform plugin is loaded there.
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
