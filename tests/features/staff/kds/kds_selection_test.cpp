/*
 * Checks how units are picked on the kitchen display and sent to the backend, and how a cooking
 * timer is drawn. Toggles edit one ordered list of unit ids. A submit matches that list against
 * the orders held by the kitchen notifier in the same container, sends PATCH requests and empties
 * the list, so orders must be loaded before a selection can be sent. The timer checks need no
 * container, because the current time is passed in as an argument.
 */
#include "features/staff/kds/state/kds_selection_notifier.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/kds/utils/kds_timer_face.h"
#include "kds_test_support.h"
#include "platform/state/provider_container.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace tavik;
using namespace tavik::kds;
using kds::test::frame;
using kds::test::line;

namespace {

WsOrderItem ofRun(WsOrderItem item, const char* tourneeId, bool requested = false) {
    item.tourneeId = QString::fromUtf8(tourneeId);
    item.isCancelRequested = requested;
    return item;
}

}  // namespace

TEST(KdsSelection, TogglesAndSelectionTests) {
    ProviderContainer container;
    KdsSelectionNotifier& selection = container.notifier(kdsSelectionProvider);
    // Run t1 is split over two lines: a1 and a2 wait, while a3 is under a cancel request. Group
    // toggles must leave a3 out.
    const QList<WsOrderItem> card = {ofRun(line("a", {"a1", "a2"}), "t1"), ofRun(line("b", {"b1"}), "t2"),
                                     ofRun(line("a", {"a3"}), "t1", true)};
    EXPECT_FALSE(isOrderTourneeSelected(card, {}, "t1"));
    EXPECT_FALSE(isOrderCardFullySelected(card, {}));

    // Starting with a2 shows that completing a run appends what is missing instead of rebuilding
    // the list: the result is a2, a1, not card order.
    selection.toggleItem({"a2"});
    selection.toggleTournee(card, "t1");  // partly selected: completed
    EXPECT_EQ(selection.state(), (QStringList{"a2", "a1"}));
    EXPECT_TRUE(isOrderTourneeSelected(card, selection.state(), "t1"));
    EXPECT_TRUE(isOrderTourneeSelected(card, selection.state(), "none"));  // no line qualifies
    EXPECT_FALSE(isOrderCardFullySelected(card, selection.state()));
    // The run now counts as fully selected although a3 is not in the list, so the same call takes
    // its units out again.
    selection.toggleTournee(card, "t1");
    EXPECT_TRUE(selection.state().isEmpty());

    selection.toggleCard(card);
    EXPECT_EQ(selection.state(), (QStringList{"a1", "a2", "b1"}));
    EXPECT_TRUE(isOrderCardFullySelected(card, selection.state()));
    selection.toggleCard(card);
    EXPECT_TRUE(selection.state().isEmpty());

    // A card whose only line is under request: only its own line selects it.
    const QList<WsOrderItem> requestedOnly = {ofRun(line("a", {"a3"}), "t1", true)};
    // With no line open to group selection the toggle changes nothing, and the card does not count
    // as full even when a3 is in the list. The run check differs: it is true when no line
    // qualifies.
    selection.toggleCard(requestedOnly);
    EXPECT_TRUE(selection.state().isEmpty());
    EXPECT_FALSE(isOrderCardFullySelected(requestedOnly, {"a3"}));
    selection.toggleItem({"a3"});
    EXPECT_EQ(selection.state(), QStringList{"a3"});
    selection.clear();
    EXPECT_TRUE(selection.state().isEmpty());
}

TEST(KdsSelection, SubmitSendsOneRequestPerOrderAndClears) {
    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    ProviderContainer container(session.overrides(backend));
    auto& kitchen = container.notifier(wsOrderDispatchNotifierProvider);
    auto& selection = container.notifier(kdsSelectionProvider);

    // Nothing selected: nothing sent.
    EXPECT_FALSE(tavik::test::runTask(selection.submit(KdsSubmitAction::prets)));

    // Two orders and one run without commande_id. Unit x is therefore in the kitchen but has no
    // order to be sent under.
    kitchen.handleNewOrderBatch(
        frame(R"({"commande_id":"c1","date":"2026-01-01T12:00:00Z","lignes":[{"id":["a","b"]}]})"));
    kitchen.handleNewOrderBatch(
        frame(R"({"commande_id":"c2","date":"2026-01-01T12:01:00Z","lignes":[{"id":["c"]}]})"));
    kitchen.handleNewOrderBatch(frame(R"({"date":"2026-01-01T11:00:00Z","lignes":[{"id":["x"]}]})"));
    // Answers are used in request order: the request for c1 gets the 500, the one for c2 gets the
    // 204.
    backend.onSequence("PATCH", "/contenir/prets",
                       {tavik::test::StandInResponse::json(tavik::test::errorJson("BOOM", "non"), 500),
                        tavik::test::StandInResponse::empty(204)});
    // Units are picked in the reverse of the expected order. The requests still go c1 then c2,
    // with a before b, so they follow the kitchen's orders and not the clicks. x and gone appear
    // in neither body.
    selection.toggleItem({"c"});
    selection.toggleItem({"x", "gone"});
    selection.toggleItem({"b", "a"});
    // One failure makes the whole result false, yet c2 is still sent after c1 has failed. The
    // selection is emptied all the same, and the error stays readable in lastError.
    EXPECT_FALSE(tavik::test::runTask(selection.submit(KdsSubmitAction::prets)));
    const auto sent = backend.requests("PATCH", "/contenir/prets");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).jsonObject(),
              (QJsonObject{{"commande_id", "c1"}, {"contenir_ids", QJsonArray{"a", "b"}}}));
    EXPECT_EQ(sent.at(1).jsonObject(),
              (QJsonObject{{"commande_id", "c2"}, {"contenir_ids", QJsonArray{"c"}}}));
    EXPECT_TRUE(selection.state().isEmpty());
    ASSERT_TRUE(selection.lastError());
    EXPECT_EQ(selection.lastError()->code(), "BOOM");

    // Only units that left the view: nothing sent, cleared.
    selection.toggleItem({"gone"});
    EXPECT_FALSE(tavik::test::runTask(selection.submit(KdsSubmitAction::annule)));
    EXPECT_TRUE(selection.state().isEmpty());
    EXPECT_TRUE(backend.requests("PATCH", "/contenir/annuler").isEmpty());

    backend.on("PATCH", "/contenir/annuler", tavik::test::StandInResponse::empty(204));
    // The earlier 204 did not take c out of the kitchen, so it can be sent again. This success
    // also clears the BOOM error.
    selection.toggleItem({"c"});
    EXPECT_TRUE(tavik::test::runTask(selection.submit(KdsSubmitAction::annule)));
    EXPECT_FALSE(selection.lastError());
    EXPECT_EQ(kdsSubmitActionText(KdsSubmitAction::annule), "KdsSubmitAction.annule");
}

TEST(KdsTimerFace, FormatsAndColours) {
    // Negative times show as 0s, seconds after a minute are padded to two digits and dropped when
    // zero, and minutes do not roll over into hours: 99999 = 1666 * 60 + 39.
    const std::pair<qint64, const char*> times[] = {
        {0, "0s"},   {-3, "0s"},    {45, "45s"},    {59, "59s"},   {60, "1m"},        {61, "1m01"},
        {120, "2m"}, {125, "2m05"}, {750, "12m30"}, {3600, "60m"}, {99999, "1666m39"}};
    for (const auto& [seconds, text] : times) {
        EXPECT_EQ(formatKdsTime(seconds), QString::fromUtf8(text)) << seconds;
    }
    const QDateTime launched = QDateTime::fromString("2026-01-01T12:00:00Z", Qt::ISODate);
    // Face of a 70 second cooking, seen s seconds after its launch.
    const auto at = [&](int s) { return kdsTimerFace(launched, 70, launched.addSecs(s)); };
    // 60 s of 70 are left, hence a ring share of 6/7. The running tone still holds at exactly 60 s
    // and changes at 59.
    KdsTimerFace f = at(10);
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f.label, "1m");
    EXPECT_EQ(f.ringTone, KdsTimerTone::running);
    EXPECT_EQ(f.labelTone, KdsTimerTone::label);
    EXPECT_DOUBLE_EQ(f.ringShare, 6.0 / 7.0);
    EXPECT_EQ(f.caption, "CUISSON");
    f = at(11);
    EXPECT_EQ(f.ringTone, KdsTimerTone::soon);  // 59 s left
    f = at(41);
    EXPECT_EQ(f.label, "29s");
    EXPECT_EQ(f.ringTone, KdsTimerTone::late);
    EXPECT_EQ(f.labelTone, KdsTimerTone::late);
    f = at(70);
    EXPECT_TRUE(f.done);
    EXPECT_EQ(f.label, "✓");
    EXPECT_EQ(f.caption, "PRÊT");
    EXPECT_EQ(f.ringTone, KdsTimerTone::ready);
    EXPECT_DOUBLE_EQ(f.ringShare, 1.0);
    // 100 s are left of 70, so the share would be 10/7 and is held at 1, while the label still
    // shows the full 1m40.
    f = at(-30);  // launched in the future: full ring
    EXPECT_DOUBLE_EQ(f.ringShare, 1.0);
    EXPECT_EQ(f.label, "1m40");

    // Without a launch time or a duration there is nothing to count down, so no face is shown.
    EXPECT_FALSE(kdsTimerFace(std::nullopt, 70, launched).shown);
    EXPECT_FALSE(kdsTimerFace(launched, 0, launched).shown);
    EXPECT_FALSE(parseKdsLaunchTime("pas une date"));
    EXPECT_TRUE(parseKdsLaunchTime("2026-01-01T12:00:00Z"));
}
