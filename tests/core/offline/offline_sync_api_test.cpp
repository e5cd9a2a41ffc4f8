// The replay pass through the application's REST client against the stand-in back-end.

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace tavik {
namespace {

using test::StandInResponse;

const QString kPath = QStringLiteral("/pos/offline-encaissement");

// Gives the sale what a body needs beyond the plain pending sale: a table, one line of two units
// and a capture time outside UTC. The offset lets the body check cover the conversion: 14:30 at
// 3600 seconds ahead has to be sent as 13:30:00.000Z.
OfflineOutboxEntry apiSale(const QString& key, const QString& resto = QStringLiteral("r1")) {
    OfflineOutboxEntry e = test::pendingSale(key, resto);
    // 14:30 in a zone one hour ahead of UTC.
    e.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(14, 30), QTimeZone(3600));
    e.createdAt = e.capturedAt;
    e.idTable = QStringLiteral("t1");
    e.items = {Json::object({{"id_produit", "p1"}, {"quantite", 2}})};
    return e;
}

class OfflineSyncApiTest : public ::testing::Test {
  protected:
    OfflineSyncApiTest() {
        // The overrides need the address of the back-end, so the container is built in the
        // constructor body, once all the members exist. It is declared last and therefore
        // destroyed first, while the back-end and the session it uses are still alive.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, QStringLiteral("r1")));
    }

    OfflineOutboxStore& store() { return *container->read(offlineOutboxStoreProvider); }
    // Throws when the key is not in the outbox, so a lost entry fails the test instead of reading
    // as a default one.
    OfflineOutboxEntry stored(const QString& key) { return store().find(key).value(); }
    // Runs a pass to its end without moving the fake clock. A test whose pass has to sit through
    // retry waits must drive it itself, as the lost-connection test does.
    OfflineDrainResult drain() {
        return test::runTask(container->read(offlineSyncServiceProvider)->drainAll());
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::shared_ptr<FakeClock>& clock = session.clock;
    std::shared_ptr<InMemoryPreferenceStore>& prefs = session.prefs;
    std::shared_ptr<InMemoryAuthTokenProvider>& tokens = session.tokens;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(OfflineSyncApiTest, SendsEachEntryOnceAndSealsItWithTheServersTicket) {
    OfflineOutboxEntry settle = apiSale(QStringLiteral("b"));
    settle.kind = OfflineKind::settleOrder;
    settle.idTable.reset();
    settle.items.clear();
    settle.idCommande = QStringLiteral("c9");
    settle.lineIds = QStringList{};
    store().upsert(apiSale(QStringLiteral("a")));
    store().upsert(settle);
    // The ticket depends on the key in the body, so a swapped or repeated entry would show up as a
    // wrong number below. It is sent as a JSON number and stored as text: 42 becomes "42".
    backend.on("POST", kPath, [](const test::RecordedRequest& r) {
        return StandInResponse::json(QJsonObject{
            {"numero_ticket_addition", r.jsonObject().value("idempotency_key").toString() == "a" ? 42 : 43}});
    });
    // The fields are, in order: entries sealed, conflicts, refusals, and whether another pass was
    // already running.
    EXPECT_EQ(drain(), (OfflineDrainResult{2, 0, 0, false}));

    const QList<test::RecordedRequest> sent = backend.requests("POST", kPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].header("Authorization"), QByteArray("Bearer staff-token"));
    // The body is compared byte for byte, so the order of the fields and the form of the numbers
    // count too, such as 0.0 for a tip that was never set.
    EXPECT_EQ(
        sent[0].body,
        QByteArray(R"({"idempotency_key":"a","kind":"NEW_SALE","id_resto":"r1","type_paiement":"ESPECES",)"
                   R"("captured_at":"2025-03-05T13:30:00.000Z","pourboire_montant":0.0,"id_table":"t1",)"
                   R"("items":[{"id_produit":"p1","quantite":2}]})"));
    const QJsonObject second = sent[1].jsonObject();
    EXPECT_EQ(second.value("kind").toString(), QStringLiteral("SETTLE_ORDER"));
    EXPECT_EQ(second.value("line_ids").toArray(), QJsonArray());
    // Fields that do not belong to a settlement have to be left out altogether; a null value would
    // still count as contained.
    EXPECT_FALSE(second.contains("items"));
    EXPECT_FALSE(second.contains("id_table"));
    EXPECT_EQ(stored(QStringLiteral("a")).sealedTicketNumero, QStringLiteral("42"));
    EXPECT_EQ(stored(QStringLiteral("b")).sealedTicketNumero, QStringLiteral("43"));
}

TEST_F(OfflineSyncApiTest, ServerRefusalsAndTransientFailures) {
    const struct {
        const char* name;
        StandInResponse answer;
        OfflineEntryStatus status;
        // Grows only when the server has decided on the entry, as with 409 and 422. A transient
        // failure leaves it at 0 and so does not bring the entry nearer to its limit.
        int attempts;
        OfflineDrainResult result;
    } rows[] = {
        {"409",
         StandInResponse::json(QJsonObject{{"detail", "Vente déjà enregistrée"}}, 409),
         OfflineEntryStatus::conflict,
         1,
         {1, 1, 0, false}},
        {"422",
         StandInResponse::json(QJsonObject{{"detail", "Ligne inconnue"}}, 422),
         OfflineEntryStatus::failed,
         1,
         {1, 0, 1, false}},
        {"503", StandInResponse::empty(503), OfflineEntryStatus::pending, 0, {0, 0, 0, false}},
        {"401 after a refused renewal",
         StandInResponse::empty(401),
         OfflineEntryStatus::pending,
         0,
         {0, 0, 0, false}},
        // A success that cannot be read may have recorded the sale: sent again later, same key.
        {"201 with HTML under a JSON type",
         StandInResponse::jsonText("<html>", 201),
         OfflineEntryStatus::pending,
         0,
         {0, 0, 0, false}},
        {"201 with an HTML page",
         StandInResponse::bytes("<html>", "text/html", 201),
         OfflineEntryStatus::pending,
         0,
         {0, 0, 0, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one container, so each starts by emptying the outbox; otherwise the
        // entries of the row before would be replayed too.
        prefs->remove(QString::fromLatin1(OfflineOutboxStore::kKey));
        // Set again for each row, so that no row depends on what an earlier exchange left of the
        // token.
        tokens->setAccessToken(QStringLiteral("staff-token"));
        store().upsert(apiSale(QStringLiteral("e")));
        store().upsert(apiSale(QStringLiteral("next")));
        // Only "e" gets the row's answer, and "next" would be accepted. A result of {0, 0, 0,
        // false} therefore shows that the pass stopped at "e", while {1, 1, 0, false} shows that
        // it went on and sealed "next".
        backend.on("POST", kPath, [&](const test::RecordedRequest& r) {
            return r.jsonObject().value("idempotency_key").toString() == "e"
                       ? row.answer
                       : StandInResponse::json(QJsonObject{{"numero_ticket_addition", 1}});
        });
        EXPECT_EQ(drain(), row.result);
        EXPECT_EQ(stored(QStringLiteral("e")).status, row.status);
        EXPECT_EQ(stored(QStringLiteral("e")).attempts, row.attempts);
    }
    // Sees the last row only, as the outbox is emptied on each turn: an unreadable success leaves
    // no error text on the entry.
    EXPECT_EQ(stored(QStringLiteral("e")).lastError, std::nullopt);
}

TEST_F(OfflineSyncApiTest, LostConnectionEndsThePassWithTheEntryPending) {
    store().upsert(apiSale(QStringLiteral("a")));
    store().upsert(apiSale(QStringLiteral("b")));
    backend.on("POST", kPath, StandInResponse::drop());
    auto pass = container->read(offlineSyncServiceProvider)->drainAll();
    // The client retries a request that carries its idempotency key: let its waits pass.
    auto outcome = std::make_shared<std::optional<OfflineDrainResult>>();
    // The lambda captures nothing and takes the task and the result holder by value, so both live
    // in the coroutine's frame after the lambda itself is gone. The shared holder also stays valid
    // if the assertion below leaves the test early.
    auto runner = [](QCoro::Task<OfflineDrainResult> task, auto out) -> QCoro::Task<> {
        *out = co_await task;
    }(std::move(pass), outcome);
    ASSERT_TRUE(test::waitUntil([&] {
        // Jumps exactly to the next timer each time the condition is checked, so the retries
        // follow one another without real waiting.
        if (clock->nextTimeout()) {
            clock->advance(*clock->nextTimeout());
        }
        return outcome->has_value();
    }));
    EXPECT_EQ(**outcome, (OfflineDrainResult{0, 0, 0, false}));
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::pending);
    EXPECT_EQ(stored(QStringLiteral("a")).attempts, 0);
    // The number of retries is left open. What counts is that each request carries the key of "a":
    // "b" is not tried once the connection is lost.
    for (const auto& r : backend.requests("POST", kPath)) {
        EXPECT_EQ(r.jsonObject().value("idempotency_key").toString(), QStringLiteral("a"));
    }
}

}  // namespace
}  // namespace tavik
