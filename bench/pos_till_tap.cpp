// A tap on a product at the desktop till, from the click to the repainted page: a catalogue of
// 1 000 products and a 50-line cart, offscreen. The till aims at 4 ms.

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "pos_bench_data.h"
#include "shared/utils/widget_scope.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace tavik;
using namespace tavik::pos;
using namespace tavik::pos::bench_data;

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

struct OpenTill {
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    PosPage* page = nullptr;

    OpenTill() {
        ApiConfig config;
        // Nothing answers: the till's loading fails quietly and leaves the catalogue given here.
        config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api"));
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            authNotifierProvider.overrideWith([] { return std::make_shared<SignedOutAuth>(); }),
            apiConfigProvider.overrideWithValue(config),
            preferenceStoreProvider.overrideWithValue(
                std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
            currentRestoIdProvider.overrideWithValue(std::nullopt),
            posCatalogProvider.overrideWithValue(bigCatalog()),
        });
        TableEntity counter;
        counter.id = QStringLiteral("comptoir-1");
        counter.idResto = QStringLiteral("r1");
        counter.isComptoir = true;
        counter.numero = 1;
        container->notifier(currentTableProvider).set(counter);
        window = std::make_unique<QWidget>();
        window->resize(1440, 900);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new PosPage(container->scope());
        column->addWidget(page);
        window->show();
        settle();
        PosCartNotifier& cart = container->notifier(posCartProvider);
        cart.orderInit(counter.id);
        cart.setCatalog(bigCatalog());
        Json raw = cart.readDraftRaw();
        raw.set("items", fiftyLines());
        cart.writeDraftRaw(raw);
        cart.orderBuildPreviewFromCache();
        settle();
        window->repaint();
    }
};

// A simple product already in the cart (its line goes from one quantity to the next; the cart
// keeps 50 lines), tapped on its card.
void BM_TapAProductToTheRepaintedCart(benchmark::State& state) {
    OpenTill till;
    PosProductCard* card = nullptr;
    const QString tapped = productId(1);
    for (PosProductCard* c : till.page->catalogZone()->grid()->cards()) {
        if (c->item().id == tapped) {
            card = c;
        }
    }
    if (card == nullptr) {
        state.SkipWithError("no card to tap");
        return;
    }
    const QPointF centre = QRectF(card->rect()).center();
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, centre, card->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, card->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &press);
        QCoreApplication::sendEvent(card, &release);
        // The layouts and the paint of what changed, as the event loop runs them after a tap.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] =
        static_cast<double>(till.container->notifier(posCartProvider).state().orderPreview.items.size());
}
BENCHMARK(BM_TapAProductToTheRepaintedCart)->Unit(benchmark::kMillisecond);

}  // namespace
