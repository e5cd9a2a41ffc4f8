// The reservation book as the demo serves it: every day of its week reads as the book's records,
// today holds bookings in every state over both floors, and the actions on a booking answer as
// the real server does (refusals with their codes and details included) and push their events;
// the manager opens the book from the sidebar, opens a request and confirms it.

#include "core/api/app_exception.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/date_format.h"
#include "core/ws/reservations/ws_reservation_handler.h"
#include "e2e/demo_app.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using reservations::Reservation;
using reservations::ReservationsApi;

// GoogleTest builds a new fixture object for each test, so a booking confirmed, charged or
// cancelled through one test's demo is not handed on by the fixture to the next. The tests reach
// the book two ways: through api, with the helpers below running its coroutines to their end, and
// through the widgets of demo.
class ReservationBookE2e : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test's body, so the tests use api without
    // checking it. The api is read only once the manager is signed in and the dashboard is
    // reached.
    void SetUp() override {
        demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
        ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
        api = demo.container().read(reservations::reservationsApiProvider);
    }

    // Blocks until the action has answered, ten seconds at most. A refusal comes out as an
    // exception and ends the test, so this is for actions that must go through; refusalOf is for
    // the others.
    Reservation run(QCoro::Task<Reservation> task) { return test::runTask(std::move(task), 10s); }

    // The refusal of an action (a copy of its exception), or none (the test failed) when it went
    // through.
    std::unique_ptr<AppException> refusalOf(QCoro::Task<Reservation> task) {
        // Only an AppException counts as a refusal; another exception goes through to GoogleTest
        // and fails the test.
        try {
            test::runTask(std::move(task), 10s);
        } catch (const AppException& error) {
            // The caught object ends with this handler, so the caller gets a copy it owns.
            return error.clone();
        }
        // ASSERT macros need a function returning void, hence a failure recorded without stopping
        // and a null result. Callers therefore check the pointer before they read the code.
        ADD_FAILURE() << "the action was not refused";
        return nullptr;
    }

    DemoApp demo;
    // Declared after demo, so it is released first, while the container it was read from still
    // exists.
    std::shared_ptr<ReservationsApi> api;
};

TEST_F(ReservationBookE2e, TheWeekReadsAsTheBookWithEveryStateToday) {
    QSet<QString> statuses;
    // Both ends count: eight days, from two days ago to five days ahead. The statuses add up over
    // all of them, while the count and the floors are checked for today alone.
    for (int offset = -2; offset <= 5; ++offset) {
        const QString day = formatDateKey(QDate::currentDate().addDays(offset));
        const reservations::ReservationList list = test::runTask(api->listForDay(day), 10s);
        for (const Reservation& booking : list.items) {
            statuses.insert(toWire(booking.status));
            // The list and the single read must give equal bookings, so a field filled by only one
            // of the two fails here.
            EXPECT_EQ(run(api->getById(booking.id)), booking) << booking.id.toStdString();
        }
        if (offset == 0) {
            EXPECT_GE(list.items.size(), 12);
            QSet<int> floors;
            for (const Reservation& booking : list.items) {
                for (const reservations::ReservationTableRef& table : booking.tables) {
                    // Tables 13 to 18 give 1 and the others 0: table 14 gives 1, table 9 gives 0,
                    // and so does a table without a number. A booking without tables adds nothing.
                    // Two entries in the set thus mean that both groups are booked today.
                    floors.insert(table.numero.value_or(0) >= 13 && table.numero.value_or(0) <= 18 ? 1 : 0);
                }
            }
            EXPECT_EQ(floors.size(), 2);
        }
    }
    // Checked after the loop because a status may come from any of the eight days.
    for (ReservationStatus status :
         {ReservationStatus::pendingPayment, ReservationStatus::pendingApproval, ReservationStatus::confirmed,
          ReservationStatus::arrived, ReservationStatus::honored, ReservationStatus::noShow,
          ReservationStatus::cancelled, ReservationStatus::rejected, ReservationStatus::pendingCard,
          ReservationStatus::expired}) {
        EXPECT_TRUE(statuses.contains(toWire(status))) << toWire(status).toStdString();
    }
    const reservations::ReservationList confirmedOnly = test::runTask(
        api->listForDay(formatDateKey(QDate::currentDate()), ReservationStatus::confirmed), 10s);
    // Without this, an empty answer would pass the loop below with nothing compared.
    ASSERT_FALSE(confirmedOnly.items.isEmpty());
    for (const Reservation& booking : confirmedOnly.items) {
        EXPECT_EQ(booking.status, ReservationStatus::confirmed);
    }
}

TEST_F(ReservationBookE2e, TheManagerOpensTheBookAndConfirmsAnOnlineRequest) {
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Réservations"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationReservations)) << demo.location().toStdString();
    // Looks the row up at each call rather than keeping a pointer, as the book may build its rows
    // again while a wait runs the events.
    const auto rowOf = [&](const QString& id) {
        return test::findByName<QWidget>(&demo.app(), u"reservation-row-"_s + id);
    };
    // The wait on one guest covers the loading of the day; the other names are then looked up at
    // once.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Emma Richard"_s, test::TextMatch::Exact, 10s));
    for (const QString& guest : {u"Camille Durand"_s, u"Julien Moreau"_s}) {
        EXPECT_NE(test::findByText(&demo.app(), guest), nullptr) << guest.toStdString();
    }
    EXPECT_NE(test::findByText(rowOf(u"resa-halles-11"_s), u"À valider"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_reservation_book"_s);

    test::click(rowOf(u"resa-halles-11"_s));
    // A QPointer turns null if the sheet is destroyed while the events run, where a plain pointer
    // would dangle.
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto open = TavikModalOverlay::openIn(&demo.app());
            // Takes the last of the open modals, and goes on waiting until its button is there,
            // since the overlay can be open before its content is.
            sheet = open.isEmpty() ? nullptr : open.last()->content();
            return sheet != nullptr && test::findByText(sheet, u"Confirmer"_s) != nullptr;
        },
        10s));
    EXPECT_NE(test::findByText(sheet, u"Une chaise haute, merci"_s, test::TextMatch::Contains), nullptr);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_reservation_detail"_s);

    ASSERT_TRUE(test::clickText(sheet, u"Confirmer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); }, 10s))
        << "the sheet closes once the server confirmed";
    // Read without a further wait: the toast must already be listed when the sheet has closed.
    QStringList toastTitles;
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        toastTitles << toast.title;
    }
    EXPECT_TRUE(toastTitles.contains(u"Réservation mise à jour"_s))
        << toastTitles.join(u", "_s).toStdString();
    // Read from the server's own store, so a change made only on the screen would not pass.
    EXPECT_EQ(
        demo.backend().store().find(u"reservations"_s, u"resa-halles-11"_s)->value("status"_L1).toString(),
        u"CONFIRMED"_s);
    EXPECT_TRUE(test::waitUntil(
        [&] {
            // Fetched again at each try; the row may be missing or hidden while the day is read
            // again.
            QWidget* row = rowOf(u"resa-halles-11"_s);
            return row != nullptr && row->isVisible() && test::findByText(row, u"Confirmée"_s) != nullptr;
        },
        10s))
        << "the book reads the day again and shows the booking confirmed";
}

TEST_F(ReservationBookE2e, TheActionsAnswerRefuseAndPushAsTheServerDoes) {
    // The value is dropped: the read is there for the handler to exist before the first action.
    demo.container().read(wsReservationHandlerProvider);
    QStringList pushed;
    // The subscription is held to the end of the test. It writes to pushed, which is declared
    // before it and so outlives it.
    ProviderSubscription sub =
        demo.container().listen(wsReservationLiveProvider, [&](const WsReservationLive& live) {
            if (live.event) {
                // Kept as event and booking, such as "reservation_arrived:resa-halles-08"; a
                // missing part becomes an empty string.
                pushed << live.event->event.value_or(QString()) + u':' +
                              live.event->reservationId.value_or(QString());
            }
        });
    // An event pushed before a socket is open would not be heard, so no action starts until then.
    ASSERT_TRUE(test::waitUntil([&] { return demo.backend().openSocketCount() > 0; }, 10s));

    // An absence on table 3, where an order is open: refused with the table, then confirmed.
    std::unique_ptr<AppException> refused = refusalOf(api->noShow(u"resa-halles-16"_s));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), u"RESERVATION_NO_SHOW_TABLE_SERVED"_s);
    ASSERT_TRUE(reservations::reservationTableServedDetails(*refused));
    EXPECT_EQ(reservations::reservationTableServedDetails(*refused)->tableNumeros, QStringList{u"3"_s});
    // The same call with true as its last argument goes through despite the open order.
    EXPECT_EQ(run(api->noShow(u"resa-halles-16"_s, std::nullopt, true)).status, ReservationStatus::noShow);
    // Ten minutes late is before the rules' twenty: refused with the time it becomes possible.
    refused = refusalOf(api->noShow(u"resa-halles-18"_s));
    ASSERT_TRUE(refused);
    // Only the presence of the time is checked, as its value moves with the hour of the run.
    EXPECT_TRUE(reservations::reservationNoShowAvailableAt(*refused));

    // Charging an absence: the amount shown must be the imprint's; a declined card counts attempts.
    refused = refusalOf(api->chargeHold(u"resa-halles-03"_s, 40.0));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s);
    // The refused 40 left the imprint chargeable: 45 goes through, and only then can it be marked
    // refunded.
    Reservation charged = run(api->chargeHold(u"resa-halles-03"_s, 45.0));
    EXPECT_EQ(charged.hold->status, ReservationCardHoldStatus::charged);
    EXPECT_EQ(run(api->markHoldRefunded(u"resa-halles-03"_s, u"Geste commercial"_s)).hold->status,
              ReservationCardHoldStatus::refunded);
    // The count starts at 2 because the booking already has one attempt behind it. A declined card
    // is an answer, not an exception: the booking comes back with its failure, and after attempt 3
    // the next call is refused.
    for (int attempt = 2; attempt <= 3; ++attempt) {
        const Reservation declined = run(api->chargeHold(u"resa-halles-04"_s, 60.0));
        EXPECT_EQ(declined.hold->status, ReservationCardHoldStatus::chargeFailed);
        EXPECT_EQ(declined.hold->chargeAttempts, attempt);
        EXPECT_EQ(declined.hold->chargeFailureCode, u"insufficient_funds"_s);
    }
    refused = refusalOf(api->chargeHold(u"resa-halles-04"_s, 60.0));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), u"RESERVATION_HOLD_MAX_ATTEMPTS"_s);
    EXPECT_EQ(run(api->chargeHold(u"resa-halles-06"_s, 30.0)).hold->status,
              ReservationCardHoldStatus::charged);

    // Tables: one taken on the slot is refused, then forced; a booking waiting for its card is frozen.
    refused = refusalOf(api->assign(u"resa-halles-10"_s, {u"table-halles-9"_s}));
    ASSERT_TRUE(refused);
    ASSERT_TRUE(reservations::reservationConflictDetails(*refused));
    EXPECT_EQ(reservations::reservationConflictDetails(*refused)->conflictingTableNumeros, QList<int>{9});
    // The last argument forces the table that was just refused; the placement is then undone by
    // the next call.
    EXPECT_EQ(run(api->assign(u"resa-halles-10"_s, {u"table-halles-9"_s}, true)).placementStatus,
              ReservationPlacementStatus::assigned);
    EXPECT_EQ(run(api->unassign(u"resa-halles-10"_s)).placementStatus,
              ReservationPlacementStatus::unassigned);
    refused = refusalOf(api->unassign(u"resa-halles-21"_s));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), u"RESERVATION_PENDING_CARD_LOCKED"_s);

    // The arrival frees the imprint; the visit is then honoured.
    const Reservation arrived = run(api->arrived(u"resa-halles-08"_s));
    EXPECT_EQ(arrived.status, ReservationStatus::arrived);
    EXPECT_EQ(arrived.hold->status, ReservationCardHoldStatus::released);
    EXPECT_EQ(run(api->honor(u"resa-halles-08"_s)).status, ReservationStatus::honored);

    // The SMS link: two minutes between sends, then waived.
    refused = refusalOf(api->resendHoldLink(u"resa-halles-22"_s));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), u"RESERVATION_HOLD_LINK_COOLDOWN"_s);
    // Index 2 means that a first link had already been sent for this booking.
    EXPECT_EQ(run(api->resendHoldLink(u"resa-halles-20"_s)).holdLink->sendIndex, 2);
    const Reservation waived = run(api->waiveHoldLink(u"resa-halles-20"_s));
    EXPECT_EQ(waived.status, ReservationStatus::confirmed);
    EXPECT_EQ(waived.holdLink->revokeReason, u"WAIVED"_s);

    // A cancelled booking's paid deposit is to refund, then refunded; requests confirmed or refused.
    const Reservation cancelled = run(api->cancel(u"resa-halles-07"_s, u"  Client malade "_s));
    // The reason was sent with spaces around it and must come back trimmed.
    EXPECT_EQ(cancelled.cancellationReason, u"Client malade"_s);
    EXPECT_EQ(cancelled.deposit->status, ReservationDepositStatus::toRefund);
    EXPECT_EQ(run(api->markDepositRefunded(u"resa-halles-07"_s)).deposit->status,
              ReservationDepositStatus::refunded);
    EXPECT_EQ(run(api->confirm(u"resa-halles-11"_s)).status, ReservationStatus::confirmed);
    EXPECT_EQ(run(api->reject(u"resa-halles-12"_s)).status, ReservationStatus::rejected);

    // The waiver of resa-halles-20 is expected as a confirmation, and the rejection of
    // resa-halles-12 as a cancellation. Refunds and the table taken back are not in the list, so
    // nothing is checked about their events.
    const QStringList expected{u"reservation_no_show:resa-halles-16"_s,
                               u"reservation_hold_charged:resa-halles-03"_s,
                               u"reservation_hold_charge_failed:resa-halles-04"_s,
                               u"reservation_hold_charged:resa-halles-06"_s,
                               u"reservation_assigned:resa-halles-10"_s,
                               u"reservation_arrived:resa-halles-08"_s,
                               u"reservation_hold_released:resa-halles-08"_s,
                               u"reservation_hold_link_sent:resa-halles-20"_s,
                               u"reservation_confirmed:resa-halles-20"_s,
                               u"reservation_cancelled:resa-halles-07"_s,
                               u"reservation_confirmed:resa-halles-11"_s,
                               u"reservation_cancelled:resa-halles-12"_s};
    // Events come over the socket apart from the answers, hence the wait. Order, repeats and extra
    // events do not matter: the two declined charges of resa-halles-04 share one entry.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return std::all_of(expected.begin(), expected.end(),
                               [&](const QString& e) { return pushed.contains(e); });
        },
        10s))
        << pushed.join(u", "_s).toStdString();
}

}  // namespace
}  // namespace tavik::e2e
