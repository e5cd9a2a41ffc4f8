/*
 * Exercises a list of sales waiting to be sent, stored as one JSON array under a single preference
 * key, together with the conversion of its entries to and from JSON. Entries are identified by
 * idempotencyKey and keep their place when they are updated. A change rewrites the whole array, so
 * the tests check the raw text left behind as well as what the store returns. Content that cannot
 * be read is kept, logged and counted as unsynchronised until it is removed by id, and a write
 * also trims the oldest sealed entries.
 */
#include "core/offline/offline_models.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/pending_sale.h"
#include "core/printing/log_capture.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/storage_exception.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavik {
namespace {

const QString kOutboxKey = QString::fromLatin1(OfflineOutboxStore::kKey);

// Both times are fixed and in UTC, so the text they produce does not depend on the zone of the
// machine running the tests.
OfflineOutboxEntry outboxSale(const QString& key, const QString& resto = QStringLiteral("r1"),
                              OfflineEntryStatus status = OfflineEntryStatus::pending, int attempts = 0) {
    OfflineOutboxEntry e = test::pendingSale(key, resto);
    e.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::UTC);
    e.createdAt = e.capturedAt;
    e.idTable = QStringLiteral("t1");
    e.items = {Json::object({{"id_produit", "p1"}, {"quantite", 2}})};
    e.displayLabel = QStringLiteral("2 articles — 7,00 €");
    e.status = status;
    e.attempts = attempts;
    return e;
}

class OutboxTest : public ::testing::Test {
  protected:
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    OfflineOutboxStore store{prefs};

    // Goes through readAll, so it gives the readable entries in stored order; damaged elements do
    // not appear here and have to be checked in the raw text or through readUnreadable.
    QStringList keys() const {
        QStringList result;
        for (const OfflineOutboxEntry& e : store.readAll()) {
            result << e.idempotencyKey;
        }
        return result;
    }
};

TEST(OfflineOutboxEntryTest, RoundTripWritesEveryKeyWithInstantsInUtc) {
    OfflineOutboxEntry e = outboxSale(QStringLiteral("k1"));
    // Turns the sale into the settlement of an existing order: the order and its lines are set,
    // while the items and the table are cleared. The round trip thus covers optional fields both
    // with and without a value.
    e.kind = OfflineKind::settleOrder;
    e.idCommande = QStringLiteral("c9");
    e.lineIds = QStringList{QStringLiteral("l1"), QStringLiteral("l2")};
    e.items = {};
    e.idTable.reset();
    e.lastError = QStringLiteral("refus");
    const Json json = e.toJson();
    // A field without a value keeps its key: idDevice is written as null rather than left out, so
    // every entry has the same set of keys.
    EXPECT_EQ(json.view().keys(),
              (QStringList{"idempotencyKey", "kind", "idResto", "typePaiement", "capturedAt", "createdAt",
                           "idDevice", "pourboireMontant", "idTable", "items", "displayLabel", "idCommande",
                           "lineIds", "status", "attempts", "lastError", "sealedTicketNumero"}));
    EXPECT_EQ(json.view()["capturedAt"].toString(), QStringLiteral("2025-03-05T14:30:00.000Z"));
    EXPECT_EQ(json.view()["kind"].toString(), QStringLiteral("SETTLE_ORDER"));
    EXPECT_TRUE(json.view()["idDevice"].isNull());
    EXPECT_EQ(OfflineOutboxEntry::fromJson(json), e);
    // Entries that compare equal must also hash alike, or a hashed container would fail to find
    // one that had been read back from storage.
    EXPECT_EQ(qHash(OfflineOutboxEntry::fromJson(json)), qHash(e));
    EXPECT_TRUE(e.toString().startsWith(
        QStringLiteral("OfflineOutboxEntry(idempotencyKey: k1, kind: OfflineKind.settleOrder")));
    EXPECT_TRUE(e.toString().contains(QStringLiteral("status: OfflineEntryStatus.pending, attempts: 0")));
}

TEST(OfflineOutboxEntryTest, ReadsTheOlderZonelessFormAsLocalTime) {
    Json json = outboxSale(QStringLiteral("k1")).toJson();
    // Without a zone suffix, 14:30 means the wall-clock time of the machine that reads it.
    json.set("capturedAt", "2025-03-05T14:30:00.000");
    const OfflineOutboxEntry e = OfflineOutboxEntry::fromJson(json);
    EXPECT_EQ(e.capturedAt, QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::LocalTime));
    // An explicit offset is honoured: 15:30 at +01:00 is the instant 14:30 UTC.
    json.set("capturedAt", "2025-03-05T15:30:00+01:00");
    EXPECT_EQ(OfflineOutboxEntry::fromJson(json).capturedAt,
              QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::UTC));
}

TEST(OfflineOutboxEntryTest, MissingOptionalKeysTakeTheirDefaults) {
    // attempts is given as 2.0 on purpose: a whole number in floating form still reads as the
    // integer 2. The missing status becomes pending, so an entry stored without one is treated as
    // still to be sent.
    const Json json =
        Json::parse(R"({"idempotencyKey":"k","kind":"NEW_SALE","idResto":"r","typePaiement":"CB",
        "capturedAt":"2025-01-01T10:00:00Z","createdAt":"2025-01-01T10:00:00Z","attempts":2.0})");
    const OfflineOutboxEntry e = OfflineOutboxEntry::fromJson(json);
    EXPECT_EQ(e.status, OfflineEntryStatus::pending);
    EXPECT_EQ(e.attempts, 2);
    EXPECT_EQ(e.pourboireMontant, 0.0);
    EXPECT_TRUE(e.items.isEmpty());
    EXPECT_TRUE(e.displayLabel.isEmpty());
    EXPECT_FALSE(e.lineIds.has_value());
}

TEST(OfflineOutboxEntryTest, UnreadableEntries) {
    const Json good = outboxSale(QStringLiteral("k")).toJson();
    // Each case spoils one key of an otherwise readable entry, so the exception can only come from
    // that key. The cases cover a null or unknown kind, an unknown status, an idResto of the wrong
    // type, text that is not a date, and list elements of the wrong type.
    const struct {
        const char* key;
        Json value;
    } cases[] = {
        {"kind", Json()},
        {"kind", Json("REFUND")},
        {"status", Json("LOST")},
        {"idResto", Json(12)},
        {"capturedAt", Json("hier")},
        {"items", Json::array({Json(1)})},
        {"lineIds", Json::array({Json(1)})},
    };
    for (const auto& c : cases) {
        Json json = good;
        json.set(c.key, c.value);
        EXPECT_THROW(OfflineOutboxEntry::fromJson(json), JsonError) << c.key;
    }
}

TEST_F(OutboxTest, EmptyOrAbsentKeyIsAnEmptyOutbox) {
    printing_test::LogCapture log("tavik.offline");
    EXPECT_TRUE(store.readAll().isEmpty());
    // Empty text counts as no outbox, not as a damaged one: it adds nothing to the unsynchronised
    // count and logs nothing, unlike text that fails to parse.
    prefs->setString(kOutboxKey, QString());
    EXPECT_TRUE(store.readAll().isEmpty());
    EXPECT_EQ(store.unsyncedCount(std::nullopt), 0);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(OutboxTest, UpsertReplacesInPlaceAndAppendsNewEntries) {
    store.upsert(outboxSale(QStringLiteral("a")));
    store.upsert(outboxSale(QStringLiteral("b")));
    // Key a is already stored, so its entry is replaced where it stands and stays ahead of b
    // instead of moving to the end.
    store.upsert(outboxSale(QStringLiteral("a"), QStringLiteral("r1"), OfflineEntryStatus::failed, 1));
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(store.readAll().first().status, OfflineEntryStatus::failed);
    EXPECT_TRUE(store.replaceIfPresent(
        outboxSale(QStringLiteral("b"), QStringLiteral("r1"), OfflineEntryStatus::sealed)));
    // An unknown key gives false and adds nothing. An update that arrives after a sale was removed
    // therefore cannot bring it back, which upsert would do.
    EXPECT_FALSE(store.replaceIfPresent(outboxSale(QStringLiteral("gone"))));
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
}

TEST_F(OutboxTest, RemoveLogsTheAbandonedSaleAndRewritesEvenWithoutMatch) {
    store.upsert(outboxSale(QStringLiteral("a")));
    store.upsert(outboxSale(QStringLiteral("b")));
    printing_test::LogCapture log("tavik.offline");
    store.remove(QStringLiteral("a"));
    EXPECT_EQ(keys(), QStringList{"b"});
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("abandonné")))
        << log.lines().first().toStdString();
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("a")));
    // The exception is the evidence of the write: no entry has this key, and a remove that skipped
    // writing would return quietly.
    prefs->setWritesFail(true);
    EXPECT_THROW(store.remove(QStringLiteral("nothing")), StorageException);
}

TEST_F(OutboxTest, DrainableAndUnsyncedScopes) {
    store.upsert(outboxSale(QStringLiteral("p"), QStringLiteral("r1"), OfflineEntryStatus::pending));
    store.upsert(outboxSale(QStringLiteral("s"), QStringLiteral("r1"), OfflineEntryStatus::syncing));
    store.upsert(outboxSale(QStringLiteral("f4"), QStringLiteral("r1"), OfflineEntryStatus::failed, 4));
    store.upsert(outboxSale(QStringLiteral("f5"), QStringLiteral("r1"), OfflineEntryStatus::failed, 5));
    store.upsert(outboxSale(QStringLiteral("c"), QStringLiteral("r1"), OfflineEntryStatus::conflict, 1));
    store.upsert(outboxSale(QStringLiteral("d"), QStringLiteral("r1"), OfflineEntryStatus::dead, 5));
    store.upsert(outboxSale(QStringLiteral("ok"), QStringLiteral("r1"), OfflineEntryStatus::sealed, 1));
    store.upsert(outboxSale(QStringLiteral("other"), QStringLiteral("r2"), OfflineEntryStatus::pending));

    QStringList drainable;
    for (const auto& e : store.readDrainable(QStringLiteral("r1"))) {
        drainable << e.idempotencyKey;
    }
    // Pending and syncing entries are drained, and failed ones while they have fewer than five
    // attempts: f4 is in, f5 is out. Including syncing means that a sale left in that state by an
    // interrupted run is picked up again.
    EXPECT_EQ(drainable, (QStringList{"p", "s", "f4"}));
    // No restaurant, whether null or empty, means all of them: the three above plus the pending
    // sale of r2 make 4.
    EXPECT_EQ(store.readDrainable(std::nullopt).size(), 4);
    EXPECT_EQ(store.readDrainable(QString()).size(), 4);
    // Everything but a sealed entry counts as unsynchronised. r1 has seven entries, less the
    // sealed one, which makes 6, and r2 adds one for a total of 7. The exhausted, conflicting and
    // dead sales are included although draining skips them, so they are not forgotten.
    EXPECT_EQ(store.unsyncedCount(QStringLiteral("r1")), 6);
    EXPECT_EQ(store.unsyncedCount(QStringLiteral("r2")), 1);
    EXPECT_EQ(store.unsyncedCount(std::nullopt), 7);
}

TEST_F(OutboxTest, ResetDeadToPendingWritesOnlyWhenSomethingChanged) {
    OfflineOutboxEntry dead =
        outboxSale(QStringLiteral("d"), QStringLiteral("r2"), OfflineEntryStatus::dead, 5);
    dead.lastError = QStringLiteral("refus");
    dead.sealedTicketNumero = QStringLiteral("T-1");
    store.upsert(outboxSale(QStringLiteral("p")));
    store.upsert(dead);
    // The call takes no restaurant, so the dead sale of r2 is reset as well.
    store.resetDeadToPending();
    const OfflineOutboxEntry after = *store.find(QStringLiteral("d"));
    EXPECT_EQ(after.status, OfflineEntryStatus::pending);
    // The count goes back to zero together with the status, so the next failure is counted as the
    // first and the sale gets its full number of tries again.
    EXPECT_EQ(after.attempts, 0);
    EXPECT_FALSE(after.lastError.has_value());
    // Only the state of the retries is cleared; a ticket number already recorded stays with the
    // sale.
    EXPECT_EQ(after.sealedTicketNumero, QStringLiteral("T-1"));
    prefs->setWritesFail(true);
    EXPECT_NO_THROW(store.resetDeadToPending());  // nothing dead any more: no write attempted
}

// A damaged element must not hide the readable sales around it, nor be lost at the next write.
TEST_F(OutboxTest, UnreadableElementIsKeptInPlaceReportedAndCounted) {
    store.upsert(outboxSale(QStringLiteral("a")));
    // The damage is added to the raw text, because the store's own methods only write well-formed
    // entries. The broken element ends up between a and c: its kind is unknown, but its idResto
    // can still be read.
    Json list = Json::parse(prefs->getString(kOutboxKey).value());
    list.append(Json::parse(R"({"idempotencyKey":"broken","idResto":"r1","kind":"???"})"));
    list.append(outboxSale(QStringLiteral("c"), QStringLiteral("r2")).toJson());
    prefs->setString(kOutboxKey, list.toText());

    printing_test::LogCapture log("tavik.offline");
    EXPECT_EQ(keys(), (QStringList{"a", "c"}));
    EXPECT_TRUE(log.contains(QStringLiteral("illisible")));
    // r1 has the sale a and the broken element, which is attributed to it through the idResto that
    // is still readable. r2 has only c.
    EXPECT_EQ(store.unsyncedCount(QStringLiteral("r1")), 2);
    EXPECT_EQ(store.unsyncedCount(QStringLiteral("r2")), 1);

    store.upsert(outboxSale(QStringLiteral("d")));
    const Json written = Json::parse(prefs->getString(kOutboxKey).value());
    // The rewritten list is a, the broken element, c and d. Index 1 must hold the same JSON as
    // before, which shows that the write carried the element over instead of rebuilding the list
    // from the readable entries.
    ASSERT_EQ(written.size(), 4);
    EXPECT_EQ(written.at(1).toJson(), list.at(1).toJson());

    const QList<UnreadableOutboxItem> unreadable = store.readUnreadable();
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_EQ(unreadable.first().idResto, QStringLiteral("r1"));
    EXPECT_FALSE(unreadable.first().wholeOutbox);
    // The id comes from readUnreadable, the counterpart of the idempotencyKey that remove takes.
    // The readable entries around the removed element keep their order.
    store.removeUnreadable(unreadable.first().id);
    EXPECT_TRUE(store.readUnreadable().isEmpty());
    EXPECT_EQ(keys(), (QStringList{"a", "c", "d"}));
}

TEST_F(OutboxTest, UnreadableWholeTextIsCopiedAsideBeforeTheNextWrite) {
    const QString garbage = QStringLiteral("[{\"idempotencyKey\": \"a\", ");
    // Two ways for the whole text to be unreadable: JSON cut off in the middle, which does not
    // parse, and valid JSON that is not a list.
    for (const QString& text : {garbage, QStringLiteral("{\"not\":\"a list\"}")}) {
        // Each round starts with no outbox and no copy set aside, whatever the previous round left
        // behind.
        prefs->remove(kOutboxKey);
        for (const QString& k : prefs->keys(QString::fromLatin1(OfflineOutboxStore::kUnreadablePrefix))) {
            prefs->remove(k);
        }
        prefs->setString(kOutboxKey, text);
        printing_test::LogCapture log("tavik.offline");
        EXPECT_TRUE(store.readAll().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("illisible")));
        EXPECT_EQ(prefs->getString(kOutboxKey), text);  // reading changes nothing
        // Unreadable text as a whole counts as one item, even though nothing in it tells which
        // restaurant it belongs to. A total of zero would suggest that there is nothing left to
        // send.
        EXPECT_EQ(store.unsyncedCount(QStringLiteral("r1")), 1);

        // This write starts a fresh list under the outbox key, so the old text would be lost if it
        // were not first copied to a key of its own.
        store.upsert(outboxSale(QStringLiteral("new")));
        EXPECT_EQ(keys(), QStringList{"new"});
        const QStringList aside = prefs->keys(QString::fromLatin1(OfflineOutboxStore::kUnreadablePrefix));
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(prefs->getString(aside.first()), text);
        // One for the new sale and one for the copy set aside, which keeps counting after the
        // outbox itself is readable again.
        EXPECT_EQ(store.unsyncedCount(QStringLiteral("r1")), 2);
        ASSERT_EQ(store.readUnreadable().size(), 1);
        EXPECT_TRUE(store.readUnreadable().first().wholeOutbox);
        // For a whole outbox the id is simply the preference key under which its copy is stored.
        store.removeUnreadable(aside.first());
        EXPECT_EQ(store.unsyncedCount(QStringLiteral("r1")), 1);
    }
}

TEST_F(OutboxTest, FailedWriteThrowsAndKeepsTheStoredList) {
    store.upsert(outboxSale(QStringLiteral("a")));
    prefs->setWritesFail(true);
    EXPECT_THROW(store.upsert(outboxSale(QStringLiteral("b"))), StorageException);
    prefs->setWritesFail(false);
    // The refused sale b appears nowhere: reading goes back to the stored text, so a failed write
    // leaves no entry that exists only in memory.
    EXPECT_EQ(keys(), QStringList{"a"});
}

// The list keeps the most recent hundred sealed entries: a write drops the older ones, each logged
// with its ticket number, and keeps every unsynchronised and unreadable element as it was stored.
TEST_F(OutboxTest, SealedEntriesBeyondTheMostRecentHundredLeaveTheListAtTheNextWrite) {
    const int kept = OfflineOutboxStore::kKeptSealed;
    const auto sealedSale = [](int n) {
        return outboxSale(QStringLiteral("sealed-%1").arg(n))
            .withReplayState(OfflineEntryStatus::sealed, 1, std::nullopt, QStringLiteral("T%1").arg(n));
    };
    // The cases sit on both sides of the bound. With 100 kept, 99 or 100 stored sealed entries
    // lose none, 101 lose one and 103 lose three.
    const struct {
        int sealedStored;
        int dropped;
    } cases[] = {{kept - 1, 0}, {kept, 0}, {kept + 1, 1}, {kept + 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sealedStored);
        // An unreadable element first, a waiting sale after the first sealed one.
        Json list = Json::array();
        list.append(Json::parse(R"({"idempotencyKey":"broken","idResto":"r1","kind":"???"})"));
        for (int i = 0; i < c.sealedStored; ++i) {
            list.append(sealedSale(i).toJson());
            if (i == 0) {
                list.append(outboxSale(QStringLiteral("waiting")).toJson());
            }
        }
        // The list is planted as raw text because writes made through the store would trim it
        // before it could exceed the bound.
        prefs->setString(kOutboxKey, list.toText());

        printing_test::LogCapture log("tavik.offline");
        store.upsert(outboxSale(QStringLiteral("new")));

        QStringList expected;
        if (c.dropped == 0) {
            expected << QStringLiteral("sealed-0");
        }
        expected << QStringLiteral("waiting");
        // Index 0 is handled apart because the waiting sale stands between sealed-0 and sealed-1.
        // With three dropped the loop starts at sealed-3; with none or one dropped it starts at
        // sealed-1.
        for (int i = std::max(1, c.dropped); i < c.sealedStored; ++i) {
            expected << QStringLiteral("sealed-%1").arg(i);
        }
        expected << QStringLiteral("new");
        EXPECT_EQ(keys(), expected);
        EXPECT_EQ(store.readUnreadable().size(), 1);
        const Json written = Json::parse(prefs->getString(kOutboxKey).value());
        EXPECT_EQ(written.at(0).toJson(), list.at(0).toJson());
        // The new sale was appended, so the element that used to be last is now second from the
        // end. Comparing its JSON shows that trimming does not alter the entries it keeps.
        EXPECT_EQ(written.at(written.size() - 2).toJson(), list.at(list.size() - 1).toJson());
        for (int i = 0; i < c.sealedStored; ++i) {
            // The space after the number belongs to the search text: without it, T1 would also
            // match T10 and the entries after it.
            EXPECT_EQ(log.contains(QStringLiteral("ticket T%1 ").arg(i)), i < c.dropped) << i;
        }
    }
}

// Sealing one more entry drops the oldest sealed one, not the one just sealed.
TEST_F(OutboxTest, SealingBeyondTheBoundDropsTheOldestSealedEntry) {
    for (int i = 0; i < OfflineOutboxStore::kKeptSealed; ++i) {
        store.upsert(outboxSale(QStringLiteral("s%1").arg(i))
                         .withReplayState(OfflineEntryStatus::sealed, 1, std::nullopt, QString::number(i)));
    }
    // Sealed entries now fill the bound exactly. This sale is still pending and does not count
    // towards it, so the list may hold one entry more with nothing dropped.
    store.upsert(outboxSale(QStringLiteral("late")));
    ASSERT_EQ(store.readAll().size(), OfflineOutboxStore::kKeptSealed + 1);
    // Sealing the sale in place puts the sealed entries one over the bound, so this same write has
    // to drop one. The entries share their capture and creation times, which therefore cannot rank
    // them; s0, the first in the list, is the one to go.
    EXPECT_TRUE(store.replaceIfPresent(
        store.find(QStringLiteral("late"))
            ->withReplayState(OfflineEntryStatus::sealed, 1, std::nullopt, QStringLiteral("9000"))));
    EXPECT_FALSE(store.find(QStringLiteral("s0")));
    EXPECT_EQ(store.find(QStringLiteral("late"))->sealedTicketNumero, QStringLiteral("9000"));
    EXPECT_EQ(store.readAll().size(), OfflineOutboxStore::kKeptSealed);
    EXPECT_EQ(store.unsyncedCount(std::nullopt), 0);
}

}  // namespace
}  // namespace tavik
