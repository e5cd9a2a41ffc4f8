// The credit note sheet on an invoice of 1 000 lines: the sheet built and laid out at 1280 px with
// its first page of twenty lines, then twenty lines ticked one by one, the count and the total
// following each tick.

#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"
#include "features/staff/clients_pro/avoirs/state/avoirs_providers.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::clients_pro;

namespace {

constexpr int kLignesAvoir = 1000;

// Gives all lines the same amounts, so any twenty of them are worth 20 x 22 = 440 and the whole
// invoice 22 000.
FactureB2B factureOf1000Lines() {
    FactureB2B f;
    f.id = QStringLiteral("f1");
    f.numeroFacture = QStringLiteral("FAC-2026-0100");
    f.idClientPro = QStringLiteral("cp-1");
    f.statut = StatutFactureB2B::emise;
    for (int i = 0; i < kLignesAvoir; ++i) {
        Json ligne = Json::object();
        ligne.set("libelle", QStringLiteral("Déjeuner d'affaires n° %1").arg(i + 1));
        ligne.set("montant_ht", 20.0);
        ligne.set("montant_tva", 2.0);
        ligne.set("montant_ttc", 22.0);
        ligne.set("date_consommation",
                  QStringLiteral("2026-11-%1T12:30:00Z").arg(1 + i % 28, 2, 10, QChar(u'0')));
        ligne.set("consommateur_pro_nom", QStringLiteral("Claire Fontaine"));
        f.lignesSnapshot.append(ligne);
    }
    Json taux = Json::object();
    taux.set("taux", 10.0);
    f.tvaSummary.append(taux);
    f.montantHt = 20.0 * kLignesAvoir;
    f.montantTva = 2.0 * kLignesAvoir;
    // The amount still due equals the full total, as on an invoice with nothing paid.
    f.montantTtc = f.montantRestant = 22.0 * kLignesAvoir;
    return f;
}

void BM_EmettreAvoirSheetFirstPageAndTwentyTicks(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const FactureB2B facture = factureOf1000Lines();
    // Answers that the invoice has no earlier credit note, so none of its amount is already taken
    // up.
    ProviderContainer container(std::vector<Override>{
        avoirsParFactureProvider.overrideWith(
            [](Ref&, const QString&) -> QCoro::Task<QList<AvoirB2B>> { co_return QList<AvoirB2B>(); }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    window.show();
    QString total;
    int boxes = 0;
    for (auto _ : state) {
        auto* sheet = new EmettreAvoirSheet(container.scope(), facture, &window);
        column->addWidget(sheet);
        // Activating the layout and delivering the posted events make the sheet's first layout
        // happen here, inside the measure, instead of at a later turn of the event loop.
        sheet->layout()->activate();
        QCoreApplication::sendPostedEvents();
        // Counted before the ticks, so it describes the first page as built.
        boxes = sheet->findChildren<QCheckBox*>().size();
        // Lines are ticked by separate calls, so the updates that follow a tick are paid for
        // twenty times.
        for (int i = 0; i < 20; ++i) {
            sheet->choisirLigne(i, true);
        }
        total = sheet->totalShown();
        state.PauseTiming();
        delete sheet;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Compares what the last pass left: twenty boxes, and twenty lines at 22.00 for a total of
    // 440,00. A sheet that shows anything else reports an error instead of a time that would mean
    // nothing. The text is compared whole, so a change of wording or number format in the sheet
    // has to be made here too.
    if (boxes != 20 || total != QStringLiteral("Montant de l'avoir 440,00 € TTC")) {
        state.SkipWithError("the first page or the total is not what the sheet should show");
    }
    state.counters["lignes"] = kLignesAvoir;
    state.counters["cases_page"] = boxes;
}
BENCHMARK(BM_EmettreAvoirSheetFirstPageAndTwentyTicks)->Unit(benchmark::kMillisecond);

}  // namespace
