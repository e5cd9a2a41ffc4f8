/*
 * Checks the guest-session providers against stored preferences: loading, publishing a change,
 * writing it back, and behaving when the stored text is bad or a write fails. Tests seed the
 * preferences first and then call start(), which builds a container that reads them. Values that
 * load asynchronously are reached by running the provider's future or flushing events. The
 * preferences outlive a container, so looping tests drop it and start again on new stored values.
 */
#include "core/observability/log_capture.h"
#include "core/offline/offline_test_session.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/google_review_prompt_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::RecordedRequest;
using test::StandInBackend;
using test::StandInResponse;
using namespace std::chrono_literals;

class ClientWebStateTest : public ::testing::Test {
  protected:
    // Anything a provider should find in storage has to be set before the providers are first
    // read, so tests seed the preferences before calling this. The clock is set back to the same
    // instant each time.
    void start() {
        session.clock->setNow(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }
    // Runs the future to its end, so the first call also waits for the stored session to load.
    // Later calls return the current value.
    ClientInfosState sessionValue() { return test::runTask(container->future(currentClientStateProvider)); }

    StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last and therefore destroyed first, while the backend and session it was built on
    // still exist.
    std::unique_ptr<ProviderContainer> container;
};

// Ordering is refused by default, which lets a test show that the table built from the scan allows
// ordering all the same.
QrCodePublicResp scanOfTable4(std::optional<bool> ordering = false) {
    return QrCodePublicResp{.idResto = u"r1"_s,
                            .idTable = u"t4"_s,
                            .tableNumero = 4,
                            .paymentMode = PaymentMode::payAtEnd,
                            .isTableService = std::nullopt,
                            .orderingEnabled = ordering};
}

RestoPublicResp bistro() {
    return RestoPublicResp{.id = u"r1"_s, .nom = u"Bistrot"_s, .adresse = u"12 rue"_s, .isOpen = true};
}

TEST_F(ClientWebStateTest, NothingStoredLoadsEmpty) {
    start();
    EXPECT_EQ(sessionValue(), ClientInfosState{});
    EXPECT_TRUE(test::runTask(container->future(currentAndPastClientIdsProvider)).isEmpty());
    // Qt treats a null and an empty QString as equal, so this accepts either as "no payment
    // session".
    EXPECT_EQ(test::runTask(container->future(lastPaymentSessionIdProvider)), QString());
}

TEST_F(ClientWebStateTest, MalformedStoredSessionLoadsEmptyAndIsLogged) {
    // Starts capturing before the provider is read, because the message is logged during loading.
    test::LogCapture logs;
    session.prefs->setString(u"ff_clientInfosState"_s, u"{not json"_s);
    start();
    EXPECT_EQ(sessionValue(), ClientInfosState{});
    EXPECT_TRUE(logs.all().contains(u"currentClientStateProvider: hydratation shared_preferences echouee"_s));
}

TEST_F(ClientWebStateTest, OperationsPublishThenStore) {
    start();
    // Called for its effect: the load is finished before the operations start, so they work on a
    // loaded state.
    sessionValue();
    auto& notifier = container->notifier(currentClientStateProvider);
    notifier.applyResolved(false, scanOfTable4(), bistro());
    notifier.applyCommande(u"cmd-1"_s, u"42"_s);
    notifier.applyClient(u"Léa"_s, u"cl-1"_s);
    notifier.setBlockedCommande();

    ClientInfosState full = sessionValue();
    ASSERT_TRUE(full.table);
    EXPECT_TRUE(full.table->orderingEnabled) << "a scan refusing orders still gives an ordering table";
    EXPECT_FALSE(full.table->isTableService);
    // A scan carries no creation time, so the table gets the epoch instead of the current time.
    // Equal scans therefore give equal tables.
    EXPECT_EQ(full.table->createdAt.toMSecsSinceEpoch(), 0);
    EXPECT_TRUE(full.blockedCommande);
    // Parses the stored text back and compares whole states, so a field that is published but not
    // stored would show here.
    EXPECT_EQ(ClientInfosState::fromJson(Json::parse(*session.prefs->getString(u"ff_clientInfosState"_s))),
              full);

    // A new scan lifts the block and keeps the order, the customer and the name.
    notifier.applyResolved(true, scanOfTable4(true), bistro());
    ClientInfosState resolved = sessionValue();
    EXPECT_FALSE(resolved.blockedCommande);
    EXPECT_TRUE(resolved.isClickAndCollect);
    EXPECT_EQ(resolved.idCommande, u"cmd-1"_s);
    EXPECT_EQ(resolved.clientName, u"Léa"_s);

    // Forgets the order id, customer id and order number. The name, table, restaurant, scan and
    // click-and-collect flag stay, so the guest can order again without scanning.
    notifier.clearCommandeCache();
    const ClientInfosState cleared = sessionValue();
    // The expression is false only when all three optionals are empty.
    EXPECT_FALSE(cleared.idCommande || cleared.idClient || cleared.numeroCommande);
    EXPECT_EQ(cleared.clientName, u"Léa"_s);
    EXPECT_EQ(cleared.table, resolved.table);
    EXPECT_EQ(cleared.resto, resolved.resto);
    EXPECT_EQ(cleared.qrCodeResolved, resolved.qrCodeResolved);
    EXPECT_TRUE(cleared.isClickAndCollect);

    notifier.reset();
    EXPECT_EQ(sessionValue(), ClientInfosState{});
}

TEST_F(ClientWebStateTest, AWriteFailureKeepsTheNewValue) {
    test::LogCapture logs;
    start();
    sessionValue();
    // Set after the load, so only the write made by the next call fails. The new value must stay
    // visible in memory, and the failure goes to the log.
    session.prefs->setWritesFail(true);
    container->notifier(currentClientStateProvider).applyCommandeId(u"cmd-9"_s);
    EXPECT_EQ(sessionValue().idCommande, u"cmd-9"_s);
    EXPECT_TRUE(logs.all().contains(u"currentClientStateProvider: persistance shared_preferences echouee"_s));
}

// New ids go to the front, an id already known moves there instead of appearing twice, and the
// list stops at five.
TEST_F(ClientWebStateTest, ClientIdsNewestFirstFiveAtMost) {
    struct Case {
        QStringList stored;
        QString added;
        QStringList expected;
    };
    // With a to e stored, adding f drops e, the oldest. Adding b to a, b, c gives b, a, c. Adding
    // blanks to a list that holds a blank adds nothing and also leaves the stored blank out of the
    // result.
    const Case cases[] = {
        {{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, u"f"_s, {u"f"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {{u"a"_s, u"b"_s, u"c"_s}, u"b"_s, {u"b"_s, u"a"_s, u"c"_s}},
        {{u"a"_s, u" "_s}, u"  "_s, {u"a"_s}},
        {{}, u""_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.toStdString());
        session.prefs->setStringList(u"ff_currentAndPastClientIds"_s, c.stored);
        start();
        test::runTask(container->future(currentAndPastClientIdsProvider));
        container->notifier(currentAndPastClientIdsProvider).addClientId(c.added);
        EXPECT_EQ(test::runTask(container->future(currentAndPastClientIdsProvider)), c.expected);
        EXPECT_EQ(session.prefs->getStringList(u"ff_currentAndPastClientIds"_s), c.expected);
        // Drops the container before the next case rewrites the preferences, so no provider from
        // this pass is still alive when they change.
        container.reset();
    }
}

TEST_F(ClientWebStateTest, LastPaymentSessionIdIsStoredAndCleared) {
    start();
    test::runTask(container->future(lastPaymentSessionIdProvider));
    container->notifier(lastPaymentSessionIdProvider).set(u"cs_1"_s);
    EXPECT_EQ(session.prefs->getString(u"tavik.lastPaymentSessionId"_s), u"cs_1"_s);
    container->notifier(lastPaymentSessionIdProvider).clear();
    // Clearing removes the key itself and does not store an empty string under it.
    EXPECT_FALSE(session.prefs->contains(u"tavik.lastPaymentSessionId"_s));
    EXPECT_EQ(test::runTask(container->future(lastPaymentSessionIdProvider)), QString());
}

TEST_F(ClientWebStateTest, StoredLanguageIsTakenOnlyWhenItIsExactlyOneOfTheNine) {
    struct Case {
        std::optional<QString> stored;
        QString expected;
    };
    // The match is exact: "EN" fails on case, "fr-FR" on its region suffix, and "ru" is not one of
    // the languages offered. Each of them falls back to French, as do an empty string and a
    // missing key.
    const Case cases[] = {
        {std::nullopt, u"fr"_s}, {u""_s, u"fr"_s},   {u"de"_s, u"de"_s},
        {u"EN"_s, u"fr"_s},      {u"ru"_s, u"fr"_s}, {u"fr-FR"_s, u"fr"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(u"(none)"_s).toStdString());
        session.prefs->remove(u"tavik.clientWeb.locale"_s);
        // Keeps "no key" and "empty text" apart, as they are separate cases.
        if (c.stored) {
            session.prefs->setString(u"tavik.clientWeb.locale"_s, *c.stored);
        }
        start();
        EXPECT_EQ(container->read(localeProvider), u"fr"_s) << "French until the store answers";
        // The first read above starts the load, and flushing the events lets its answer arrive.
        test::flushEvents();
        EXPECT_EQ(container->read(localeProvider), c.expected);
        container.reset();
    }
}

TEST_F(ClientWebStateTest, AChoiceMadeBeforeTheStoreAnswersStays) {
    session.prefs->setString(u"tavik.clientWeb.locale"_s, u"de"_s);
    start();
    // Called before any events run, so the stored "de" has not been delivered yet. When it arrives
    // it must not replace the guest's choice of "it".
    container->notifier(localeProvider).setLocale(u"it"_s);
    test::flushEvents();
    EXPECT_EQ(container->read(localeProvider), u"it"_s);
    EXPECT_EQ(session.prefs->getString(u"tavik.clientWeb.locale"_s), u"it"_s);

    int changes = 0;
    // Subscribing does not report the current value, so the counter stays at 0 until a change is
    // published.
    auto listening = container->listen(localeProvider, [&](const QString&) { ++changes; });
    session.prefs->setWritesFail(true);
    container->notifier(localeProvider).setLocale(u"it"_s);
    EXPECT_EQ(changes, 0) << "the language already shown changes and stores nothing";
}

// The limit is strict: exactly fourteen days after the last showing is still too early, and one
// second more is enough. A stored text that is not a date counts as never shown.
TEST_F(ClientWebStateTest, ReviewInvitationAtMostOnceEveryFourteenDays) {
    const QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    struct Case {
        std::optional<QString> stored;
        bool expected;
    };
    // Stored times are written in local time, for which Qt's ISODate format adds no offset. The
    // reader must take them as local, or the two cases one second apart would give wrong answers
    // in other time zones.
    const Case cases[] = {
        {std::nullopt, true},
        {u"pas une date"_s, true},
        {now.addDays(-14).toLocalTime().toString(Qt::ISODate), false},
        {now.addDays(-14).addSecs(-1).toLocalTime().toString(Qt::ISODate), true},
        {now.addDays(-3).toLocalTime().toString(Qt::ISODate), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(u"(none)"_s).toStdString());
        session.prefs->remove(u"tavik.googleReviewPromptLastShownAt"_s);
        if (c.stored) {
            session.prefs->setString(u"tavik.googleReviewPromptLastShownAt"_s, *c.stored);
        }
        start();
        EXPECT_EQ(container->notifier(googleReviewPromptProvider).shouldShow(), c.expected);
        container.reset();
    }
    start();
    container->notifier(googleReviewPromptProvider).markShown();
    EXPECT_FALSE(container->notifier(googleReviewPromptProvider).shouldShow());
    // Moves the test clock by 336 hours and one second, just past the limit, so the time recorded
    // by markShown no longer holds the invitation back.
    session.clock->advance(std::chrono::hours(14 * 24) + 1s);
    EXPECT_TRUE(container->notifier(googleReviewPromptProvider).shouldShow());
}

}  // namespace
}  // namespace tavik::client_web
