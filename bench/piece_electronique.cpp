// A purchase's electronic piece with a long life and many lines: the history of 2 000 statuses
// sent and events received merged into one list newest first, and the detail tab built, laid out
// at 1280 px and painted for 500 raw and 500 analysed lines.
#include <benchmark/benchmark.h>

#include "features/staff/achats/factures/utils/historique_einvoice.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"
#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::achats;
using namespace Qt::StringLiterals;

// 1 000 statuses and 1 000 events over three months, with and without a zone, some undated.
void historiqueDeDeuxMille(QList<EinvoiceAckHistoryEntry>& statuts,
                           QList<EinvoiceLifecycleEvent>& evenements) {
    const QDateTime debut(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC);
    const QStringList cibles{u"IN_HAND"_s, u"APPROVED"_s, u"DISPUTED"_s, u"PAYMENT_SENT"_s, u"REFUSED"_s};
    for (int i = 0; i < 1000; ++i) {
        EinvoiceAckHistoryEntry ack;
        ack.targetStatus = cibles.at(i % cibles.size());
        // 7 776 000 s is 90 days. The offset wraps once: i = 981 gives 7 768 539 s, i = 982 falls
        // back to 458 s, so the statuses do not arrive wholly in date order.
        const QDateTime moment = debut.addSecs(qint64(i) * 7919 % 7776000);
        // Every 50th entry is undated, 20 in all. Odd entries are UTC text ending in Z; the
        // remaining even ones are local time without a zone, so their text depends on the
        // machine's time zone.
        ack.attemptedAt = i % 50 == 0 ? std::nullopt
                          : i % 2     ? std::optional(moment.toString(Qt::ISODate))
                                  : std::optional(moment.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s));
        ack.success = i % 7 != 0;
        ack.error = i % 7 == 0 ? std::optional(u"timeout"_s) : std::nullopt;
        // Reasons are set independently of failures: i = 3 succeeds with a reason, i = 7 fails
        // without one, i = 21 has both.
        ack.reasonCode = i % 3 == 0 ? std::optional(u"CMD_ERR"_s) : std::nullopt;
        ack.reason = i % 3 == 0 ? std::optional(u"Quantité non commandée"_s) : std::nullopt;
        statuts.append(ack);
        EinvoiceLifecycleEvent event;
        event.eventType = i % 2 ? u"RECEIVED"_s : u"PAYMENT_RECEIVED"_s;
        // The last offset is 999 × 6007 = 6 000 993 s, about 69 days, so the events are in date
        // order and interleave with the statuses.
        event.receivedAt = debut.addSecs(qint64(i) * 6007 % 7776000).toString(Qt::ISODate);
        evenements.append(event);
    }
}

void BM_HistoriqueEinvoiceFusionneDeuxMille(benchmark::State& state) {
    QList<EinvoiceAckHistoryEntry> statuts;
    QList<EinvoiceLifecycleEvent> evenements;
    historiqueDeDeuxMille(statuts, evenements);
    for (auto _ : state) {
        // The inputs are built once before the loop; an iteration times the merge and the release
        // of its list.
        const QList<HistoriqueEinvoiceEntree> entrees = fusionnerHistoriqueEinvoice(statuts, evenements);
        benchmark::DoNotOptimize(entrees.size());
    }
}
BENCHMARK(BM_HistoriqueEinvoiceFusionneDeuxMille)->Unit(benchmark::kMillisecond);

PieceElectronique pieceDeCinqCentsLignes() {
    PieceElectronique piece;
    piece.achatId = u"a1"_s;
    // A reference, so these writes land in piece itself. The analysed lines go into e.lignes, the
    // raw ones into piece.lignesBrutes, one of each per turn of the loop.
    PieceEinvoice& e = piece.einvoice;
    e.id = u"e1"_s;
    e.statut = u"EN_ATTENTE"_s;
    e.numeroFacture = u"MET-24207"_s;
    e.dateFacture = u"2025-03-05"_s;
    e.dateEcheance = u"2025-04-04"_s;
    e.devise = u"EUR"_s;
    e.profile = u"EN16931"_s;
    e.fournisseurNom = u"Metro Paris Nation"_s;
    e.fournisseurSiret = u"40123456700021"_s;
    e.fournisseurSiren = u"401234567"_s;
    e.payeeIban = u"FR7630006000011234567890189"_s;
    e.payeeBic = u"AGRIFRPP"_s;
    e.warnings = {u"Adresse du fournisseur incomplète"_s};
    for (int i = 0; i < 500; ++i) {
        EInvoiceLine brute;
        brute.libelle = u"Article de cuisine n°"_s + QString::number(i);
        brute.quantite = 1 + (i % 12) * 0.5;
        brute.prixUnitaireHt = 2.35 + i % 40;
        brute.tauxTva = i % 3 ? 5.5 : 20;
        // Not rounded: i = 13 gives 1.5 × 15.35 = 23.025.
        brute.montantHt = brute.quantite * brute.prixUnitaireHt;
        piece.lignesBrutes.append(brute);
        AiMatchingLine ligne;
        ligne.libelle = brute.libelle;
        ligne.quantite = brute.quantite;
        ligne.prixUnitaireHt = brute.prixUnitaireHt;
        ligne.montantHt = brute.montantHt;
        // Runs from 40 to 99, on both sides of the threshold of 70 set on the run below: 260 lines
        // fall under it and 240 reach it.
        ligne.confidence = 40 + i % 60;
        // One line in four stays unmatched. Of the matched ones, the odd lines name a container
        // and the even ones do not.
        if (i % 4 != 0) {
            ligne.matchedInventoryItemLibelle = u"Stock "_s + QString::number(i);
            ligne.matchedInventoryItemUnite = u"kg"_s;
            ligne.matchedContainerLibelle = i % 2 ? std::optional(u"Carton de 6"_s) : std::nullopt;
            ligne.quantiteRecue = brute.quantite * 6;
        }
        // The value gap is one unit's price, to agree with a quantity gap of -1: i = 10 gives
        // -12.35. Unmatched lines can have a gap too, as i = 20 does.
        if (i % 10 == 0) {
            ligne.ecartQuantite = -1;
            ligne.ecartValeurHt = -brute.prixUnitaireHt;
        }
        if (i % 25 == 0) {
            ligne.notes = u"Conditionnement différent de la commande"_s;
        }
        e.lignes.append(ligne);
    }
    EinvoiceAiMatchingRunSummary run;
    run.matchedAt = u"2025-03-06T09:00:00Z"_s;
    // Must be kept equal to the loop's bound by hand.
    run.linesCount = 500;
    run.confidenceThreshold = 70;
    run.bonCommandeId = u"bc1"_s;
    piece.aiMatching = run;
    return piece;
}

void BM_DetailOngletCinqCentsLignesAnalysees(benchmark::State& state) {
    const PieceElectronique piece = pieceDeCinqCentsLignes();
    // A fixed moment, between the invoice date and the due date, so the tab gets the same input
    // whatever day the benchmark runs.
    const QDateTime maintenant(QDate(2025, 3, 10), QTime(10, 0));
    QWidget window;
    window.resize(1280, 800);
    auto* column = new QVBoxLayout(&window);
    // The tab sits in a page's scroll area, where no window takes the minimum height of its
    // content.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    window.show();
    for (auto _ : state) {
        auto* onglet = new PieceElectroniqueDetailOnglet(piece, maintenant, &window);
        column->addWidget(onglet);
        // Given its width before it shows, as the tile gives it.
        onglet->resize(column->contentsRect().width(), onglet->height());
        // A child added to a window already on screen is not shown at once, and no event loop runs
        // here to do it later.
        onglet->show();
        // Lays the tab out now instead of waiting for a posted layout request; repaint() then
        // paints synchronously, where update() would only queue the work.
        window.layout()->activate();
        onglet->repaint();
        state.PauseTiming();
        // Teardown is kept out of the timing. Deleting the tab also takes it out of the layout, so
        // the next iteration starts from an empty column.
        delete onglet;
        // Without an event loop, objects released through deleteLater() would otherwise pile up
        // from one iteration to the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailOngletCinqCentsLignesAnalysees)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which loads the platform plugin in its constructor. A
    // platform already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    // Runs after QApplication has taken its own options out of argv, and removes the benchmark
    // flags in turn.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
