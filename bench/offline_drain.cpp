// The offline replay: an outbox of 1 000 pending sales drained in one pass, each entry written
// twice (in flight, then sealed) as a whole list, with the server answering at once. Then the
// outbox of a device that has already synchronised: 300 sales taken offline queued behind 100
// sealed ones, drained in one pass, and one sale stored into the outbox that drain left, with the
// preference file on disk as on a till.

#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_sync_service.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/ini_preference_store.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUuid>

namespace {

using namespace tavik;

// Measures the replay of sales queued offline, and the storing of one more sale once a replay is
// over. Each benchmark writes a prepared outbox straight into the preference store with the timer
// paused, then lets the sync service drain it against a callback that answers at once with the
// next ticket number. The same drain runs over memory and over a file, which separates the cost of
// the disk from the rest. The drain benchmarks end by checking that no unsynced sale remains,
// since a pass that stopped early would look fast.
constexpr int kEntries = 1'000;

OfflineOutboxEntry sale(int n) {
    OfflineOutboxEntry e;
    // A new key on each call keeps the sales distinct, even two made with the same n.
    e.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.idResto = QStringLiteral("resto-1");
    e.typePaiement = QStringLiteral("ESPECES");
    e.capturedAt = QDateTime(QDate(2026, 9, 9), QTime(12, 0), Qt::UTC).addSecs(n * 30);
    e.createdAt = e.capturedAt;
    e.idDevice = QStringLiteral("device-1");
    e.idTable = QStringLiteral("comptoir-1");
    e.items = {
        Json::object({{"id_produit", "p-12"}, {"quantite", 2}, {"prix", 4.5}}),
        Json::object({{"id_produit", "p-40"}, {"quantite", 1}, {"prix", 12.0}, {"remarque", "sans sel"}})};
    // Matches the items above: 2 + 1 articles, and 2 × 4.50 + 12.00 = 21.00.
    e.displayLabel = QStringLiteral("3 articles — 21,00 €");
    return e;
}

void drain(benchmark::State& state, const std::shared_ptr<PreferenceStore>& preferences) {
    auto store = std::make_shared<OfflineOutboxStore>(preferences);
    // Captured by reference in the send callback, so it is declared before the service and
    // outlives it.
    int ticket = 0;
    OfflineSyncService service(
        store,
        [&ticket](const OfflineOutboxEntry&) -> QCoro::Task<Json> {
            co_return Json::object({{"numero_ticket_addition", ++ticket}});
        },
        [] {
            return OfflineDrainSession{QStringLiteral("resto-1"), true};
        });
    for (auto _ : state) {
        state.PauseTiming();
        preferences->remove(QString::fromLatin1(OfflineOutboxStore::kKey));
        Json list = Json::array();
        for (int i = 0; i < kEntries; ++i) {
            list.append(sale(i).toJson());
        }
        // The full list is written in one go under the store's own key, so the setup avoids a
        // thousand separate insertions. It must keep the format the store reads: a JSON array of
        // entries.
        preferences->setString(QString::fromLatin1(OfflineOutboxStore::kKey), list.toText());
        state.ResumeTiming();

        // The callback never suspends and no event loop is run here, so the pass has to finish
        // within this call; the count after the loop confirms it.
        QCoro::Task<OfflineDrainResult> pass = service.drainAll();
        benchmark::DoNotOptimize(pass);
    }
    if (store->unsyncedCount(QStringLiteral("resto-1")) != 0) {
        state.SkipWithError("the outbox was not drained");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_Drain1000InMemory(benchmark::State& state) {
    drain(state, std::make_shared<InMemoryPreferenceStore>());
}
BENCHMARK(BM_Drain1000InMemory)->Unit(benchmark::kMillisecond);

// The preference file on disk: every write replaces the file (temporary file, then rename).
void BM_Drain1000IniFile(benchmark::State& state) {
    // Outlives the store built on it, and removes the file with the directory at the end.
    QTemporaryDir dir;
    drain(state, std::make_shared<IniPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))));
}
BENCHMARK(BM_Drain1000IniFile)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kSealedBefore = 100;
constexpr int kQueued = 300;

// 100 sealed sales, then 300 waiting.
void writeAgedOutbox(PreferenceStore& preferences) {
    Json list = Json::array();
    for (int i = 0; i < kSealedBefore + kQueued; ++i) {
        OfflineOutboxEntry e = sale(i);
        if (i < kSealedBefore) {
            // Only the first 100 entries are sealed, with numbers 1000 to 1099, apart from the
            // tickets of the replay, which start at 5001.
            e = e.withReplayState(OfflineEntryStatus::sealed, 1, std::nullopt, QString::number(1000 + i));
        }
        list.append(e.toJson());
    }
    preferences.setString(QString::fromLatin1(OfflineOutboxStore::kKey), list.toText());
}

// Holds a file-backed outbox and its service together. The order of the members matters: each
// initialiser uses those above it, and destruction runs in reverse, so the directory goes last.
// The callback keeps a pointer to this object, which must therefore not be copied or moved.
struct AgedOutbox {
    QTemporaryDir dir;
    std::shared_ptr<IniPreferenceStore> preferences =
        std::make_shared<IniPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini")));
    std::shared_ptr<OfflineOutboxStore> store = std::make_shared<OfflineOutboxStore>(preferences);
    int ticket = 5000;
    OfflineSyncService service{store,
                               [this](const OfflineOutboxEntry&) -> QCoro::Task<Json> {
                                   co_return Json::object({{"numero_ticket_addition", ++ticket}});
                               },
                               [] {
                                   return OfflineDrainSession{QStringLiteral("resto-1"), true};
                               }};

    void drain() {
        QCoro::Task<OfflineDrainResult> pass = service.drainAll();
        benchmark::DoNotOptimize(pass);
    }
};

void BM_Drain300Behind100Sealed(benchmark::State& state) {
    AgedOutbox outbox;
    for (auto _ : state) {
        state.PauseTiming();
        writeAgedOutbox(*outbox.preferences);
        state.ResumeTiming();
        outbox.drain();
    }
    if (outbox.store->unsyncedCount(QStringLiteral("resto-1")) != 0) {
        state.SkipWithError("the outbox was not drained");
    }
    state.SetItemsProcessed(state.iterations() * kQueued);
}
BENCHMARK(BM_Drain300Behind100Sealed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreAfterDrain(benchmark::State& state) {
    AgedOutbox outbox;
    int n = kSealedBefore + kQueued;
    for (auto _ : state) {
        state.PauseTiming();
        // Rewriting the whole list drops the sale stored by the previous iteration, so each one
        // starts from the same 400 entries before the drain.
        writeAgedOutbox(*outbox.preferences);
        outbox.drain();
        const OfflineOutboxEntry next = sale(++n);
        state.ResumeTiming();
        // Only this call is timed. The sale has a fresh key, so it is added rather than replacing
        // an entry.
        outbox.store->upsert(next);
    }
    state.counters["entries"] = static_cast<double>(outbox.store->readAll().size());
}
BENCHMARK(BM_StoreAfterDrain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
