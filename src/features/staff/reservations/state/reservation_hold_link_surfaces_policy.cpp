/*
 * Builds the French texts that staff see about a card-imprint link and decides when its section is
 * shown. Everything is computed from the booking, the link and the `now` passed in; no clock is
 * read, so a countdown moves only when the caller asks again with a new time. The rules on
 * resending come from the hold policy, and this code only words them. The countdown and the row
 * subtitle share one deadline label, so they name the same moment in the same way.
 */
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"

#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"

#include <QStringList>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// Two is a minimum width, not a limit: 5 gives "05" and 125 gives "125".
QString twoDigitsForLink(qint64 value) {
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString pendingHoldLinkBannerLabel(int count) {
    if (count == 1) {
        return u"1 demande d'empreinte en attente"_s;
    }
    return QString::number(count) + u" demandes d'empreinte en attente"_s;
}

// Both tests are needed: the status says that the card is still awaited, and the link holds the
// deadline that is read below.
std::optional<QString> holdLinkRowSubtitle(const Reservation& reservation, const QDateTime& now) {
    if (reservation.status != ReservationStatus::pendingCard || !reservation.holdLink) {
        return std::nullopt;
    }
    return u"Expire à "_s + holdLinkDeadlineLabel(reservation.holdLink->expiresAt, now);
}

QString holdLinkDeadlineLabel(const QDateTime& deadline, const QDateTime& now) {
    const QDateTime localDeadline = deadline.toLocalTime();
    // Days are compared in local time, since two instants on the same UTC day can fall on either
    // side of local midnight. `now` only decides whether the date is shown.
    if (localDeadline.date() == now.toLocalTime().date()) {
        return holdLinkHourLabel(deadline);
    }
    return twoDigitsForLink(localDeadline.date().day()) + u'/' +
           twoDigitsForLink(localDeadline.date().month()) + u" à "_s + holdLinkHourLabel(deadline);
}

QString holdLinkCountdownLabel(const QDateTime& deadline, const QDateTime& now) {
    const qint64 left = now.msecsTo(deadline);
    if (left <= 0) {
        return u"Expiration en cours…"_s;
    }
    // Under an hour the text counts down, otherwise it names the time. 3,599,999 ms gives "Expire
    // dans 59:59", and one millisecond more switches to the clock time, so the minutes here never
    // exceed 59.
    if (left < 3600 * 1000) {
        return u"Expire dans "_s + formatCountdownMmSs(std::chrono::milliseconds(left));
    }
    return u"Expire à "_s + holdLinkDeadlineLabel(deadline, now);
}

QString formatCountdownMmSs(std::chrono::milliseconds duration) {
    // Parts of a second are cut, not rounded: 425,900 ms is 425 s, hence 7 and 5, "07:05".
    // Anything below one second, negative values included, gives "00:00".
    const qint64 seconds = duration.count() / 1000;
    if (seconds < 1) {
        return u"00:00"_s;
    }
    return twoDigitsForLink(seconds / 60) + u':' + twoDigitsForLink(seconds % 60);
}

QString holdLinkResendLabel(const ReservationHoldLink& link, const QDateTime& now) {
    if (canResendHoldLink(link, now)) {
        return u"Renvoyer le SMS"_s;
    }
    return u"Renvoi possible à "_s + formatHourMinuteSecondFr(holdLinkCooldownRetryAt(link));
}

QString formatHourMinuteSecondFr(const QDateTime& moment) {
    const QTime t = moment.toLocalTime().time();
    return twoDigitsForLink(t.hour()) + u" h "_s + twoDigitsForLink(t.minute()) + u" min "_s +
           twoDigitsForLink(t.second()) + u" s"_s;
}

QString holdLinkSmsErrorMessage(const std::optional<QString>& reason) {
    // A missing, empty or blank reason gives the sentence without the bracketed motive.
    const QString trimmed = reason.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) {
        return u"Le SMS n'a pas pu être envoyé (motif : %1). "_s.arg(trimmed) +
               u"Renvoyez le lien, ou copiez-le et transmettez-le au client par un autre canal."_s;
    }
    return u"Le SMS n'a pas pu être envoyé. Renvoyez le lien, ou copiez-le et transmettez-le au client par "
           u"un "
           u"autre canal."_s;
}

QString holdPlacementConflictMessage(const std::optional<QList<int>>& tableNumeros) {
    // No list and an empty list mean the same here. Otherwise the wording follows the count: 4
    // gives "table 4 prise", 4 and 7 give "tables 4, 7 prises".
    if (!tableNumeros || tableNumeros->isEmpty()) {
        return u"Réservation confirmée mais à replacer : la table retenue a été prise entre-temps."_s;
    }
    QStringList numbers;
    for (int numero : *tableNumeros) {
        numbers << QString::number(numero);
    }
    if (numbers.size() == 1) {
        return u"Réservation confirmée mais à replacer : table %1 prise entre-temps."_s.arg(numbers.first());
    }
    return u"Réservation confirmée mais à replacer : tables %1 prises entre-temps."_s.arg(
        numbers.join(u", "_s));
}

bool holdLinkSectionVisible(const Reservation& reservation) {
    if (!reservation.holdLink) {
        return false;
    }
    if (reservation.status == ReservationStatus::pendingCard) {
        return true;
    }
    // Once the booking no longer waits for a card, a link still marked PENDING is hidden, while
    // one that reached another status stays visible as history.
    return reservation.holdLink->status != u"PENDING";
}

bool holdLinkWaived(const std::optional<ReservationHoldLink>& link) {
    return link && link->revokeReason == u"WAIVED"_s;
}

QList<HoldLinkTimelineEvent> holdLinkTimelineEvents(const Reservation& reservation) {
    QList<HoldLinkTimelineEvent> events;
    const std::optional<ReservationHoldLink>& link = reservation.holdLink;
    if (link) {
        // Only the latest send is known, so a link sent twice yields one event, numbered 2, not
        // two.
        const QString sent =
            link->sendIndex <= 1
                ? u"Lien envoyé"_s
                : u"Lien renvoyé (envoi %1/%2)"_s.arg(link->sendIndex).arg(kHoldLinkMaxSends);
        events.append({sent, link->sentAt.value_or(link->createdAt)});
        if (link->status == u"EXPIRED") {
            events.append({u"Lien expiré"_s, link->expiresAt});
        }
        // A waiver without a recorded time adds no event, as there would be nowhere to place it.
        if (holdLinkWaived(link) && link->revokedAt) {
            events.append({u"Confirmée sans empreinte"_s, *link->revokedAt});
        }
    }
    if (reservation.status == ReservationStatus::expired) {
        // The best known time wins: the booking's own expiry, then its last update if it has no
        // link, then the link's revocation if the expiry caused it, and last the link's deadline.
        // The test for no link must stay ahead of the branches that read the link.
        QDateTime at;
        if (reservation.expiredAt) {
            at = *reservation.expiredAt;
        } else if (!link) {
            at = reservation.updatedAt;
        } else if (link->revokeReason == u"EXPIRED_RESERVATION"_s && link->revokedAt) {
            at = *link->revokedAt;
        } else {
            at = link->expiresAt;
        }
        events.append({u"Réservation expirée"_s, at});
    }
    return events;
}

}  // namespace tavik::reservations
