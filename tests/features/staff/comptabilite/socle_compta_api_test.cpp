// The bookkeeping client and its providers over the stand-in back-end.

#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"

#include "core/api/app_exception.h"
#include "core/api/ecriture_comptable_options.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

// Builds one page of roots, numbered on from the offset so that no id comes twice across pages. A
// count of 0 gives an empty array, which is what a request past the end receives.
QJsonArray racines(int from, int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"id", u"r%1"_s.arg(from + i)},
                                {"numero", QString::number(100000 + from + i)},
                                {"libelle", "Compte"},
                                {"classe", 6}});
    }
    return list;
}

// The smallest page used here that can be read: it carries the journal's id, code and label, with
// no entries and both totals as text.
QJsonObject pageVide() {
    return QJsonObject{{"id_journal", "j1"},        {"journal_code", "VT"}, {"journal_libelle", "Ventes"},
                       {"ecritures", QJsonArray{}}, {"total_debit", "0"},   {"total_credit", "0"}};
}

// Tests run against the real client and providers. The container is declared last, so it is
// destroyed before the session and back-end that its overrides use.
class SocleComptaApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    // The client is taken from its provider, so it works with the back-end and clock put in place
    // by the overrides, as the other providers do.
    SocleComptaApi& api() { return *container->read(socleComptaApiProvider); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SocleComptaApiTest, EntriesQueryKeepsItsOrderAndLeavesBlankSearchesOut) {
    backend.on("GET", "/etats-comptables/journaux/j 1/ecritures", StandInResponse::json(pageVide()));
    // The journal id holds a space to check that it arrives as one path segment once decoded. The
    // search text is empty rather than absent, and must leave no "q=" in the query.
    EcrituresQuery query{.restoId = u"r1"_s,
                         .journalId = u"j 1"_s,
                         .dateDebut = QDate(2025, 3, 1),
                         .dateFin = QDate(2025, 3, 31),
                         .q = u""_s,
                         .inclureBrouillons = false,
                         .offset = 0,
                         .limit = 25};
    test::runTask(api().listerEcritures(query));
    const auto* sent = backend.lastRequest("GET", "/etats-comptables/journaux/j 1/ecritures");
    ASSERT_NE(sent, nullptr);
    // The whole query is compared as one string, so a parameter added, lost or moved fails the
    // test as well as a wrong value.
    EXPECT_EQ(
        sent->query.query(QUrl::FullyDecoded),
        u"id_resto=r1&date_debut=2025-03-01&date_fin=2025-03-31&inclure_brouillons=false&offset=0&limit=25"_s);

    // With a text to search, q takes its place between the end date and the drafts flag, and the
    // offset is sent as given.
    query.q = u"loyer mars"_s;
    query.inclureBrouillons = true;
    query.offset = 50;
    test::runTask(api().listerEcritures(query));
    sent = backend.lastRequest("GET", "/etats-comptables/journaux/j 1/ecritures");
    EXPECT_EQ(sent->query.query(QUrl::FullyDecoded),
              u"id_resto=r1&date_debut=2025-03-01&date_fin=2025-03-31&q=loyer mars&inclure_brouillons=true"
              u"&offset=50&limit=25"_s);

    // A page must come back: a null body is a malformed answer.
    backend.on("GET", "/etats-comptables/journaux/j 1/ecritures", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().listerEcritures(query)), JsonReadError);
}

TEST_F(SocleComptaApiTest, RootAccountsComeByPagesOfFiveHundredAtMostTwenty) {
    struct Case {
        int total;
        int requests;
    };
    // With 499 roots the first page is short and ends the reading. With 500 it is full, so a
    // second request is needed to learn that nothing follows. With 10000 the reading stops after
    // 20 full pages, and with 12000 it stops there too, leaving 2000 unread.
    for (const Case c : {Case{499, 1}, Case{500, 2}, Case{10000, 20}, Case{12000, 20}}) {
        // Requests are counted per case, so those of the case before must go first.
        backend.clearRequests();
        // The total is captured by value, because the handler stays registered after this turn of
        // the loop has ended.
        backend.on("GET", "/comptes-comptables/", [total = c.total](const test::RecordedRequest& request) {
            // The clamp gives a full page, the remainder or nothing. For 500 roots, offset 0 gives
            // 500 and offset 500 gives 0. For 12000, offset 9500 still gives 500.
            const int offset = request.queryItem("offset").toInt();
            return StandInResponse::json(racines(offset, std::clamp(total - offset, 0, 500)));
        });
        const QList<CompteComptableRacine> read = test::runTask(api().listerComptesRacines());
        EXPECT_EQ(read.size(), std::min(c.total, 10000)) << c.total;
        const QList<test::RecordedRequest> sent = backend.requests("GET", "/comptes-comptables/");
        ASSERT_EQ(sent.size(), c.requests) << c.total;
        // Offsets move by 500 from 0, so the twentieth request asks from 9500.
        EXPECT_EQ(sent.last().queryItem("offset"), QString::number((c.requests - 1) * 500));
        EXPECT_EQ(sent.last().queryItem("limit"), u"500"_s);
        // The roots are asked for without naming an establishment.
        EXPECT_FALSE(sent.last().hasQueryItem(u"id_resto"_s));
    }
}

TEST_F(SocleComptaApiTest, ChartMergesBothListsAndEitherFailureFailsIt) {
    backend.on("GET", "/comptes-comptables/",
               StandInResponse::json(QJsonArray{QJsonObject{
                   {"id", "r4"}, {"numero", "411"}, {"libelle", "Clients"}, {"classe", "TIERS"}}}));
    // Served in the wrong order on purpose of the check below: "4110" must come before "411B",
    // since the digit 0 has a lower character code than the letter B.
    backend.on("GET", "/ligne-comptes/",
               StandInResponse::json(QJsonArray{
                   QJsonObject{{"id", "a"}, {"numero", "411B"}, {"libelle", "B"}, {"id_compte", "r4"}},
                   QJsonObject{{"id", "b"}, {"numero", "4110"}, {"libelle", "A"}, {"id_compte", "r4"}}}));
    // The listener is held to the end of the test, so the provider stays watched while it is read,
    // invalidated and read again.
    const auto watching = container->listen(planComptableProvider, [](const auto&) {});
    const QList<PlanComptableEntree> rows = test::runTask(container->future(planComptableProvider));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].numero, u"4110"_s);
    EXPECT_EQ(rows[1].classe(), ClasseComptable::tiers);
    // The detailed accounts were asked for only once the roots had answered.
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].apiPath, u"/comptes-comptables/"_s);

    // Invalidating makes the next future read both lists again instead of giving the chart already
    // held. The roots still answer, so the failure comes from the detailed accounts alone and no
    // half-filled chart is given.
    container->invalidate(planComptableProvider);
    backend.on("GET", "/ligne-comptes/", StandInResponse::json(QJsonObject{{"detail", "Accès refusé"}}, 403));
    EXPECT_THROW(test::runTask(container->future(planComptableProvider)), AppException);
}

TEST_F(SocleComptaApiTest, ReversalSendsTheReasonOnceEvenWhenItsAnswerIsLost) {
    backend.on("POST", "/contre-passation/e1/contre-passer",
               StandInResponse::json(QJsonObject{{"new_ecriture_id", "e9"},
                                                 {"new_numero_ecriture", "OD-0042"},
                                                 {"original_ecriture_id", "e1"},
                                                 {"motif", "doublon"}}));
    const ContrePassationResultat done = test::runTask(api().contrePasser(u"e1"_s, u"doublon"_s));
    EXPECT_EQ(done.newNumeroEcriture, u"OD-0042"_s);
    // The body holds the reason and nothing else, as the entry's id is already in the path.
    EXPECT_EQ(backend.lastRequest("POST", "/contre-passation/e1/contre-passer")->jsonObject(),
              (QJsonObject{{"motif", "doublon"}}));

    // No answer within the client's time-out: failed, and never sent again.
    backend.clearRequests();
    backend.on("POST", "/contre-passation/e2/contre-passer", StandInResponse::empty(200).heldUntilReleased());
    auto outcome = std::make_shared<test::awaiting::TaskOutcome<ContrePassationResultat>>();
    // The call is started without waiting for its end, because the test has to move the clock
    // while the answer is held back.
    QCoro::Task<void> running = test::awaiting::awaitInto(api().contrePasser(u"e2"_s, u"doublon"_s), outcome);
    // The request must have reached the back-end before the clock moves, otherwise the time could
    // pass before there is anything to time out.
    ASSERT_TRUE(backend.waitForHeld(1));
    session.clock->advance(2h);
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->error);
    EXPECT_THROW(std::rethrow_exception(outcome->error), AppException);
    // One more hour leaves room for a delayed repeat to go out. A lost answer does not tell
    // whether the server made the reversal, so a second POST could reverse the entry twice.
    session.clock->advance(1h);
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", "/contre-passation/e2/contre-passer"), 1);
    backend.releaseHeld();

    // A server error is not repeated either, and keeps its status and code for the message.
    backend.on(
        "POST", "/contre-passation/e3/contre-passer",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "EXERCICE_CLOTURE"}, {"message", "Exercice clos"}}}},
            409));
    // Caught by hand, since the status and code inside the exception have to be read and not just
    // its type.
    try {
        test::runTask(api().contrePasser(u"e3"_s, u"doublon"_s));
        ADD_FAILURE() << "a 409 must fail";
    } catch (const AppException& e) {
        EXPECT_EQ(e.statusCode(), 409);
        EXPECT_EQ(e.code(), u"EXERCICE_CLOTURE"_s);
    }
    backend.on("POST", "/contre-passation/e4/contre-passer", StandInResponse::empty(503));
    EXPECT_THROW(test::runTask(api().contrePasser(u"e4"_s, u"doublon"_s)), AppException);
    session.clock->advance(1h);
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", "/contre-passation/e4/contre-passer"), 1);
}

TEST_F(SocleComptaApiTest, EqualEntryKeysShareOneRequestAndInvalidatingOneAsksAgain) {
    backend.on("GET", "/etats-comptables/journaux/j1/ecritures", StandInResponse::json(pageVide()));
    const EcrituresJournalCle cle{.restoId = u"r1"_s,
                                  .journalId = u"j1"_s,
                                  .dateDebut = QDate(2025, 3, 1),
                                  .dateFin = QDate(2025, 3, 31),
                                  .q = std::nullopt,
                                  .inclureBrouillons = false,
                                  .offset = 0,
                                  .limit = 25};
    // A separate copy, so sharing one request rests on the keys being equal in value and not on
    // their being the same object.
    EcrituresJournalCle memeCle = cle;
    const auto first = container->listen(ecrituresJournalProvider(cle), [](const auto&) {});
    const auto second = container->listen(ecrituresJournalProvider(memeCle), [](const auto&) {});
    test::runTask(container->future(ecrituresJournalProvider(memeCle)));
    EXPECT_EQ(backend.count("GET", "/etats-comptables/journaux/j1/ecritures"), 1);

    // Another offset is another page; invalidating the first key reads it again.
    EcrituresJournalCle page2 = cle;
    page2.offset = 25;
    const auto third = container->listen(ecrituresJournalProvider(page2), [](const auto&) {});
    test::runTask(container->future(ecrituresJournalProvider(page2)));
    EXPECT_EQ(backend.count("GET", "/etats-comptables/journaux/j1/ecritures"), 2);
    container->invalidate(ecrituresJournalProvider(cle));
    // Nobody asks for the future here: the key is still listened to, and that is enough for the
    // invalidation to send a third request.
    ASSERT_TRUE(backend.waitForRequests("GET", "/etats-comptables/journaux/j1/ecritures", 3));
    // An offset of 0 shows that the first key was read again. A request with 25 would mean that
    // page 2 had been refreshed in its place.
    EXPECT_EQ(backend.lastRequest("GET", "/etats-comptables/journaux/j1/ecritures")->queryItem(u"offset"_s),
              u"0"_s);
}

TEST(EcritureComptableOptions, CarryTheRetryCounterAndTheGivenContentType) {
    const RequestOptions json = optionsEcritureComptable();
    // The key is checked by its exact text, because a value missing under that name would read as
    // 0.
    EXPECT_EQ(json.extra.value(u"__retryAttempts"_s).toInt(), 1000);
    EXPECT_TRUE(json.headers.isEmpty());
    const RequestOptions upload = optionsEcritureComptable(QByteArray("multipart/form-data"));
    // The size is asserted before the first header is read, as indexing an empty list is not
    // allowed.
    ASSERT_EQ(upload.headers.size(), 1);
    EXPECT_EQ(upload.headers[0].second, QByteArray("multipart/form-data"));
}

}  // namespace
}  // namespace tavik::comptabilite
