// The publisher's fiscal documents vault at 1280 × 800: five years of twelve periods holding ten
// documents each, with the checklist of every period and the period list, from the page's creation
// to its first frame painted (the first year open, its periods' declared amounts answered).
#include <benchmark/benchmark.h>

#include "features/admin/editeur/pages/editeur_coffre_page.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/coffre_explorateur.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QImage>

namespace {

using namespace tavik;
using namespace tavik::editeur;
using namespace Qt::StringLiterals;

constexpr int kAnneesCoffre = 5;
constexpr int kPeriodesParAnnee = 12;
// The three counts multiply to 600 documents. Ids, checklist lines and periods are generated from
// the first two, so changing one count keeps the three answers in step.
constexpr int kDocumentsParPeriode = 10;

// Gives a period the same id in the vault, the checklist and the period list, which is what ties
// the three answers together. The month is padded to two digits: 2026 and 4 give "ept-2026-04".
QString idPeriodeBench(int annee, int mois) {
    return u"ept-%1-%2"_s.arg(annee).arg(mois, 2, 10, QChar(u'0'));
}

// Fills the vault newest first, years 2026 down to 2022 and months 12 down to 1, so December 2026
// heads the list with its documents.
EditeurDocumentFiscalListe coffreBench() {
    const EditeurDocumentFiscalType types[] = {
        EditeurDocumentFiscalType::accuseReception, EditeurDocumentFiscalType::recapitulatifCa3,
        EditeurDocumentFiscalType::justificatifPaiement, EditeurDocumentFiscalType::autre};
    EditeurDocumentFiscalListe liste;
    for (int a = 0; a < kAnneesCoffre; ++a) {
        const int annee = 2026 - a;
        // The year's count is written before its periods exist, 12 x 10 = 120, so it holds only
        // while the loops below run over the same constants.
        EditeurDocumentFiscalAnneeGroupe groupeAnnee{annee, kPeriodesParAnnee * kDocumentsParPeriode, {}};
        for (int m = kPeriodesParAnnee; m >= 1; --m) {
            EditeurDocumentFiscalPeriodeGroupe g;
            g.periodeId = idPeriodeBench(annee, m);
            g.periodeLibelle = u"Mois %1 %2"_s.arg(m).arg(annee);
            g.periodeStatut = EditeurStatutPeriodeTva::verrouillee;
            // Months 4, 8 and 12 lack the receipt. checklistBench uses the same rule, so both
            // answers name the same incomplete periods.
            if (m % 4 == 0) {
                g.typesManquants = {EditeurDocumentFiscalType::accuseReception};
            }
            for (int d = 0; d < kDocumentsParPeriode; ++d) {
                EditeurDocumentFiscal doc;
                // The period id is dereferenced here, so it has to be set first, as it is above.
                // Ids such as "ept-2026-12-d0" are unique in the whole vault, and coffrePret finds
                // a document's widget by its id.
                doc.id = u"%1-d%2"_s.arg(*g.periodeId).arg(d);
                // Cycles through the four types: over ten documents the first two types come up
                // three times and the last two twice.
                doc.type = types[d % 4];
                doc.titre = u"Pièce %1 de %2"_s.arg(d + 1).arg(g.periodeLibelle);
                doc.nomOrigine = doc.id + u".pdf"_s;
                doc.mime = u"application/pdf"_s;
                doc.tailleOctets = 48'000 + d * 1'900;
                doc.sha256 = u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s;
                doc.uploadedAt = QDateTime(QDate(annee, m, 20), QTime(9, 0), Qt::UTC);
                doc.dureeLegaleAnnees = 6;
                g.documents.append(doc);
            }
            groupeAnnee.periodes.append(g);
        }
        liste.annees.append(groupeAnnee);
    }
    liste.total = kAnneesCoffre * kPeriodesParAnnee * kDocumentsParPeriode;
    return liste;
}

// Lists the months upwards while coffreBench lists them downwards, so a line corresponds to a
// period by its id and not by its position.
EditeurChecklist checklistBench() {
    EditeurChecklist c;
    for (int a = 0; a < kAnneesCoffre; ++a) {
        for (int m = 1; m <= kPeriodesParAnnee; ++m) {
            EditeurChecklistLigne l;
            l.periodeId = idPeriodeBench(2026 - a, m);
            l.periodeLibelle = l.periodeId;
            l.periodeStatut = EditeurStatutPeriodeTva::verrouillee;
            l.dateLimiteDepot = QDate(2026 - a, m, 24);
            l.typesAttendus = {EditeurDocumentFiscalType::accuseReception,
                               EditeurDocumentFiscalType::recapitulatifCa3,
                               EditeurDocumentFiscalType::justificatifPaiement};
            l.typesPresents = {EditeurDocumentFiscalType::recapitulatifCa3,
                               EditeurDocumentFiscalType::justificatifPaiement};
            // Month 8 is incomplete and month 7 complete, which makes 15 incomplete lines out of
            // 60. The receipt then goes either to the missing types or to the present ones, so the
            // two lists together cover the three expected types without overlap.
            l.complete = m % 4 != 0;
            if (!l.complete) {
                l.typesManquants = {EditeurDocumentFiscalType::accuseReception};
                l.messages = {u"L’accusé de réception se dépose après le dépôt."_s};
            } else {
                l.typesPresents.append(EditeurDocumentFiscalType::accuseReception);
            }
            c.lignes.append(l);
        }
    }
    c.total = c.lignes.size();
    return c;
}

EditeurPeriodeTvaListe periodesBench() {
    EditeurPeriodeTvaListe liste;
    for (int a = 0; a < kAnneesCoffre; ++a) {
        for (int m = 1; m <= kPeriodesParAnnee; ++m) {
            EditeurPeriodeTva p;
            p.id = idPeriodeBench(2026 - a, m);
            p.libelle = p.id;
            p.statut = EditeurStatutPeriodeTva::verrouillee;
            p.dateDebut = QDate(2026 - a, m, 1);
            // Going one month on and one day back finds the last day whatever the month's length:
            // 1 February 2026 gives 1 March, then 28 February.
            p.dateFin = p.dateDebut.addMonths(1).addDays(-1);
            // Counted from the last day of the month, 24 days land on the 24th of the next one: 31
            // December 2026 gives 24 January 2027.
            p.dateLimiteDepot = p.dateFin.addDays(24);
            p.estFigee = true;
            liste.periodes.append(p);
        }
    }
    liste.total = liste.periodes.size();
    return liste;
}

// Replaces the four providers with coroutines that return without awaiting anything. The lists are
// built when a provider runs, not when the container is made, so a run inside the timed loop
// includes the cost of building its list.
std::unique_ptr<ProviderContainer> coffreContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        editeurCoffreProvider.overrideWith(
            [](Ref&, const EditeurCoffreCle&) -> QCoro::Task<EditeurDocumentFiscalListe> {
                co_return coffreBench();
            }),
        editeurChecklistCoffreProvider.overrideWith(
            [](Ref&) -> QCoro::Task<EditeurChecklist> { co_return checklistBench(); }),
        editeurPeriodesProvider.overrideWith(
            [](Ref&, const EditeurPeriodesFiltre&) -> QCoro::Task<EditeurPeriodeTvaListe> {
                co_return periodesBench();
            }),
        editeurCa3Provider.overrideWith([](Ref&, const QString& id) -> QCoro::Task<EditeurCa3> {
            EditeurCa3 ca3;
            ca3.periodeId = id;
            // The three amounts agree with each other: 419.92 - 185.47 = 234.45.
            ca3.totalBrut = u"419.92"_s;
            ca3.totalDeductible = u"185.47"_s;
            ca3.netDu = u"234.45"_s;
            co_return ca3;
        }),
    });
}

// Tells whether the page is ready to be painted. It only looks at the widgets and never runs the
// event loop, so the caller has to process events between two calls.
bool coffrePret(QWidget* page) {
    auto* explorateur = page->findChild<CoffreExplorateur*>(u"editeurCoffreExplorateur"_s);
    if (!explorateur || !explorateur->isVisible()) {
        return false;
    }
    // The declared amounts of the first period are there, and its documents show (the periods
    // are built as they come near the view).
    const QList<CoffrePeriodeVue>& periodes = explorateur->annees().first().periodes;
    // The empty list is tested first because the other two tests call first() on it.
    if (periodes.isEmpty() || periodes.first().chiffres.isEmpty() || periodes.first().documents.isEmpty()) {
        return false;
    }
    const QWidget* document =
        explorateur->findChild<QWidget*>(u"coffreDocument:"_s + periodes.first().documents.first().id);
    return document && document->isVisible();
}

void BM_EditeurCoffrePremiereImage(benchmark::State& state) {
    const std::unique_ptr<ProviderContainer> container = coffreContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* page = new EditeurCoffrePage(container->scope(), nullptr, &window);
        page->resize(window.size());
        page->show();
        // The bound keeps a page that never becomes ready from blocking the run for ever.
        for (int i = 0; i < 100000 && !coffrePret(page); ++i) {
            QCoreApplication::processEvents();
        }
        page->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        // Destroying the page is kept out of the measure. The deferred deletions are carried out
        // here as well, so that what one page leaves behind is not charged to the next.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("5 years x 12 periods x 10 documents, checklist");
}
BENCHMARK(BM_EditeurCoffrePremiereImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The variable is read when QApplication is constructed, so it is set before that, and a
    // platform already chosen by the caller is kept.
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
