/*
 * Checks the rules behind the card-hold link screen: which screen a mix of hold, link and
 * reservation states gives, what text goes with it, how a failed call becomes a message, and when
 * an e-mail, a submission or a late cancellation passes. The tests call free functions with plain
 * values, so no window, scope or back-end is needed. holdLinkScreenFor decides from the separate
 * states, while holdLinkScreenOf takes the whole link and also needs a reserved moment before it
 * gives consent. The order of the rules matters as much as their results, so many table rows
 * satisfy two rules at once.
 */
#include "features/reservation_public/utils/hold_link_policy.h"

#include "core/api/app_exception.h"

#include <gtest/gtest.h>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;
using H = ReservationCardHoldStatus;
using L = ReservationHoldLinkStatus;
using R = ReservationStatus;
using S = HoldLinkScreen;

// The expected screen shows which of two matching rules wins. A pending approval beats a revoked
// link, a cancelled reservation beats a "success" return, an active hold beats an expired link,
// and a "success" return beats a consumed link. Reordering the checks in the policy turns such
// rows red.
TEST(HoldLinkPolicyTest, ScreenDecisionRulesInTheirOrder) {
    struct ScreenCase {
        const char* name;
        // No value means the link has no hold at all, which is not the same as a hold that ended:
        // on an ok link a released hold gives linkExpired, while a missing one can still reach
        // consent.
        std::optional<H> hold;
        L link;
        R reservation;
        const char* returned;
        S expected;
    };
    // Rows with pendingCard get past the rules on the reservation's state, so the hold, the link
    // and the return decide. There the kind of ended hold matters even on an ok link: released and
    // expired give linkExpired, refunded and chargeFailed give unavailable.
    const ScreenCase cases[] = {
        {"pending approval first", H::charged, L::revoked, R::pendingApproval, "", S::pendingApproval},
        {"confirmed wins over a revoked link", std::nullopt, L::revoked, R::confirmed, "", S::confirmed},
        {"arrived", std::nullopt, L::ok, R::arrived, "", S::confirmed},
        {"honored", std::nullopt, L::ok, R::honored, "", S::confirmed},
        {"no-show", std::nullopt, L::ok, R::noShow, "", S::reservationNoShow},
        {"cancelled", std::nullopt, L::ok, R::cancelled, "success", S::reservationCancelled},
        {"rejected", std::nullopt, L::ok, R::rejected, "", S::reservationRejected},
        {"expired booking", std::nullopt, L::ok, R::expired, "", S::reservationExpired},
        {"an active hold", H::active, L::expired, R::pendingCard, "", S::confirmed},
        {"success with a charged hold awaits", H::charged, L::unknown, R::pendingCard, "success",
         S::awaitingWebhook},
        {"the same without a return", H::charged, L::unknown, R::pendingCard, "", S::unavailable},
        {"success without a hold on an unknown link", std::nullopt, L::unknown, R::pendingCard, "success",
         S::unavailable},
        {"success on a consumed link", std::nullopt, L::consumed, R::pendingCard, "success",
         S::awaitingWebhook},
        {"success is exact", std::nullopt, L::ok, R::pendingCard, "Success", S::consent},
        {"expired link", std::nullopt, L::expired, R::pendingCard, "", S::linkExpired},
        {"revoked link", std::nullopt, L::revoked, R::pendingCard, "", S::linkRevoked},
        {"released hold", H::released, L::ok, R::pendingCard, "", S::linkExpired},
        {"expired hold", H::expired, L::ok, R::pendingCard, "", S::linkExpired},
        {"refunded hold", H::refunded, L::ok, R::pendingCard, "", S::unavailable},
        {"charge failed", H::chargeFailed, L::ok, R::pendingCard, "", S::unavailable},
        {"usable link", H::pendingSetup, L::ok, R::pendingCard, "", S::consent},
        {"unknown link", std::nullopt, L::unknown, R::unknown, "", S::unavailable},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The streamed part is evaluated only when the comparison fails, so the second call costs
        // nothing on a passing row and puts the screen's readable name in the report.
        EXPECT_EQ(holdLinkScreenFor(c.hold, c.link, c.reservation, QString::fromUtf8(c.returned)), c.expected)
            << toString(holdLinkScreenFor(c.hold, c.link, c.reservation, QString::fromUtf8(c.returned)))
                   .toStdString();
    }
    ReservationHoldLinkPublic link{.linkStatus = L::ok, .reservationStatus = R::pendingCard};
    EXPECT_EQ(holdLinkScreenOf(link, {}), S::unavailable) << "a consent without a reserved moment";
    // Nothing but the reserved moment changes between the two checks, so it alone turns
    // unavailable into consent.
    link.reservedAt = QDateTime(QDate(2026, 3, 14), QTime(19, 30), Qt::UTC);
    EXPECT_EQ(holdLinkScreenOf(link, {}), S::consent);
    EXPECT_EQ(toString(S::reservationNoShow), u"HoldLinkScreen.reservationNoShow"_s);
}

TEST(HoldLinkPolicyTest, ScreenTextsAndContact) {
    // Consent has no ready-made text, so the result is empty there and must be tested before it is
    // read. For confirmed, the flag picks the description: true says that nothing was charged,
    // false that no card is registered.
    EXPECT_FALSE(holdLinkScreenCopy(S::consent, true));
    EXPECT_EQ(holdLinkScreenCopy(S::confirmed, true)->description,
              u"Nous vous attendons. Aucun montant n'a été débité."_s);
    EXPECT_TRUE(
        holdLinkScreenCopy(S::confirmed, false)->description.contains(u"Aucune carte n'est enregistrée"_s));
    EXPECT_EQ(holdLinkScreenCopy(S::awaitingWebhook, true)->title, u"Confirmation en cours…"_s);
    EXPECT_EQ(holdLinkScreenCopy(S::notFound, true)->title, u"Lien inconnu"_s);
    EXPECT_EQ(holdLinkScreenCopy(S::unavailable, true)->title, u"Réservation indisponible"_s);
    // This list and the next one together hold every screen these tests name. A screen added later
    // is not picked up by itself: it has to be put in one of the two lists.
    for (S screen : {S::linkExpired, S::linkRevoked, S::reservationCancelled, S::reservationRejected,
                     S::reservationExpired, S::reservationNoShow, S::unavailable}) {
        EXPECT_TRUE(holdLinkShowsRestoContact(screen)) << toString(screen).toStdString();
    }
    for (S screen : {S::consent, S::awaitingWebhook, S::confirmed, S::pendingApproval, S::notFound}) {
        EXPECT_FALSE(holdLinkShowsRestoContact(screen)) << toString(screen).toStdString();
    }
}

TEST(HoldLinkPolicyTest, ErrorMessagesCodeFirstThenStatus) {
    // Builds the exception a refused call would carry. 404 and 409 have types of their own, any
    // other status travels inside UnknownException, and the optional code goes in the details in
    // all three cases.
    const auto refused = [](int status, std::optional<QString> code) {
        AppErrorDetails details{.code = std::move(code)};
        switch (status) {
            case 404:
                return std::make_exception_ptr(NotFoundException({}, details));
            case 409:
                return std::make_exception_ptr(ConflictException({}, details));
            default:
                break;
        }
        return std::make_exception_ptr(UnknownException({}, status, details));
    };
    struct MessageCase {
        // An exception_ptr lets one table hold network, HTTP and plain standard exceptions side by
        // side.
        std::exception_ptr error;
        const char* title;
        // The two flags are independent. A changed amount sets both, an already confirmed
        // reservation only asks for a refetch, and a missing consent only clears the box.
        bool clearConsent;
        bool refetch;
    };
    // A known code decides before the status: 400 with RESERVATION_HOLD_LINK_NOT_FOUND reads like
    // a bare 404. An unknown code falls back to the status, so 422 with OTHER gives the same
    // message and flags as a bare 409.
    const MessageCase cases[] = {
        {std::make_exception_ptr(NetworkException()), "Connexion impossible", false, false},
        {refused(400, u"RESERVATION_HOLD_LINK_NOT_FOUND"_s), "Lien inconnu", false, false},
        {refused(409, u"RESERVATION_HOLD_LINK_EXPIRED"_s), "Ce lien a expiré", true, true},
        {refused(409, u"RESERVATION_HOLD_LINK_REVOKED"_s), "Ce lien n'est plus valide", true, true},
        {refused(409, u"RESERVATION_HOLD_LINK_ALREADY_CONFIRMED"_s), "Réservation déjà confirmée", false,
         true},
        {refused(409, u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s), "Le montant a changé", true, true},
        {refused(409, u"RESERVATION_HOLD_CONSENT_VERSION_MISMATCH"_s), "Conditions mises à jour", true, true},
        {refused(409, u"RESERVATION_HOLD_NOT_AVAILABLE"_s), "Enregistrement indisponible", false, false},
        {refused(422, u"RESERVATION_HOLD_CONSENT_REQUIRED"_s), "Autorisation requise", true, false},
        {refused(422, u"RESERVATION_HOLD_EMAIL_REQUIRED"_s), "Adresse e-mail requise", false, false},
        {refused(404, std::nullopt), "Lien inconnu", false, false},
        {refused(422, u"OTHER"_s), "Enregistrement impossible", true, true},
        {refused(409, std::nullopt), "Enregistrement impossible", true, true},
        {refused(429, std::nullopt), "Trop de tentatives", false, false},
        {refused(500, std::nullopt), "Une erreur est survenue", false, false},
        {std::make_exception_ptr(std::runtime_error("boom")), "Une erreur est survenue", false, false},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.title);
        const HoldLinkErrorMessage message = holdLinkErrorMessage(c.error);
        EXPECT_EQ(message.title, QString::fromUtf8(c.title));
        EXPECT_EQ(message.clearConsent, c.clearConsent);
        EXPECT_EQ(message.refetch, c.refetch);
    }
    // Either the status or the code is enough: a bare 404 counts, and so does a 400 with the
    // link's not-found code.
    EXPECT_TRUE(holdLinkIsNotFound(refused(404, std::nullopt)));
    EXPECT_TRUE(holdLinkIsNotFound(refused(400, u"RESERVATION_HOLD_LINK_NOT_FOUND"_s)));
    EXPECT_FALSE(holdLinkIsNotFound(refused(409, std::nullopt)));
    EXPECT_FALSE(holdLinkIsNotFound(std::make_exception_ptr(NetworkException())));
}

TEST(HoldLinkPolicyTest, EmailDeadlineAndLateCancellation) {
    EXPECT_TRUE(holdLinkEmailValid(u"  lea@example.fr "_s));
    EXPECT_FALSE(holdLinkEmailValid(u"lea@example"_s));
    EXPECT_FALSE(holdLinkEmailValid(u"lé a@example.fr"_s));
    EXPECT_FALSE(holdLinkEmailValid(u"   "_s));
    // 243 letters plus the 11 characters of "@example.fr" make 254. The letters added below only
    // lengthen the last part of the domain, so the address keeps its form and length alone
    // decides: 255 passes, 256 does not.
    const QString longest = QString(243, u'a') + u"@example.fr"_s;  // 254 characters
    EXPECT_TRUE(holdLinkEmailValid(longest + u"a"_s)) << "255 characters";
    EXPECT_FALSE(holdLinkEmailValid(longest + u"ab"_s)) << "256 characters";
    // With false the text is not judged yet, so even "x" gives no message. With true, a blank text
    // and a malformed one get different messages.
    EXPECT_EQ(holdLinkEmailError(u"x"_s, false), std::nullopt);
    EXPECT_EQ(holdLinkEmailError(u" "_s, true), u"Une adresse e-mail est requise."_s);
    EXPECT_EQ(holdLinkEmailError(u"lea@"_s, true), u"Adresse e-mail invalide."_s);
    EXPECT_EQ(holdLinkEmailError(u"lea@example.fr"_s, true), std::nullopt);
    // Each refusal below differs from this accepted call in one flag, so either flag blocks the
    // submission by itself.
    EXPECT_TRUE(holdLinkCanSubmit(true, u"lea@example.fr"_s, false));
    EXPECT_FALSE(holdLinkCanSubmit(false, u"lea@example.fr"_s, false));
    EXPECT_FALSE(holdLinkCanSubmit(true, u"lea@example.fr"_s, true));

    // Built in local time so that the sentence reads 09 h 05 whatever the machine's time zone. The
    // single-digit hour and minute also show the padding to two digits.
    const QDateTime nineOFive(QDate(2026, 3, 14), QTime(9, 5), Qt::LocalTime);
    EXPECT_EQ(holdLinkDeadlineSentence(nineOFive), u"À faire avant 09 h 05"_s);

    const QDateTime now(QDate(2026, 3, 13), QTime(18, 30), Qt::UTC);
    ReservationHoldLinkPublic link{
        .holdStatus = H::active, .lateCancelChargeEnabled = true, .lateCancelDeadlineAt = now};
    // The comparison is strict: at 18:30:00 the deadline still holds, and one second later the
    // cancellation is late.
    EXPECT_FALSE(holdLinkLateCancelDeadlinePassed(link, now)) << "a deadline equal to now has not passed";
    EXPECT_TRUE(holdLinkLateCancelInWindow(link, now.addSecs(1)));
    link.holdStatus = H::pendingSetup;
    // The two functions part here. The deadline has passed whatever the hold's state, but the
    // charge window also needs a registered card, which pendingSetup is not.
    EXPECT_TRUE(holdLinkLateCancelDeadlinePassed(link, now.addSecs(1)));
    EXPECT_FALSE(holdLinkLateCancelInWindow(link, now.addSecs(1))) << "without a registered card it is free";
    link.holdStatus = H::active;
    link.lateCancelChargeEnabled = false;
    EXPECT_FALSE(holdLinkLateCancelDeadlinePassed(link, now.addDays(1)));
    // Switched back on first, so that the missing deadline is the only reason left for the last
    // check to be false.
    link.lateCancelChargeEnabled = true;
    link.lateCancelDeadlineAt.reset();
    EXPECT_FALSE(holdLinkLateCancelInWindow(link, now.addDays(1)));
}

}  // namespace
}  // namespace tavik::reservation_public
