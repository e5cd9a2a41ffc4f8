// The corrections history of a validated piece at 1280 × 800: 30 transcription corrections whose
// states hold the piece's 40 VAT lines, from the panel's construction to its first painted frame
// (every difference computed and laid out).
#include <benchmark/benchmark.h>

#include "features/admin/editeur/widgets/editeur_historique_corrections.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QScrollArea>

namespace {

using namespace tavik;
using namespace tavik::editeur;
using namespace Qt::StringLiterals;

constexpr int kCorrections = 30;
constexpr int kLignesHistorique = 40;

// The piece's state at one version: its totals and its 40 lines, one base moved per version.
Json etatALaVersion(int version) {
    Json lignes = Json::array();
    for (int i = 0; i < kLignesHistorique; ++i) {
        const int base = 100 + i + (i == version % kLignesHistorique ? version : 0);
        Json ligne = Json::object();
        ligne.set("id", QString(u"ligne-"_s + QString::number(i)));
        ligne.set("base_ht", QString(QString::number(base) + u".50"_s));
        ligne.set("taux", i % 3 ? u"20"_s : u"10.00"_s);
        ligne.set("nature", u"SERVICES"_s);
        ligne.set("ordre", i);
        lignes.append(std::move(ligne));
    }
    Json etat = Json::object();
    etat.set("numero", QString(u"FR-2026-"_s + QString::number(4000 + version)));
    etat.set("date_facture", u"2026-11-25"_s);
    // The amounts with and without VAT move together, so the fixed VAT of 900.00 stays right: at
    // version 3, 4783 + 900 = 5683.
    etat.set("montant_ht_eur", QString(QString::number(4780 + version) + u".00"_s));
    etat.set("montant_tva_eur", u"900.00"_s);
    etat.set("montant_ttc_eur", QString(QString::number(5680 + version) + u".00"_s));
    etat.set("nature", u"SERVICES"_s);
    etat.set("lignes", std::move(lignes));
    return etat;
}

// Builds an unbroken chain: the state after correction v and the state before correction v + 1
// both come from etatALaVersion(v). Thirty corrections starting at version 1 end at version 31,
// hence the piece's version.
EditeurHistoriquePiece historiqueDeTrenteCorrections() {
    EditeurHistoriquePiece h;
    h.achatId = u"a1"_s;
    h.transcriptionVersion = kCorrections + 1;
    for (int v = 1; v <= kCorrections; ++v) {
        EditeurCorrection c;
        c.id = u"c"_s + QString::number(v);
        c.achatId = h.achatId;
        c.famille = EditeurFamilleCorrection::transcription;
        c.versionAvant = v;
        c.versionApres = v + 1;
        c.avant = etatALaVersion(v - 1);
        c.apres = etatALaVersion(v);
        c.motif = u"Base de la ligne mal recopiée"_s;
        c.auteurUserId = u"3f2a9c1b-0000-4000-8000-000000000001"_s;
        // Corrections are one hour apart, in the order of their versions: the first at 10:00 on 1
        // December, the thirtieth at 15:00 on the 2nd.
        c.corrigeLe = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC).addSecs(v * 3600);
        c.regularisationRequise = v % 3 == 0;
        // Multiples of 6 are multiples of 3 too, so they have to be tested first: 6 is settled, 3
        // is pending, 4 needs nothing. The two first cases are exactly those where a
        // regularisation is required.
        c.statutTraitement = v % 6 == 0 ? u"ACQUITTEE"_s : v % 3 == 0 ? u"EN_ATTENTE"_s : u"SANS_OBJET"_s;
        h.corrections.append(c);
    }
    return h;
}

// The piece carries the id of the history and the same line ids as the states, "ligne-0" to
// "ligne-39".
EditeurAchat pieceDeQuaranteLignes() {
    EditeurAchat a;
    a.id = u"a1"_s;
    a.statutSaisie = EditeurStatutSaisie::validee;
    for (int i = 0; i < kLignesHistorique; ++i) {
        EditeurAchatLigneTva l;
        l.id = u"ligne-"_s + QString::number(i);
        a.lignesTva.append(l);
    }
    return a;
}

void BM_EditeurHistoriqueCorrectionsFirstFrame(benchmark::State& state) {
    const EditeurHistoriquePiece historique = historiqueDeTrenteCorrections();
    const EditeurAchat piece = pieceDeQuaranteLignes();
    QScrollArea fenetre;
    fenetre.setWidgetResizable(true);
    fenetre.resize(1280, 800);
    fenetre.show();
    const auto rien = [](const EditeurCorrection&) {};
    for (auto _ : state) {
        auto* panneau =
            new EditeurHistoriqueCorrections(historique, piece, std::nullopt, {rien, rien, rien, rien});
        // The scroll area takes ownership of the panel and, being resizable, fits it to its
        // viewport.
        fenetre.setWidget(panneau);
        // Posted events, layout requests among them, are delivered before the painting; repaint()
        // then paints at once instead of waiting for the event loop.
        QCoreApplication::sendPostedEvents();
        fenetre.repaint();
        state.PauseTiming();
        // takeWidget() hands the ownership back, so the panel can be deleted here and the area is
        // empty for the next one.
        delete fenetre.takeWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["corrections"] = kCorrections;
}
BENCHMARK(BM_EditeurHistoriqueCorrectionsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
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
