// Sending the cart to preparation with its repeatable idempotency key, and the past orders picker
// read page by page, over the stand-in back-end.

#include "core/api/app_exception.h"
#include "features/staff/pos/state/past_orders_picker_notifier.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "pos_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

const QString kPreparerPath = u"/contenir/items/preparer"_s;

QJsonObject addItemsAnswer() {
    return QJsonObject{{"commande_id", "cmd-1"}, {"created_contenir_ids", QJsonArray{"l1"}}};
}

// The code sits inside "detail", the place from which the sender takes the text it publishes as
// its global error.
QJsonObject refusal(const char* code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "Refusé"}}}};
}

// The back-end and the session are declared before the container because its overrides are built
// from both; members are initialised in that order and destroyed in reverse. Each test starts with
// an empty order on table c1 and a back-end that accepts the send, an answer that tests replace
// when they need a failure or a delay.
struct SendFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    ProviderContainer container{session.overrides(backend, u"r1"_s)};

    SendFixture() {
        backend.on("DELETE", "/contenir/items/panier_serveur", StandInResponse::empty(204));
        backend.on("POST", kPreparerPath, StandInResponse::json(addItemsAnswer(), 201));
        cart().orderInit(u"c1"_s);
    }
    PosCartNotifier& cart() { return container.notifier(posCartProvider); }
    PosSendToPreparationController& sender() {
        return container.notifier(posSendToPreparationControllerProvider);
    }
    // Indexes count the sends since the start of the test, including refused ones, and carry on
    // when a test registers another answer.
    QString sentKey(int index) {
        return backend.requests("POST", kPreparerPath).at(index).jsonObject()["idempotency_key"].toString();
    }
};

// An empty cart makes the send return false without a request and without an error in the state.
TEST_F(SendFixture, AnEmptyCartSendsNothing) {
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_EQ(sender().state(), PosSendToPreparationState{});
    EXPECT_EQ(backend.count("POST", kPreparerPath), 0);
}

TEST_F(SendFixture, SendsTheDraftOnceAndStartsANewOrderForTheTable) {
    TableEntity counter;
    counter.id = u"c1"_s;
    counter.idResto = u"r1"_s;
    // The table set here is what the sender uses to start the next order once this one is sent.
    container.notifier(currentTableProvider).set(counter);
    cart().orderAddSimpleDelta(u"p-soda"_s);
    // Replaces the immediate answer with one delayed by 50 ms, which leaves the first send in
    // flight while the second is tried.
    backend.on("POST", kPreparerPath, StandInResponse::json(addItemsAnswer(), 201).withDelay(50ms));

    // A QCoro task runs as soon as it is called, up to its first suspension, so the submitting
    // flag is already up before anything waits for it. The second call sees the flag and returns
    // false without posting.
    QCoro::Task<bool> first = sender().preparer();
    EXPECT_TRUE(sender().state().isSubmitting);
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(backend.count("POST", kPreparerPath), 1);

    const QJsonObject body = backend.lastRequest("POST", kPreparerPath)->jsonObject();
    EXPECT_EQ(body["id_table"].toString(), u"c1"_s);
    EXPECT_EQ(body["intent"].toString(), u"ENCASH"_s);
    EXPECT_EQ(body["items"].toArray().size(), 1);
    EXPECT_FALSE(body["idempotency_key"].toString().isEmpty());
    // After a successful send the cart kept on the server is cleared as well, once.
    EXPECT_EQ(backend.count("DELETE", "/contenir/items/panier_serveur"), 1);
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());
    EXPECT_EQ(cart().state().orderDraft.idTable, u"c1"_s);
    EXPECT_EQ(cart().state().orderDraft.intent, AddItemsIntent::encash);
    EXPECT_FALSE(sender().state().isSubmitting);
    // The key is dropped on success; kept, it would be reused for the next order, which could then
    // pass for a repeat of this one.
    EXPECT_EQ(sender().pendingIdempotencyKey(), std::nullopt);
}

// The draft was started on c1, but no current table is set. The sender has nothing to restart the
// order on, so the cart falls back to its empty state.
TEST_F(SendFixture, WithoutTableTheCartStaysEmptyAfterSending) {
    cart().orderAddSimpleDelta(u"p-soda"_s);
    EXPECT_TRUE(runTask(sender().preparer()));
    EXPECT_EQ(cart().state(), PosCartEngineState::empty());
}

// The key identifies the content of the cart, not the attempt. Sends 0 and 1 carry the same cart
// and the same key, so a send whose answer was lost can be recognised. The added soda gives send 2
// a new key, and send 3 repeats it because the cart did not change in between.
TEST_F(SendFixture, AFailedSendRepeatsItsKeyUntilTheCartIsEdited) {
    cart().orderAddSimpleDelta(u"p-soda"_s);
    backend.on("POST", kPreparerPath, StandInResponse::json(refusal("TABLE_CLOSED"), 409));
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_EQ(sender().state().globalError, u"TABLE_CLOSED"_s);
    EXPECT_EQ(cart().state().orderDraft.items.size(), 1);
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_EQ(sentKey(0), sentKey(1));

    cart().orderAddSimpleDelta(u"p-soda"_s);
    // A refusal without a code gives UNKNOWN as the error.
    backend.on("POST", kPreparerPath, StandInResponse::json(QJsonObject{}, 422));
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_NE(sentKey(2), sentKey(1));
    EXPECT_EQ(sender().state().globalError, u"UNKNOWN"_s);
    // Clearing the error resets the visible state but not the pending key: the send that follows
    // still repeats the key of the one before.
    sender().clearError();
    EXPECT_EQ(sender().state(), PosSendToPreparationState{});

    // An answer without body is a failure of another kind.
    backend.on("POST", kPreparerPath, StandInResponse::empty(200));
    EXPECT_FALSE(runTask(sender().preparer()));
    EXPECT_EQ(sender().state().globalError, u"UNKNOWN"_s);
    EXPECT_EQ(sentKey(3), sentKey(2));
}

// Leaves out the table's number and the counter flag, which the record must accept as optional.
QJsonObject pastOrderJson(const QString& id, const char* statut = "FERMEE") {
    return QJsonObject{{"id", id},
                       {"total", 12.5},
                       {"date_heure", "2025-03-05T12:00:00Z"},
                       {"statut_commande", statut},
                       {"numero_commande", 42},
                       {"numero_commande_code", "C-42"},
                       {"id_table", "t1"},
                       {"created_at", "2025-03-05T12:00:00Z"},
                       {"updated_at", "2025-03-05T12:30:00Z"}};
}

// Ids run from "first" upwards, so two pages overlap when their ranges do: (0, 15) ends at o14 and
// (14, 15) starts there.
QJsonArray pastOrdersPage(int first, int count, const char* statut = "FERMEE") {
    QJsonArray page;
    for (int i = 0; i < count; ++i) {
        page.append(pastOrderJson(u"o"_s + QString::number(first + i), statut));
    }
    return page;
}

TEST(PastOrderRecord, ReadsOptionalFieldsAndRefusesUnknownStatus) {
    const PastOrder o = PastOrder::fromJson(test::jsonOf(pastOrderJson(u"o1"_s, "OUVERTE")));
    EXPECT_EQ(o.numTable, std::nullopt);
    EXPECT_FALSE(o.isComptoir);
    EXPECT_EQ(o.statutCommande, CommandeStatut::ouverte);
    // Written out and parsed again, the record must be equal to itself. It writes eleven fields
    // although the answer held nine.
    EXPECT_EQ(PastOrder::fromJson(Json::parse(o.toJson().toBytes())), o);
    EXPECT_EQ(o.toJson().size(), 11);
    // An unknown status is refused instead of being mapped to a default, and so is a record
    // without its date.
    EXPECT_THROW(PastOrder::fromJson(test::jsonOf(pastOrderJson(u"o1"_s, "ANNULEE"))), JsonReadError);
    QJsonObject noDate = pastOrderJson(u"o1"_s);
    noDate.remove("date_heure");
    EXPECT_THROW(PastOrder::fromJson(test::jsonOf(noDate)), JsonReadError);
}

// The subscription keeps a listener on the picker for the whole test, as an open sheet would. It
// is declared after the container it listens to, so it is released first.
struct PastOrdersFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    ProviderContainer container{session.overrides(backend, u"r1"_s)};
    const AsyncNotifierProvider<PastOrdersPickerNotifier>& picker = pastOrdersPickerProvider(u"r1"_s);
    ProviderSubscription sheet = container.listen(picker, [](const auto&) {});

    // One answer for each request, in the order given: the first serves the initial load, the
    // following ones the calls to loadMore.
    void pages(const QList<QJsonArray>& answers) {
        QList<StandInResponse> responses;
        for (const QJsonArray& a : answers) {
            responses << StandInResponse::json(a);
        }
        backend.onSequence("GET", "/commandes/restos/r1", responses);
    }
    // Waits for the initial load, so a test must call it before reading the current state or
    // asking for more.
    PastOrdersPickerState first() { return runTask(container.future(picker)); }
    PastOrdersPickerState current() { return container.read(picker).value(); }
    PastOrdersPickerNotifier& notifier() { return container.notifier(picker); }
};

// A page of 15, the limit asked for, means that more may follow.
TEST_F(PastOrdersFixture, AFullFirstPageOffersMoreAndFurtherPagesAppend) {
    pages({pastOrdersPage(0, 15), pastOrdersPage(14, 15), pastOrdersPage(100, 3)});
    const PastOrdersPickerState s = first();
    EXPECT_TRUE(s.ordersHasMore);
    EXPECT_EQ(s.ordersNextOffset, 15);
    const auto* sent = backend.lastRequest();
    EXPECT_EQ(sent->queryItem(u"statut"_s), u"TOUTES"_s);
    EXPECT_EQ(sent->queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(sent->queryItem(u"limit"_s), u"15"_s);

    // The next page repeats order o14: it is held once.
    runTask(notifier().loadMore());
    EXPECT_EQ(backend.lastRequest()->queryItem(u"offset"_s), u"15"_s);
    EXPECT_TRUE(current().refreshed);
    // 15 held plus 15 received, less the repeated o14, makes 29. The next offset follows the
    // orders held, not the 30 received, yet more is still offered because the page itself was
    // full. The initial page keeps its 15.
    EXPECT_EQ(current().commandesState.size(), 29);
    EXPECT_EQ(current().ordersNextOffset, 29);
    EXPECT_TRUE(current().ordersHasMore);
    EXPECT_EQ(current().pageInitiale.size(), 15);

    runTask(notifier().loadMore());
    EXPECT_EQ(backend.lastRequest()->queryItem(u"offset"_s), u"29"_s);
    // Three orders are fewer than 15, so the list ends here with 29 + 3 = 32.
    EXPECT_FALSE(current().ordersHasMore);
    EXPECT_EQ(current().visibleCommandes().size(), 32);
}

TEST_F(PastOrdersFixture, AShortFirstPageAsksNothingMore) {
    // One order short of a full page: the picker takes the list as complete, and loadMore returns
    // without a second request or any change to its flags.
    pages({pastOrdersPage(0, 14)});
    EXPECT_FALSE(first().ordersHasMore);
    runTask(notifier().loadMore());
    EXPECT_EQ(backend.count("GET", "/commandes/restos/r1"), 1);
    EXPECT_FALSE(current().isLoadingMore);
    EXPECT_FALSE(current().refreshed);
}

TEST_F(PastOrdersFixture, TheFilterNarrowsWhatShowsWithoutRequest) {
    QJsonArray firstPage = pastOrdersPage(0, 14);
    // The open order brings the page to 15, without which no further page would be loaded.
    firstPage.append(pastOrderJson(u"open"_s, "OUVERTE"));
    pages({firstPage, pastOrdersPage(50, 15)});
    first();
    notifier().setFilter(u"OUVERTE"_s);
    EXPECT_EQ(current().visibleCommandes().size(), 1);
    // The 15 orders added are closed, so the count shown stays at 1 and the filter survives the
    // load. Under FERMEE the same list shows 14 + 15 = 29.
    runTask(notifier().loadMore());
    EXPECT_EQ(current().visibleCommandes().size(), 1);
    EXPECT_EQ(current().statutCmd, u"OUVERTE"_s);
    notifier().setFilter(u"FERMEE"_s);
    EXPECT_EQ(current().visibleCommandes().size(), 29);

    int published = 0;
    // Listening starts after the filter is already FERMEE, so the counter sees just the repeated
    // choice, which must publish nothing.
    ProviderSubscription watch = container.listen(picker, [&](const auto&) { ++published; });
    notifier().setFilter(u"FERMEE"_s);
    EXPECT_EQ(published, 0);
}

TEST_F(PastOrdersFixture, AFailedFurtherPageKeepsTheListAndReachesTheCaller) {
    pages({pastOrdersPage(0, 15)});
    first();
    backend.on("GET", "/commandes/restos/r1", StandInResponse::json(QJsonObject{}, 403));
    // The error goes to the caller instead of replacing the list. The loading flag is lowered and
    // the offset stays at 15, so a new attempt asks for the same page.
    EXPECT_THROW(runTask(notifier().loadMore()), ForbiddenException);
    EXPECT_FALSE(current().isLoadingMore);
    EXPECT_FALSE(current().refreshed);
    EXPECT_EQ(current().ordersNextOffset, 15);
    EXPECT_TRUE(current().ordersHasMore);

    QJsonArray broken = pastOrdersPage(20, 15);
    // One unreadable order among 15 rejects the whole page: none of its 14 valid neighbours is
    // added, and the list stays at 15.
    broken[3] = pastOrderJson(u"x"_s, "ANNULEE");
    backend.on("GET", "/commandes/restos/r1", StandInResponse::json(broken));
    EXPECT_THROW(runTask(notifier().loadMore()), JsonReadError);
    EXPECT_EQ(current().visibleCommandes().size(), 15);
}

}  // namespace
}  // namespace tavik::pos
