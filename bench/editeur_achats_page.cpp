// The publisher's purchases list at 1280 × 800: a filter change (the payment drop-down) until the
// new page of 25 pieces and the figures over the first 200 pieces of that filter show, repainted.
// Supplier names and period labels answer at once, as when they are already read.
#include <benchmark/benchmark.h>

#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/pages/editeur_achats_page.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_libelles_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/widgets/editeur_barre_filtres.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPointer>

namespace {

using namespace tavik;
using namespace tavik::editeur;
using namespace Qt::StringLiterals;

// Returns the slice of a fixed set of `total` pieces that starts at the filter's offset. Each
// field depends on the absolute index alone, or on the filter, so a piece is the same whichever
// slice it is read in.
EditeurAchatListe piecesDuFiltre(const EditeurAchatsFiltre& filtre, qint64 limite, qint64 total) {
    const EditeurMecanismeTva mecanismes[] = {
        EditeurMecanismeTva::achatFrance, EditeurMecanismeTva::autoliqServiceEtranger,
        EditeurMecanismeTva::aicBiens, EditeurMecanismeTva::importBiens};
    // The total given is that of the whole filter, not the number of items in the slice.
    EditeurAchatListe liste{{}, total, filtre.offset, limite};
    // The end is capped by the total: with 250 pieces, offset 225 and limit 25 stop at 250, offset
    // 240 gives 10 pieces, and an offset of 250 or more gives an empty list.
    for (qint64 i = filtre.offset; i < std::min(total, filtre.offset + limite); ++i) {
        EditeurAchat a;
        a.id = u"eac-"_s + QString::number(i);
        a.type = filtre.type;
        a.numero = u"FR-2026-"_s + QString::number(1000 + i);
        a.dateFacture = QDate(2026, 10, 1).addDays(i % 60);
        // The pieces carry the status asked for, as a filtered answer would; without one they are
        // all partly paid.
        a.statutPaiement = filtre.statutPaiement.value_or(EditeurStatutPaiement::partiel);
        a.montantPaye = u"40.00"_s;
        // Pieces 0, 9, 18 and so on are in dollars, so a page of 25 rows mixes both currencies.
        a.devise = i % 9 ? u"EUR"_s : u"USD"_s;
        a.montantHtEur = QString::number(100 + i) + u".50"_s;
        a.montantTvaEur = u"20.10"_s;
        a.montantTtcEur = QString::number(120 + i) + u".60"_s;
        a.mecanisme = mecanismes[i % 4];
        a.coefficientAdmission = i % 7 ? u"1"_s : u"0.8"_s;
        a.statutSaisie = i % 5 ? EditeurStatutSaisie::validee : EditeurStatutSaisie::brouillon;
        // Multiples of 13 have no supplier. The others share 15 ids, so the same name is asked for
        // by several rows.
        a.fournisseurId = i % 13 ? std::optional<QString>(u"efo-"_s + QString::number(i % 15)) : std::nullopt;
        // Multiples of 6 have neither a due date nor a period. The others fall in periods 10 to
        // 12, whose ids exist in the list of periods built in the container below.
        if (i % 6) {
            a.dateExigibilite = a.dateFacture;
            a.periodeRattachementId = u"ept-2026-"_s + QString::number(10 + i % 3);
        }
        // Multiples of 8 have no stored document, so rows with and without one are both drawn.
        a.pieceStorageKey = i % 8 ? std::optional<QString>(u"editeur/pieces/"_s + a.id) : std::nullopt;
        liste.items.append(a);
    }
    return liste;
}

// All that the page reads is answered by coroutines that never wait, so the measure covers the
// page's own work and no network time.
std::unique_ptr<ProviderContainer> achatsEditeurContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        editeurAchatsProvider.overrideWith(
            [](Ref&, const EditeurAchatsFiltre& filtre) -> QCoro::Task<EditeurAchatListe> {
                // The list follows the page size in the filter, whereas the figures always ask for
                // 200 pieces, out of the same 250.
                co_return piecesDuFiltre(filtre, filtre.limit, 250);
            }),
        editeurAchatsPanoramaProvider.overrideWith(
            [](Ref&, const EditeurAchatsFiltre& filtre) -> QCoro::Task<EditeurAchatListe> {
                co_return piecesDuFiltre(filtre, 200, 250);
            }),
        editeurFournisseurNomProvider.overrideWith(
            [](Ref&, const QString& id) -> QCoro::Task<QString> { co_return u"Fournisseur "_s + id; }),
        editeurPeriodeLibelleProvider.overrideWith(
            [](Ref&, const QString& id) -> QCoro::Task<QString> { co_return u"Période "_s + id.right(2); }),
        editeurPeriodesProvider.overrideWith(
            [](Ref&, const EditeurPeriodesFiltre&) -> QCoro::Task<EditeurPeriodeTvaListe> {
                EditeurPeriodeTvaListe liste;
                for (int m = 1; m <= 12; ++m) {
                    EditeurPeriodeTva p;
                    // The month is not padded: January is "ept-2026-1", and only months 10 to 12
                    // are used by the pieces.
                    p.id = u"ept-2026-"_s + QString::number(m);
                    p.libelle = u"Mois "_s + QString::number(m);
                    liste.periodes.append(p);
                }
                liste.total = 12;
                co_return liste;
            }),
    });
}

// The one shown: a replaced one waits hidden for its deletion.
QWidget* montre(QWidget* page, const QString& nom) {
    // Several widgets can bear the same name while a replaced one waits for its deletion, so a
    // plain findChild could return the old one. Null means that none is visible yet.
    for (QWidget* w : page->findChildren<QWidget*>(nom)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}
QWidget* resultatDe(QWidget* page) {
    return montre(page, u"editeurAchatsResultat"_s);
}
QWidget* chiffresDe(QWidget* page) {
    return montre(page, u"editeurAchatsChiffres"_s);
}

// Runs the event loop until the list and the figures shown are others than those before (a new
// widget may take the address of a deleted one: the guards tell them apart).
void attendreListe(QWidget* page, const QPointer<QWidget>& avantListe = {},
                   const QPointer<QWidget>& avantChiffres = {}) {
    const auto nouveau = [](QWidget* maintenant, const QPointer<QWidget>& avant) {
        // An empty guard accepts whatever is visible. That serves the first call, made without
        // guards, and also the case where the old widget has already been destroyed, since the
        // QPointer is then null.
        return maintenant && maintenant->isVisible() && (avant.isNull() || maintenant != avant.data());
    };
    for (int i = 0; i < 100000; ++i) {
        QCoreApplication::processEvents();
        // The list and the figures come from two providers and may be replaced in different
        // passes, so both must be new before the wait ends.
        if (nouveau(resultatDe(page), avantListe) && nouveau(chiffresDe(page), avantChiffres)) {
            return;
        }
    }
}

void BM_EditeurAchatsChangementDeFiltre(benchmark::State& state) {
    // Declared before the window, so the page is destroyed first and its scope stays valid to the
    // end.
    const std::unique_ptr<ProviderContainer> container = achatsEditeurContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    auto* page = new EditeurAchatsPage(container->scope(), EditeurAchatType::facture, std::nullopt, &window);
    page->resize(window.size());
    // A child created after its parent was shown stays hidden until it is shown itself, and the
    // wait below accepts only visible widgets.
    page->show();
    attendreListe(page);
    KitDropDown* paiement = page->barre()->liste(0);
    int entree = 1;
    for (auto _ : state) {
        // Both guards are taken before the choice is made; afterwards they could already point to
        // the new widgets.
        const QPointer<QWidget> avantListe = resultatDe(page);
        const QPointer<QWidget> avantChiffres = chiffresDe(page);
        paiement->setCurrentIndex(entree);
        // The signal is emitted by hand to stand for a user's choice. The index is set before it,
        // so a slot that reads the current entry finds the new one.
        Q_EMIT paiement->activated(entree);
        attendreListe(page, avantListe, avantChiffres);
        page->repaint();
        // Entries 1 and 2 alternate, so each iteration really changes the filter and the wait has
        // new widgets to find.
        entree = entree == 1 ? 2 : 1;
        state.PauseTiming();
        // The replaced widgets are destroyed off the clock. Left in place, they would pile up and
        // make each search by name go through more children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("25 rows, figures over 200 pieces");
}
BENCHMARK(BM_EditeurAchatsChangementDeFiltre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    // The library takes its own flags out of argv here, after QApplication has removed those meant
    // for Qt.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
