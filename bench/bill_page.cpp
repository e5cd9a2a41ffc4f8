// The wide bill page over a bill of 300 lines in 10 customer sections, offscreen at 1440 × 900:
// the page laid out and painted from the bill, then one line ticked (and unticked) with the tiles,
// the totals and the validation button painted again.

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/state/addition_encaissement_notifier.h"
#include "features/staff/exploitation/state/bill_overview_provider.h"
#include "features/staff/exploitation/widgets/bill_settlement_panel.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace tavik;
using namespace tavik::exploitation;
using namespace Qt::StringLiterals;

// Shows the bill page in a window whose providers are overridden with a signed-out session,
// in-memory preferences and a bill built in code. BillBenchScreen keeps the container and the
// window for its whole life, while open and close create and destroy the page inside them. One
// benchmark times open alone; the other opens once, then toggles a line through the notifier of
// the same container and repaints. Both test the page's settlement before relying on it.
class SignedOutBillAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
};

BillOverviewResp threeHundredLineBill() {
    BillOverviewResp bill;
    for (int s = 0; s < 10; ++s) {
        BillSection section;
        section.clientId = QStringLiteral("client-%1").arg(s);
        section.clientNom = QStringLiteral("Convive %1").arg(s + 1);
        for (int l = 0; l < 30; ++l) {
            BillItem line;
            line.ligneId = QStringLiteral("l-%1-%2").arg(s).arg(l);
            line.produitNom = QStringLiteral("Plat du jour %1").arg(l);
            // The remainder gives whole parts from 8 to 19, so prices run from "8.50" to "19.50"
            // and repeat every 12 lines.
            line.unitPrice = QStringLiteral("%1.50").arg(8 + l % 12);
            line.unitPriceAfterRemise = line.unitPrice;
            section.items.append(line);
        }
        bill.sectionsToPay.append(section);
    }
    // The totals are fixed text, not computed from the lines: changing the lines leaves them as
    // they are.
    bill.totalToPay = QStringLiteral("4350.00");
    bill.totalFull = bill.totalToPay;
    bill.totalAlreadyPaid = QStringLiteral("0.00");
    bill.depositCreditRemaining = 20;
    return bill;
}

void settleBillPage() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

struct BillBenchScreen {
    // Declared first so that it is destroyed last, after the window and any page still in it.
    ProviderContainer container;
    QWidget window;
    MainStaffAdditionLargePage* page = nullptr;

    BillBenchScreen()
        : container(std::vector<Override>{
              authNotifierProvider.overrideWith([] { return std::make_shared<SignedOutBillAuth>(); }),
              apiConfigProvider.overrideWithValue(ApiConfig{.baseUrl = QUrl(u"http://127.0.0.1:9/api"_s)}),
              preferenceStoreProvider.overrideWithValue(
                  std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
              currentRestoIdProvider.overrideWithValue(std::optional<QString>(u"r1"_s)),
              billOverviewProvider.overrideWith(
                  [](Ref&, const BillOverviewKey&) -> QCoro::Task<BillOverviewResp> {
                      // The bill is built again at each call, so a load that reaches this provider
                      // counts that work in its time.
                      co_return threeHundredLineBill();
                  }),
          }) {
        setReduceMotion(true);
        applyAppTheme(AppTheme::light());
        window.resize(1440, 900);
        provideScope(&window, container.scope());
        // Passing the window as parent installs the layout on it, which is why the pointer is not
        // kept and the next line finds it through the window.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
    }
    void open() {
        page = new MainStaffAdditionLargePage(container.scope(),
                                              AdditionRouteArgs{u"o1"_s, u"t1"_s, u"12"_s, u"4"_s, false});
        // The page is created without a parent; adding it to the window's layout makes the window
        // its owner.
        window.layout()->addWidget(page);
        settleBillPage();
        // Paints at once instead of queuing a paint event, so the painting belongs to the call
        // being timed.
        window.repaint();
    }
    void close() {
        // Deleting the page also takes it out of the window and its layout. The null pointer then
        // makes a second close harmless.
        delete page;
        page = nullptr;
        settleBillPage();
    }
};

void BM_BillPageLaidOut(benchmark::State& state) {
    BillBenchScreen screen;
    for (auto _ : state) {
        screen.open();
        state.PauseTiming();
        if (!screen.page->settlement()) {
            state.SkipWithError("the bill did not show");
            // SkipWithError does not leave the loop by itself. The page still open is deleted with
            // the window.
            break;
        }
        screen.close();
        state.ResumeTiming();
    }
    state.counters["lines"] = 300;
}
BENCHMARK(BM_BillPageLaidOut)->Unit(benchmark::kMillisecond);

void BM_BillLineToggledAndRepainted(benchmark::State& state) {
    BillBenchScreen screen;
    screen.open();
    if (!screen.page->settlement()) {
        state.SkipWithError("the bill did not show");
        return;
    }
    AdditionEncaissementNotifier& settlement =
        screen.container.notifier(additionEncaissementNotifierProvider);
    // A few lines already chosen, as at a table settling one customer.
    for (int l = 0; l < 5; ++l) {
        settlement.toggleLine(QStringLiteral("l-3-%1").arg(l));
    }
    settleBillPage();
    // Not among the five lines chosen above (l-3-0 to l-3-4), so the selection goes from 5 to 6
    // lines and back as iterations pass.
    const QString line = QStringLiteral("l-7-12");
    for (auto _ : state) {
        settlement.toggleLine(line);
        QCoreApplication::sendPostedEvents();
        screen.window.repaint();
    }
    // Read after the last toggle: 5 after an even number of iterations, 6 after an odd one.
    state.counters["selected"] = double(settlement.state().idsSelected.size());
}
BENCHMARK(BM_BillLineToggledAndRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
