// The cash session page built for a session of 2 000 movements: the drawer's totals by kind and the
// first page of the register, laid out at a desktop width.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/models/session_caisse.h"
#include "features/staff/ventes/pages/session_caisse_detail_page.h"
#include "features/staff/ventes/utils/ventes_labels.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <memory>

namespace {

using namespace tavik;

// Kinds cycle by six, so 2 000 movements give 334 of each of the first two and 333 of each other.
// Amounts run from 1 to 19 in steps of 0.5, which a double holds exactly. For i = 40:
// REMBOURSEMENT_ESPECES, 2.5, at 09:13:20.
SessionCaisse sessionOfMovements(int count) {
    static const QStringList kinds{QStringLiteral("VENTE_ESPECES"),
                                   QStringLiteral("APPORT"),
                                   QStringLiteral("SORTIE"),
                                   QStringLiteral("DEPOT_COFFRE"),
                                   QStringLiteral("REMBOURSEMENT_ESPECES"),
                                   QStringLiteral("ECART_COMPTAGE")};
    SessionCaisse session;
    session.id = QStringLiteral("s-bench");
    session.statut = QStringLiteral("CLOTUREE");
    session.ouverteAt = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
    // Closes at 23:00. With one movement every 20 seconds, the last of 2 000 falls at 20:06:20;
    // counts above 2 521 would run past the closing.
    session.fermeeAt = session.ouverteAt.addSecs(14 * 3600);
    session.fondOuverture = 150;
    // The closing figures are set by hand and not summed from the movements; the gap is the count
    // less the expected amount, here 0.
    session.theoriqueFermeture = 1234.5;
    session.comptageFermeture = 1234.5;
    session.ecartFermeture = 0;
    for (int i = 0; i < count; ++i) {
        session.mouvements.append(
            MouvementCaisse{.id = QStringLiteral("m%1").arg(i),
                            .type = kinds[i % kinds.size()],
                            .montant = 1 + (i % 37) * 0.5,
                            .sens = i % 3 ? QStringLiteral("IN") : QStringLiteral("OUT"),
                            .motif = QStringLiteral("Mouvement %1").arg(i),
                            .dateHeure = session.ouverteAt.addSecs(i * 20)});
    }
    return session;
}

void BM_SessionCaissePage2000(benchmark::State& state) {
    const SessionCaisse session = sessionOfMovements(2000);
    for (auto _ : state) {
        // The unique_ptr frees the page at the end of each iteration, so its destruction is timed
        // too.
        std::unique_ptr<QWidget> page(ventes::buildSessionCaisseContenu(session, [](const QString&) {}));
        page->resize(1280, 800);
        // A page that is never shown is not polished by itself, and its style must be applied
        // before the sizes are computed.
        page->ensurePolished();
        page->adjustSize();
        benchmark::DoNotOptimize(page->sizeHint());
    }
}
BENCHMARK(BM_SessionCaissePage2000)->Unit(benchmark::kMillisecond);

void BM_DrawerTotalsByKind2000(benchmark::State& state) {
    const SessionCaisse session = sessionOfMovements(2000);
    for (auto _ : state) {
        double sum = 0;
        // sessionOfMovements makes no RETRAIT_COFFRE, so that call goes through the movements
        // without finding its kind.
        for (const char* kind : {"VENTE_ESPECES", "APPORT", "SORTIE", "DEPOT_COFFRE", "RETRAIT_COFFRE",
                                 "REMBOURSEMENT_ESPECES"}) {
            sum += ventes::totalType(session.mouvements, QLatin1StringView(kind));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DrawerTotalsByKind2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which reads the variable when it is constructed. A platform
    // already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    // QApplication has already taken Qt's own options out of argv, so the library parses what is
    // left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
