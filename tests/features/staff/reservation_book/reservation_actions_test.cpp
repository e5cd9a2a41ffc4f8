// Actions on a booking over the stand-in back-end: the actions notifier's rules, the assignment
// with its forced retry, the cancel sheet's table-served branch, the charge, the hold link's
// resend and waiver, and the pictures of the detail and its dialogs.

#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/widgets/assign_table_sheet.h"
#include "features/staff/reservations/widgets/cancel_reservation_sheet.h"
#include "features/staff/reservations/widgets/no_show_charge_sheets.h"
#include "features/staff/reservations/widgets/reservation_detail_sheet.h"
#include "platform/async/launch.h"
#include "reservation_book_fixture.h"
#include "shared/widgets/kit_drop_down.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::reservations::book_test {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Builds the body of a refused request. Code and detail are written after the caller's fields, so
// they win over the same keys in extra, and the extra fields sit beside them at the top level
// rather than in a nested object.
QJsonObject bookError(const QString& code, QJsonObject extra = {}) {
    extra["code"] = code;
    extra["detail"] = u"Refusé"_s;
    return extra;
}

// Adds two shortcuts to the book fixture: one turns scripted JSON into the model the sheets take,
// the other opens the detail sheet on it. Each test still calls scriptRoom and start itself before
// using them.
class ReservationActionsTest : public ReservationBookTest {
  protected:
    // Serialises to bytes and parses them again, so the model comes out of the same fromJson path
    // as a server answer instead of being filled in by hand.
    Reservation read(const QJsonObject& json) {
        return Reservation::fromJson(Json::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    }
    // Scripts the day list with this one booking, so a reload of the book finds the booking that
    // the sheet was opened on. The reference, such as RES-d1, is the sign that the sheet is up. A
    // failed ASSERT here leaves only this helper, and the test body goes on.
    void openDetail(const QJsonObject& json) {
        backend.on("GET", "/reservations", StandInResponse::json(bookDayList({json})));
        launch(window.get(), showReservationDetailSheet(window.get(), scope(), read(json)));
        ASSERT_TRUE(test::waitForText(window.get(), json["reference"].toString()));
    }
};

TEST_F(ReservationActionsTest, OneActionAtATimeAndFailuresInFrench) {
    scriptRoom();
    start();
    QJsonObject booking = bookReservationJson(u"a1"_s, u"CONFIRMED"_s, QTime(20, 0));
    booking["status"] = "ARRIVED";
    // The answer is held back so that the first action stays in flight while the test looks at the
    // submitting state and tries a second action.
    backend.on("PATCH", "/reservations/a1/arrived", StandInResponse::json(booking).heldUntilReleased());
    auto sub = scope().listen(reservationActionsProvider, [](const auto&) {});
    auto& actions = scope().notifier(reservationActionsProvider);
    // The task is kept rather than run: its request already leaves here, as the next wait shows,
    // and its result is collected only after the release.
    auto first = actions.arrived(u"a1"_s);
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/reservations/a1/arrived", 1));
    EXPECT_TRUE(scope().read(reservationActionsProvider).isSubmitting);
    // The refused call comes back as an empty result. No answer is scripted for the charge, and
    // the empty request list below shows that the refusal happens before anything is sent.
    EXPECT_FALSE(test::runTask(actions.chargeHold(u"a1"_s, std::nullopt, 40.0)).has_value())
        << "a second action is refused while one runs";
    EXPECT_TRUE(backend.requests("POST", "/reservations/a1/hold/charge").isEmpty());
    // The release must come before the first task is run to its end, since that task is waiting
    // for the held answer.
    backend.releaseHeld();
    EXPECT_TRUE(test::runTask(std::move(first)));
    // Equality with a default state covers every compared field at once: the submitting flag is
    // down again and the refused second action left no error behind.
    EXPECT_EQ(scope().read(reservationActionsProvider), ReservationActionsState{});

    // This 409 carries a detail but no code. The expected message is the French sentence for the
    // conflict, not the server's own "Conflit".
    backend.on("PATCH", "/reservations/a1/confirm",
               StandInResponse::json(QJsonObject{{"detail", "Conflit"}}, 409));
    EXPECT_FALSE(test::runTask(actions.confirm(u"a1"_s)));
    // Kept as a copy so that the message and the underlying error are checked on the same state,
    // before the next action replaces it.
    const ReservationActionsState failed = scope().read(reservationActionsProvider);
    EXPECT_EQ(failed.globalError, u"Action impossible dans l'état actuel de la réservation."_s);
    ASSERT_NE(failed.lastAppError(), nullptr);
    EXPECT_EQ(failed.lastAppError()->statusCode(), 409);

    backend.on("PATCH", "/reservations/a1/no-show", StandInResponse::json(booking));
    // A reason made only of spaces counts as no reason: the body must be an empty object, without
    // even a blank reason key. The scripted answer still says ARRIVED, so the true result reflects
    // an accepted request and not the status that came back.
    EXPECT_TRUE(test::runTask(actions.markNoShow(u"a1"_s, u"   "_s)));
    EXPECT_EQ(backend.lastRequest("PATCH", "/reservations/a1/no-show")->jsonObject(), QJsonObject{});
    EXPECT_FALSE(scope().read(reservationActionsProvider).globalError) << "a success clears the last error";
}

// Covers the two ways to a forced assignment: a free-looking table that the server refuses with a
// conflict, and a table already shown as busy, where the user confirms before any request is sent.
TEST_F(ReservationActionsTest, AConflictIsForcedAfterConfirmationAndABusyTableAloneAtOnce) {
    scriptRoom();
    start();
    const QJsonObject booking = bookReservationJson(u"b1"_s, u"CONFIRMED"_s, QTime(20, 30));
    // For a party of 4 the slot offers table 2 as the suggestion, table 3 as busy with a reason,
    // and table 1 as free but with 2 seats. Since 2 is less than 4, table 1 must read "Trop petite
    // (2 pl.)" although the server calls it free.
    backend.on(
        "GET", "/reservations/availability/slot",
        StandInResponse::json(QJsonObject{
            {"slot_at", bookIso(QTime(20, 30))},
            {"party_size", 4},
            {"duration_minutes", 90},
            {"suggestions", QJsonArray{QJsonObject{{"unit", QJsonObject{{"table_ids", QJsonArray{"t2"}},
                                                                        {"label", "Table 2"},
                                                                        {"capacity", 4},
                                                                        {"waste", 0},
                                                                        {"is_combo", false}}},
                                                   {"score", 90},
                                                   {"explanation", "4 places, aucune perdue"}}}},
            {"tables_state",
             QJsonArray{QJsonObject{{"table_id", "t3"},
                                    {"numero", 3},
                                    {"nb_places", 4},
                                    {"free", false},
                                    {"reason", "Réservée 20h00–21h30"}},
                        QJsonObject{{"table_id", "t1"}, {"numero", 1}, {"nb_places", 2}, {"free", true}}}}}));
    // Answers are used in order: the conflict for the plain attempt, a success for its forced
    // retry, and a success for the forced assignment from the second sheet. An extra request
    // anywhere would shift the sequence and the counts below.
    backend.onSequence("PATCH", "/reservations/b1/assign",
                       {StandInResponse::json(bookError(u"RESERVATION_TABLE_CONFLICT"_s,
                                                        {{"conflicting_table_numeros", QJsonArray{2}},
                                                         {"alternatives", QJsonArray{"Table 5"}}}),
                                              409),
                        StandInResponse::json(booking), StandInResponse::json(booking)});
    launch(window.get(), showAssignTableSheet(window.get(), scope(), read(booking)));
    ASSERT_TRUE(test::waitForText(window.get(), u"4 places, aucune perdue"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Réservée 20h00–21h30"_s));
    EXPECT_NE(test::findByText(window.get(), u"Trop petite (2 pl.)"_s), nullptr);
    test::saveSnapshot(window.get(), u"reservation-assign-sheet"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));

    // Tapping the suggestion is enough to send the first, unforced request; its 409 is what opens
    // the confirmation.
    ASSERT_TRUE(test::clickText(window.get(), u"Table 2"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Forcer malgré le conflit ?"_s));
    // The question is put together from the error's fields: conflicting number 2 becomes "T2" and
    // the alternative "Table 5" follows "Essayez :".
    EXPECT_NE(test::findByText(
                  window.get(),
                  u"Cette table est déjà réservée sur ce créneau. Tables en conflit : T2. Essayez : Table "
                  "5. Forcer malgré tout (surbooking assumé) ?"_s),
              nullptr);
    ASSERT_TRUE(test::clickText(window.get(), u"Forcer"_s));
    // The count runs over the whole test, so 2 means the refused attempt plus the retry. The retry
    // must repeat the same table and add force.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/reservations/b1/assign", 2));
    const QJsonObject forced = backend.lastRequest("PATCH", "/reservations/b1/assign")->jsonObject();
    EXPECT_EQ(forced, (QJsonObject{{"table_ids", QJsonArray{"t2"}}, {"force", true}}));
    // The text ends right after the separator because toasts() joins title and description, and
    // this toast has no description.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Table assignée | "_s); }));

    // A busy table confirmed while nothing is selected is assigned alone, forced.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    launch(window.get(), showAssignTableSheet(window.get(), scope(), read(booking)));
    ASSERT_TRUE(test::waitForText(window.get(), u"Réservée 20h00–21h30"_s));
    // The closing sheet may still be in the window: tap the open one's tile.
    test::click(test::findByName<QWidget>(topModal(), u"assign-table-t3"_s));
    // The modal is looked up again on each turn, and the null check covers a turn with none open.
    // Searching inside the topmost one keeps the click on the new confirmation.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"Forcer"_s); }));
    ASSERT_TRUE(test::clickText(topModal(), u"Forcer"_s));
    // The third request is already the forced one, which proves that no unforced attempt came
    // first. Its body holds t3 alone, so the table taken in the first sheet is not carried over.
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/reservations/b1/assign", 3));
    EXPECT_EQ(backend.lastRequest("PATCH", "/reservations/b1/assign")->jsonObject(),
              (QJsonObject{{"table_ids", QJsonArray{"t3"}}, {"force", true}}));
    // The sheet reloads the book once answered: the container must still be there.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

// The server first refuses the no-show because an order is open on the table. The sheet must turn
// that refusal into a question, and a yes must repeat the request with the confirmation flag.
TEST_F(ReservationActionsTest, ANoShowOnASeatedTableAsksThenConfirmsTheAbsence) {
    scriptRoom();
    start();
    QJsonObject booking = bookReservationJson(u"c1"_s, u"CONFIRMED"_s, QTime(19, 0));
    QJsonObject done = booking;
    done["status"] = "NO_SHOW";
    // The refusal names the tables as strings and gives the opening time in UTC. The dialog must
    // show them as a French list with the local time: "4", "5", "7" and 19:10 become "les tables
    // 4, 5 et 7 à 19 h 10".
    backend.onSequence("PATCH", "/reservations/c1/no-show",
                       {StandInResponse::json(bookError(u"RESERVATION_NO_SHOW_TABLE_SERVED"_s,
                                                        {{"table_numeros", QJsonArray{"4", "5", "7"}},
                                                         {"commande_opened_at", bookIso(QTime(19, 10))}}),
                                              409),
                        StandInResponse::json(done)});
    // The sheet is opened directly, without the detail under it. The hold is read from the parsed
    // booking, whose JSON has no hold key.
    launch(
        window.get(),
        showCancelReservationSheet(
            window.get(), scope(), u"c1"_s, CancelMode::noShow, std::nullopt,
            Reservation::fromJson(Json::parse(QJsonDocument(booking).toJson(QJsonDocument::Compact))).hold));
    ASSERT_TRUE(test::waitForText(window.get(), u"Marquer no-show"_s));
    test::saveSnapshot(window.get(), u"reservation-cancel-sheet"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
    test::typeText(test::findByName<QPlainTextEdit>(window.get(), u"cancel-reservation-motif"_s),
                   u"Pas venus"_s);
    test::click(test::findByName<QWidget>(window.get(), u"cancel-reservation-confirm"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Une commande est ouverte sur cette table"_s));
    // Matched as a part of the text because the list and the time stand inside a longer sentence.
    EXPECT_NE(test::findByText(window.get(), u"les tables 4, 5 et 7 à 19 h 10"_s, test::TextMatch::Contains),
              nullptr);
    test::click(test::findByName<QWidget>(window.get(), u"no-show-table-servie-confirmer-absence"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/reservations/c1/no-show", 2));
    // The reason typed before the refusal must survive the question and go out again next to the
    // flag.
    EXPECT_EQ(backend.lastRequest("PATCH", "/reservations/c1/no-show")->jsonObject(),
              (QJsonObject{{"reason", "Pas venus"}, {"confirm_table_served", true}}));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Réservation mise à jour | "_s); }));
    // The first 409 was answered by a question, so it must not also have produced a failure toast;
    // the toasts are joined to search titles and descriptions together.
    EXPECT_FALSE(toasts().join(u' ').contains(u"Échec"_s));
}

// The bank's refusal does not come as an HTTP error: the charge request is answered with the
// booking, and only its hold tells that the debit failed. A caller that looked at the request's
// success alone would announce a debit that never happened.
TEST_F(ReservationActionsTest, AChargeRefusedByTheBankToastsDebitEchoue) {
    scriptRoom();
    start();
    QJsonObject booking = bookReservationJson(u"d1"_s, u"NO_SHOW"_s, QTime(19, 0));
    booking["hold"] = bookActiveHold(40);
    // Copied after the active hold was set, then given a failed one: the sheet opens on ACTIVE
    // with no attempt, and the answer brings CHARGE_FAILED with one attempt and the code that the
    // toast translates.
    QJsonObject declined = booking;
    QJsonObject hold = bookActiveHold(40);
    hold["status"] = "CHARGE_FAILED";
    hold["charge_attempts"] = 1;
    hold["charge_failure_code"] = "insufficient_funds";
    declined["hold"] = hold;
    backend.on("POST", "/reservations/d1/hold/charge", StandInResponse::json(declined));
    openDetail(booking);
    ASSERT_TRUE(test::waitForText(window.get(), u"Débiter l'empreinte (40,00 €)"_s));
    ASSERT_TRUE(test::clickText(window.get(), u"Débiter l'empreinte (40,00 €)"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Débiter la carte du client"_s));
    // A guarded pointer, because the clicks below run events that may delete the button; it then
    // reads as null and the ASSERTs stop the test instead of touching a dead widget.
    const QPointer confirm = test::findByName<QPushButton>(window.get(), u"no-show-charge-submit"_s);
    EXPECT_FALSE(confirm->isEnabled());
    test::saveSnapshot(window.get(), u"reservation-charge-dialog"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
    // Searched in the topmost modal so that only the dialog's own boxes count. The size is
    // asserted before the boxes are indexed.
    const auto boxes = topModal()->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    test::click(boxes[0]);
    ASSERT_TRUE(confirm) << "confirm went while the events ran";
    EXPECT_FALSE(confirm->isEnabled()) << "both boxes are needed";
    test::click(boxes[1]);
    ASSERT_TRUE(confirm) << "confirm went while the events ran";
    EXPECT_TRUE(confirm->isEnabled());
    test::click(confirm);
    ASSERT_TRUE(backend.waitForRequests("POST", "/reservations/d1/hold/charge", 1));
    // The body carries both the explicit consent to the debit and the amount, here the hold's full
    // 40.
    EXPECT_EQ(backend.lastRequest("POST", "/reservations/d1/hold/charge")->jsonObject(),
              (QJsonObject{{"confirm_debit", true}, {"amount_ttc", 40}}));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Débit échoué | Fonds insuffisants sur la carte du client."_s); }));
}

// Follows one pending card link through its waiting time, the copy of its address and its waiver.
// The times are chosen around the fixture's clock at 19:50:00.
TEST_F(ReservationActionsTest, TheHoldLinkResendsOnTheClockAndAWaiverMayAwaitApproval) {
    scriptRoom();
    start();
    QJsonObject booking = bookReservationJson(u"e1"_s, u"PENDING_CARD"_s, QTime(21, 0));
    // Expiry at 20:35 leaves 45 minutes, shown as "45:00". The last SMS left at 19:49:30 and the
    // sheet offers the next one at 19:51:30, 120 seconds later, so the resend starts out disabled
    // with 90 seconds to go.
    booking["hold_link"] = QJsonObject{{"id", "l1"},
                                       {"status", "PENDING"},
                                       {"amount_ttc", 40},
                                       {"expires_at", bookIso(QTime(20, 35))},
                                       {"send_index", 2},
                                       {"sms_status", "SENT"},
                                       {"phone_e164", "+33612345678"},
                                       {"created_at", bookIso(QTime(19, 40))},
                                       {"sent_at", bookIso(QTime(19, 49, 30))},
                                       {"url", "https://pay.example/l1"}};
    QJsonObject waived = booking;
    // The waiver is accepted but the booking lands in PENDING_APPROVAL, not CONFIRMED, which is
    // why the toast must speak of a validation still to come.
    waived["status"] = "PENDING_APPROVAL";
    backend.on("PATCH", "/reservations/e1/hold-link/waive", StandInResponse::json(waived));
    openDetail(booking);
    // Looks the button up on each call, so a rebuilt button is no problem, and returns an empty
    // text while there is none so that it can be polled. The suffix puts label and enabled state
    // into one comparison.
    auto resendLabel = [&] {
        auto* button = test::findByName<QPushButton>(window.get(), u"hold-link-resend"_s);
        return button ? button->text() + (button->isEnabled() ? u" (on)"_s : u" (off)"_s) : QString();
    };
    ASSERT_TRUE(test::waitUntil([&] { return resendLabel().startsWith(u"Renvoi possible à "_s); }));
    EXPECT_EQ(resendLabel(), u"Renvoi possible à 19 h 51 min 30 s (off)"_s);
    EXPECT_NE(test::findByText(window.get(), u"Expire dans 45:00"_s), nullptr);
    test::saveSnapshot(window.get(), u"reservation-detail-hold-link"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
    // Moves the clock to exactly 19:51:30. The button must already be on at that instant, so the
    // limit itself counts as allowed.
    session.clock->advance(std::chrono::seconds(90));
    test::flushEvents();
    EXPECT_EQ(resendLabel(), u"Renvoyer le SMS (on)"_s);

    ASSERT_TRUE(test::clickText(window.get(), u"Copier le lien"_s));
    EXPECT_EQ(os->clipboardText(), u"https://pay.example/l1"_s);

    ASSERT_TRUE(test::clickText(window.get(), u"Confirmer sans empreinte"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Confirmer sans empreinte ?"_s));
    // The sheet's button and the dialog's button have the same label. Clicking within the topmost
    // modal makes sure that the dialog's one is pressed.
    auto* modal = topModal();
    ASSERT_TRUE(test::clickText(modal, u"Confirmer sans empreinte"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/reservations/e1/hold-link/waive", 1));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Réservation à valider | L'empreinte n'est plus demandée. La réservation attend votre validation."_s);
    }));
}

TEST_F(ReservationActionsTest, TheDetailShowsItsHoldAndFooter) {
    scriptRoom();
    start();
    // Two tables of 4 seats give "4 + 5 · 8 pl.". The booking was due at 19:00 and the clock says
    // 19:50, well past the 15-minute no-show delay of scriptRoom.
    QJsonObject booking = bookPlaced(bookReservationJson(u"f1"_s, u"CONFIRMED"_s, QTime(19, 0)),
                                     {bookTableRef(u"t4"_s, 4), bookTableRef(u"t5"_s, 5)});
    booking["hold"] = bookActiveHold(40);
    booking["customer_note"] = "Anniversaire";
    openDetail(booking);
    EXPECT_NE(test::findByText(window.get(), u"4 + 5 · 8 pl."_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Visa •••• 4242"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Ne s'est pas présenté"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Libérer sans débiter"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(),
                               u"« Marquer arrivée » libère l'empreinte bancaire — aucun montant ne sera "
                               "débité."_s),
              nullptr);
    test::saveSnapshot(window.get(), u"reservation-detail-hold"_s);
    EXPECT_TRUE(test::expectNothingClipped(window.get()));
}

TEST_F(ReservationActionsTest, APlacedBookingStillShowsItsHistoryInView) {
    // Placed, its table section holds the table and its two actions: the history stays in sight.
    scriptRoom();
    start();
    // Table 7 is not among the floors of the fixture, so here the table is known from the
    // booking's own reference.
    openDetail(
        bookPlaced(bookReservationJson(u"p1"_s, u"CONFIRMED"_s, QTime(20, 0)), {bookTableRef(u"t7"_s, 7)}));
    ASSERT_TRUE(test::waitForText(window.get(), u"Retirer la table"_s));
    // Geometry is measured below, so the opening animation must be over first.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    // Taken from the open sheet and held by a guarded pointer, since the wait that follows runs
    // events.
    const QPointer<QLabel> created = test::findByText<QLabel>(topModal(), u"Créée"_s);
    ASSERT_NE(created, nullptr);
    // A loaded machine may show the sheet a turn before its last layout.
    (void)test::waitUntil(
        [&] { return created && created->visibleRegion().boundingRect() == created->rect(); });
    ASSERT_TRUE(created) << "created went while the events ran";
    // The wait above drops its result on purpose; this comparison reports the two rectangles if
    // they differ. They are equal only when no edge of the label is cut off, for instance by a
    // scroll area.
    EXPECT_EQ(created->visibleRegion().boundingRect(), created->rect());
    EXPECT_EQ(test::whatCovers(created), QString());
}

}  // namespace
}  // namespace tavik::reservations::book_test
