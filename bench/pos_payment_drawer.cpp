// The desktop till's payment drawer opened and painted over a pre-bill of 200 lines with a
// reservation deposit, offscreen, then closed again.

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace tavik;
using namespace tavik::pos;

class SignedOutDrawerAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
};

// The checkout's state as the benchmark gives it.
class BenchCheckout : public PosCheckoutNotifier {
  public:
    PosCheckoutState build(Ref&) override { return {}; }
    void give(PosCheckoutState state) { setState(std::move(state)); }
};

PreTicket twoHundredLinePreBill() {
    PreTicket ticket;
    ticket.numeroCommande = QStringLiteral("C-200");
    ticket.restoNom = QStringLiteral("Le Bistrot des Halles");
    double total = 0;
    for (int i = 0; i < 200; ++i) {
        const double price = 2.5 + (i % 7);
        total += price;
        Json line = Json::object();
        line.set("kind", Json(QStringLiteral("simple")));
        line.set("designation", Json(QStringLiteral("Article %1").arg(i)));
        line.set("qty", Json(1));
        line.set("pu_ttc", Json(price));
        line.set("total_ttc", Json(price));
        ticket.items.append(line);
    }
    ticket.totalTtc = total;
    ticket.totalBeforeRemise = total;
    ticket.depositCredit = 50;
    return ticket;
}

void settleDrawer() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

void BM_OpenAndPaintThePaymentDrawer(benchmark::State& state) {
    setReduceMotion(true);
    ApiConfig config;
    config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api"));
    ProviderContainer container(std::vector<Override>{
        authNotifierProvider.overrideWith([] { return std::make_shared<SignedOutDrawerAuth>(); }),
        apiConfigProvider.overrideWithValue(config),
        preferenceStoreProvider.overrideWithValue(
            std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
        currentRestoIdProvider.overrideWithValue(std::nullopt),
        posCatalogProvider.overrideWithValue(QList<CategoryWithProducts>{}),
        posCheckoutProvider.overrideWith([] { return std::make_shared<BenchCheckout>(); }),
    });
    QWidget window;
    window.resize(1440, 900);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new PosPage(container.scope());
    column->addWidget(page);
    window.show();
    settleDrawer();
    auto& checkout = static_cast<BenchCheckout&>(container.notifier(posCheckoutProvider));
    PosCheckoutState open;
    open.isDrawerOpen = true;
    open.preTicket = twoHundredLinePreBill();
    open.paiementType = QString();
    for (auto _ : state) {
        checkout.give(open);
        QCoreApplication::sendPostedEvents();
        window.repaint();
        state.PauseTiming();
        checkout.give(PosCheckoutState{});
        settleDrawer();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(open.preTicket->items.size());
}
BENCHMARK(BM_OpenAndPaintThePaymentDrawer)->Unit(benchmark::kMillisecond);

}  // namespace
