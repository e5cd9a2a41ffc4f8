/*
 * Holds the rules staff screens apply to card holds and their links: when a hold can be charged,
 * when an absence can be marked, when a link can be sent or resent, and the sentence for each
 * state. The functions are pure: the time is always a parameter and nothing is stored, so the same
 * booking and moment give the same answer. Time limits are each computed by one small function
 * that the yes-or-no rules call, which keeps a displayed limit equal to the enforced one. The
 * state sentences build on each other, from the hold's status down to the bank's failure code or
 * the reason an automatic charge was dropped.
 */
#include "features/staff/reservations/state/reservation_hold_policy.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/config/models/reservation_config.h"

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Compared for equality, so a hold signed under any other version, even a later one, does not
// allow a late-cancellation charge until this constant changes.
const QString kLateCancelMandateVersion = u"2026-09-v3"_s;

QString holdAmountText(double amount) {
    return formatPriceDoubleToFrench(amount, true);
}

}  // namespace

bool canChargeHold(const QDateTime& now, const Reservation& reservation) {
    if (!reservation.hold) {
        return false;
    }
    const ReservationCardHold& hold = *reservation.hold;
    const bool noShow = reservation.status == ReservationStatus::noShow;
    // A cancelled booking needs both a recorded late cancellation and a consent text that covers
    // it. An absence needs neither, so an older consent still allows that charge.
    const bool lateCancelled = reservation.status == ReservationStatus::cancelled && hold.lateCancelledAt &&
                               holdLateCancelMandateOk(hold);
    if (!noShow && !lateCancelled) {
        return false;
    }
    // A failed charge stays chargeable so that staff can try again; released, charged, expired and
    // refunded holds are final here.
    if (hold.status != ReservationCardHoldStatus::active &&
        hold.status != ReservationCardHoldStatus::chargeFailed) {
        return false;
    }
    // The last instant of the window still counts; only a later one refuses.
    if (now > holdChargeWindowEnd(reservation.reservedAt)) {
        return false;
    }
    // With a limit of 3, two past attempts leave one more and three leave none.
    return hold.chargeAttempts < kHoldMaxChargeAttempts;
}

QDateTime holdChargeWindowEnd(const QDateTime& reservedAt) {
    // Adds elapsed seconds, not calendar days, so the local hour of the end can shift when the
    // clocks change within the window.
    return reservedAt.addSecs(kHoldChargeWindowSeconds);
}

bool holdLateCancelMandateOk(const ReservationCardHold& hold) {
    return hold.consentTextVersion == kLateCancelMandateVersion;
}

// The hold must still be active with a consent covering late cancellation; otherwise the deadline
// is not even looked at.
bool holdInLateCancelWindow(const std::optional<ReservationCardHold>& hold, const QDateTime& now) {
    return hold && hold->status == ReservationCardHoldStatus::active && holdLateCancelMandateOk(*hold) &&
           isLateCancellationAt(hold->lateCancelDeadlineAt, now);
}

QDateTime noShowAvailableAt(int delayMinutes, const QDateTime& reservedAt) {
    // Widened before multiplying, so that a large delay cannot overflow an int. A delay of 15
    // gives 900 seconds.
    return reservedAt.addSecs(qint64(delayMinutes) * 60);
}

bool canMarkNoShow(std::optional<int> delayMinutes, const QDateTime& now, const QDateTime& reservedAt) {
    // An unknown delay does not block the action; the server can still refuse it with
    // RESERVATION_NO_SHOW_TOO_EARLY. With a delay of 15, a 20:00 booking can be marked from
    // 20:15:00 exactly.
    if (!delayMinutes) {
        return true;
    }
    return now >= noShowAvailableAt(*delayMinutes, reservedAt);
}

QString noShowPendingLabel(const QDateTime& availableAt) {
    return u"Absence — possible à "_s + holdLinkHourLabel(availableAt);
}

// The limit is inclusive: a slot exactly at the minimum lead is accepted, and one millisecond less
// is refused.
bool holdLinkAllowedForSlot(const QDateTime& slotAt, const QDateTime& now) {
    return now.msecsTo(slotAt) >= kHoldLinkMinLeadSeconds * 1000;
}

std::chrono::seconds holdLinkEffectiveTtl(const QDateTime& slotAt, int ttlMinutes, const QDateTime& now) {
    const std::chrono::seconds configured(qint64(ttlMinutes) * 60);
    // The link must end before the slot by a margin, whatever lifetime is configured. With a
    // 10-minute margin, a slot 40 minutes away and a 60-minute setting, the link lives 30 minutes.
    // The result is zero or negative once the slot is within the margin.
    const std::chrono::seconds untilMargin(now.secsTo(slotAt) - kHoldLinkSlotMarginSeconds);
    return std::min(configured, untilMargin);
}

double holdAmountForStaff(const reservations::ReservationConfig& config, int partySize) {
    const double raw =
        config.holdMode == ReservationHoldMode::perGuest ? config.holdAmount * partySize : config.holdAmount;
    // Rounds to cents through text, which removes binary leftovers: 0.1 for 3 guests is
    // 0.30000000000000004 and comes back as 0.3. In any mode other than per guest, the party size
    // is ignored.
    return QString::number(raw, 'f', 2).toDouble();
}

// The first reason that applies is the one shown. The tests on the configuration and the slot come
// first because the later ones dereference them; the last sentence is left for when none of the
// known causes applies.
QString holdLinkUnavailableReason(const reservations::ReservationConfig* config, const QDateTime& now,
                                  const std::optional<QDateTime>& slotAt) {
    if (!config) {
        return u"La configuration de l'établissement n'a pas pu être lue : l'empreinte ne sera pas demandée."_s;
    }
    if (!slotAt) {
        return u"Choisissez un créneau pour savoir si un lien peut être envoyé."_s;
    }
    if (!holdLinkAllowedForSlot(*slotAt, now)) {
        return u"Créneau trop proche (moins de 30 minutes) : le lien ne peut pas être envoyé à temps. La "
               u"réservation sera créée sans empreinte."_s;
    }
    if (!config->onlinePaymentReady) {
        return u"L'encaissement en ligne n'est pas encore actif sur cet établissement : la réservation sera "
               u"créée sans empreinte."_s;
    }
    return u"Empreinte indisponible pour cette réservation : elle sera créée sans lien."_s;
}

bool holdLinkSmsFailed(const ReservationHoldLink& link) {
    return link.smsStatus == u"FAILED";
}

QString holdLinkSendCounterLabel(const ReservationHoldLink& link) {
    return u"Envoi %1/%2"_s.arg(link.sendIndex).arg(kHoldLinkMaxSends);
}

QDateTime holdLinkCooldownRetryAt(const ReservationHoldLink& link) {
    // Counts from the latest send, or from the link's creation while no send is recorded. With a
    // two-minute cooldown, a send at 20:00:10 allows the next at 20:02:10.
    return link.sentAt.value_or(link.createdAt).addSecs(kHoldLinkResendCooldownSeconds);
}

bool canResendHoldLink(const ReservationHoldLink& link, const QDateTime& now) {
    // Two separate limits: the number of sends, which waiting does not lift, and the cooldown,
    // which ends exactly at the retry time.
    return link.sendIndex < kHoldLinkMaxSends && now >= holdLinkCooldownRetryAt(link);
}

int pendingHoldLinkCount(const QList<Reservation>& reservations) {
    return static_cast<int>(std::count_if(reservations.begin(), reservations.end(), [](const Reservation& r) {
        // The status alone counts, with or without a link, whereas holdLinkRowSubtitle needs both;
        // a counted booking can therefore have no subtitle.
        return r.status == ReservationStatus::pendingCard;
    }));
}

QString holdStateSentence(const ReservationCardHold& hold) {
    const QString amount = holdAmountText(hold.amountTtc);
    switch (hold.status) {
        case ReservationCardHoldStatus::pendingSetup:
            return u"Le client n'a pas encore enregistré sa carte."_s;
        case ReservationCardHoldStatus::active:
            // A late cancellation leaves the hold active, so the date, not the status, selects the
            // sentence.
            return hold.lateCancelledAt ? holdLateCancelStateSentence(hold)
                                        : u"Carte enregistrée — aucun montant débité."_s;
        case ReservationCardHoldStatus::released:
            return u"Empreinte libérée — aucun montant débité."_s;
        case ReservationCardHoldStatus::charged:
            return u"Débit de %1 effectué."_s.arg(amount);
        case ReservationCardHoldStatus::chargeFailed: {
            // Both values are filled in one call, so a percent sign in the bank's code is not
            // taken for a placeholder.
            const QString failed =
                u"Débit de %1 échoué. %2"_s.arg(amount, holdFailureMessage(hold.chargeFailureCode));
            if (hold.chargeAttempts < kHoldMaxChargeAttempts) {
                return failed;
            }
            // The number goes into this literal before it is joined, so the failure text in front
            // is not searched for placeholders.
            return failed +
                   u" Nombre maximal de tentatives de débit atteint (%1) : aucun nouveau débit n'est "
                   u"possible. Libérez l'empreinte ou réclamez le règlement directement au client."_s.arg(
                       kHoldMaxChargeAttempts);
        }
        case ReservationCardHoldStatus::expired:
            return u"Empreinte expirée — la carte a été supprimée, aucun débit possible."_s;
        case ReservationCardHoldStatus::refunded:
            return u"Débit de %1 remboursé."_s.arg(amount);
        case ReservationCardHoldStatus::unknown:
            break;
    }
    return u"État de l'empreinte inconnu."_s;
}

QString holdLateCancelStateSentence(const ReservationCardHold& hold) {
    // holdStateSentence calls this only with a date; for any other caller a missing one leaves a
    // blank instead of reading an empty optional.
    const QString when = hold.lateCancelledAt ? holdDateHourLabel(*hold.lateCancelledAt) : QString();
    const QString amount = holdAmountText(hold.amountTtc);
    // The order decides the sentence: a consent that does not cover the charge rules out the rest,
    // then a scheduled charge, then a dropped one, and what remains is a hold kept for a manual
    // charge.
    if (!holdLateCancelMandateOk(hold)) {
        return u"Annulation tardive le %1 — l'autorisation signée par le client ne couvre pas ce débit."_s
            .arg(when);
    }
    if (hold.lateCancelChargeDueAt) {
        return u"Annulation tardive le %1 — débit automatique de %2 prévu à %3. Vous pouvez encore y renoncer."_s
            .arg(when, amount, holdLinkHourLabel(*hold.lateCancelChargeDueAt));
    }
    const std::optional<QString> disarm = holdLateCancelDisarmLabel(hold);
    if (!disarm) {
        return u"Annulation tardive le %1 — empreinte conservée pour un débit manuel de %2."_s.arg(when,
                                                                                                   amount);
    }
    return u"Annulation tardive le %1 — prélèvement automatique annulé : %2. Un débit manuel de %3 reste possible."_s
        .arg(when, *disarm, amount);
}

QString holdFailureMessage(const std::optional<QString>& code) {
    // A missing or empty code gives the bare sentence, while an unrecognised one is quoted at the
    // end, so that staff can repeat it to the bank.
    if (!code || code->isEmpty()) {
        return u"Le débit a échoué."_s;
    }
    static const QStringList declined = {u"lost_card"_s,          u"stolen_card"_s, u"fraudulent"_s,
                                         u"merchant_blacklist"_s, u"pickup_card"_s, u"restricted_card"_s,
                                         u"card_declined"_s,      u"do_not_honor"_s};
    // Lost, stolen and suspected-fraud codes read the same as a plain refusal, so the screen does
    // not reveal which it was.
    if (declined.contains(*code)) {
        return u"Carte refusée par la banque."_s;
    }
    if (*code == u"insufficient_funds") {
        return u"Fonds insuffisants sur la carte du client."_s;
    }
    if (*code == u"expired_card") {
        return u"La carte du client a expiré."_s;
    }
    if (*code == u"authentication_required") {
        return u"La banque exige une authentification du client : le débit ne peut pas aboutir sans lui. "
               u"Libérez l'empreinte ou réclamez le règlement directement."_s;
    }
    if (*code == u"incorrect_cvc") {
        return u"Le code de sécurité de la carte est refusé."_s;
    }
    if (*code == u"processing_error") {
        return u"Erreur temporaire du réseau bancaire. Vous pouvez réessayer."_s;
    }
    return u"Le débit a échoué (motif banque : %1)."_s.arg(*code);
}

std::optional<QString> holdCardLabel(const ReservationCardHold& hold) {
    // Without the last digits there is no label at all, even if the brand is known. "visa" with
    // 4242 gives "Visa •••• 4242", and a missing brand gives "Carte •••• 4242".
    if (!hold.cardLast4 || hold.cardLast4->isEmpty()) {
        return std::nullopt;
    }
    QString brand = hold.cardBrand.value_or(QString());
    if (brand.isEmpty()) {
        brand = u"Carte"_s;
    } else {
        // Needs the emptiness test above, since an empty string has no first character to change.
        brand[0] = brand[0].toUpper();
    }
    return brand + u" •••• "_s + *hold.cardLast4;
}

// Returns lower-case fragments because holdLateCancelStateSentence places them after a colon. None
// means that no reason was passed; a reason not listed here still gives a text.
std::optional<QString> holdDisarmReasonLabel(const std::optional<QString>& reason,
                                             const std::optional<QString>& replacementReference) {
    if (!reason) {
        return std::nullopt;
    }
    if (*reason == u"REPLACEMENT_RESERVATION") {
        // A blank reference counts as missing, which avoids an empty "(réservation )".
        const QString reference = replacementReference.value_or(QString()).trimmed();
        if (reference.isEmpty()) {
            return u"le client a repris une table pour le même service"_s;
        }
        return u"le client a repris une table pour le même service (réservation %1)"_s.arg(reference);
    }
    if (*reason == u"RESTO_CLOSURE") {
        return u"une fermeture exceptionnelle couvre le créneau"_s;
    }
    return u"motif non précisé"_s;
}

std::optional<QString> holdLateCancelDisarmLabel(const ReservationCardHold& hold) {
    if (!hold.lateCancelDisarmedAt) {
        return std::nullopt;
    }
    // A missing reason is passed as an empty string, not as none, so the answer is "motif non
    // précisé". With none, holdLateCancelStateSentence would take a dropped automatic charge for a
    // hold that never had one.
    return holdDisarmReasonLabel(hold.lateCancelDisarmReason.value_or(QString()),
                                 hold.lateCancelDisarmReplacementReference);
}

QString holdDateHourLabel(const QDateTime& moment) {
    // Converted first so that the day is the local one: a moment just after local midnight shows
    // the new day even if UTC is still on the previous one.
    return formatDateNumeriqueFr(moment.toLocalTime()) + u" à "_s + holdLinkHourLabel(moment);
}

std::optional<QString> holdRowBadgeLabel(ReservationCardHoldStatus status, bool lateCancelled) {
    switch (status) {
        case ReservationCardHoldStatus::active:
            // The cancellation flag changes the badge only while the hold is active; a failed or
            // completed charge takes precedence over it.
            return lateCancelled ? u"Annulation tardive"_s : u"Empreinte"_s;
        case ReservationCardHoldStatus::chargeFailed:
            return u"Débit échoué"_s;
        case ReservationCardHoldStatus::charged:
            return u"Débitée"_s;
        default:
            return std::nullopt;
    }
}

}  // namespace tavik::reservations
