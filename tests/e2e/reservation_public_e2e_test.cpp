// A guest books online without an account against the demo back-end: from "/client/reservation",
// finds the bistro, books for 4 with a card hold through the demo's stand-in hosted page and comes
// back to the pending confirmation through the application's loopback return; then books for 2,
// where nothing is paid, and reaches the new booking's confirmation.

#include "e2e/demo_app.h"
#include "features/reservation_public/pages/reservable_restos_list_page.h"
#include "features/reservation_public/pages/reservation_hold_link_page.h"
#include "features/reservation_public/pages/reservation_wizard_page.h"
#include "features/reservation_public/state/reservation_hold_link_controller.h"
#include "features/reservation_public/widgets/late_cancel_confirm_card.h"
#include "features/reservation_public/widgets/reservation_step_inputs.h"
#include "features/reservation_public/widgets/resto_reservable_card.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::reservation_public;

void resaGuestGoesTo(DemoApp& demo, const QString& location) {
    launch(&demo.app(), demo.app().appRouter().router().go(location));
}

// A GET as the browser sends it, redirects not followed: the answer's status and Location.
std::pair<int, QByteArray> resaBrowserGet(const QUrl& url) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = network.get(request);
    EXPECT_TRUE(test::waitUntil([&] { return reply && reply->isFinished(); }, 10s));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply->rawHeader("Location");
    reply->deleteLater();
    return {status, location};
}

// Picks the bistro from the list, searched by name.
void resaOpenTheBistro(DemoApp& demo) {
    resaGuestGoesTo(demo, u"/client/reservation"_s);
    QPointer<ReservableRestosListPage> list;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            list = qobject_cast<ReservableRestosListPage*>(demo.app().currentPage());
            return list && list->cards().size() == 3;
        },
        10s));
    test::typeText(list->searchField()->edit(), u"bistrot"_s);
    ASSERT_TRUE(test::waitUntil([&] { return list && list->cards().size() == 1; }, 10s));
    test::click(list->cards().first());
    ASSERT_TRUE(demo.reach(u"/client/reservation/resto-bistrot-halles"_s)) << demo.location().toStdString();
}

ReservationWizardPage* resaWizard(DemoApp& demo) {
    ReservationWizardPage* page = nullptr;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<ReservationWizardPage*>(demo.app().currentPage());
            return page && page->stepView();
        },
        10s));
    return page;
}

// The party, tomorrow through the calendar, the 19:30 slot, the contact details.
// The day the tests book, at 19:30: the first one from tomorrow on whose evening service is more
// than a day and an hour away, so that cancelling is never late whatever the hour of the run, and
// that the bistro serves (not on Sundays).
QDate resaBookingDay() {
    const QDateTime now = QDateTime::currentDateTime();
    QDate day = now.date().addDays(1);
    while (day.dayOfWeek() == Qt::Sunday || QDateTime(day, QTime(19, 30)) <= now.addSecs(25 * 3600)) {
        day = day.addDays(1);
    }
    return day;
}

void resaFillTheWizard(DemoApp& demo, int party, const QString& email) {
    const QPointer<ReservationWizardPage> page = resaWizard(demo);
    ASSERT_NE(page, nullptr);
    for (int i = 2; i < party; ++i) {
        test::click(test::findByName<QWidget>(page, u"partySizePlus"_s));
        test::flushEvents();
    }
    ASSERT_TRUE(test::waitForText(page, QString::number(party) + u" couverts"_s));
    test::click(test::findByName<QWidget>(page, u"reservationDatePicker"_s));
    DayPickerSheet* picker = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        picker = demo.app().window()->findChild<DayPickerSheet*>();
        return picker && picker->isVisible();
    }));
    picker->calendar()->setSelectedDate(resaBookingDay());
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    ASSERT_TRUE(test::waitForText(page, u"Voir les créneaux"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* next = test::findByText<TavikPrimaryButton>(page, u"Voir les créneaux"_s);
        return next && next->config().onPressed != nullptr;
    }));
    ASSERT_TRUE(test::clickText(page, u"Voir les créneaux"_s));
    ReservationSlotChip* chip = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (!page) {
                return false;
            }
            for (ReservationSlotChip* c : page->findChildren<ReservationSlotChip*>()) {
                if (c->text() == u"19:30"_s && c->isAvailable()) {
                    chip = c;
                }
            }
            return chip != nullptr;
        },
        10s));
    test::click(chip);
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 2; }));
    ASSERT_TRUE(test::waitForText(page, u"Continuer"_s));
    test::typeText(test::findByName<QLineEdit>(page, u"customerName"_s), u"Léa Martin"_s);
    test::typeText(test::findByName<QLineEdit>(page, u"customerPhone"_s), u"06 12 34 56 78"_s);
    if (!email.isEmpty()) {
        test::typeText(test::findByName<QLineEdit>(page, u"customerEmail"_s), email);
    }
    ASSERT_TRUE(test::clickText(page, u"Continuer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->shownStep() == 3; }));
}

TEST(ReservationPublicE2e, BooksTheBistroWithACardHoldThenWithNothingToPay) {
    auto os = std::make_shared<RecordingOsServices>();
    DemoApp demo({1280, 900}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    resaOpenTheBistro(demo);
    resaFillTheWizard(demo, 4, u"lea@example.fr"_s);
    QPointer<ReservationWizardPage> page = resaWizard(demo);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Empreinte bancaire"_s));
    test::click(test::findByName<QCheckBox>(page, u"reservation-hold-consent-checkbox"_s));
    auto* confirm = test::findByName<TavikPrimaryButton>(page, u"reservationConfirm"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        confirm = test::findByName<TavikPrimaryButton>(page, u"reservationConfirm"_s);
        return confirm && confirm->config().onPressed != nullptr;
    }));
    // One free-cancellation deadline: the recap's conditions name the one the card hold states.
    QString recapDeadline;
    QStringList others;
    for (const QString& text : test::shownTexts(page)) {
        if (text.startsWith(u"Annulation gratuite jusqu'au "_s)) {
            recapDeadline = text.mid(29).chopped(1);
        } else {
            others.append(text);
        }
    }
    ASSERT_FALSE(recapDeadline.isEmpty()) << test::shownTexts(page).join(u" | "_s).toStdString();
    EXPECT_TRUE(others.join(u" "_s).contains(u"après le "_s + recapDeadline)) << recapDeadline.toStdString();
    demo.snapshotAtBothWidths(u"reservation_public_demo_recap_hold"_s);
    page = resaWizard(demo);
    confirm = test::findByName<TavikPrimaryButton>(page, u"reservationConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    test::click(confirm);
    ASSERT_TRUE(demo.reach(u"/client/reservation/confirmation/pending"_s)) << demo.location().toStdString();
    ASSERT_EQ(os->calls().size(), 1);
    const QUrl checkout(os->calls()[0].arguments.value(0));
    EXPECT_EQ(checkout.host(), u"127.0.0.1"_s);

    // The guest registers the card on the stand-in page, which sends the browser back.
    const auto [payStatus, back] = resaBrowserGet(QUrl(checkout.toString() + u"/pay"_s));
    ASSERT_EQ(payStatus, 302);
    const QUrl returnUrl(QString::fromUtf8(back));
    EXPECT_EQ(returnUrl.host(), u"127.0.0.1"_s);
    EXPECT_EQ(resaBrowserGet(returnUrl).first, 200);
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.location() == u"/client/reservation/confirmation/pending?hold_status=success"_s; },
        10s))
        << demo.location().toStdString();
    bool active = false;
    for (const QJsonObject& row : demo.backend().store().rows(u"reservations"_s)) {
        if (row.value("customer_email"_L1) == u"lea@example.fr"_s) {
            active = row.value("hold"_L1).toObject().value("status"_L1) == u"ACTIVE"_s &&
                     row.value("status"_L1) == u"CONFIRMED"_s;
        }
    }
    EXPECT_TRUE(active);
    // The status page waits for the server to hear of the card; a refresh shows it confirmed.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Confirmation en cours"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Actualiser"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réservation confirmée !"_s, test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::findByText(&demo.app(),
                                 u"Empreinte bancaire enregistrée — aucun débit sauf non-présentation"_s));
    demo.snapshotAtBothWidths(u"reservation_public_demo_status_hold"_s);

    // For two, nothing is paid: straight to the booking.
    resaOpenTheBistro(demo);
    resaFillTheWizard(demo, 2, {});
    page = resaWizard(demo);
    ASSERT_NE(page, nullptr);
    confirm = test::findByName<TavikPrimaryButton>(page, u"reservationConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), u"Confirmer la réservation"_s);
    test::click(confirm);
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.location().startsWith(u"/client/reservation/confirmation/resa-"_s); }, 10s))
        << demo.location().toStdString();
    EXPECT_EQ(os->calls().size(), 1);

    // The guest cancels it from its status page; the staff's book sees it cancelled.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réservation confirmée !"_s, test::TextMatch::Exact, 10s));
    const QString bookingId = demo.location().section(u'/', -1);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Annuler ma réservation"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Revenir"_s, test::TextMatch::Exact, 5s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Annuler"_s));
    ASSERT_TRUE(demo.waitForToast(u"Réservation annulée"_s));
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Cette réservation a été annulée."_s, test::TextMatch::Exact, 10s));
    EXPECT_EQ(
        demo.backend().store().find(u"reservations"_s, bookingId).value_or(QJsonObject()).value("status"_L1),
        u"CANCELLED"_s);
}

// The guest's bookings under an e-mail address, by status.
QStringList resaStatusesOf(DemoApp& demo, const QString& email) {
    QStringList statuses;
    for (const QJsonObject& row : demo.backend().store().rows(u"reservations"_s)) {
        if (row.value("customer_email"_L1) == email) {
            statuses.append(row.value("status"_L1).toString());
        }
    }
    statuses.sort();
    return statuses;
}

// The id of the guest's booking still standing under an e-mail address.
QString resaBookingIdOf(DemoApp& demo, const QString& email) {
    for (const QJsonObject& row : demo.backend().store().rows(u"reservations"_s)) {
        if (row.value("customer_email"_L1) == email && row.value("status"_L1) != u"CANCELLED"_s) {
            return row.value("id"_L1).toString();
        }
    }
    return {};
}

// Books for 4 with a card hold, the consent ticked, up to the tap on the confirmation.
void resaConfirmWithACardHold(DemoApp& demo, const QString& email) {
    resaOpenTheBistro(demo);
    resaFillTheWizard(demo, 4, email);
    const QPointer<ReservationWizardPage> page = resaWizard(demo);
    EXPECT_TRUE(test::waitForText(page, u"Empreinte bancaire"_s));
    test::click(test::findByName<QCheckBox>(page, u"reservation-hold-consent-checkbox"_s));
    TavikPrimaryButton* confirm = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        confirm = test::findByName<TavikPrimaryButton>(resaWizard(demo), u"reservationConfirm"_s);
        return confirm && confirm->config().onPressed != nullptr;
    }));
    test::click(confirm);
}

// Books for 4 with a card hold up to the stand-in card page; its address.
QUrl resaBookUpToTheCardPage(DemoApp& demo, RecordingOsServices& os) {
    const qsizetype before = os.calls().size();
    resaConfirmWithACardHold(demo, u"lea.retour@example.fr"_s);
    EXPECT_TRUE(demo.reach(u"/client/reservation/confirmation/pending"_s)) << demo.location().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return os.calls().size() == before + 1; }, 10s));
    return QUrl(os.calls().value(before).arguments.value(0));
}

// A guest who leaves the card page without registering the card registers it later from the
// booking's page, and booking that slot again brings that booking back; one who books again
// instead of giving the card has one booking, not two side by side.
TEST(ReservationPublicE2e, AnAbandonedCardHoldIsRegisteredLaterAndBookingAgainReplacesIt) {
    auto os = std::make_shared<RecordingOsServices>();
    DemoApp demo({1280, 900}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    const QString email = u"lea.retour@example.fr"_s;

    // Given up on the card page: the booking waits for its card, and says how to give it.
    const QUrl first = resaBookUpToTheCardPage(demo, *os);
    const auto [cancelStatus, cancelBack] = resaBrowserGet(QUrl(first.toString() + u"/cancel"_s));
    ASSERT_EQ(cancelStatus, 302);
    EXPECT_EQ(resaBrowserGet(QUrl(QString::fromUtf8(cancelBack))).first, 200);
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Enregistrement de la carte annulé"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Enregistrer ma carte"_s, test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"reservation_public_demo_card_to_register"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Enregistrer ma carte"_s));
    ASSERT_TRUE(test::waitUntil([&] { return os->calls().size() == 2; }, 10s));
    const QUrl again(os->calls().at(1).arguments.value(0));
    EXPECT_NE(again, first) << "a new card page";
    // The first page is over: it offers no second "Payer".
    EXPECT_EQ(resaBrowserGet(first).first, 200);
    const auto [payStatus, payBack] = resaBrowserGet(QUrl(again.toString() + u"/pay"_s));
    ASSERT_EQ(payStatus, 302);
    EXPECT_EQ(resaBrowserGet(QUrl(QString::fromUtf8(payBack))).first, 200);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Confirmation en cours"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Actualiser"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réservation confirmée !"_s, test::TextMatch::Exact, 10s));
    EXPECT_FALSE(test::findByText(&demo.app(), u"Enregistrer ma carte"_s));
    EXPECT_FALSE(test::findByText(&demo.app(), u"Réservation déjà enregistrée"_s)) << "a booking of its own";
    EXPECT_EQ(resaStatusesOf(demo, email), QStringList{u"CONFIRMED"_s});
    // Back on the card page once the card is given: no "Payer" again.
    QNetworkAccessManager network;
    QPointer<QNetworkReply> page = network.get(QNetworkRequest(again));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->isFinished(); }, 10s));
    const QString html = QString::fromUtf8(page->readAll());
    EXPECT_FALSE(html.contains(u">Payer<"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"Revenir au restaurant"_s)) << html.toStdString();
    page->deleteLater();
    // Its link is the way back to the guest's page, as the card page's own return.
    const QRegularExpressionMatch link =
        QRegularExpression(u"<a href=\"([^\"]+)\">Revenir au restaurant</a>"_s).match(html);
    ASSERT_TRUE(link.hasMatch()) << html.toStdString();
    const QUrl back(link.captured(1).replace(u"&amp;"_s, u"&"_s));
    EXPECT_EQ(back.scheme(), u"http"_s) << back.toString().toStdString();
    EXPECT_EQ(back.host(), u"127.0.0.1"_s) << back.toString().toStdString();
    EXPECT_EQ(back.host() + back.path(),
              QUrl(QString::fromUtf8(payBack)).host() + QUrl(QString::fromUtf8(payBack)).path());

    // The same guest books that slot again for the same party: the booking held comes back,
    // confirmed, with no second card page and no second hold, and the page says it is the booking
    // made before, above its reference.
    const QString held = resaBookingIdOf(demo, email);
    const QString reference = demo.storedText(u"reservations"_s, held, "reference");
    const qsizetype cardPages = os->calls().size();
    resaConfirmWithACardHold(demo, email);
    ASSERT_TRUE(demo.reach(u"/client/reservation/confirmation/"_s + held + u"?already_booked=1"_s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réservation confirmée !"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Réservation déjà enregistrée"_s, test::TextMatch::Exact, 10s));
    const QStringList shown = test::shownTexts(demo.app().currentPage());
    const qsizetype told = shown.indexOf(u"Réservation déjà enregistrée"_s);
    EXPECT_TRUE(
        shown.contains(u"Vous aviez déjà réservé ce créneau : aucune nouvelle réservation n'a été "
                       u"faite. Voici celle que vous aviez déjà."_s))
        << shown.join(u" | "_s).toStdString();
    EXPECT_GT(shown.indexOf(reference), told) << shown.join(u" | "_s).toStdString();
    demo.snapshotAtBothWidths(u"reservation_public_demo_already_booked"_s);
    EXPECT_EQ(os->calls().size(), cardPages);
    EXPECT_EQ(resaStatusesOf(demo, email), QStringList{u"CONFIRMED"_s});
    int holds = 0;
    for (const QJsonObject& row : demo.backend().store().rows(u"reservations"_s)) {
        holds += row.value("customer_email"_L1) == email &&
                 row.value("hold"_L1).toObject().value("status"_L1) == u"ACTIVE"_s;
    }
    EXPECT_EQ(holds, 1);

    // Cancelled, then booked again without registering the card, then booked once more: the
    // booking left waiting for its card gives way to the new one.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Annuler ma réservation"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Revenir"_s, test::TextMatch::Exact, 5s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Annuler"_s));
    ASSERT_TRUE(demo.waitForToast(u"Réservation annulée"_s));
    resaBookUpToTheCardPage(demo, *os);
    EXPECT_EQ(resaStatusesOf(demo, email), (QStringList{u"CANCELLED"_s, u"PENDING_CARD"_s}));
    resaBookUpToTheCardPage(demo, *os);
    EXPECT_EQ(resaStatusesOf(demo, email), (QStringList{u"CANCELLED"_s, u"CANCELLED"_s, u"PENDING_CARD"_s}));
}

// A booking the staff took with a card hold: the guest opens the link sent by SMS at
// "/client/e/<token>", gives an e-mail and consents; the stand-in hosted page registers the card
// and sends the browser back through the application's loopback return, where the link shows the
// booking confirmed. Inside the late-cancellation window the guest then cancels against the
// charge, and the staff's book has it cancelled.
TEST(ReservationPublicE2e, AStaffBookingsCardHoldLinkIsConsentedConfirmedThenCancelledLate) {
    auto os = std::make_shared<RecordingOsServices>();
    DemoApp demo({390, 844}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QString token;
    QString bookingId;
    for (const QJsonObject& row : demo.backend().store().rows(u"reservations"_s)) {
        const QJsonObject link = row.value("hold_link"_L1).toObject();
        if (link.value("status"_L1) == u"PENDING"_s && row.value("status"_L1) == u"PENDING_CARD"_s &&
            QDateTime::fromString(link.value("expires_at"_L1).toString(), Qt::ISODateWithMs) >
                QDateTime::currentDateTimeUtc()) {
            token = link.value("url"_L1).toString().section(u'/', -1);
            bookingId = row.value("id"_L1).toString();
            break;
        }
    }
    ASSERT_FALSE(token.isEmpty()) << "the demo holds a usable card-hold link";
    resaGuestGoesTo(demo, u"/client/e/"_s + token);
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Confirmez votre réservation"_s, test::TextMatch::Exact, 10s));
    auto* field = test::findByName<QLineEdit>(&demo.app(), ReservationHoldLinkPage::kEmailName);
    ASSERT_NE(field, nullptr);
    field->clear();
    test::typeText(field, u"lea@example.fr"_s);
    test::click(test::waitForShown<QCheckBox>(&demo.app(), u"reservation-hold-consent-checkbox"_s));
    QPushButton* cta = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        cta = test::waitForShown<QPushButton>(&demo.app(), ReservationHoldLinkPage::kConsentButtonName, 0ms);
        return cta && cta->isEnabled();
    }));
    demo.snapshotAtBothWidths(u"reservation_hold_link_demo_consent"_s);
    test::click(cta);
    ASSERT_TRUE(test::waitUntil([&] { return os->calls().size() == 1; }, 10s));
    const QUrl checkout(os->calls()[0].arguments.value(0));
    EXPECT_EQ(checkout.host(), u"127.0.0.1"_s);

    // The guest registers the card on the stand-in page, which sends the browser back.
    const auto [payStatus, back] = resaBrowserGet(QUrl(checkout.toString() + u"/pay"_s));
    ASSERT_EQ(payStatus, 302);
    const QUrl returnUrl(QString::fromUtf8(back));
    EXPECT_EQ(returnUrl.host(), u"127.0.0.1"_s);
    EXPECT_EQ(resaBrowserGet(returnUrl).first, 200);
    ASSERT_TRUE(test::waitUntil(
        [&] { return demo.location() == u"/client/e/"_s + token + u"?hold_status=success"_s; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Votre réservation est confirmée"_s, test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::findByText(&demo.app(), u"Visa •••• 4242"_s));
    demo.snapshotAtBothWidths(u"reservation_hold_link_demo_confirmed"_s);

    // Cancelled inside the late window: the charge is asked for before anything is sent.
    EXPECT_TRUE(test::findByText(&demo.app(), u"Limite d'annulation dépassée"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Annuler ma réservation"_s));
    QPointer<QPushButton> lateConfirm;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (QWidget* modal = DemoApp::topModal(&demo.app());
                modal && test::findByText<QPushButton>(modal, u"Revenir"_s)) {
                test::clickText(modal, u"Annuler la réservation"_s);
            }
            lateConfirm = test::findByName<QPushButton>(&demo.app(), LateCancelConfirmCard::kConfirmName);
            return lateConfirm != nullptr;
        },
        10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(lateConfirm);
    ASSERT_TRUE(demo.waitForToast(u"Réservation annulée"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Réservation annulée"_s, test::TextMatch::Exact, 10s));
    EXPECT_EQ(
        demo.backend().store().find(u"reservations"_s, bookingId).value_or(QJsonObject()).value("status"_L1),
        u"CANCELLED"_s);
}

}  // namespace
}  // namespace tavik::e2e
