// The customer's order tracking page on a phone (390 × 844) with 80 lines being prepared, each
// counting its estimated wait down: one second of the clock (80 ticks, one per countdown) and the
// page painted again.

#include <benchmark/benchmark.h>

#include "features/client_web/pages/suivi_page.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/widgets/eta_countdown.h"
#include "features/client_web/widgets/suivi_parts.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

#include <chrono>

namespace {

using namespace tavik;
using namespace tavik::client_web;
using namespace Qt::StringLiterals;

// Must stay a multiple of 4, as the lines are shared out over four members by whole division. With
// 82, each would get 20, the page would show 80 cards, and the benchmark would stop with its
// error.
constexpr int kSuiviBenchLines = 80;

SharedCartResp eightyLinesInPreparation() {
    SharedCartResp cart;
    for (int m = 0; m < 4; ++m) {
        SharedCartSection section{.clientId = u"cl-"_s + QString::number(m),
                                  .clientNom = u"Convive "_s + QString::number(m)};
        for (int i = 0; i < kSuiviBenchLines / 4; ++i) {
            // The waits run from 86 400 to 86 419 seconds within a member, so neighbouring
            // countdowns show different values. Each iteration uses up one second, which leaves 86
            // 400 iterations before the shortest wait is over.
            section.items.append(Items{.ligneId = u"l-"_s + QString::number(m) + u'-' + QString::number(i),
                                       .produitId = u"p-"_s + QString::number(i),
                                       .produitNom = u"Plat du jour numéro "_s + QString::number(i),
                                       .unitPrice = u"8.00"_s,
                                       .unitPriceAfterRemise = u"8.00"_s,
                                       // A day's wait: the countdowns run for as long as the benchmark.
                                       .serviceTpsEstimation = 86400 + i});
        }
        cart.sections.append(std::move(section));
    }
    return cart;
}

// The clock and the store are shared with the container, and the benchmark moves time through this
// same clock. The window, declared last, is destroyed first, before the container its page depends
// on.
struct SuiviBenchScreen {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    SuiviBenchScreen() {
        const QrCodePublicResp scan{.idResto = u"r1"_s,
                                    .idTable = u"t4"_s,
                                    .tableNumero = 4,
                                    .paymentMode = PaymentMode::payAtEnd,
                                    .isTableService = true};
        const ClientInfosState session{
            .idCommande = u"cmd-1"_s,
            .idClient = u"cl-0"_s,
            .table = restoTableFromScan(scan),
            .resto =
                RestoPublicResp{
                    .id = u"r1"_s, .nom = u"Bistrot"_s, .isOpen = true, .isEstimationForClientEnabled = true},
            .qrCodeResolved = scan,
            .numeroCommande = u"1043"_s};
        // The session goes into the store before any provider can read it, so the page opens for a
        // guest who is already seated.
        prefs->setString(CurrentClientStateNotifier::kStoreKey, session.toJson().toText());
        // The lines are given as a ready value, built once here, so there is no load to wait for
        // and no generation of data in the timed part.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            prepDetailsProvider.overrideWithValue(eightyLinesInPreparation()),
            preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(prefs)),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
    }

    SuiviPage* open() {
        auto* page = new SuiviPage(container->scope(), nullptr, &window);
        page->resize(window.size());
        page->show();
        // Cards may appear over several rounds of events. The loop stops once 80 are there or
        // after 10 000 rounds, so the caller still has to check the count.
        for (int i = 0; i < 10000 && page->prepCards().size() < kSuiviBenchLines; ++i) {
            QCoreApplication::processEvents();
        }
        page->repaint();
        return page;
    }
};

void BM_ClientSuiviOneSecondOfCountdowns(benchmark::State& state) {
    SuiviBenchScreen screen;
    SuiviPage* page = screen.open();
    // The count is tested first, which also guarantees that first() has an element. countdown()
    // can be null, and without this test the loop below would read through a null pointer.
    if (page->prepCards().size() != kSuiviBenchLines || !page->prepCards().first()->countdown()) {
        state.SkipWithError("the page did not show its 80 countdowns");
        return;
    }
    // Borrowed from the page's first card, so it must not be used once the page is deleted.
    const EtaCountdown* first = page->prepCards().first()->countdown();
    for (auto _ : state) {
        const qint64 before = first->remainingSeconds();
        // No events are pumped between this call and the check, so the new second has to reach the
        // countdowns during advance() itself, and nothing else in the queue adds to the measure.
        screen.clock->advance(std::chrono::seconds(1));
        page->repaint();
        // Compares with the value read just before, for instance 86 399 after 86 400, so the test
        // holds whatever the iteration. It guards against timing a page whose countdowns stand
        // still.
        if (first->remainingSeconds() != before - 1) {
            state.SkipWithError("a countdown did not tick");
            // SkipWithError() marks the run as failed but does not leave the loop, so the break is
            // needed. The page is still deleted below.
            break;
        }
    }
    delete page;
}
BENCHMARK(BM_ClientSuiviOneSecondOfCountdowns)->Unit(benchmark::kMillisecond);

}  // namespace
