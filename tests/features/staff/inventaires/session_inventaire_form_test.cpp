// The counting of one stock-take over the stand-in back-end, on a fake clock: what a keystroke
// records, when and what the autosave sends, how refusals and conflicts leave the state, the
// validation, and what happens to lines still waiting when the page lets go.

#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// The count "c1" and the restaurant "r1" in these paths must match the ids in the JSON helpers and
// in SetUp().
const char* const kSessionLines = "/stock-inventory-counts/c1/lines";
const char* const kSessionValidate = "/stock-inventory-counts/c1/validate";
const char* const kSessionDetail = "/stock-inventory-counts/c1";
const char* const kSessionList = "/stock-inventory-counts/by-resto/r1";

// Without a counted quantity both quantite_reelle and ecart are sent as null, with their keys
// present. Otherwise the difference is counted minus expected: 10 against 12 gives -2.
QJsonObject sessionLineJson(const QString& id, double theorique, std::optional<double> reelle = {}) {
    return QJsonObject{{"id", id},
                       {"inventory_item_id", QString(u"item-"_s + id)},
                       {"inventory_item_libelle", QString(u"Article "_s + id)},
                       {"inventory_item_unite", "kg"},
                       {"quantite_theorique", theorique},
                       {"quantite_reelle", reelle ? QJsonValue(*reelle) : QJsonValue()},
                       {"ecart", reelle ? QJsonValue(*reelle - theorique) : QJsonValue()}};
}

// The three lines stay uncounted whatever the arguments are. comptees changes only the counter,
// which lets a test recognize the answer it got by lignes_comptees.
QJsonObject sessionCountJson(const QString& statut = u"EN_COURS"_s, int comptees = 0) {
    return QJsonObject{{"id", "c1"},
                       {"statut", statut},
                       {"date_inventaire", "2025-03-05T08:00:00"},
                       {"id_resto", "r1"},
                       {"lignes", QJsonArray{sessionLineJson(u"l1"_s, 12), sessionLineJson(u"l2"_s, 4),
                                             sessionLineJson(u"l3"_s, 1)}},
                       {"total_lignes", 3},
                       {"lignes_comptees", comptees},
                       {"lignes_avec_ecart", 0},
                       {"created_at", "2025-03-05T07:00:00Z"},
                       {"updated_at", "2025-03-05T07:00:00Z"}};
}

// The code is the same for each refusal, so the messages the tests expect must be told apart by
// the HTTP status (400, 403 or 409) and not by this code.
QJsonObject inventaireRefusal(const char* message) {
    return QJsonObject{{"detail", QJsonObject{{"code", "REFUS"}, {"message", message}}}};
}

// The ids and counted quantities of one PATCH body, as "l1=12.5 l2 ...".
QString inventaireSentLines(const test::RecordedRequest& request) {
    QStringList parts;
    for (const QJsonValue& value : request.jsonObject().value("lignes"_L1).toArray()) {
        const QJsonObject line = value.toObject();
        QString text = line.value("id"_L1).toString();
        // A line sent without its quantity shows as a bare id, so a missing value can't be
        // mistaken for a zero.
        if (line.contains("quantite_reelle"_L1)) {
            text += u'=' + QString::number(line.value("quantite_reelle"_L1).toDouble());
        }
        parts << text;
    }
    return parts.join(u' ');
}

// Members are destroyed in reverse order: the subscription first, then the container, then the
// session and the back-end they use. Keep that order when adding one.
class SessionInventaireFormTest : public ::testing::Test {
  protected:
    // Registers an answer that succeeds for each route the form uses; a test replaces the one it
    // is about. The PATCH answer says one line is counted and the validation answer says three,
    // which tells them apart in the state.
    void SetUp() override {
        backend.on("PATCH", kSessionLines, StandInResponse::json(sessionCountJson(u"EN_COURS"_s, 1)));
        backend.on("POST", kSessionValidate, StandInResponse::json(sessionCountJson(u"VALIDE"_s, 3)));
        backend.on("GET", kSessionDetail, StandInResponse::json(sessionCountJson()));
        backend.on("GET", kSessionList, StandInResponse::json(QJsonArray{sessionCountJson()}));
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        // Stands for the open page. The form lives as long as this subscription, and closing it is
        // how the tests leave the page.
        watching = container->scope().listen(sessionInventaireFormProvider(u"c1"_s),
                                             [](const SessionInventaireFormState&) {});
    }
    SessionInventaireFormNotifier& form() {
        return container->notifier(sessionInventaireFormProvider(u"c1"_s));
    }
    // Reads the state again at each call, which the waitUntil() conditions rely on to see it
    // change.
    const SessionInventaireFormState& state() { return form().state(); }
    // Exactly the autosave's quiet period, on the fake clock, so no real time passes.
    void quiet() { session.clock->advance(500ms); }
    int patches() { return backend.count("PATCH", kSessionLines); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription watching;
};

struct TypedQuantityCase {
    const char* text;
    std::optional<double> value;
};

TEST_F(SessionInventaireFormTest, AKeystrokeRecordsItsValueAndQueuesOnlyNumbers) {
    // The rows are typed one after the other into the same line. The three numbers come first and
    // queue it, and the texts after them change its recorded value to "none" without queuing it
    // again. Comma and point are both decimal separators, but two of them make no number.
    const TypedQuantityCase cases[] = {
        {"12,5", 12.5},
        {" 3 ", 3.0},
        {"0", 0.0},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2,3", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const TypedQuantityCase& c : cases) {
        SCOPED_TRACE(c.text);
        form().setQuantiteReelle(u"l9"_s, QString::fromUtf8(c.text));
        // Checked before the value, because value() on a missing key would return an empty
        // optional too and hide that nothing was recorded.
        ASSERT_TRUE(state().edited.contains(u"l9"_s));
        EXPECT_EQ(state().edited.value(u"l9"_s), c.value);
    }
    // Far beyond a double: no number, never Infinity.
    const QString huge = u"1"_s + QString(400, u'0');
    // 1 followed by 400 zeros, while the largest double is about 1.8e308.
    form().setQuantiteReelle(u"l8"_s, huge);
    EXPECT_TRUE(state().edited.contains(u"l8"_s));
    EXPECT_FALSE(state().edited.value(u"l8"_s).has_value());
    // Only the numbers queued the line, once.
    EXPECT_EQ(state().dirty, QList<QString>{u"l9"_s});
    // The status turns to saving as soon as a number is typed, before a request has left.
    EXPECT_EQ(state().saveStatus, InventoryLineSaveStatus::saving);
}

TEST_F(SessionInventaireFormTest, AnEmptiedFieldQueuesNothingAndKeepsTheStatus) {
    form().setQuantiteReelle(u"l1"_s, u""_s);
    EXPECT_TRUE(state().dirty.isEmpty());
    EXPECT_EQ(state().saveStatus, InventoryLineSaveStatus::idle);
    // Goes past the moment an autosave would have started, so that the zero below means something.
    quiet();
    // Lets real events run for a moment, giving a request sent by mistake the time to reach the
    // back-end.
    test::runEventsFor(30ms);
    EXPECT_EQ(patches(), 0);
    // The line reads as uncounted although the server had a value.
    StockInventoryLine counted =
        StockInventoryLine::fromJson(Json::parse(R"({"id":"l1","inventory_item_id":"a",
        "quantite_theorique":12,"quantite_reelle":10,"ecart":-2})"));
    // An edit without a value hides the server's 10. If the edit were ignored, the line would
    // still read as counted.
    EXPECT_TRUE(state().isUncounted(counted));
    // The server's difference of -2 is not shown either, as there is no counted quantity left to
    // compare.
    EXPECT_FALSE(state().difference(counted).has_value());
}

TEST_F(SessionInventaireFormTest, AQuietHalfSecondSendsTheTypedNumberThenShowsSaved) {
    form().setQuantiteReelle(u"l1"_s, u"12,5"_s);
    // One millisecond short of the quiet period; the last one is added below, which pins the delay
    // to 500 ms.
    session.clock->advance(499ms);
    test::runEventsFor(30ms);
    EXPECT_EQ(patches(), 0);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("PATCH", kSessionLines, 1));
    // The exact body: the typed "12,5" leaves as the JSON number 12.5, with only the line's id
    // beside it.
    EXPECT_EQ(backend.lastRequest("PATCH", kSessionLines)->body,
              R"({"lignes":[{"id":"l1","quantite_reelle":12.5}]})");
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    // The typed value is dropped once the server has it; from here on the count in the answer is
    // what the form reads.
    EXPECT_TRUE(state().edited.isEmpty());
    EXPECT_TRUE(state().saving.isEmpty());
    ASSERT_TRUE(state().count.has_value());
    EXPECT_EQ(state().count->lignesComptees, 1);
}

TEST_F(SessionInventaireFormTest, ABurstOfTypingLeavesInOneRequestInFirstTypedOrder) {
    // On the clock of this test, l2 is typed at 0 ms, l1 at 300 ms, and l3 and l2 at 600 ms. Each
    // keystroke restarts the quiet period, so the request leaves at 1100 ms and not at 500 ms.
    form().setQuantiteReelle(u"l2"_s, u"4"_s);
    session.clock->advance(300ms);
    form().setQuantiteReelle(u"l1"_s, u"10"_s);
    session.clock->advance(300ms);
    form().setQuantiteReelle(u"l3"_s, u"1,5"_s);
    // Typing l2 a second time changes its value to 5 but keeps its first place in the queue, hence
    // "l2=5" at the head of the request.
    form().setQuantiteReelle(u"l2"_s, u"5"_s);
    session.clock->advance(499ms);
    test::runEventsFor(20ms);
    EXPECT_EQ(patches(), 0);
    session.clock->advance(1ms);
    ASSERT_TRUE(backend.waitForRequests("PATCH", kSessionLines, 1));
    EXPECT_EQ(inventaireSentLines(*backend.lastRequest("PATCH", kSessionLines)), u"l2=5 l1=10 l3=1.5"_s);
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    // Leaves time for a second request from an earlier keystroke's timer before counting.
    test::runEventsFor(20ms);
    EXPECT_EQ(patches(), 1);
}

TEST_F(SessionInventaireFormTest, ANumberTypedDuringTheRequestKeepsItsValueAndLeavesNext) {
    // Held so that the test can type while the first request is still on its way.
    backend.on("PATCH", kSessionLines,
               StandInResponse::json(sessionCountJson(u"EN_COURS"_s, 1)).heldUntilReleased());
    form().setQuantiteReelle(u"l1"_s, u"8"_s);
    quiet();
    ASSERT_TRUE(backend.waitForHeld(1));
    // The line has moved from dirty to saving, which is what lets a new value for it be queued
    // again.
    EXPECT_EQ(state().saving, QList<QString>{u"l1"_s});
    form().setQuantiteReelle(u"l1"_s, u"9"_s);
    // Replaced before the release, so the second request is answered at once and does not get held
    // in turn.
    backend.on("PATCH", kSessionLines, StandInResponse::json(sessionCountJson(u"EN_COURS"_s, 1)));
    backend.releaseHeld();
    // The answer does not overwrite the newer value, which leaves at once in the same run.
    ASSERT_TRUE(backend.waitForRequests("PATCH", kSessionLines, 2));
    EXPECT_EQ(inventaireSentLines(backend.requests("PATCH", kSessionLines).at(1)), u"l1=9"_s);
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    // Empty only now that the 9 has been acknowledged as well.
    EXPECT_TRUE(state().edited.isEmpty());
}

TEST_F(SessionInventaireFormTest, ARefusedSaveKeepsTheLinesForTheNextNumber) {
    backend.on("PATCH", kSessionLines, StandInResponse::json(inventaireRefusal("Interdit"), 403));
    form().setQuantiteReelle(u"l1"_s, u"10"_s);
    quiet();
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::error; }));
    EXPECT_EQ(state().saveError, u"Vous n'avez pas les droits pour cette action."_s);
    // The refused line goes back from saving to dirty and its value stays in edited below; losing
    // either would drop what the user typed.
    EXPECT_EQ(state().dirty, QList<QString>{u"l1"_s});
    EXPECT_TRUE(state().saving.isEmpty());
    EXPECT_EQ(state().edited.value(u"l1"_s), 10.0);
    // No retry on its own.
    session.clock->advance(5s);
    test::runEventsFor(30ms);
    EXPECT_EQ(patches(), 1);
    // An emptied field clears the message but neither queues nor changes the status.
    form().setQuantiteReelle(u"l2"_s, u""_s);
    EXPECT_FALSE(state().saveError.has_value());
    // Nothing was sent since the refusal, so the status must keep saying that a line is unsaved.
    EXPECT_EQ(state().saveStatus, InventoryLineSaveStatus::error);

    backend.on("PATCH", kSessionLines, StandInResponse::json(sessionCountJson(u"EN_COURS"_s, 2)));
    // A new number starts the autosave again, and it takes the refused line along, ahead of the
    // new one: "l1=10 l3=2".
    form().setQuantiteReelle(u"l3"_s, u"2"_s);
    quiet();
    ASSERT_TRUE(backend.waitForRequests("PATCH", kSessionLines, 2));
    EXPECT_EQ(inventaireSentLines(*backend.lastRequest("PATCH", kSessionLines)), u"l1=10 l3=2"_s);
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
}

TEST_F(SessionInventaireFormTest, AConflictDropsTheEditsAndReloadsTheCount) {
    // Keeps the detail provider listened to, so that reloading it shows as a second GET.
    ProviderSubscription detail =
        container->scope().listen(stockInventoryCountDetailProvider(u"c1"_s), [](const auto&) {});
    // Waits for the first load, or the second GET expected at the end could not be told from it.
    ASSERT_TRUE(backend.waitForRequests("GET", kSessionDetail, 1));
    backend.on("PATCH", kSessionLines, StandInResponse::json(inventaireRefusal("Déjà validé"), 409));
    form().setQuantiteReelle(u"l1"_s, u"10"_s);
    // An emptied field is an edit as well, although it is not queued, and the conflict must drop
    // it with the rest.
    form().setQuantiteReelle(u"l2"_s, u""_s);
    quiet();
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::error; }));
    EXPECT_EQ(state().saveError, u"Cet inventaire a déjà été validé."_s);
    // The form keeps no count of its own after a conflict, so the page has to take the one the
    // detail reloads.
    EXPECT_FALSE(state().count.has_value());
    EXPECT_TRUE(state().edited.isEmpty());
    EXPECT_TRUE(state().dirty.isEmpty());
    EXPECT_TRUE(state().saving.isEmpty());
    EXPECT_TRUE(backend.waitForRequests("GET", kSessionDetail, 2));
}

TEST_F(SessionInventaireFormTest, ValidatingSendsWaitingLinesFirstAndReloadsTheList) {
    // The list needs a listener and a finished first load, so that a second GET can only be a
    // reload.
    ProviderSubscription list =
        container->scope().listen(stockInventoryCountsListProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", kSessionList, 1));
    // The clock is not moved, so this line is still waiting when validate() is called.
    form().setQuantiteReelle(u"l1"_s, u"12"_s);
    EXPECT_TRUE(test::runTask(form().validate()));
    // Fatal, as the next lines index into the requests. The first is the GET of the list, which
    // puts the PATCH at 1 and the POST at 2.
    ASSERT_GE(backend.requests().size(), 3);
    EXPECT_EQ(backend.requests().at(1).method, "PATCH");
    EXPECT_EQ(backend.requests().at(2).method, "POST");
    // Back to idle and not "saved": the form starts clean once the count is validated.
    EXPECT_EQ(state().saveStatus, InventoryLineSaveStatus::idle);
    EXPECT_FALSE(state().isValidating);
    EXPECT_TRUE(state().edited.isEmpty() && state().dirty.isEmpty() && state().saving.isEmpty());
    ASSERT_TRUE(state().count.has_value());
    EXPECT_EQ(state().count->statut, InventoryCountStatut::valide);
    EXPECT_TRUE(backend.waitForRequests("GET", kSessionList, 2));
}

TEST_F(SessionInventaireFormTest, AFailedSaveSendsNoValidation) {
    backend.on("PATCH", kSessionLines, StandInResponse::json(inventaireRefusal("Interdit"), 403));
    form().setQuantiteReelle(u"l1"_s, u"12"_s);
    EXPECT_FALSE(test::runTask(form().validate()));
    EXPECT_EQ(patches(), 1);
    // Had the validation been sent after the refused save, the count would have been closed
    // without the typed quantity.
    EXPECT_EQ(backend.count("POST", kSessionValidate), 0);
    EXPECT_EQ(state().saveError, u"Vous n'avez pas les droits pour cette action."_s);
}

TEST_F(SessionInventaireFormTest, AValidationRefusedForUncountedLinesBlocksTheNextUntilANumberIsSaved) {
    backend.on("POST", kSessionValidate,
               StandInResponse::json(inventaireRefusal("Lignes non comptées"), 400));
    // No line is waiting, so validate() goes straight to the POST.
    EXPECT_FALSE(test::runTask(form().validate()));
    EXPECT_EQ(state().saveError, u"Toutes les lignes doivent être comptées."_s);
    EXPECT_EQ(state().saveStatus, InventoryLineSaveStatus::error);
    EXPECT_FALSE(test::runTask(form().validate()));
    // Still one POST: the second attempt was turned down by the form itself, without asking the
    // server again.
    EXPECT_EQ(backend.count("POST", kSessionValidate), 1);

    backend.on("POST", kSessionValidate, StandInResponse::json(sessionCountJson(u"VALIDE"_s, 3)));
    // A saved number lifts the block, and the second POST counted below is the one that succeeds.
    form().setQuantiteReelle(u"l3"_s, u"1"_s);
    quiet();
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    EXPECT_TRUE(test::runTask(form().validate()));
    EXPECT_EQ(backend.count("POST", kSessionValidate), 2);
}

TEST_F(SessionInventaireFormTest, AValidationConflictDropsEditsAndOtherFailuresKeepThem) {
    backend.on("POST", kSessionValidate, StandInResponse::json(inventaireRefusal("Déjà validé"), 409));
    EXPECT_FALSE(test::runTask(form().validate()));
    EXPECT_EQ(state().saveError, u"Cet inventaire a déjà été validé."_s);
    // The flag must come back down after a failure as well as after a success.
    EXPECT_FALSE(state().isValidating);

    backend.on("POST", kSessionValidate, StandInResponse::json(inventaireRefusal("Réservé"), 403));
    // The form still accepts and saves numbers after a conflict.
    form().setQuantiteReelle(u"l1"_s, u"3"_s);
    quiet();
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    EXPECT_FALSE(test::runTask(form().validate()));
    EXPECT_EQ(state().saveError, u"Vous n'avez pas les droits pour cette action."_s);
    EXPECT_FALSE(state().isValidating);
}

TEST_F(SessionInventaireFormTest, LeavingBeforeTheQuietPeriodStillSendsTheLineOnce) {
    ProviderSubscription list =
        container->scope().listen(stockInventoryCountsListProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", kSessionList, 1));
    form().setQuantiteReelle(u"l1"_s, u"7"_s);
    // The emptied field must not travel with the last request.
    form().setQuantiteReelle(u"l2"_s, u""_s);
    session.clock->advance(200ms);
    // Closes the only subscription 300 ms before the autosave was due. The waiting line has to
    // leave now, without the clock moving.
    watching.close();
    ASSERT_TRUE(backend.waitForRequests("PATCH", kSessionLines, 1));
    EXPECT_EQ(inventaireSentLines(*backend.lastRequest("PATCH", kSessionLines)), u"l1=7"_s);
    // Its answer reloads the list; nothing else leaves later.
    EXPECT_TRUE(backend.waitForRequests("GET", kSessionList, 2));
    // Goes well past the rest of the quiet period, so a timer that outlived the form would have
    // sent the line a second time.
    session.clock->advance(2s);
    test::runEventsFor(30ms);
    EXPECT_EQ(patches(), 1);
    // Asked of the container and not through form(), whose call to notifier() could bring the
    // provider back.
    EXPECT_FALSE(container->exists(sessionInventaireFormProvider(u"c1"_s)));
}

TEST_F(SessionInventaireFormTest, LeavingAfterASaveReloadsTheList) {
    ProviderSubscription list =
        container->scope().listen(stockInventoryCountsListProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", kSessionList, 1));
    form().setQuantiteReelle(u"l1"_s, u"7"_s);
    quiet();
    ASSERT_TRUE(test::waitUntil([&] { return state().saveStatus == InventoryLineSaveStatus::saved; }));
    // The line has already been saved, so leaving has nothing more to send, as the single PATCH
    // below shows. The list must still be reloaded for its counters to be up to date.
    watching.close();
    EXPECT_TRUE(backend.waitForRequests("GET", kSessionList, 2));
    EXPECT_EQ(patches(), 1);
}

TEST(SessionInventaireFormStateTest, ReadsALineAndPrintsItself) {
    const StockInventoryLine line{
        .id = u"l1"_s, .inventoryItemId = u"a"_s, .quantiteTheorique = 12, .quantiteReelle = 10, .ecart = -2};
    SessionInventaireFormState state;
    // Without an edit, the counted quantity and the difference are those of the line itself.
    EXPECT_EQ(state.countedValue(line), 10.0);
    EXPECT_EQ(state.difference(line), -2.0);
    state.edited.insert(u"l1"_s, 12.5);
    EXPECT_EQ(state.countedValue(line), 12.5);
    // The difference follows the edit and not the line's own -2: 12.5 counted against 12 expected
    // gives 0.5.
    EXPECT_EQ(state.difference(line), 0.5);
    SessionInventaireFormState same = state;
    EXPECT_EQ(same, state);
    // Equal states must have equal hashes, as Qt's hash containers require.
    EXPECT_EQ(qHash(same), qHash(state));
    // Changes the queue alone, to show that the comparison takes it into account.
    same.dirty.append(u"l1"_s);
    EXPECT_NE(same, state);
    EXPECT_EQ(SessionInventaireFormState().toString(),
              u"SessionInventaireFormState(count: null, edited: {}, dirty: [], saving: [], "
              u"saveStatus: InventoryLineSaveStatus.idle, saveError: null, isValidating: false)"_s);
}

}  // namespace
}  // namespace tavik::stocks
