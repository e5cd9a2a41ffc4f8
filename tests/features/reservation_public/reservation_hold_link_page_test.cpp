#include "features/reservation_public/pages/reservation_hold_link_page.h"

#include "core/api/app_exception.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "features/reservation_public/utils/hold_link_page_labels.h"
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/time/fake_clock.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

const QString kPageLinkPath = u"/reservations/public/hold-links/hl-7"_s;
const QString kPageCancelPath = u"/reservations/public/b7/cancel"_s;

QJsonObject pageLinkAnswer(const QString& reservation, const QJsonValue& hold,
                           const QJsonObject& changes = {}) {
    QJsonObject answer{{u"link_status"_s, u"OK"_s},
                       {u"reservation_id"_s, u"b7"_s},
                       {u"reference"_s, u"R-7001"_s},
                       {u"reservation_status"_s, reservation},
                       {u"reserved_at"_s, u"2026-03-14T18:30:00Z"_s},
                       {u"party_size"_s, 2},
                       {u"customer_name"_s, u"Léa Martin"_s},
                       {u"amount_ttc"_s, 40},
                       {u"hold_mode"_s, u"PER_GUEST"_s},
                       {u"unit_amount"_s, 20},
                       {u"expires_at"_s, u"2026-03-12T09:45:00Z"_s},
                       {u"hold_status"_s, hold},
                       {u"client_token"_s, u"ct-7"_s},
                       {u"late_cancel_charge_enabled"_s, true},
                       {u"late_cancel_deadline_at"_s, u"2026-03-13T18:30:00Z"_s},
                       {u"resto"_s, QJsonObject{{u"id"_s, u"r1"_s},
                                                {u"nom"_s, u"Le Bistrot du Port"_s},
                                                {u"adresse"_s, u"12 quai de la Fosse"_s},
                                                {u"code_postal"_s, u"44000"_s},
                                                {u"ville"_s, u"Nantes"_s},
                                                {u"telephone"_s, u"02 40 00 00 00"_s}}}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        answer.insert(it.key(), it.value());
    }
    return answer;
}

QJsonObject cancelledAnswer() {
    return QJsonObject{{u"reservation_id"_s, u"b7"_s},
                       {u"reference"_s, u"R-7001"_s},
                       {u"status"_s, u"CANCELLED"_s},
                       {u"reserved_at"_s, u"2026-03-14T18:30:00Z"_s},
                       {u"party_size"_s, 2}};
}

std::exception_ptr lateRefusal(const char* extra) {
    return std::make_exception_ptr(
        ConflictException({}, AppErrorDetails{.code = u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s,
                                              .extra = Json::parse(QByteArray(extra))}));
}

TEST(HoldLinkPageLabelsTest, CardReturnAndRefusalDetails) {
    EXPECT_EQ(holdLinkCardLabel(u"visa"_s, u"4242"_s), u"Visa •••• 4242"_s);
    EXPECT_EQ(holdLinkCardLabel(u"  AMEX "_s, u"0005"_s), u"AMEX •••• 0005"_s);
    EXPECT_EQ(holdLinkCardLabel(u"   "_s, u"4242"_s), u"•••• 4242"_s);
    EXPECT_EQ(holdLinkCardLabel(std::nullopt, u"1881"_s), u"•••• 1881"_s);

    const struct {
        const char* route;
        const char* address;
        const char* expected;
    } returns[] = {
        {"success", "tavik:/client/e/hl?hold_status=cancelled", "success"},
        {"", "tavik:/client/e/hl?hold_status=cancelled", "cancelled"},
        {"", "https://app.example/#/client/e/hl?hold_status=cancelled", "cancelled"},
        {"", "https://app.example/?hold_status=success#/client/e/hl?hold_status=cancelled", "success"},
        {"", "tavik:/client/e/hl", ""},
    };
    for (const auto& r : returns) {
        SCOPED_TRACE(r.address);
        EXPECT_EQ(holdLinkReturnStatus(QString::fromUtf8(r.route), QUrl(QString::fromUtf8(r.address))),
                  QString::fromUtf8(r.expected));
    }

    const struct {
        const char* extra;
        std::optional<double> amount;
        bool deadline;
    } refusals[] = {
        {R"({"amount_ttc":45,"deadline_at":"2026-03-13T18:30:00Z"})", 45, true},
        {R"({"amount_ttc":"45.50"})", 45.5, false},
        {R"({"amount_ttc":"beaucoup","deadline_at":"demain"})", std::nullopt, false},
        {R"({"amount_ttc":true,"deadline_at":""})", std::nullopt, false},
        {"{}", std::nullopt, false},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.extra);
        EXPECT_EQ(holdLinkExtraAmount(lateRefusal(r.extra)), r.amount);
        EXPECT_EQ(holdLinkExtraDeadline(lateRefusal(r.extra)).has_value(), r.deadline);
    }
    EXPECT_EQ(holdLinkExtraDeadline(lateRefusal(R"({"deadline_at":"2026-03-13T18:30:00Z"})")),
              QDateTime(QDate(2026, 3, 13), QTime(18, 30), Qt::UTC));
    EXPECT_FALSE(holdLinkExtraAmount(std::make_exception_ptr(std::runtime_error("x"))));
}

class ReservationHoldLinkPageTest : public test::StaffScreenTest {
  protected:
    void open(const QString& holdStatus = {}, const QString& query = {},
              QDateTime now = QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC)) {
        start({}, {390, 844}, now, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
        page = place(new ReservationHoldLinkPage(scope(), u"hl-7"_s, holdStatus,
                                                 QUrl(u"tavik:/client/e/hl-7"_s + query)));
    }
    bool bodyIs(const QString& name) {
        return test::waitUntil([&] { return page && page->shownBody() == name; });
    }
    QPushButton* button(const QString& text) { return test::findByText<QPushButton>(w(), text); }
    // Laid out and pictured at a phone's and a desktop's width.
    void checkAtBothWidths(const QString& name) {
        for (const QSize size : {QSize(1280, 900), QSize(390, 844)}) {
            w()->resize(size);
            test::flushEvents();
            test::saveSnapshot(w(), name + u"_"_s + QString::number(size.width()));
            test::expectNothingClipped(w());
        }
    }

    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    ReservationHoldLinkPage* page = nullptr;
};

TEST_F(ReservationHoldLinkPageTest, TheConsentFormWithItsNoticesAndAMalformedPrefilledEmail) {
    backend.on(
        "GET", kPageLinkPath,
        StandInResponse::json(pageLinkAnswer(u"PENDING_CARD"_s, u"PENDING_SETUP"_s,
                                             {{u"customer_email"_s, u"lea@exemple"_s},
                                              {u"late_cancel_deadline_at"_s, u"2026-03-12T08:00:00Z"_s}})));
    open({}, u"?x=1#/client/e/hl-7?hold_status=cancelled"_s);
    ASSERT_TRUE(bodyIs(u"consent"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Adresse e-mail invalide."_s)) << "shown at once, untouched";
    const QPointer field = test::findByName<QLineEdit>(w(), ReservationHoldLinkPage::kEmailName);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), u"lea@exemple"_s);
    EXPECT_TRUE(test::findByText(w(), u"Enregistrement interrompu"_s)) << "back without a card";
    EXPECT_TRUE(test::findByText(w(), u"Limite d'annulation dépassée"_s));
    EXPECT_TRUE(test::findByText(w(), u"Léa Martin, enregistrez votre carte"_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(w(), u"À faire avant"_s, test::TextMatch::Contains));
    checkAtBothWidths(u"reservation_hold_link_consent"_s);

    QPointer cta = test::findByName<QPushButton>(w(), ReservationHoldLinkPage::kConsentButtonName);
    ASSERT_TRUE(cta);
    EXPECT_FALSE(cta->isEnabled());
    test::click(w()->findChild<QCheckBox*>());
    ASSERT_TRUE(test::waitUntil([&] { return page->consent(); }));
    cta = test::findByName<QPushButton>(w(), ReservationHoldLinkPage::kConsentButtonName);
    EXPECT_FALSE(cta->isEnabled()) << "the e-mail is still malformed";
    // The card built again with the box ticked keeps the focus on its box: the e-mail is neither
    // focused nor selected for the next key to replace.
    test::flushEvents();
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && qobject_cast<const QCheckBox*>(focused))
        << (focused ? focused->objectName().toStdString() : "none");
    EXPECT_FALSE(field->hasSelectedText());
    // In the field, at its end, as the guest types there.
    test::click(field);
    test::pressKey(field, Qt::Key_End);
    test::typeText(field, u".fr"_s);
    EXPECT_FALSE(test::findByText(w(), u"Adresse e-mail invalide."_s));
    ASSERT_TRUE(test::waitUntil([&] { return cta && cta->isEnabled(); }));

    // Refused: the box is unticked as the message asks, the form stays.
    backend.on("POST", kPageLinkPath + u"/consent"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Montant"_s},
                                                 {u"code"_s, u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s}},
                                     409));
    test::click(cta);
    ASSERT_TRUE(backend.waitForRequests("POST", kPageLinkPath + u"/consent"_s, 1));
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("POST", kPageLinkPath + u"/consent"_s)->body)
                  .object()
                  .value("customer_email"_L1)
                  .toString(),
              u"lea@exemple.fr"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_TRUE(bodyIs(u"consent"_s));
}

TEST_F(ReservationHoldLinkPageTest, TappedTwiceTheCardPageOpensOnceAndTheButtonWaitsForIt) {
    backend.on("GET", kPageLinkPath,
               StandInResponse::json(pageLinkAnswer(u"PENDING_CARD"_s, u"PENDING_SETUP"_s,
                                                    {{u"customer_email"_s, u"lea@exemple.fr"_s}})));
    backend.on("POST", kPageLinkPath + u"/consent"_s,
               StandInResponse::json(QJsonObject{
                   {u"checkout_url"_s, QString(backend.baseUrl().toString() + u"/hosted/seti_7"_s)}}));
    open();
    ASSERT_TRUE(bodyIs(u"consent"_s));
    test::click(w()->findChild<QCheckBox*>());
    ASSERT_TRUE(test::waitUntil([&] { return page->consent(); }));
    const auto cta = [&] {
        return test::findByName<QPushButton>(w(), ReservationHoldLinkPage::kConsentButtonName);
    };
    ASSERT_TRUE(test::waitUntil([&] { return cta() && cta()->isEnabled(); }));
    test::click(cta());
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
    const std::shared_ptr<HostedPageReturnListener> listener = scope().read(hostedPageReturnListenerProvider);
    ASSERT_TRUE(listener->isListening());
    ASSERT_TRUE(test::waitUntil([&] { return cta() && !cta()->isEnabled(); }))
        << "busy while the page is open";
    test::click(cta());
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", kPageLinkPath + u"/consent"_s), 1) << "one hosted session at a time";
    EXPECT_EQ(os->callNames().count(u"openUrl"_s), 1);
    EXPECT_TRUE(listener->isListening()) << "the first page's return is still awaited";

    // The application stops waiting (the page given up): the button can start a session again.
    listener->stop();
    session.clock->advance(std::chrono::seconds(1));
    ASSERT_TRUE(test::waitUntil([&] { return cta() && cta()->isEnabled(); }));
}

TEST_F(ReservationHoldLinkPageTest, BackWithACardTheWaitPollsUntilTheConfirmation) {
    backend.on("GET", kPageLinkPath,
               StandInResponse::json(pageLinkAnswer(u"PENDING_CARD"_s, u"PENDING_SETUP"_s)));
    open(u"success"_s);
    ASSERT_TRUE(bodyIs(u"awaitingWebhook"_s));
    EXPECT_TRUE(test::findByText(w(), u"Confirmation en cours…"_s));
    checkAtBothWidths(u"reservation_hold_link_wait"_s);
    for (int i = 0; i < 41; ++i) {
        session.clock->advance(3s);
        test::flushEvents();
    }
    ASSERT_TRUE(test::waitForText(w(), u"Cela prend plus de temps que prévu."_s));
    checkAtBothWidths(u"reservation_hold_link_wait_exhausted"_s);

    backend.on(
        "GET", kPageLinkPath,
        StandInResponse::json(pageLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s,
                                             {{u"card_brand"_s, u"visa"_s}, {u"card_last4"_s, u"4242"_s}})));
    test::click(test::findByName<QPushButton>(w(), ReservationHoldLinkPage::kRefreshName));
    ASSERT_TRUE(bodyIs(u"confirmed"_s));
    EXPECT_TRUE(test::findByText(w(), u"Visa •••• 4242"_s));
    EXPECT_TRUE(test::findByText(w(), u"2 couverts"_s));
    EXPECT_TRUE(button(u"Annuler ma réservation (sans frais)"_s)) << "before the deadline";
    checkAtBothWidths(u"reservation_hold_link_confirmed"_s);
}

TEST_F(ReservationHoldLinkPageTest, AFreeCancellationRefusedForTheChargeIsAskedAgainWithItsAmount) {
    backend.on(
        "GET", kPageLinkPath,
        StandInResponse::json(pageLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s, {{u"card_last4"_s, u"4242"_s}})));
    open();
    ASSERT_TRUE(bodyIs(u"confirmed"_s));
    backend.onSequence(
        "POST", kPageCancelPath,
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"Tardive"_s},
                                           {u"code"_s, u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s},
                                           {u"amount_ttc"_s, u"45.50"_s},
                                           {u"deadline_at"_s, u"2026-03-12T08:30:00Z"_s}},
                               409),
         StandInResponse::json(cancelledAnswer())});
    test::click(button(u"Annuler ma réservation (sans frais)"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && button(u"Revenir"_s); }));
    checkAtBothWidths(u"reservation_hold_link_free_cancel_dialog"_s);
    test::clickText(topModal(), u"Annuler la réservation"_s);
    QPointer<QPushButton> confirm;
    ASSERT_TRUE(test::waitUntil([&] {
        confirm = test::findByName<QPushButton>(w(), LateCancelConfirmCard::kConfirmName);
        return confirm != nullptr;
    }));
    EXPECT_TRUE(
        test::findByText(w(), u"Annuler et accepter le prélèvement de 45,50 €"_s, test::TextMatch::Contains));
    EXPECT_FALSE(QJsonDocument::fromJson(backend.lastRequest("POST", kPageCancelPath)->body)
                     .object()
                     .value("late_cancel_acknowledged"_L1)
                     .toBool());
    ASSERT_TRUE(test::waitForAnimations(w()));
    checkAtBothWidths(u"reservation_hold_link_late_cancel_dialog"_s);
    backend.on("GET", kPageLinkPath, StandInResponse::json(pageLinkAnswer(u"CANCELLED"_s, u"RELEASED"_s)));
    test::click(confirm);
    ASSERT_TRUE(backend.waitForRequests("POST", kPageCancelPath, 2));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", kPageCancelPath)->body).object();
    EXPECT_TRUE(body.value("late_cancel_acknowledged"_L1).toBool());
    EXPECT_EQ(body.value("client_token"_L1).toString(), u"ct-7"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Réservation annulée | Votre réservation a bien été annulée."_s); }));
    ASSERT_TRUE(bodyIs(u"terminal"_s));
    EXPECT_TRUE(test::findByText(w(), u"Réservation annulée"_s));
    EXPECT_TRUE(test::findByText(w(), u"02 40 00 00 00"_s)) << "the restaurant's contact";
    checkAtBothWidths(u"reservation_hold_link_end_contact"_s);
}

TEST_F(ReservationHoldLinkPageTest, InTheLateWindowTheChargeIsAskedFirst) {
    backend.on(
        "GET", kPageLinkPath,
        StandInResponse::json(pageLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s,
                                             {{u"late_cancel_deadline_at"_s, u"2026-03-12T08:00:00Z"_s}})));
    backend.on("POST", kPageCancelPath, StandInResponse::json(cancelledAnswer()));
    open();
    ASSERT_TRUE(bodyIs(u"confirmed"_s));
    EXPECT_TRUE(test::findByText(w(), u"Limite d'annulation dépassée"_s));
    test::click(button(u"Annuler ma réservation"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QPushButton>(w(), LateCancelConfirmCard::kConfirmName) != nullptr; }));
    EXPECT_TRUE(
        test::findByText(w(), u"Annuler et accepter le prélèvement de 40,00 €"_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::clickText(w(), u"Garder ma réservation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", kPageCancelPath), 0) << "dismissed, nothing sent";
}

TEST_F(ReservationHoldLinkPageTest, UnknownLinksAndFailedLoads) {
    backend.on("GET", kPageLinkPath,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Inconnu"_s},
                                                 {u"code"_s, u"RESERVATION_HOLD_LINK_NOT_FOUND"_s}},
                                     404));
    open();
    ASSERT_TRUE(bodyIs(u"notFound"_s));
    EXPECT_FALSE(test::findByText(w(), u"02 40 00 00 00"_s)) << "no contact without a restaurant";
    checkAtBothWidths(u"reservation_hold_link_not_found"_s);

    backend.on("GET", kPageLinkPath, StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    scope().invalidate(reservationHoldLinkControllerProvider(page->key()));
    ASSERT_TRUE(bodyIs(u"loadError"_s));
    EXPECT_TRUE(test::findByText(w(), u"Réservation indisponible"_s));
    checkAtBothWidths(u"reservation_hold_link_load_error"_s);
    backend.on("GET", kPageLinkPath, StandInResponse::json(pageLinkAnswer(u"CONFIRMED"_s, u"ACTIVE"_s)));
    test::click(button(u"Réessayer"_s));
    ASSERT_TRUE(bodyIs(u"confirmed"_s));
}

}  // namespace
}  // namespace tavik::reservation_public
