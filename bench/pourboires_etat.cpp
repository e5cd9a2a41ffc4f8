// The tips page with a large month: a statement of 60 lines and 12 origins read from the server's
// text and shown, then the page moving to a month already read (its cached period shown again).
#include <benchmark/benchmark.h>

#include "core/utils/json_reader.h"
#include "features/staff/exploitation/pourboires/models/pourboire_reversement.h"
#include "features/staff/exploitation/pourboires/pages/pourboires_personnel_page.h"
#include "features/staff/exploitation/pourboires/state/pourboires_providers.h"
#include "features/staff/exploitation/pourboires/widgets/etat_mensuel_bloc.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::pourboires;
using namespace Qt::StringLiterals;

QByteArray largeStatement() {
    QJsonArray origines;
    for (int i = 0; i < 12; ++i) {
        origines.append(QJsonObject{{"periode_annee", 2025},
                                    {"periode_mois", i + 1},
                                    {"periode_libelle", QString(u"mois "_s + QString::number(i + 1))},
                                    {"montant", "12.40"}});
    }
    QJsonArray lignes;
    for (int i = 0; i < 60; ++i) {
        lignes.append(QJsonObject{{"nom", QString(u"Personne "_s + QString::number(i))},
                                  {"role", "SERVEUR"},
                                  {"montant", "41.25"}});
    }
    return QJsonDocument(
               QJsonObject{{"etablissement", QJsonObject{{"nom", "Chez Tavik"}}},
                           {"periode_annee", 2026},
                           {"periode_mois", 1},
                           {"periode_libelle", "janvier 2026"},
                           {"reference_piece", "PB-2026-01-1"},
                           {"montant_total", "2475.00"},
                           {"mode_reversement", "VIREMENT"},
                           {"cle_repartition", "MANUELLE"},
                           {"date_reversement", "2026-02-03"},
                           {"genere_le", "2026-02-03T10:00:00Z"},
                           {"decomposition", QJsonObject{{"montant_periode", "2326.20"},
                                                         {"reliquat_anterieur", "148.80"},
                                                         {"explication", "Reliquats des mois précédents."},
                                                         {"origines", origines}}},
                           {"lignes", lignes},
                           {"exoneration", QJsonObject{{"en_vigueur", true},
                                                       {"annee_debut", 2022},
                                                       {"annee_fin", 2026},
                                                       {"applicable_a_la_periode", true},
                                                       {"condition", "c"},
                                                       {"source", "s"},
                                                       {"limite_tavik", "l"}}},
                           {"mentions", QJsonArray{"Première mention.", "Seconde mention."}}})
        .toJson(QJsonDocument::Compact);
}

void BM_PourboiresEtatReadAndShow(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    ProviderContainer container;
    const QByteArray text = largeStatement();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    window.show();
    for (auto _ : state) {
        auto etat = json::decode<EtatMensuelPourboires>(text);
        auto* vue = new EtatMensuelVue(container.scope(), {2026, 1}, std::move(etat), u"rv1"_s, &window);
        column->addWidget(vue);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(vue->sizeHint());
        delete vue;
    }
    state.counters["lignes"] = 60;
}
BENCHMARK(BM_PourboiresEtatReadAndShow)->Unit(benchmark::kMillisecond);

// Two paid months already read: each arrow press shows the other from the cache.
void BM_PourboiresMonthChangeCached(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QByteArray etatText = largeStatement();
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        periodeReversementProvider.overrideWith(
            [](Ref&, const MoisPourboires& mois) -> QCoro::Task<PeriodeReversement> {
                co_return PeriodeReversement{.periodeAnnee = mois.annee,
                                             .periodeMois = mois.mois,
                                             .periodeLibelle = u"mois"_s,
                                             .periodeEchue = true,
                                             .montantCollecte = u"2475.00"_s,
                                             .montantAReverser = u"0.00"_s,
                                             .detteRestante = u"0.00"_s,
                                             .reversement = PourboireReversement{.id = u"rv1"_s}};
            }),
        etatMensuelPourboiresProvider.overrideWith(
            [etatText](Ref&, const MoisPourboires&) -> QCoro::Task<EtatMensuelPourboires> {
                co_return json::decode<EtatMensuelPourboires>(etatText);
            }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new PourboiresPersonnelPage(container.scope());
    column->addWidget(page);
    window.show();
    auto* precedent = page->findChild<QAbstractButton*>(u"pourboires-mois-precedent"_s);
    auto* suivant = page->findChild<QAbstractButton*>(u"pourboires-mois-suivant"_s);
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    };
    // Read both months once.
    precedent->click();
    settle();
    suivant->click();
    settle();
    bool back = true;
    for (auto _ : state) {
        (back ? precedent : suivant)->click();
        back = !back;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_PourboiresMonthChangeCached)->Unit(benchmark::kMillisecond);

}  // namespace
