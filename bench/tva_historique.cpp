// The VAT history of a busy restaurant: 24 monthly periods, 24 filed returns and 600 VAT
// documents of the vault, grouped into years and periods, then the explorer built and drawn with
// its first year open.

#include "features/staff/comptabilite/models/ca3_declaration.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/widgets/tva_historique_groupes.h"
#include "shared/widgets/coffre_explorateur.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLabel>

using namespace tavik;
using namespace tavik::comptabilite;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the current time in every call below. With the clock fixed, the closed periods
// stay the same from one run to the next, and those of the returns match those given to the
// grouping.
const QDateTime kTvaBenchMaintenant(QDate(2026, 3, 15), QTime(10, 0));

// Keyed by the period's key, which is also the return's periodeStr, so two periods with one key
// would leave a single entry. Each return is finalized 18 days after its period ends: an end on 31
// January 2026 gives 18 February at 09:00.
QMap<QString, Ca3DeclarationListItem> tvaBenchDeclarations() {
    QMap<QString, Ca3DeclarationListItem> out;
    for (const TvaPeriode& p : tvaPeriodesCloses(24, false, kTvaBenchMaintenant)) {
        out.insert(p.cle, Ca3DeclarationListItem{.id = u"c-"_s + p.cle,
                                                 .periodeStr = p.cle,
                                                 .periodicite = u"MENSUELLE"_s,
                                                 .case28TvaDue = u"812.40"_s,
                                                 .case25CreditAReporter = u"0.00"_s,
                                                 .case32TotalAPayer = u"812.40"_s,
                                                 .finalizedAt = QDateTime(p.fin.addDays(18), QTime(9, 0))});
    }
    return out;
}

// 600 documents over the 24 months: recaps, acknowledgements and returns, a few without period.
QList<LegacyDocument> tvaBenchDocuments() {
    // Must not be empty, since the loop takes its index modulo this size.
    const QList<TvaPeriode> periodes = tvaPeriodesCloses(24, false, kTvaBenchMaintenant);
    const LegacyDocumentType types[] = {LegacyDocumentType::ca3Recapitulatif,
                                        LegacyDocumentType::ca3AccuseReception,
                                        LegacyDocumentType::ca3Declaration};
    QList<LegacyDocument> out;
    // With 24 periods, each gets 25 documents. As 24 is a multiple of 3, the documents of one
    // period share one type: i = 1, 25 and 49 all take the second.
    for (int i = 0; i < 600; ++i) {
        const TvaPeriode& p = periodes[i % periodes.size()];
        LegacyDocument d;
        d.id = u"d%1"_s.arg(i);
        d.idResto = u"r1"_s;
        d.type = types[i % 3];
        // Leaves 12 of the 600 documents (0, 50, up to 550) without period dates. Their upload
        // date still comes from p.
        if (i % 50 != 0) {
            d.periodeDebut = p.debut.startOfDay();
            d.periodeFin = p.fin.startOfDay();
        }
        d.titre = u"Pièce TVA %1"_s.arg(i);
        d.filenameOrigine = u"piece-%1.pdf"_s.arg(i);
        d.mimeType = u"application/pdf"_s;
        d.sizeBytes = 120'000 + i * 37;
        d.sha256 = u"0123456789abcdef0123456789abcdef"_s;
        d.uploadedAt = QDateTime(p.fin.addDays(20), QTime(8, 0));
        d.dureeLegaleAnnees = 6;
        // Derived from the upload date with the same six years as dureeLegaleAnnees; change both
        // together.
        d.peutEtreSupprimeLe = d.uploadedAt.addYears(6);
        out.append(d);
    }
    return out;
}

const TvaHistoriqueCouleurs kTvaBenchCouleurs{Qt::darkGreen, Qt::gray, QColor(0x8A, 0x5A, 0x0E)};

// The inputs are made before the loop, so an iteration times the grouping and the release of its
// result.
void BM_TvaHistoriqueGroupes(benchmark::State& state) {
    const auto declarations = tvaBenchDeclarations();
    const auto documents = tvaBenchDocuments();
    const QList<TvaPeriode> closes = tvaPeriodesCloses(24, false, kTvaBenchMaintenant);
    for (auto _ : state) {
        const QList<CoffreAnneeVue> annees = buildAnneesHistoriqueTva(
            kTvaBenchCouleurs, declarations, documents, true, {}, closes, false, kTvaBenchMaintenant);
        benchmark::DoNotOptimize(annees.size());
    }
}
BENCHMARK(BM_TvaHistoriqueGroupes)->Unit(benchmark::kMillisecond);

// From the grouped years to the explorer's first frame at a desktop width, first year open.
void BM_TvaHistoriqueExplorateur(benchmark::State& state) {
    // Grouped once here, which keeps that cost out of the explorer's figure.
    const QList<CoffreAnneeVue> annees = buildAnneesHistoriqueTva(
        kTvaBenchCouleurs, tvaBenchDeclarations(), tvaBenchDocuments(), true, {},
        tvaPeriodesCloses(24, false, kTvaBenchMaintenant), false, kTvaBenchMaintenant);
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Built on the stack at each iteration, so the explorer's destruction is timed along with
        // its construction and drawing.
        CoffreExplorateur explorateur(annees, new QLabel(u"En-tête"_s), new QLabel(u"Vide"_s), {});
        explorateur.resize(frame.size());
        // Clears the previous iteration's drawing, and the undefined pixels of a new QImage on the
        // first.
        frame.fill(Qt::white);
        // The explorer is never shown; render() itself carries out the pending layout before it
        // draws.
        explorateur.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_TvaHistoriqueExplorateur)->Unit(benchmark::kMillisecond);

}  // namespace
