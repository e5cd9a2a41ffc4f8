// The guest's bill with 300 lines in 12 members' sections, on a phone (390 × 844): the first
// layout until the guest's lines show, then "Tout payer" and one line toggled, each with the totals
// and the line repainted.

#include <benchmark/benchmark.h>

#include "features/client_web/pages/addition_page.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/widgets/addition_blocks.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::client_web;
using namespace Qt::StringLiterals;

// 12 members of 25 lines each, every third line discounted.
SharedCartResp threeHundredLineSharedCart() {
    // The totals are fixed texts, not sums made here: 25 lines at 8,00 give 200,00 per member, and
    // 12 members give 2 400,00. They count the full unit price, so a change to the line count or
    // price has to be carried into both texts by hand.
    SharedCartResp bill{.total = u"2 400,00"_s};
    for (int m = 0; m < 12; ++m) {
        SharedCartSection section{.clientId = u"cl-"_s + QString::number(m),
                                  .clientNom = u"Convive "_s + QString::number(m),
                                  .totalByClient = u"200,00"_s,
                                  .isEmployee = m == 11};
        for (int i = 0; i < 25; ++i) {
            section.items.append(Items{.ligneId = u"l-"_s + QString::number(m) + u'-' + QString::number(i),
                                       .produitId = u"p-"_s + QString::number(i),
                                       .produitNom = u"Plat du jour numéro "_s + QString::number(i),
                                       .unitPrice = u"8,00"_s,
                                       .unitPriceAfterRemise = i % 3 == 0 ? u"7,20"_s : u"8,00"_s});
        }
        bill.sections.append(std::move(section));
    }
    return bill;
}

// Members are destroyed in reverse order: the window goes first, with the pages it still owns,
// while the container whose scope they were given is alive. Keep window declared after container.
struct AdditionBenchScreen {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    AdditionBenchScreen() {
        const QrCodePublicResp scan{
            .idResto = QString(), .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = PaymentMode::payAtEnd};
        const ClientInfosState session{.idCommande = u"cmd-1"_s,
                                       .idClient = u"cl-0"_s,
                                       .clientName = u"Convive 0"_s,
                                       .table = restoTableFromScan(scan),
                                       .qrCodeResolved = scan,
                                       .numeroCommande = u"1043"_s};
        // The session is stored before the container exists, so whichever provider reads the store
        // first already finds guest cl-0 seated at the table.
        prefs->setString(CurrentClientStateNotifier::kStoreKey, session.toJson().toText());
        // The bill comes from memory instead of a server. It is built inside the coroutine, so
        // each evaluation of the provider also pays for making the 300 lines.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            additionDetailsProvider.overrideWith(
                [](Ref&) -> QCoro::Task<SharedCartResp> { co_return threeHundredLineSharedCart(); }),
            preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(prefs)),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
    }

    // The 11 is tied to the 12 sections of threeHundredLineSharedCart and has to change with them.
    // The emptiness test must stay ahead of first(), which may not be called on an empty list.
    static bool settled(AdditionPage* page) {
        // The lines near the view are built, the others as they come near it.
        return page->shownBody() == page->contentView() && !page->myTiles().isEmpty() &&
               page->memberSections().size() == 11 && page->myTiles().first()->isVisibleTo(page);
    }

    AdditionPage* open() {
        auto* page = new AdditionPage(container->scope(), nullptr, &window);
        page->resize(window.size());
        page->show();
        // The page is filled through the event loop, so events are pumped until it settles. The
        // cap ends the wait after 10 000 passes, and the page is then returned as it stands.
        for (int i = 0; i < 10000 && !settled(page); ++i) {
            QCoreApplication::processEvents();
        }
        // repaint() paints before it returns, where update() would only queue the work, so the
        // painting falls inside the measured time.
        page->repaint();
        return page;
    }
};

void BM_ClientAdditionFirstLayout(benchmark::State& state) {
    AdditionBenchScreen screen;
    for (auto _ : state) {
        AdditionPage* page = screen.open();
        state.PauseTiming();
        delete page;
        // Objects given to deleteLater() are not freed by processEvents() when no event loop runs,
        // so their deletion is sent explicitly. Otherwise they would pile up from one iteration to
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClientAdditionFirstLayout)->Unit(benchmark::kMillisecond);

// "Tout payer", then one line off: the chips, the line and the totals follow, painted.
void BM_ClientAdditionSelectAllThenToggle(benchmark::State& state) {
    AdditionBenchScreen screen;
    AdditionPage* page = screen.open();
    for (auto _ : state) {
        page->selectAll();
        page->toggleLine(u"l-3-7"_s);
        QCoreApplication::processEvents();
        page->repaint();
        // Clears the selection so that the next iteration starts from the same state. No paint is
        // forced after it, but the call itself is timed.
        page->selectNone();
    }
    delete page;
}
BENCHMARK(BM_ClientAdditionSelectAllThenToggle)->Unit(benchmark::kMillisecond);

}  // namespace
