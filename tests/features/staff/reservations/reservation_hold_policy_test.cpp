// The card-hold and hold-link rules and the texts about a link, at their edges.

#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/config/models/reservation_config.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Local time, because the labels below show the hour: 19:30 plus a delay of 30 minutes must read
// 20 h 00.
const QDateTime kReservedAt(QDate(2026, 7, 14), QTime(19, 30), Qt::LocalTime);

// A hold that can be charged once the reservation's status allows it. Each test changes one thing,
// so that a refusal has a single cause.
ReservationCardHold activeHold(int attempts = 0, const QString& version = u"2026-09-v3"_s) {
    ReservationCardHold hold;
    hold.id = u"h1"_s;
    hold.status = ReservationCardHoldStatus::active;
    hold.amountTtc = 60.0;
    hold.consentTextVersion = version;
    hold.chargeAttempts = attempts;
    return hold;
}

Reservation withHold(ReservationStatus status, std::optional<ReservationCardHold> hold) {
    Reservation reservation;
    reservation.id = u"r1"_s;
    reservation.status = status;
    reservation.reservedAt = kReservedAt;
    reservation.hold = std::move(hold);
    return reservation;
}

// The link is created 30 seconds before it is sent, so a delay counted from the wrong one of the
// two times would show in the resend test.
ReservationHoldLink link(int sendIndex, const QDateTime& sentAt) {
    ReservationHoldLink l;
    l.id = u"l1"_s;
    l.status = u"PENDING"_s;
    l.sendIndex = sendIndex;
    l.createdAt = sentAt.addSecs(-30);
    l.sentAt = sentAt;
    l.smsStatus = u"SENT"_s;
    return l;
}

TEST(HoldPolicy, ChargeWindowAndAttempts) {
    // The window lasts seven days from the reserved time, and its end is included: one millisecond
    // later the charge is refused.
    const QDateTime windowEnd = kReservedAt.addDays(7);
    EXPECT_EQ(holdChargeWindowEnd(kReservedAt), windowEnd);
    // Two attempts leave one more; with three the limit is reached.
    const Reservation noShow = withHold(ReservationStatus::noShow, activeHold(2));
    EXPECT_TRUE(canChargeHold(windowEnd, noShow));
    EXPECT_FALSE(canChargeHold(windowEnd.addMSecs(1), noShow));
    EXPECT_FALSE(canChargeHold(windowEnd, withHold(ReservationStatus::noShow, activeHold(3))));
    EXPECT_FALSE(canChargeHold(windowEnd, withHold(ReservationStatus::noShow, std::nullopt)));
    // An active hold is not enough: the guest must be marked absent, or the booking cancelled late
    // as in the next test.
    EXPECT_FALSE(canChargeHold(windowEnd, withHold(ReservationStatus::confirmed, activeHold())));

    // A failed charge may be tried again while attempts remain.
    ReservationCardHold failed = activeHold(2);
    failed.status = ReservationCardHoldStatus::chargeFailed;
    EXPECT_TRUE(canChargeHold(kReservedAt, withHold(ReservationStatus::noShow, failed)));
    for (ReservationCardHoldStatus closed :
         {ReservationCardHoldStatus::pendingSetup, ReservationCardHoldStatus::released,
          ReservationCardHoldStatus::charged, ReservationCardHoldStatus::expired,
          ReservationCardHoldStatus::refunded}) {
        // The hold has no attempts and the time is inside the window, so the status alone explains
        // each refusal.
        ReservationCardHold hold = activeHold();
        hold.status = closed;
        EXPECT_FALSE(canChargeHold(kReservedAt, withHold(ReservationStatus::noShow, hold)))
            << toString(closed).toStdString();
    }
}

TEST(HoldPolicy, LateCancellationNeedsTheLatestConsent) {
    // Both holds are cancelled late and differ only in the consent text: the guest who accepted v2
    // cannot be charged for a late cancellation, the one who accepted v3 can.
    ReservationCardHold v2 = activeHold(0, u"2026-09-v2"_s);
    v2.lateCancelledAt = kReservedAt.addSecs(-3600);
    ReservationCardHold v3 = v2;
    v3.consentTextVersion = u"2026-09-v3"_s;
    EXPECT_FALSE(canChargeHold(kReservedAt, withHold(ReservationStatus::cancelled, v2)));
    EXPECT_TRUE(canChargeHold(kReservedAt, withHold(ReservationStatus::cancelled, v3)));
    // Cancelled, but with no late cancellation time: the cancellation does not count as late, so
    // nothing may be charged, even with the v3 consent.
    EXPECT_FALSE(canChargeHold(kReservedAt, withHold(ReservationStatus::cancelled, activeHold())));

    ReservationCardHold deadline = activeHold();
    deadline.lateCancelDeadlineAt = kReservedAt.addSecs(-86400);
    // The window opens strictly after the deadline: cancelling at that very instant is still in
    // time, one second later is not.
    EXPECT_FALSE(holdInLateCancelWindow(deadline, *deadline.lateCancelDeadlineAt));
    EXPECT_TRUE(holdInLateCancelWindow(deadline, deadline.lateCancelDeadlineAt->addSecs(1)));
    EXPECT_FALSE(holdInLateCancelWindow(std::nullopt, kReservedAt));
}

TEST(HoldPolicy, NoShowDelay) {
    // Without a configured delay, absence can be marked at any time, even an hour before the
    // booking.
    EXPECT_TRUE(canMarkNoShow(std::nullopt, kReservedAt.addSecs(-3600), kReservedAt));
    // 30 minutes is 1800 seconds: refused at 1799, accepted at 1800.
    EXPECT_FALSE(canMarkNoShow(30, kReservedAt.addSecs(30 * 60 - 1), kReservedAt));
    EXPECT_TRUE(canMarkNoShow(30, kReservedAt.addSecs(30 * 60), kReservedAt));
    EXPECT_EQ(noShowPendingLabel(noShowAvailableAt(30, kReservedAt)), u"Absence — possible à 20 h 00"_s);
}

TEST(HoldPolicy, LinkLeadTimeTtlAndResend) {
    const QDateTime now(QDate(2026, 7, 14), QTime(18, 0), Qt::LocalTime);
    // A link needs at least 30 minutes before the slot, limit included.
    EXPECT_TRUE(holdLinkAllowedForSlot(now.addSecs(1800), now));
    EXPECT_FALSE(holdLinkAllowedForSlot(now.addSecs(1799), now));
    // The slot is 60 minutes away, so the configured 120 minutes are cut to 45, which leaves 15
    // minutes between the link's expiry and the slot. Six hours ahead, the configured value
    // stands.
    EXPECT_EQ(holdLinkEffectiveTtl(now.addSecs(3600), 120, now), std::chrono::seconds(45 * 60));
    EXPECT_EQ(holdLinkEffectiveTtl(now.addSecs(6 * 3600), 45, now), std::chrono::seconds(45 * 60));

    const QDateTime noon(QDate(2026, 7, 14), QTime(12, 0), Qt::LocalTime);
    const ReservationHoldLink second = link(2, noon);
    // The two minutes run from the sending. Counted from the creation, 30 seconds earlier, 149
    // seconds would have passed here and the resend would wrongly be allowed.
    EXPECT_FALSE(canResendHoldLink(second, noon.addSecs(119)));
    EXPECT_TRUE(canResendHoldLink(second, noon.addSecs(120)));
    // The third sending is the last, so waiting a whole day does not help.
    EXPECT_FALSE(canResendHoldLink(link(3, noon), noon.addDays(1)));
    EXPECT_EQ(holdLinkSendCounterLabel(second), u"Envoi 2/3"_s);
    // Noon plus 120 seconds. The label gives the seconds because the wait is so short.
    EXPECT_EQ(holdLinkResendLabel(second, noon.addSecs(60)), u"Renvoi possible à 12 h 02 min 00 s"_s);
    EXPECT_EQ(holdLinkResendLabel(second, noon.addSecs(120)), u"Renvoyer le SMS"_s);
}

TEST(HoldPolicy, AmountsAndUnavailableReasons) {
    reservations::ReservationConfig config;
    config.holdAmount = 10.0;
    config.holdMode = ReservationHoldMode::perGuest;
    // 10 euros for each of 3 guests; in flat mode the party size is ignored.
    EXPECT_DOUBLE_EQ(holdAmountForStaff(config, 3), 30.0);
    config.holdMode = ReservationHoldMode::flat;
    EXPECT_DOUBLE_EQ(holdAmountForStaff(config, 3), 10.0);
    config.holdAmount = 3.333;
    config.holdMode = ReservationHoldMode::perGuest;
    // 3 times 3.333 is 9.999, rounded to the cent, so 10.00 is what staff see.
    EXPECT_DOUBLE_EQ(holdAmountForStaff(config, 3), 10.0);

    const QDateTime now(QDate(2026, 7, 14), QTime(18, 0), Qt::LocalTime);
    // The reasons are checked in order and the first that applies is shown: no configuration, no
    // slot, a slot too close, then online payment not ready. A null configuration is a valid input
    // here.
    EXPECT_TRUE(holdLinkUnavailableReason(nullptr, now, now).startsWith(u"La configuration"_s));
    EXPECT_TRUE(holdLinkUnavailableReason(&config, now, std::nullopt).startsWith(u"Choisissez un créneau"_s));
    // 600 seconds is below the 30-minute minimum, so this reason comes before online payment,
    // which is not ready either.
    EXPECT_TRUE(
        holdLinkUnavailableReason(&config, now, now.addSecs(600)).startsWith(u"Créneau trop proche"_s));
    EXPECT_TRUE(
        holdLinkUnavailableReason(&config, now, now.addSecs(7200)).startsWith(u"L'encaissement en ligne"_s));
    config.onlinePaymentReady = true;
    // With no specific cause left, the sentence only says what will happen: the reservation is
    // created without a link.
    EXPECT_EQ(holdLinkUnavailableReason(&config, now, now.addSecs(7200)),
              u"Empreinte indisponible pour cette réservation : elle sera créée sans lien."_s);
}

TEST(HoldPolicy, HoldSentences) {
    ReservationCardHold hold = activeHold();
    EXPECT_EQ(holdStateSentence(hold), u"Carte enregistrée — aucun montant débité."_s);
    hold.status = ReservationCardHoldStatus::chargeFailed;
    hold.chargeFailureCode = u"insufficient_funds"_s;
    hold.chargeAttempts = 1;
    EXPECT_EQ(holdStateSentence(hold),
              u"Débit de 60,00 € échoué. Fonds insuffisants sur la carte du client."_s);
    // After the third attempt no retry is possible, so the sentence tells staff to ask the guest
    // for payment directly.
    hold.chargeAttempts = 3;
    EXPECT_TRUE(holdStateSentence(hold).endsWith(u"réclamez le règlement directement au client."_s));
    EXPECT_EQ(holdFailureMessage(u""_s), u"Le débit a échoué."_s);
    EXPECT_EQ(holdFailureMessage(u"do_not_honor"_s), u"Carte refusée par la banque."_s);
    // A known bank code has its own sentence. An unknown one is quoted unchanged so that staff can
    // pass it on, and an empty one is not quoted at all.
    EXPECT_EQ(holdFailureMessage(u"Weird_Code"_s), u"Le débit a échoué (motif banque : Weird_Code)."_s);

    // The hold starts afresh here, so that the failed charge above does not decide the sentence.
    hold = activeHold();
    hold.lateCancelledAt = QDateTime(QDate(2026, 7, 14), QTime(18, 5), Qt::LocalTime);
    hold.lateCancelChargeDueAt = QDateTime(QDate(2026, 7, 14), QTime(20, 0), Qt::LocalTime);
    EXPECT_EQ(holdStateSentence(hold),
              u"Annulation tardive le 14/07/2026 à 18 h 05 — débit automatique de 60,00 € "
              u"prévu à 20 h 00. Vous pouvez encore y renoncer."_s);
    hold.lateCancelChargeDueAt.reset();
    hold.lateCancelDisarmedAt = hold.lateCancelledAt;
    hold.lateCancelDisarmReason = u"REPLACEMENT_RESERVATION"_s;
    // The spaces around the reference must be gone from the label.
    hold.lateCancelDisarmReplacementReference = u" RES-42 "_s;
    EXPECT_EQ(holdLateCancelDisarmLabel(hold),
              u"le client a repris une table pour le même service (réservation RES-42)"_s);
    // The reference is still set, but without a reason it is not shown.
    hold.lateCancelDisarmReason.reset();
    EXPECT_EQ(holdLateCancelDisarmLabel(hold), u"motif non précisé"_s);

    hold.cardBrand = u"mastercard"_s;
    hold.cardLast4 = u"4444"_s;
    EXPECT_EQ(holdCardLabel(hold), u"Mastercard •••• 4444"_s);
    // Without a brand the generic word for a card takes its place; the last digits stay.
    hold.cardBrand.reset();
    EXPECT_EQ(holdCardLabel(hold), u"Carte •••• 4444"_s);
    // A late cancellation replaces the usual text of the badge. A released hold has no badge,
    // since there is nothing left to act on.
    EXPECT_EQ(holdRowBadgeLabel(ReservationCardHoldStatus::active, true), u"Annulation tardive"_s);
    EXPECT_FALSE(holdRowBadgeLabel(ReservationCardHoldStatus::released, false));
}

TEST(HoldLinkTexts, CountdownAndDeadline) {
    const QDateTime now(QDate(2026, 7, 14), QTime(18, 0), Qt::LocalTime);
    // 3599.5 seconds is cut to 59:59, not rounded up. From 3600 seconds on, the label gives the
    // hour of expiry instead of a countdown.
    EXPECT_EQ(holdLinkCountdownLabel(now.addMSecs(3599500), now), u"Expire dans 59:59"_s);
    EXPECT_EQ(holdLinkCountdownLabel(now.addSecs(3600), now), u"Expire à 19 h 00"_s);
    // Under a second the countdown shows 00:00, but the link still lives. Only at zero does the
    // label say that it is expiring.
    EXPECT_EQ(holdLinkCountdownLabel(now.addMSecs(400), now), u"Expire dans 00:00"_s);
    EXPECT_EQ(holdLinkCountdownLabel(now, now), u"Expiration en cours…"_s);
    // Minutes are not carried into hours: 75 minutes stays 75:00.
    EXPECT_EQ(formatCountdownMmSs(75min), u"75:00"_s);

    // The deadline is only 40 minutes away but past midnight, so the day is added; a bare 00 h 30
    // could be taken for the wrong night.
    const QDateTime lateEvening(QDate(2026, 7, 14), QTime(23, 50), Qt::LocalTime);
    const QDateTime tomorrow(QDate(2026, 7, 15), QTime(0, 30), Qt::LocalTime);
    EXPECT_EQ(holdLinkDeadlineLabel(tomorrow, lateEvening), u"15/07 à 00 h 30"_s);
    EXPECT_EQ(holdLinkDeadlineLabel(lateEvening.addSecs(300), lateEvening), u"23 h 55"_s);
    EXPECT_EQ(formatHourMinuteSecondFr(QDateTime(QDate(2026, 7, 14), QTime(9, 5, 7), Qt::LocalTime)),
              u"09 h 05 min 07 s"_s);
    // A time held in UTC is shown in local time: 17:30 UTC is 19 h 30 in Paris in summer.
    EXPECT_EQ(holdLinkHourLabel(QDateTime(QDate(2026, 7, 14), QTime(17, 30), Qt::UTC)), u"19 h 30"_s);
}

TEST(HoldLinkTexts, BannerSmsAndConflictTexts) {
    EXPECT_EQ(pendingHoldLinkBannerLabel(1), u"1 demande d'empreinte en attente"_s);
    EXPECT_EQ(pendingHoldLinkBannerLabel(2), u"2 demandes d'empreinte en attente"_s);
    // A blank reason counts as none, which avoids empty brackets in the sentence.
    EXPECT_EQ(holdLinkSmsErrorMessage(u"   "_s),
              u"Le SMS n'a pas pu être envoyé. Renvoyez le lien, ou copiez-le "
              u"et transmettez-le au client par un autre canal."_s);
    EXPECT_TRUE(holdLinkSmsErrorMessage(u"numéro injoignable"_s)
                    .startsWith(u"Le SMS n'a pas pu être envoyé (motif : numéro injoignable). "_s));
    EXPECT_EQ(holdPlacementConflictMessage(QList<int>{4}),
              u"Réservation confirmée mais à replacer : table 4 prise entre-temps."_s);
    EXPECT_EQ(holdPlacementConflictMessage(QList<int>{4, 5}),
              u"Réservation confirmée mais à replacer : tables 4, 5 prises entre-temps."_s);
    // When the table numbers are unknown, the sentence speaks of the held table in general terms.
    EXPECT_TRUE(holdPlacementConflictMessage(std::nullopt).contains(u"la table retenue"_s));
}

TEST(HoldLinkTexts, SectionVisibilityAndTimeline) {
    const QDateTime noon(QDate(2026, 7, 14), QTime(12, 0), Qt::LocalTime);
    Reservation reservation = withHold(ReservationStatus::confirmed, std::nullopt);
    reservation.updatedAt = noon.addSecs(7200);
    EXPECT_FALSE(holdLinkSectionVisible(reservation));
    reservation.holdLink = link(2, noon);
    // A pending link on a confirmed reservation does not show the section; the waived link below
    // does, because it tells why no card was taken.
    EXPECT_FALSE(holdLinkSectionVisible(reservation));
    reservation.holdLink->status = u"REVOKED"_s;
    reservation.holdLink->revokeReason = u"WAIVED"_s;
    reservation.holdLink->revokedAt = noon.addSecs(600);
    EXPECT_TRUE(holdLinkSectionVisible(reservation));
    // The second sending reads as a resend, and the waiver becomes an event of its own.
    QList<HoldLinkTimelineEvent> events = holdLinkTimelineEvents(reservation);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].label, u"Lien renvoyé (envoi 2/3)"_s);
    EXPECT_EQ(events[1].label, u"Confirmée sans empreinte"_s);

    // The time of the expiry event has three sources, tried in turn. When the link was revoked
    // because the reservation expired, the revocation time counts, 12:10.
    reservation.status = ReservationStatus::expired;
    reservation.holdLink->expiresAt = noon.addSecs(2700);
    reservation.holdLink->revokeReason = u"EXPIRED_RESERVATION"_s;
    EXPECT_EQ(holdLinkTimelineEvents(reservation).last(),
              (HoldLinkTimelineEvent{u"Réservation expirée"_s, noon.addSecs(600)}));
    // A revocation for another reason says nothing about the expiry, so the link's own deadline is
    // used: noon plus 2700 seconds, 12:45.
    reservation.holdLink->revokeReason = u"OTHER"_s;
    EXPECT_EQ(holdLinkTimelineEvents(reservation).last().at, noon.addSecs(2700));
    // With no link left, the reservation's last update, 14:00, is the best time known.
    reservation.holdLink.reset();
    EXPECT_EQ(holdLinkTimelineEvents(reservation).last().at, reservation.updatedAt);
}

}  // namespace
}  // namespace tavik::reservations
