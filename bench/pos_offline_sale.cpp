// A sale taken without network at the till: a 30-line cart queued by the checkout into an outbox
// that already holds 500 sales waiting for the network, its provisional receipt laid out and
// handed to a printer that takes the bytes at once, the cart restarted and the drawer closed. The
// outbox is kept in memory, then in the preference file on disk as on a till.

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/offline/offline_outbox_store.h"
#include "core/printing/printer_service_provider.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/ini_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using namespace tavik;
using namespace tavik::pos;

constexpr int kWaitingSales = 500;
constexpr int kCartLines = 30;

class BenchTerminalAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override {
        AuthStateAuthenticatedDeviceOperator s;
        s.user.id = QStringLiteral("user-1");
        s.device.id = QStringLiteral("device-1");
        s.device.idResto = QStringLiteral("resto-1");
        s.device.hasCaisse = true;
        return s;
    }
};

// Takes every job at once, as a printer on the local network does.
class BenchPrinterTransport : public PrinterTransport {
  public:
    QCoro::Task<> send(QByteArray bytes) override {
        benchmark::DoNotOptimize(bytes);
        co_return;
    }
    QString printerKey() const override { return QStringLiteral("bench-printer"); }
};

OfflineOutboxEntry waitingSale(int n) {
    OfflineOutboxEntry e;
    e.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.idResto = QStringLiteral("resto-1");
    e.typePaiement = QStringLiteral("ESPECES");
    e.capturedAt = QDateTime(QDate(2026, 9, 9), QTime(12, 0), Qt::UTC).addSecs(n * 30);
    e.createdAt = e.capturedAt;
    e.idDevice = QStringLiteral("device-1");
    e.idTable = QStringLiteral("comptoir-1");
    for (int line = 0; line < 4; ++line) {
        e.items.append(Json::object({{"kind", "simple"},
                                     {"id_produit", QStringLiteral("p-%1").arg(line)},
                                     {"qty", 1 + line % 2},
                                     {"remarque", ""}}));
    }
    e.displayLabel = QStringLiteral("6 articles — 24,60 €");
    return e;
}

QString waitingOutboxText() {
    Json list = Json::array();
    for (int i = 0; i < kWaitingSales; ++i) {
        list.append(waitingSale(i).toJson());
    }
    return list.toText();
}

QList<CategoryWithProducts> thirtyProducts() {
    Json items = Json::array();
    for (int i = 0; i < kCartLines; ++i) {
        items.append(Json::object({{"id", QStringLiteral("p-%1").arg(i)},
                                   {"nom", QStringLiteral("Produit %1").arg(i)},
                                   {"prix", 2.5 + i}}));
    }
    const Json categories =
        Json::array({Json::object({{"id", "cat-1"}, {"libelle", "Carte"}, {"items", std::move(items)}})});
    return json::readList(categories, &CategoryWithProducts::fromJson);
}

// `afterRestart`: the outbox is read for the first time by the sale itself, as on the first sale
// after the till starts again; otherwise the till has read it already (its offline banner counts
// the sales waiting), as for every later sale.
void offlineSale(benchmark::State& state, const std::shared_ptr<PreferenceStore>& preferences,
                 bool afterRestart = false) {
    TableEntity counter;
    counter.id = QStringLiteral("comptoir-1");
    counter.idResto = QStringLiteral("resto-1");
    counter.isComptoir = true;
    counter.numeroComptoir = 1;
    auto clock = std::make_shared<FakeClock>();
    ProviderContainer container({
        preferenceStoreProvider.overrideWithValue(preferences),
        clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("resto-1"))),
        authNotifierProvider.overrideWith([] { return std::make_shared<BenchTerminalAuth>(); }),
        printerServiceProvider.overrideWithValue(std::make_shared<PrinterService>(
            PrinterTransportFactory([](const PrinterTarget&) -> std::unique_ptr<PrinterTransport> {
                return std::make_unique<BenchPrinterTransport>();
            }))),
    });
    ProviderSubscription screen = container.listen(posCheckoutProvider, [](const auto&) {});
    container.notifier(currentTableProvider).set(counter);
    PosCartNotifier& cart = container.notifier(posCartProvider);
    cart.setCatalog(thirtyProducts());
    PosCheckoutNotifier& checkout = container.notifier(posCheckoutProvider);
    const QString waiting = waitingOutboxText();
    const QString key = QString::fromLatin1(OfflineOutboxStore::kKey);

    for (auto _ : state) {
        state.PauseTiming();
        preferences->setString(key, waiting);
        if (!afterRestart) {
            benchmark::DoNotOptimize(
                container.read(offlineOutboxStoreProvider)->unsyncedCount(counter.idResto));
        }
        cart.orderInit(counter.id);
        for (int i = 0; i < kCartLines; ++i) {
            cart.orderAddSimpleDelta(QStringLiteral("p-%1").arg(i));
        }
        checkout.consumePendingActions();
        checkout.openCheckoutOffline();
        state.ResumeTiming();

        QCoro::Task<> sale = checkout.validerOffline(QStringLiteral("ESPECES"));
        while (checkout.state().isSubmitting) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(sale);
    }
    const QList<PosCheckoutAction> actions = checkout.state().pendingActions;
    if (actions != QList<PosCheckoutAction>{PosCheckoutOfflineSaved{}}) {
        state.SkipWithError("the sale was not queued");
    }
    if (container.read(offlineOutboxStoreProvider)->readAll().size() != kWaitingSales + 1) {
        state.SkipWithError("the outbox does not hold the sale behind the waiting ones");
    }
}

void BM_OfflineSale30LinesBehind500InMemory(benchmark::State& state) {
    offlineSale(state, std::make_shared<InMemoryPreferenceStore>());
}
BENCHMARK(BM_OfflineSale30LinesBehind500InMemory)->Unit(benchmark::kMillisecond);

// The preference file on disk: the write replaces the file (temporary file, then rename).
void BM_OfflineSale30LinesBehind500IniFile(benchmark::State& state) {
    QTemporaryDir dir;
    offlineSale(state, std::make_shared<IniPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))));
}
BENCHMARK(BM_OfflineSale30LinesBehind500IniFile)->Unit(benchmark::kMillisecond);

// The first sale after a restart reads the 500 waiting sales first.
void BM_FirstOfflineSaleAfterRestartBehind500IniFile(benchmark::State& state) {
    QTemporaryDir dir;
    offlineSale(state, std::make_shared<IniPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
                true);
}
BENCHMARK(BM_FirstOfflineSaleAfterRestartBehind500IniFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
