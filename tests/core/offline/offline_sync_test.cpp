/*
 * Runs the replay service over an in-memory outbox, with a scripted function in place of the
 * server call, and checks what each answer does to the entry, to the rest of the pass and to the
 * saved preferences. The fixture's replay function notes each key in the sent list, waits if a
 * hold is set, then returns or throws what the answers table gives for that key. Tests fill the
 * store and the table first, then drain. With a hold they start a pass, act while its first call
 * is in flight, and resolve the hold to let it finish.
 */
#include "core/api/app_exception.h"
#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_sync_service.h"
#include "core/offline/offline_test_session.h"
#include "platform/async/one_shot.h"
#include "platform/storage/in_memory_preference_store.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// What the server answers to one replay call.
struct Answer {
    // The default is an accepted sale with ticket 101, so a test scripts only the keys that should
    // behave differently.
    int status = 200;
    Json body = Json::object({{"numero_ticket_addition", 101}});
    static Answer ok(Json body) { return {200, std::move(body)}; }
    static Answer error(int status) { return {status, Json::object({{"detail", "refus serveur"}})}; }
    // Status 0 stands for no reply at all; the replay function turns it into a network exception.
    static Answer noNetwork() { return {0, Json()}; }
};

// The status and attempts can be set directly, so a test can start from a state that would
// otherwise take several passes, such as a fourth refusal.
OfflineOutboxEntry syncSale(const QString& key, const QString& resto = QStringLiteral("r1"),
                            OfflineEntryStatus status = OfflineEntryStatus::pending, int attempts = 0) {
    OfflineOutboxEntry e = test::pendingSale(key, resto);
    e.status = status;
    e.attempts = attempts;
    return e;
}

class OfflineSyncTest : public ::testing::Test {
  protected:
    // Builds the service with callbacks that read the fixture's fields at the time of each call. A
    // test can thus change the answers, the hold or the session after the service exists.
    OfflineSyncService makeService() {
        return OfflineSyncService(
            store,
            [this](const OfflineOutboxEntry& entry) -> QCoro::Task<Json> {
                // Noted before the wait, so a key is in the list as soon as its call is in flight,
                // not when it is answered.
                sent.append(entry.idempotencyKey);
                // Once resolved, a hold no longer stops anyone: later calls of the same pass go
                // straight through, so one resolve releases the whole pass.
                if (hold) {
                    co_await *hold;
                }
                // Looked up after the wait, and accepted when the key has no answer of its own.
                const Answer a = answers.value(entry.idempotencyKey, Answer{});
                switch (a.status) {
                    case 0:
                        throw NetworkException();
                    case 200:
                        co_return a.body;
                    case 401:
                        throw UnauthorizedException();
                    case 409:
                        throw ConflictException(QStringLiteral("Vente déjà clôturée"));
                    case 422:
                        throw ValidationException({}, QStringLiteral("Données invalides"));
                    // This status comes as the general exception with its code, not as a server
                    // exception, so the service has to look at the number to treat it as
                    // transient.
                    case 429:
                        throw UnknownException(std::nullopt, 429);
                    default:
                        throw ServerException(std::nullopt, a.status);
                }
            },
            [this] { return session; });
    }

    OfflineOutboxEntry stored(const QString& key) const { return store->find(key).value(); }

    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<OfflineOutboxStore> store = std::make_shared<OfflineOutboxStore>(prefs);
    QHash<QString, Answer> answers;
    QStringList sent;
    std::optional<OneShot<bool>> hold;
    OfflineDrainSession session{QStringLiteral("r1"), true};
    // Has to stay below the store, because members are initialised in the order of their
    // declaration and makeService copies the store pointer.
    OfflineSyncService service = makeService();
};

TEST_F(OfflineSyncTest, SealsAcceptedEntriesWithTheirTicketNumber) {
    // An entry already refused twice is still due. Its acceptance is the third attempt and has to
    // clear the old error text.
    OfflineOutboxEntry retried =
        syncSale(QStringLiteral("b"), QStringLiteral("r1"), OfflineEntryStatus::failed, 2);
    retried.lastError = QStringLiteral("ancien refus");
    store->upsert(syncSale(QStringLiteral("a")));
    store->upsert(retried);
    store->upsert(syncSale(QStringLiteral("c")));
    answers[QStringLiteral("b")] = Answer::ok(Json::object({{"numero_ticket_addition", "T-77"}}));
    // An accepted answer without a ticket number still seals the entry; only the number stays
    // unset.
    answers[QStringLiteral("c")] = Answer::ok(Json::object({{"autre", 1}}));

    const OfflineDrainResult result = test::runTask(service.drainAll());
    EXPECT_EQ(result, (OfflineDrainResult{3, 0, 0, false}));
    EXPECT_EQ(sent, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::sealed);
    EXPECT_EQ(stored(QStringLiteral("a")).sealedTicketNumero, QStringLiteral("101"));
    EXPECT_EQ(stored(QStringLiteral("a")).attempts, 1);
    EXPECT_EQ(stored(QStringLiteral("b")).sealedTicketNumero, QStringLiteral("T-77"));
    EXPECT_EQ(stored(QStringLiteral("b")).attempts, 3);
    EXPECT_FALSE(stored(QStringLiteral("b")).lastError.has_value());
    EXPECT_FALSE(stored(QStringLiteral("c")).sealedTicketNumero.has_value());
    EXPECT_EQ(store->unsyncedCount(QStringLiteral("r1")), 0);
}

// The drain table: one outcome per row, each from a fresh outbox.
TEST_F(OfflineSyncTest, OutcomeTable) {
    const struct {
        const char* name;
        // Rows that start as failed or syncing show that these states are picked up again like
        // pending ones.
        OfflineEntryStatus startStatus;
        int startAttempts;
        Answer answer;
        OfflineEntryStatus status;
        // The count after the pass. Only a decision of the server adds one: a refusal takes 3 to 4
        // and the entry stays failed, the next takes 4 to 5 and makes it dead, while a 503 at 2
        // leaves 2 and puts the entry back to pending.
        int attempts;
        bool hasError;
        // The entry "next" is counted too. An accepted row gives 2 sealed, a conflict or refusal
        // gives 1 sealed plus its own count, and a transient failure gives all zeros because the
        // pass ends there.
        OfflineDrainResult result;
        bool nextSent;  // the entry after it was sent in the same pass
    } rows[] = {
        {"accepted",
         OfflineEntryStatus::pending,
         0,
         Answer{},
         OfflineEntryStatus::sealed,
         1,
         false,
         {2, 0, 0, false},
         true},
        {"no network",
         OfflineEntryStatus::pending,
         1,
         Answer::noNetwork(),
         OfflineEntryStatus::pending,
         1,
         false,
         {0, 0, 0, false},
         false},
        {"server error",
         OfflineEntryStatus::failed,
         2,
         Answer::error(503),
         OfflineEntryStatus::pending,
         2,
         false,
         {0, 0, 0, false},
         false},
        {"too many requests",
         OfflineEntryStatus::pending,
         0,
         Answer::error(429),
         OfflineEntryStatus::pending,
         0,
         false,
         {0, 0, 0, false},
         false},
        {"401 after failed renewal",
         OfflineEntryStatus::pending,
         0,
         Answer::error(401),
         OfflineEntryStatus::pending,
         0,
         false,
         {0, 0, 0, false},
         false},
        {"conflict",
         OfflineEntryStatus::pending,
         0,
         Answer::error(409),
         OfflineEntryStatus::conflict,
         1,
         true,
         {1, 1, 0, false},
         true},
        {"refused",
         OfflineEntryStatus::pending,
         0,
         Answer::error(422),
         OfflineEntryStatus::failed,
         1,
         true,
         {1, 0, 1, false},
         true},
        {"refused at attempts 3",
         OfflineEntryStatus::failed,
         3,
         Answer::error(422),
         OfflineEntryStatus::failed,
         4,
         true,
         {1, 0, 1, false},
         true},
        {"refused at attempts 4: dead",
         OfflineEntryStatus::failed,
         4,
         Answer::error(422),
         OfflineEntryStatus::dead,
         5,
         true,
         {1, 0, 1, false},
         true},
        {"syncing left by a crash",
         OfflineEntryStatus::syncing,
         1,
         Answer{},
         OfflineEntryStatus::sealed,
         2,
         false,
         {2, 0, 0, false},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is shared by the rows, so the outbox, the sent keys and the answers are all
        // reset before the next one.
        prefs->remove(QString::fromLatin1(OfflineOutboxStore::kKey));
        sent.clear();
        answers.clear();
        store->upsert(
            syncSale(QStringLiteral("e"), QStringLiteral("r1"), row.startStatus, row.startAttempts));
        // Stored after "e" because a pass follows the order of storing; only then does it tell
        // whether the pass went on past the row's answer.
        store->upsert(syncSale(QStringLiteral("next")));
        answers[QStringLiteral("e")] = row.answer;
        EXPECT_EQ(test::runTask(service.drainAll()), row.result);
        const OfflineOutboxEntry e = stored(QStringLiteral("e"));
        EXPECT_EQ(e.status, row.status);
        EXPECT_EQ(e.attempts, row.attempts);
        EXPECT_EQ(e.lastError.has_value(), row.hasError);
        EXPECT_EQ(sent.contains(QStringLiteral("next")), row.nextSent);
        EXPECT_EQ(stored(QStringLiteral("next")).status,
                  row.nextSent ? OfflineEntryStatus::sealed : OfflineEntryStatus::pending);
        // The running flag has to fall after a pass that stopped early as well, or later calls
        // would be turned away.
        EXPECT_FALSE(service.isDraining());
    }
}

TEST_F(OfflineSyncTest, OnlyTheCurrentRestaurantsDrainableEntriesAreSent) {
    store->upsert(syncSale(QStringLiteral("other"), QStringLiteral("r2")));
    // Left as if a till had stopped in the middle of a call, for a restaurant other than the
    // current one.
    store->upsert(
        syncSale(QStringLiteral("otherSyncing"), QStringLiteral("r2"), OfflineEntryStatus::syncing));
    store->upsert(
        syncSale(QStringLiteral("conflict"), QStringLiteral("r1"), OfflineEntryStatus::conflict, 1));
    store->upsert(syncSale(QStringLiteral("dead"), QStringLiteral("r1"), OfflineEntryStatus::dead, 5));
    // The status alone would allow another try; the five attempts already made keep it out of the
    // pass.
    store->upsert(syncSale(QStringLiteral("failed5"), QStringLiteral("r1"), OfflineEntryStatus::failed, 5));
    store->upsert(syncSale(QStringLiteral("mine")));
    EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{1, 0, 0, false}));
    EXPECT_EQ(sent, QStringList{"mine"});
    EXPECT_EQ(stored(QStringLiteral("other")).status, OfflineEntryStatus::pending);
    // Recovered at the start of the pass, whatever its restaurant, but not sent.
    EXPECT_EQ(stored(QStringLiteral("otherSyncing")).status, OfflineEntryStatus::pending);
}

TEST_F(OfflineSyncTest, WithoutRestaurantOrTokenNothingIsSent) {
    store->upsert(syncSale(QStringLiteral("a")));
    // No restaurant, an empty restaurant id and a missing token all end the pass before the first
    // call. The last field stays false, since no other pass was running.
    for (const OfflineDrainSession& s :
         {OfflineDrainSession{std::nullopt, true}, OfflineDrainSession{QString(), true},
          OfflineDrainSession{QStringLiteral("r1"), false}}) {
        session = s;
        EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{0, 0, 0, false}));
    }
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::pending);
}

TEST_F(OfflineSyncTest, ASecondCallWhileAPassRunsChangesNothing) {
    store->upsert(syncSale(QStringLiteral("a")));
    hold.emplace();
    // The pass runs at once up to its first wait, inside the call for "a". That is why the flag,
    // the syncing state and the sent key can be checked before anything awaits the task.
    auto first = service.drainAll();
    EXPECT_TRUE(service.isDraining());
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::syncing);
    // Returns while the first pass is still held. Its true in the last field is what tells this
    // result from a pass that found nothing to send.
    EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{0, 0, 0, true}));
    EXPECT_EQ(sent.size(), 1);
    hold->resolve(true);
    EXPECT_EQ(test::runTask(std::move(first)), (OfflineDrainResult{1, 0, 0, false}));
}

// The till stores a syncSale while the replay waits on the server: the pass's own writes keep it,
// and the next pass sends it.
TEST_F(OfflineSyncTest, ASaleStoredDuringAPassSurvives) {
    store->upsert(syncSale(QStringLiteral("a")));
    store->upsert(syncSale(QStringLiteral("b")));
    hold.emplace();
    auto pass = service.drainAll();
    // The pass took its list when it started, so this sale is not part of it. The risk is in the
    // pass's later writes, which have to keep an entry they did not know about.
    store->upsert(syncSale(QStringLiteral("during")));
    hold->resolve(true);
    EXPECT_EQ(test::runTask(std::move(pass)), (OfflineDrainResult{2, 0, 0, false}));
    EXPECT_EQ(sent, (QStringList{"a", "b"}));
    EXPECT_EQ(stored(QStringLiteral("during")).status, OfflineEntryStatus::pending);
    // Sealed entries stay in the outbox: two sealed and one pending make three.
    EXPECT_EQ(store->readAll().size(), 3);
    hold.reset();
    // Only "during" is left to send, as the two sealed entries are not replayed.
    EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{1, 0, 0, false}));
}

// An entry abandoned on the sync page while the pass runs is not sent afterwards, and an entry
// abandoned while its own call is in flight does not come back.
TEST_F(OfflineSyncTest, AnEntryAbandonedDuringAPassStaysAbandoned) {
    store->upsert(syncSale(QStringLiteral("a")));
    store->upsert(syncSale(QStringLiteral("b")));
    store->upsert(syncSale(QStringLiteral("c")));
    answers[QStringLiteral("a")] = Answer::error(422);
    hold.emplace();
    auto pass = service.drainAll();
    // An assertion that stops the test, because the removals below mean something only while "a"
    // is in flight and "b" is still waiting.
    ASSERT_EQ(sent, QStringList{"a"});
    store->remove(QStringLiteral("a"));  // in flight
    store->remove(QStringLiteral("b"));  // still waiting in the pass's list
    hold->resolve(true);
    // The refusal of "a" still counts, since the server did answer it. "b" counts nowhere because
    // it was never sent, and "c" is the one sealed.
    EXPECT_EQ(test::runTask(std::move(pass)), (OfflineDrainResult{1, 0, 1, false}));
    EXPECT_EQ(sent, (QStringList{"a", "c"}));
    // Writing the refusal must not store the entry again: a state change applies only to an entry
    // that is still there.
    EXPECT_FALSE(store->find(QStringLiteral("a")).has_value());
    EXPECT_FALSE(store->find(QStringLiteral("b")).has_value());
}

TEST_F(OfflineSyncTest, AnUnexpectedErrorEndsThePassAndTheEntryIsRecoveredNextTime) {
    store->upsert(syncSale(QStringLiteral("a")));
    // Shares the store with the fixture's service, so the second one finds the entry exactly as
    // the first left it.
    OfflineSyncService broken(
        store,
        [](const OfflineOutboxEntry&) -> QCoro::Task<Json> {
            throw std::logic_error("programming fault");
            // Never reached, but it makes the lambda a coroutine: the exception then travels in
            // the task and surfaces where the service awaits it, not where it makes the call.
            co_return Json();
        },
        [this] { return session; });
    EXPECT_THROW(test::runTask(broken.drainAll()), std::logic_error);
    // The flag is cleared even when the pass ends by an exception.
    EXPECT_FALSE(broken.isDraining());
    // The entry keeps its syncing state, as the outcome of the call is unknown. The next pass
    // turns such entries back to pending before it picks what to send.
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::syncing);
    EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{1, 0, 0, false}));
}

TEST_F(OfflineSyncTest, ACorruptOutboxKeepsItsReadableEntriesAndDrainsThem) {
    store->upsert(syncSale(QStringLiteral("a")));
    Json list = Json::parse(prefs->getString(QString::fromLatin1(OfflineOutboxStore::kKey)).value());
    // Lacks most of what an entry needs, so it cannot be read as one. A good entry follows it to
    // show that reading goes on past the damage.
    list.append(Json::parse(R"({"idempotencyKey":"broken","kind":"NEW_SALE"})"));
    list.append(syncSale(QStringLiteral("c")).toJson());
    // Written straight to the preferences, past the store, which has to take up the new text: "c"
    // can be sent only if it does.
    prefs->setString(QString::fromLatin1(OfflineOutboxStore::kKey), list.toText());
    EXPECT_EQ(test::runTask(service.drainAll()), (OfflineDrainResult{2, 0, 0, false}));
    EXPECT_EQ(sent, (QStringList{"a", "c"}));
    EXPECT_EQ(store->readUnreadable().size(), 1);
    // Counted for this restaurant although its text names none, so a damaged sale stays visible as
    // something not yet synced.
    EXPECT_EQ(store->unsyncedCount(QStringLiteral("r1")), 1);  // the unreadable one
}

// The states of a pass are saved together, not at every step. A till killed at any moment of a
// drain restarts from what its preferences held then: every sale is still there, and the next
// pass seals each one exactly once on a server that recognises a resent key.
TEST_F(OfflineSyncTest, EverySaleSurvivesAKillAtAnyMomentOfTheDrain) {
    // Tied to the constant so that the pass stays long enough for saves in its middle if that
    // number changes; the extra 7 add a remainder to be saved at the end.
    const int count = 2 * OfflineOutboxStore::kReplayStatesPerWrite + 7;
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        keys << QStringLiteral("sale-%1").arg(i);
        store->upsert(syncSale(keys.last()));
    }
    const QString key = QString::fromLatin1(OfflineOutboxStore::kKey);
    // The server records a key once, and answers a resend with the first ticket.
    QHash<QString, int> recorded;
    const auto serve = [&recorded](const OfflineOutboxEntry& entry) {
        if (!recorded.contains(entry.idempotencyKey)) {
            // Numbers follow the order of arrival: the first key gets 500, the second 501. A
            // resend does not come here and so keeps its number.
            recorded.insert(entry.idempotencyKey, 500 + int(recorded.size()));
        }
        return Json::object({{"numero_ticket_addition", recorded.value(entry.idempotencyKey)}});
    };
    // What the preferences hold before and after each call: where a kill can leave them.
    QStringList heldAtKill{prefs->getString(key).value()};
    OfflineSyncService recording(
        store,
        [&](const OfflineOutboxEntry& entry) -> QCoro::Task<Json> {
            heldAtKill << prefs->getString(key).value();
            const Json answer = serve(entry);
            // The delicate moment: the server has recorded the sale but the till has not noted it.
            // A restart from here sends the key again and must end with the same ticket.
            heldAtKill << prefs->getString(key).value();
            co_return answer;
        },
        [this] { return session; });
    EXPECT_EQ(test::runTask(recording.drainAll()).synced, count);
    heldAtKill << prefs->getString(key).value();

    for (qsizetype moment = 0; moment < heldAtKill.size(); ++moment) {
        // Each moment gets preferences and a store of its own, so nothing held in memory by an
        // earlier service can help the restart.
        auto restartedPrefs = std::make_shared<InMemoryPreferenceStore>();
        restartedPrefs->setString(key, heldAtKill[moment]);
        auto restarted = std::make_shared<OfflineOutboxStore>(restartedPrefs);
        QStringList held;
        for (const OfflineOutboxEntry& e : restarted->readAll()) {
            held << e.idempotencyKey;
        }
        // Compares whole lists, so a duplicate or a change of order fails as well as a missing
        // sale. The test stops here because the lookups below need each key.
        ASSERT_EQ(held, keys) << "a sale is missing after a kill at moment " << moment;
        OfflineSyncService resumed(
            restarted, [&](const OfflineOutboxEntry& entry) -> QCoro::Task<Json> { co_return serve(entry); },
            [this] { return session; });
        // The result is not compared, because the number of entries left to replay depends on the
        // moment of the kill.
        test::runTask(resumed.drainAll());
        for (const QString& k : keys) {
            const OfflineOutboxEntry e = restarted->find(k).value();
            ASSERT_EQ(e.status, OfflineEntryStatus::sealed) << k.toStdString() << " at moment " << moment;
            // The ticket has to be the one from the first recording, whether it was already saved
            // before the kill or comes from the resend.
            EXPECT_EQ(e.sealedTicketNumero, QString::number(recorded.value(k))) << k.toStdString();
        }
        EXPECT_EQ(restarted->unsyncedCount(QStringLiteral("r1")), 0);
    }
    // The first pass recorded each key once, and the restarts sent only keys the server already
    // knew, so the number has not grown.
    EXPECT_EQ(recorded.size(), count);
}

// The sync page reads the states of a running pass though they are not saved yet, and a change a
// person makes meanwhile saves them with it.
TEST_F(OfflineSyncTest, APassesUnsavedStatesShowAndAreSavedWithTheNextChange) {
    store->upsert(syncSale(QStringLiteral("a")));
    store->upsert(syncSale(QStringLiteral("b")));
    const QString key = QString::fromLatin1(OfflineOutboxStore::kKey);
    // Taken when both sales are saved as pending, to compare with the preferences once the pass
    // has begun.
    const QString before = prefs->getString(key).value();
    hold.emplace();
    auto pass = service.drainAll();
    ASSERT_EQ(sent, QStringList{"a"});
    EXPECT_EQ(stored(QStringLiteral("a")).status, OfflineEntryStatus::syncing);
    // The running store shows the syncing state while the saved text is still the old one. A kill
    // here would restart from two pending sales, which is harmless as the keys are resent
    // unchanged.
    EXPECT_EQ(prefs->getString(key).value(), before);
    store->upsert(syncSale(QStringLiteral("c")));
    // A second store over the same preferences sees only what was saved, so it shows that storing
    // "c" also wrote the state of "a".
    OfflineOutboxStore reread(prefs);
    EXPECT_EQ(reread.find(QStringLiteral("a"))->status, OfflineEntryStatus::syncing);
    EXPECT_EQ(reread.readAll().size(), 3);
    hold->resolve(true);
    // Two and not three: "c" came after the pass had taken its list.
    EXPECT_EQ(test::runTask(std::move(pass)), (OfflineDrainResult{2, 0, 0, false}));
    // Read through a new store once more: the end of the pass saves its remaining states without
    // waiting for another change.
    EXPECT_EQ(OfflineOutboxStore(prefs).find(QStringLiteral("b"))->status, OfflineEntryStatus::sealed);
}

}  // namespace
}  // namespace tavik
