// The publisher's VAT return page at 1280 × 800 over 24 periods, each with a return of 40 lines
// (the same lines of the form, with amounts of its own) and 30 warnings and carrying 20
// regularisations: the page's first frame (built from nothing until the return, its lifecycle
// card and the regularisations show, painted), and a switch to another period until its return
// shows with its figures, repainted. The providers answer at once, as when read.
#include <benchmark/benchmark.h>

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/pages/editeur_tva_ca3_page.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace tavik;
using namespace tavik::editeur;
using namespace Qt::StringLiterals;

constexpr int kPeriodesBench = 24;

// Ranks start at 0 and labels at 1, so "ept-21" is "Période 22". Its months run on from January
// 2025, which makes it October 2026.
EditeurPeriodeTva periodeBench(int i) {
    EditeurPeriodeTva p;
    p.id = u"ept-"_s + QString::number(i);
    p.dateDebut = QDate(2025, 1, 1).addMonths(i);
    p.dateFin = p.dateDebut.addMonths(1).addDays(-1);
    p.libelle = u"Période "_s + QString::number(i + 1);
    // 24 days after the last day of a month is the 24th of the next: October 2026 is due on 24
    // November, and its alert below falls on the 17th.
    p.dateLimiteDepot = p.dateFin.addDays(24);
    // The first twenty periods are filed and frozen, the last four are drafts. The benchmarks open
    // "ept-21" and "ept-22", both drafts.
    p.statut = i < 20 ? EditeurStatutPeriodeTva::deposee : EditeurStatutPeriodeTva::brouillon;
    p.estFigee = i < 20;
    p.echeanceConfirmee = i % 2 == 0;
    p.transitionsPossibles = i < 20 ? QStringList{u"verrouiller"_s} : QStringList{u"preparer"_s};
    p.alertes = {
        EditeurJalonAlerte{u"J_MOINS_7"_s, p.dateLimiteDepot.addDays(-7), u"J-7"_s, u"Une semaine."_s, true}};
    return p;
}

// The rank of a period in the list ("ept-7": 7): each period's return has amounts of its own.
int rangBench(const QString& periodeId) {
    // Takes what follows the first dash. An id without a dash or a number gives 0, the rank of the
    // first period.
    return periodeId.section(u'-', 1).toInt();
}

// The amount the last line of a period's return shows in the table.
QString montantDerniereLigne(const QString& periodeId) {
    // Repeats the formula of ca3Bench for its last line, i = 39, and must change along with it:
    // "ept-21" gives 536.10 and "ept-22" 539.10. Neither return has a line with the other's
    // figure, so the lines left from the previous period cannot pass for the new ones.
    return formaterMontantEur(QString::number(200 + 39 * 7 + rangBench(periodeId) * 3) + u".10"_s, false);
}

// Derives the return from the rank alone, so asking again for a period gives the same figures. The
// rank shifts the bases, the amounts and the gross total, while the number of lines and warnings
// stays the same.
EditeurCa3 ca3Bench(const QString& periodeId) {
    const int rang = rangBench(periodeId);
    EditeurCa3 ca3;
    ca3.periodeId = periodeId;
    ca3.source = u"CALCUL_VIVANT"_s;
    ca3.millesimeCa3 = 2026;
    ca3.versionMoteur = u"2026.3"_s;
    ca3.totalBrut = QString::number(12450 + rang * 17) + u".20"_s;
    ca3.totalDeductible = u"15230.80"_s;
    ca3.credit = u"2780.60"_s;
    ca3.nbPiecesAchat = 120;
    ca3.nbVentes = 30;
    ca3.nbRegularisations = 20;
    for (int i = 0; i < 40; ++i) {
        EditeurLigneCa3 l;
        l.codeDgfip = u"CODE"_s + QString::number(i);
        l.numeroAffiche = QString::number(i + 1);
        l.libelle = u"Ligne de la déclaration "_s + QString::number(i + 1);
        l.baseHt = QString::number(1000 + i * 37 + rang * 13) + u".50"_s;
        l.montant = QString::number(200 + i * 7 + rang * 3) + u".10"_s;
        for (int k = 0; k < i % 5; ++k) {
            l.contributeurs.append({u"eac-"_s + QString::number(i * 10 + k), u"ACHAT"_s});
        }
        ca3.lignes.append(l);
    }
    for (int i = 0; i < 30; ++i) {
        EditeurAvertissementCa3 a;
        // The code and the severity follow different cycles, 3 and 4, so they combine in several
        // ways: warning 0 is critical with an unhandled mechanism, warning 3 has the same code
        // without being critical, warning 4 is critical with the other code.
        a.code = i % 3 ? u"PIECE_SANS_EFFET_CA3"_s : u"MECANISME_NON_GERE"_s;
        a.severite = i % 4 ? u"AVERTISSEMENT"_s : u"CRITIQUE"_s;
        a.message = u"Point de vigilance n° "_s + QString::number(i + 1) + u" sur une pièce de "_s +
                    periodeId + u"."_s;
        a.referenceLegale = i % 2 ? u"CGI, art. 271"_s : QString();
        a.pieces = {u"eac-"_s + QString::number(i), u"eac-"_s + QString::number(i + 100)};
        ca3.avertissements.append(a);
    }
    ca3.estBloquante = true;
    return ca3;
}

EditeurRegularisationListe regularisationsBench(const QString& periodeId) {
    EditeurRegularisationListe liste;
    for (int i = 0; i < 20; ++i) {
        EditeurRegularisation r;
        r.id = u"erg-"_s + QString::number(i);
        // The cast walks the underlying values 0 to 4, four times each, so renumbering the
        // enumerators changes which types the panel is given.
        r.type = static_cast<EditeurTypeRegularisation>(i % 5);
        r.codeLigneCa3 = u"21"_s;
        r.numeroAffiche = u"21"_s;
        r.libelleLigne = u"Autre TVA à déduire"_s;
        r.montant = QString::number(40 + i) + u".20"_s;
        r.periodeRattrapageId = periodeId;
        r.periodeRattrapageLibelle = periodeId;
        r.periodeOrigineLibelle = u"Période d’origine"_s;
        r.butoirRecuperation = QDate(2027, 12, 31);
        r.texteCorrespondance =
            u"Régularisation de la pièce "_s + QString::number(i) + u" reprise en ligne 21."_s;
        liste.regularisations.append(r);
    }
    liste.total = 20;
    liste.texteCorrespondancePeriode = u"Vingt régularisations reprises sur la période."_s;
    return liste;
}

// Answers from the id or key received, so two periods get different returns and regularisations.
// No coroutine awaits anything, which leaves the work of the page and the building of the data as
// the cost.
std::unique_ptr<ProviderContainer> tvaCa3Container() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        editeurPeriodesProvider.overrideWith(
            [](Ref&, const EditeurPeriodesFiltre&) -> QCoro::Task<EditeurPeriodeTvaListe> {
                EditeurPeriodeTvaListe liste;
                for (int i = 0; i < kPeriodesBench; ++i) {
                    liste.periodes.append(periodeBench(i));
                }
                liste.total = kPeriodesBench;
                co_return liste;
            }),
        editeurCa3Provider.overrideWith(
            [](Ref&, const QString& id) -> QCoro::Task<EditeurCa3> { co_return ca3Bench(id); }),
        editeurRegularisationsProvider.overrideWith(
            [](Ref&, const EditeurRegularisationsCle& cle) -> QCoro::Task<EditeurRegularisationListe> {
                co_return regularisationsBench(cle.periodeRattrapageId);
            }),
        editeurDocumentsTardifsProvider.overrideWith(
            [](Ref&, const EditeurDocumentsTardifsCle&) -> QCoro::Task<EditeurDocumentsTardifsListe> {
                // An empty list is still a finished answer, so nothing stays loading on this
                // provider.
                co_return EditeurDocumentsTardifsListe{};
            }),
    });
}

// Goes through all the widgets of that name because findChild() would stop at the first, even a
// hidden one.
QWidget* montreTva(QWidget* page, const QString& nom) {
    for (QWidget* w : page->findChildren<QWidget*>(nom)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Whether a label, or a row that paints its texts (its "shownTexts"), shows `texte`.
bool montreTexte(QWidget* page, const QString& texte) {
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (l->text() == texte && l->isVisible()) {
            return true;
        }
    }
    for (QWidget* w : page->findChildren<QWidget*>(u"editeurCa3Ligne"_s)) {
        // These rows paint their texts without labels, so the search above cannot see them. A row
        // without the property yields an empty list and simply does not match.
        if (w->isVisible() && w->property("shownTexts").toStringList().contains(texte)) {
            return true;
        }
    }
    return false;
}

// Runs the loop until the return and the regularisations of `periodeId` show, with their figures:
// the last line's amount and the panel's title (the lines of another period's return take their
// amounts in place).
void attendrePeriode(EditeurTvaCa3Page* page, const QString& periodeId) {
    // The title uses the label of periodeBench, rank plus one: "ept-21" waits for "Période 22".
    const QString titre =
        u"Régularisations portées par Période "_s + QString::number(rangBench(periodeId) + 1);
    for (int i = 0; i < 100000; ++i) {
        // Events run before the first test, so a change of period gets at least one turn of the
        // loop before it is judged.
        QCoreApplication::processEvents();
        // The resolved period is tested before it is dereferenced, and the two searches through
        // the texts come last because they walk the most widgets.
        if (page->periodeResolue() && page->periodeResolue()->id == periodeId &&
            montreTva(page, u"editeurTvaDeclaration"_s) &&
            montreTva(page, u"editeurRegularisationsPanneau"_s) &&
            montreTexte(page, montantDerniereLigne(periodeId)) && montreTexte(page, titre)) {
            return;
        }
    }
}

// Times a page from its construction to its repaint. The container and the window outlive the
// loop, so what the providers keep from one page to the next has to be dropped by hand at the end
// of each pass.
void BM_EditeurTvaCa3PremiereImage(benchmark::State& state) {
    const std::unique_ptr<ProviderContainer> container = tvaCa3Container();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    for (auto _ : state) {
        auto* page = new EditeurTvaCa3Page(container->scope(), u"ept-21"_s, &window);
        page->resize(window.size());
        page->show();
        attendrePeriode(page, u"ept-21"_s);
        page->repaint();
        state.PauseTiming();
        delete page;
        // Done once the page is gone and while the clock is stopped, so no living page reacts to
        // it and the next one asks for its periods again.
        container->scope().invalidate(editeurPeriodesProvider(EditeurPeriodesFiltre{}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("24 periods, 40 lines, 30 warnings, 20 regularisations");
}
BENCHMARK(BM_EditeurTvaCa3PremiereImage)->Unit(benchmark::kMillisecond);

// Keeps one page for the whole run and times only the switches; the first load is over before the
// loop starts.
void BM_EditeurTvaCa3ChangementDePeriode(benchmark::State& state) {
    const std::unique_ptr<ProviderContainer> container = tvaCa3Container();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    // The window owns the page and is declared after the container, so both widgets are destroyed
    // while the scope they use still exists.
    auto* page = new EditeurTvaCa3Page(container->scope(), u"ept-21"_s, &window);
    page->resize(window.size());
    page->show();
    attendrePeriode(page, u"ept-21"_s);
    bool vers22 = true;
    for (auto _ : state) {
        // The target alternates between the two periods and so always differs from the one on
        // screen. Selecting the same period again would satisfy attendrePeriode at once and
        // measure nothing.
        const QString cible = vers22 ? u"ept-22"_s : u"ept-21"_s;
        page->selectPeriode(cible);
        attendrePeriode(page, cible);
        page->repaint();
        vers22 = !vers22;
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("24 periods, 40 lines, 30 warnings, 20 regularisations");
}
BENCHMARK(BM_EditeurTvaCa3ChangementDePeriode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed; a value already
    // set in the environment wins.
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
