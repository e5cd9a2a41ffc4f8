#include "features/reservation_public/pages/reservation_confirmation_page.h"

#include "core/api/app_exception.h"
#include "features/reservation_public/state/last_reservation_draft_notifier.h"
#include "features/reservation_public/utils/reservation_status_view.h"
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

#include "features/reservation_public/widgets/reservation_status_parts.h"

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

const QString kStatusPath = u"/reservations/public/b1/status"_s;
const QString kCancelPath = u"/reservations/public/b1/cancel"_s;

// Gives a full status answer with neither deposit nor hold, over which each test lays only the
// fields it is about. The reservation id matches the one in the stored draft and in both paths.
QJsonObject statusAnswer(const QString& status, const QJsonObject& changes = {}) {
    QJsonObject answer{{u"reservation_id"_s, u"b1"_s},
                       {u"reference"_s, u"R-4821"_s},
                       {u"status"_s, status},
                       {u"reserved_at"_s, u"2026-03-14T18:30:00Z"_s},
                       {u"party_size"_s, 4},
                       {u"deposit_status"_s, QJsonValue::Null},
                       {u"hold_status"_s, QJsonValue::Null},
                       {u"hold_amount"_s, QJsonValue::Null}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // insert() replaces the value of a key that is already there and adds one that is not, so
        // the same argument can override hold_status and bring in the late_cancel fields.
        answer.insert(it.key(), it.value());
    }
    return answer;
}

// --- the rules of the page ---

TEST(ReservationStatusViewTest, ReturnParametersFromTheQueryOrTheFragment) {
    // With a custom scheme the parameter is in the ordinary query. With routing behind the '#', it
    // sits in a query inside the fragment. An empty value in the outer query does not hide the
    // inner one: the third address gives "cancelled". A fragment with the broken escape %zz gives
    // nothing, although a value follows it.
    const struct {
        const char* address;
        const char* expected;
    } cases[] = {
        {"tavik:/client/reservation/confirmation/pending?hold_status=success", "success"},
        {"https://app.example/#/client/reservation/confirmation/pending?hold_status=success", "success"},
        {"https://app.example/?hold_status=#/client/reservation/confirmation/pending?hold_status=cancelled",
         "cancelled"},
        {"https://app.example/#/client/reservation/confirmation/pending", ""},
        {"https://app.example/#hold_status", ""},
        {"https://app.example/#/x?hold_status=", ""},
        {"https://app.example/#/a b%zz?hold_status=success", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(readReturnParam(QUrl(QString::fromUtf8(c.address)), u"hold_status"_s),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ReservationStatusViewTest, VisualsLabelsAndActions) {
    using S = ReservationStatus;
    // The status decides first, and a return value counts only for the status it belongs to: the
    // payment's for pendingPayment, the hold's for pendingCard. A confirmed booking thus keeps its
    // title when the card page came back as "cancelled". The two returns are not treated alike
    // either: "success" turns pendingCard into a confirmation in progress but leaves
    // pendingPayment waiting for payment.
    const struct {
        S status;
        const char* payment;
        const char* hold;
        const char* title;
        // Bookings still pending or confirmed can be cancelled; those that have taken place, ended
        // or have an unknown status cannot.
        bool cancel;
    } cases[] = {
        {S::pendingPayment, "cancelled", "", "Paiement annulé", true},
        {S::pendingPayment, "success", "", "En attente de paiement", true},
        {S::pendingApproval, "", "", "En attente de validation", true},
        {S::confirmed, "", "cancelled", "Réservation confirmée !", true},
        {S::arrived, "", "", "Réservation confirmée !", false},
        {S::honored, "", "", "Réservation confirmée !", false},
        {S::noShow, "", "", "Absence constatée", false},
        {S::cancelled, "", "", "Réservation annulée", false},
        {S::rejected, "", "", "Réservation refusée", false},
        {S::pendingCard, "", "cancelled", "Enregistrement de la carte annulé", true},
        {S::pendingCard, "", "success", "Confirmation en cours", true},
        {S::pendingCard, "", "", "En attente d'empreinte bancaire", true},
        {S::expired, "", "", "Réservation expirée", false},
        {S::unknown, "", "", "Réservation", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(StatusVisual::from(c.status, QString::fromUtf8(c.payment), QString::fromUtf8(c.hold)).title,
                  QString::fromUtf8(c.title));
        EXPECT_EQ(statusCanCancel(c.status), c.cancel);
    }
    // Waiting for the webhook takes both parts, a booking still pending its card and a "success"
    // return. Either one alone is not enough.
    EXPECT_TRUE(statusAwaitsWebhook(S::pendingCard, u"success"_s));
    EXPECT_FALSE(statusAwaitsWebhook(S::pendingCard, QString()));
    EXPECT_FALSE(statusAwaitsWebhook(S::confirmed, u"success"_s));
    EXPECT_EQ(statusHoldLabel(ReservationCardHoldStatus::charged, 25),
              u"Débit de 25,00 € effectué (absence)"_s);
    // A missing amount is written as 0,00 € and the label stays, whereas an unknown hold status
    // gives no label at all.
    EXPECT_EQ(statusHoldLabel(ReservationCardHoldStatus::refunded, std::nullopt),
              u"Débit de 0,00 € remboursé"_s);
    EXPECT_EQ(statusHoldLabel(ReservationCardHoldStatus::unknown, 25), std::nullopt);
    EXPECT_EQ(statusDepositLabel(ReservationDepositStatus::toRefund), u"Acompte à rembourser"_s);
    EXPECT_EQ(statusDepositLabel(std::nullopt), std::nullopt);
    EXPECT_EQ(statusCouverts(1), u"1 couvert"_s);
    EXPECT_EQ(statusCouverts(4), u"4 couverts"_s);
    EXPECT_TRUE(statusHasLiveHold(ReservationCardHoldStatus::pendingSetup));
    EXPECT_FALSE(statusHasLiveHold(ReservationCardHoldStatus::released));

    // Builds a 409 as the API layer would deliver it, with the code and the other fields of the
    // server's answer parsed from JSON.
    const auto refusal = [](std::optional<QString> code, const char* extra) {
        return std::make_exception_ptr(ConflictException(
            {}, AppErrorDetails{.code = std::move(code), .extra = Json::parse(QByteArray(extra))}));
    };
    const std::optional<LateCancelAckRequest> asked =
        lateCancelAckRequestOf(refusal(u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s,
                                       R"({"amount_ttc":45,"deadline_at":"2026-03-13T18:30:00Z"})"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->amount, 45);
    EXPECT_EQ(asked->deadline, QDateTime(QDate(2026, 3, 13), QTime(18, 30), Qt::UTC));
    // An amount sent as the text "45" is not read as a number and becomes 0, and a missing
    // deadline stays empty. The code alone makes it an acknowledgement request, so the caller has
    // to look at the deadline before relying on it.
    const std::optional<LateCancelAckRequest> bare =
        lateCancelAckRequestOf(refusal(u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s, R"({"amount_ttc":"45"})"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->deadline);
    EXPECT_EQ(bare->amount, 0);
    EXPECT_FALSE(lateCancelAckRequestOf(refusal(u"OTHER"_s, "{}")));
}

// --- the page against the stand-in back-end ---

class ReservationStatusPageTest : public test::StaffScreenTest {
  protected:
    void open(bool withDraft = true, QSize size = {390, 844}) {
        if (withDraft) {
            // Written before start() so that the draft is already in the preferences when its
            // provider first reads them. storedText() keeps the test in step with the format the
            // notifier uses.
            session.prefs->setString(LastReservationDraftNotifier::kStoreKey,
                                     LastReservationDraftNotifier::storedText(
                                         {.clientToken = u"tok-1"_s, .reservationId = u"b1"_s}));
        }
        // The clock stands on 12 March at 09:00 UTC: two days before the booking, and after the
        // late-cancellation deadline of 11 March at 18:30 used further down.
        start({}, size, QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
        scope().read(appRouterProvider)->attach(scope());
        // Runs the draft's loading to its end, so that the page finds it ready or knows there is
        // none.
        test::runTask(scope().future(lastReservationDraftProvider));
    }
    // "pending" stands for the booking of the stored draft. The address is handed over as well,
    // because the page reads the hosted page's return from it.
    ReservationConfirmationPage* showPage(const QString& id = u"pending"_s, const QString& query = {}) {
        page = place(new ReservationConfirmationPage(
            scope(), id, QUrl(u"tavik:/client/reservation/confirmation/"_s + id + query)));
        return page;
    }
    // Waits for the named body instead of checking once, since it changes only after the draft and
    // the answer have come in. Without a page it simply runs out of time.
    bool bodyIs(const QString& name) {
        return test::waitUntil([&] { return page && page->shownBody() == name; });
    }
    QPushButton* button(const QString& text) { return test::findByText<QPushButton>(w(), text); }

    ReservationConfirmationPage* page = nullptr;
};

TEST_F(ReservationStatusPageTest, PendingShowsTheDraftsBookingOrNothing) {
    open();
    backend.on("GET", kStatusPath,
               StandInResponse::json(statusAnswer(u"CONFIRMED"_s, {{u"deposit_status"_s, u"PAID"_s}})));
    showPage();
    ASSERT_TRUE(bodyIs(u"status"_s));
    // The request goes to b1 although the page was opened as "pending", so both the id and the
    // token came from the draft.
    EXPECT_EQ(backend.lastRequest("GET", kStatusPath)->query.queryItemValue(u"token"_s), u"tok-1"_s);
    EXPECT_TRUE(test::waitForText(w(), u"Réservation confirmée !"_s));
    EXPECT_TRUE(test::findByText(w(), u"R-4821"_s));
    EXPECT_TRUE(test::findByText(w(), u"4 couverts"_s));
    EXPECT_TRUE(test::findByText(w(), u"Acompte réglé"_s));
    EXPECT_TRUE(button(u"Annuler ma réservation"_s));
    // A confirmed booking has nothing left to wait for, so no refresh is offered.
    EXPECT_FALSE(button(u"Actualiser"_s));
    test::saveSnapshot(w(), u"reservation_status_confirmed"_s);
    test::expectNothingClipped(w());
}

// A no-show shows a person crossed out and an expired booking a timer switched off: a stroke
// across the badge's icon, from its top corner at the start.
TEST_F(ReservationStatusPageTest, NoShowAndExpiredCrossTheirIconOut) {
    struct CrossedCase {
        QString status;
        QString title;
        bool crossed;
    };
    // The confirmed booking is the control: its badge has no stroke, so the same two points must
    // have the same colour.
    const CrossedCase cases[] = {{u"NO_SHOW"_s, u"Absence constatée"_s, true},
                                 {u"EXPIRED"_s, u"Réservation expirée"_s, true},
                                 {u"CONFIRMED"_s, u"Réservation confirmée !"_s, false}};
    for (const CrossedCase& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        open();
        backend.on("GET", kStatusPath, StandInResponse::json(statusAnswer(c.status)));
        showPage();
        ASSERT_TRUE(test::waitForText(w(), c.title));
        ReservationStatusBadge* badge = nullptr;
        for (QWidget* shown : w()->findChildren<QWidget*>()) {
            // Keeps the first badge met and passes over the rest. The dynamic_cast recognises the
            // type without needing a meta-object of its own.
            badge = badge ? badge : dynamic_cast<ReservationStatusBadge*>(shown);
        }
        ASSERT_TRUE(badge);
        const QImage drawn = badge->grab().toImage();
        // The grabbed image is in device pixels while the points are in widget units: at a ratio
        // of 2, the point (8, 36) is read at (16, 72).
        const qreal ratio = drawn.devicePixelRatio();
        // One point lies on the plain ground of the badge, the other where the stroke would start.
        // Comparing them with each other, not with fixed colours, keeps the check independent of
        // the theme.
        const QColor wash = drawn.pixelColor(int(8 * ratio), int(36 * ratio));
        const QColor corner = drawn.pixelColor(int(25 * ratio), int(25 * ratio));
        EXPECT_EQ(corner.rgb() != wash.rgb(), c.crossed);
        test::saveSnapshot(w(), u"reservation_status_"_s + c.status.toLower());
        // Each round starts its own scope and window. The pointer is cleared before they are
        // stopped so that it does not outlive its page.
        page = nullptr;
        stop();
    }
}

TEST_F(ReservationStatusPageTest, WithoutTheDraftNothingIsFound) {
    open(false);
    showPage(u"b1"_s);
    ASSERT_TRUE(bodyIs(u"notFound"_s)) << "a real id without the token is not found ";
    EXPECT_TRUE(test::findByText(w(), u"Réservation introuvable"_s));
    // Without a token the page does not even ask the server.
    EXPECT_EQ(backend.count("GET", kStatusPath), 0);
    test::saveSnapshot(w(), u"reservation_status_not_found"_s);
    test::expectNothingClipped(w());
}

TEST_F(ReservationStatusPageTest, AwaitingACardWithTheReturnOfTheHostedPage) {
    open();
    backend.on("GET", kStatusPath,
               StandInResponse::json(statusAnswer(
                   u"PENDING_CARD"_s, {{u"hold_status"_s, u"PENDING_SETUP"_s}, {u"hold_amount"_s, 60}})));
    // The "success" in the address is what gives the title of a confirmation in progress; the same
    // answer without it would say that the card is still awaited.
    showPage(u"pending"_s, u"?hold_status=success"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Confirmation en cours"_s));
    ASSERT_TRUE(button(u"Actualiser"_s));
    EXPECT_TRUE(test::findByText(w(), u"Empreinte bancaire en attente d'enregistrement"_s));
    test::saveSnapshot(w(), u"reservation_status_awaiting_card"_s);
    test::expectNothingClipped(w());
    // Replaced before the tap, so that the refresh fetches the confirmed booking, as it would once
    // the webhook had arrived.
    backend.on("GET", kStatusPath,
               StandInResponse::json(
                   statusAnswer(u"CONFIRMED"_s, {{u"hold_status"_s, u"ACTIVE"_s}, {u"hold_amount"_s, 60}})));
    test::click(button(u"Actualiser"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Réservation confirmée !"_s));
    EXPECT_FALSE(button(u"Actualiser"_s));
}

TEST_F(ReservationStatusPageTest, AFailedLoadOffersARetry) {
    open();
    backend.on("GET", kStatusPath, StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    showPage();
    ASSERT_TRUE(bodyIs(u"error"_s));
    EXPECT_TRUE(test::findByText(w(), u"Statut indisponible"_s));
    test::saveSnapshot(w(), u"reservation_status_error"_s);
    test::expectNothingClipped(w());
    // The draft outlives the failed load, so the retry can ask for the same booking again without
    // building a new page.
    backend.on("GET", kStatusPath, StandInResponse::json(statusAnswer(u"CANCELLED"_s)));
    test::click(button(u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Réservation annulée"_s));
    EXPECT_FALSE(button(u"Annuler ma réservation"_s));
    test::saveSnapshot(w(), u"reservation_status_cancelled"_s);
    test::expectNothingClipped(w());
}

TEST_F(ReservationStatusPageTest, ALiveHoldInTheWindowAsksForTheChargeFirst) {
    open();
    // The server says that the cancellation is in the charge window, and its deadline is already
    // behind the test's clock. Together with an active hold, this leads straight to the dialog
    // about the charge, without a first refused request.
    backend.on("GET", kStatusPath,
               StandInResponse::json(
                   statusAnswer(u"CONFIRMED"_s, {{u"hold_status"_s, u"ACTIVE"_s},
                                                 {u"hold_amount"_s, 60},
                                                 {u"late_cancel_amount_ttc"_s, 60},
                                                 {u"late_cancel_deadline_at"_s, u"2026-03-11T18:30:00Z"_s},
                                                 {u"late_cancel_in_window"_s, true}})));
    backend.on("POST", kCancelPath, StandInResponse::json(statusAnswer(u"CANCELLED"_s)));
    showPage();
    ASSERT_TRUE(bodyIs(u"status"_s));

    // Dismissed: nothing sent.
    test::click(button(u"Annuler ma réservation"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QPushButton>(w(), LateCancelConfirmCard::kConfirmName); }));
    test::saveSnapshot(w(), u"reservation_status_late_cancel_dialog"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(test::clickText(w(), u"Garder ma réservation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    // Lets whatever the closing dialog left in the queue run first, so that a cancellation sent by
    // mistake would be counted below.
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", kCancelPath), 0);

    // Confirmed: the acknowledgement goes with the cancellation.
    test::click(button(u"Annuler ma réservation"_s));
    QPointer<QPushButton> confirm;
    // Looked up inside the top modal, not in the whole window, so that nothing left of the first
    // dialog can match. The pointer is guarded because events keep running while the test waits.
    ASSERT_TRUE(test::waitUntil([&] {
        confirm =
            topModal() ? topModal()->findChild<QPushButton*>(LateCancelConfirmCard::kConfirmName) : nullptr;
        return confirm != nullptr;
    }));
    // The dialog has to be in its final place, or the click could miss a button that is still
    // moving.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(confirm);
    ASSERT_TRUE(backend.waitForRequests("POST", kCancelPath, 1));
    const QJsonObject body = QJsonDocument::fromJson(backend.lastRequest("POST", kCancelPath)->body).object();
    EXPECT_EQ(body.value("client_token"_L1).toString(), u"tok-1"_s);
    // The user accepted the charge in the dialog, so the first and only request already carries
    // the acknowledgement.
    EXPECT_TRUE(body.value("late_cancel_acknowledged"_L1).toBool());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Réservation annulée | Votre réservation a bien été annulée."_s); }));
}

// The free cancellation's question: "Revenir" is a plain text button beside the filled "Annuler",
// and it leaves the booking as it was.
TEST_F(ReservationStatusPageTest, TheCancelQuestionsRevenirIsATextButtonThatKeepsTheBooking) {
    open();
    backend.on("GET", kStatusPath, StandInResponse::json(statusAnswer(u"CONFIRMED"_s)));
    showPage();
    ASSERT_TRUE(bodyIs(u"status"_s));
    test::click(button(u"Annuler ma réservation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && button(u"Revenir"_s); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer<QPushButton> revenir = button(u"Revenir"_s);
    // The focus on the other button, so that no focus ring stands where the outline would.
    if (revenir->hasFocus()) {
        // Moving the focus runs events, which is why the button's existence and focus are checked
        // again before anything is drawn.
        test::pressTab(revenir->window());
    }
    ASSERT_TRUE(revenir) << "revenir went while the events ran";
    ASSERT_FALSE(revenir->hasFocus());
    // Drawn from the whole window because a text button has no ground of its own: the card behind
    // it has to be in the picture.
    const QImage image = w()->grab().toImage();
    const QRect place(revenir->mapTo(w(), QPoint(0, 0)), revenir->size());
    // Where an outline would run down the button's side, the card shows through.
    const QColor side = image.pixelColor(place.left(), place.center().y());
    // Eight pixels in is past any outline and still to the left of the label, so this point gives
    // the ground to compare the edge with.
    const QColor inside = image.pixelColor(place.left() + 8, place.center().y());
    EXPECT_EQ(side.name(), inside.name());
    test::click(revenir);
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    EXPECT_EQ(backend.count("POST", kCancelPath), 0);
    // Going back closes the dialog only; the page still shows the booking.
    EXPECT_TRUE(bodyIs(u"status"_s));
}

TEST_F(ReservationStatusPageTest, ServerRefusalsOfAFreeCancellation) {
    open();
    backend.on("GET", kStatusPath, StandInResponse::json(statusAnswer(u"CONFIRMED"_s)));
    showPage();
    ASSERT_TRUE(bodyIs(u"status"_s));
    // Goes through the free cancellation's question. "Revenir" shows that this dialog is the one
    // open, and "Annuler" is looked up in the modal alone so that the page behind it cannot take
    // the click.
    const auto cancelAndConfirm = [&] {
        test::click(button(u"Annuler ma réservation"_s));
        EXPECT_TRUE(test::waitUntil([&] { return topModal() && button(u"Revenir"_s); }));
        test::clickText(topModal(), u"Annuler"_s);
    };

    // Asked for an acknowledgement without a deadline: told to call, nothing more sent.
    backend.on("POST", kCancelPath,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Tardive"_s},
                                                 {u"code"_s, u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s}},
                                     409));
    cancelAndConfirm();
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Annulation impossible | Cette réservation ne peut plus être annulée sans frais. "
            u"Contactez le restaurant."_s);
    }));
    // Without a deadline the page cannot show the late dialog's terms, so it stops after one
    // request instead of sending an acknowledgement by itself.
    EXPECT_EQ(backend.count("POST", kCancelPath), 1);
    // The key is left out of a free cancellation, not sent as false.
    EXPECT_FALSE(QJsonDocument::fromJson(backend.lastRequest("POST", kCancelPath)->body)
                     .object()
                     .contains("late_cancel_acknowledged"_L1));

    // With its deadline: the late dialog, then one acknowledged retry.
    backend.onSequence(
        "POST", kCancelPath,
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"Tardive"_s},
                                           {u"code"_s, u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s},
                                           {u"amount_ttc"_s, 45},
                                           {u"deadline_at"_s, u"2026-03-11T18:30:00Z"_s}},
                               409),
         StandInResponse::json(statusAnswer(u"CANCELLED"_s))});
    // This sends the second request, which the sequence answers with the 409. Accepting the charge
    // in the dialog then sends the third, answered with CANCELLED.
    cancelAndConfirm();
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QPushButton>(w(), LateCancelConfirmCard::kConfirmName); }));
    // The 45 € can only come from the refusal, since the status answer holds no amount.
    EXPECT_TRUE(
        test::findByText(w(), u"Annuler et accepter le prélèvement de 45,00 €"_s, test::TextMatch::Contains));
    test::click(test::findByName<QPushButton>(w(), LateCancelConfirmCard::kConfirmName));
    // The count includes the request of the first part: one there, then the refused one and its
    // acknowledged retry.
    ASSERT_TRUE(backend.waitForRequests("POST", kCancelPath, 3));
    EXPECT_TRUE(QJsonDocument::fromJson(backend.lastRequest("POST", kCancelPath)->body)
                    .object()
                    .value("late_cancel_acknowledged"_L1)
                    .toBool());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Réservation annulée | Votre réservation a bien été annulée."_s); }));

    // A 409 of another kind.
    backend.on(
        "POST", kCancelPath,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, u"Trop tard"_s}, {u"code"_s, u"RESERVATION_NOT_CANCELLABLE"_s}}, 409));
    // The status path still answers CONFIRMED, so the button has to come back before the last
    // round can start.
    ASSERT_TRUE(test::waitUntil([&] { return button(u"Annuler ma réservation"_s) != nullptr; }));
    cancelAndConfirm();
    // This refusal gets a shorter message than the first: it says nothing of fees and does not
    // send the guest to the restaurant.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Annulation impossible | Cette réservation ne peut plus être annulée."_s);
    }));
}

TEST_F(ReservationStatusPageTest, LeavingForgetsTheBookingOfThisDevice) {
    open();
    backend.on("GET", kStatusPath, StandInResponse::json(statusAnswer(u"CONFIRMED"_s)));
    showPage();
    ASSERT_TRUE(bodyIs(u"status"_s));
    test::click(button(u"Retour"_s));
    // The provider's value is an optional inside another: the outer one is empty while nothing is
    // loaded, the inner one when there is no draft. value_or folds both into a single empty
    // result.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !scope().read(lastReservationDraftProvider).valueOrNull().value_or(std::nullopt); }));
    // Forgetting the draft and leaving the page are waited for separately, so the test does not
    // depend on which one finishes first.
    ASSERT_TRUE(test::waitUntil(
        [&] { return scope().read(appRouterProvider)->router().location() == u"/client/reservation"_s; }));
}

}  // namespace
}  // namespace tavik::reservation_public
