/*
 * Turns the server's view of a booking and the return parameters of the address into texts and
 * yes/no answers, through free functions that keep no state. StatusVisual::from and
 * statusAwaitsWebhook compare the return strings exactly with lower-case words such as "success",
 * so a value found by readReturnParam has to reach them unchanged. The switches have no default
 * label: a state without a wording of its own leaves the switch and gets the neutral result at the
 * end of its function. lateCancelAckRequestOf starts from a failure instead of a status and
 * unpacks the details the server attached to it.
 */
#include "features/reservation_public/utils/reservation_status_view.h"

#include "core/api/app_exception.h"
#include "core/utils/money.h"

#include <QUrlQuery>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

// The query wins; the fragment is tried when the query has no such parameter or an empty one. For
// an address ending in "#/booking/12?hold_status=success" the query is empty, the fragment becomes
// the path "/booking/12" with a query of its own, and the result is "success".
QString readReturnParam(const QUrl& address, const QString& name) {
    const QString direct = QUrlQuery(address).queryItemValue(name, QUrl::FullyDecoded);
    if (!direct.isEmpty()) {
        return direct;
    }
    const QString fragment = address.fragment(QUrl::FullyDecoded);
    // A quick way out for fragments that cannot hold the parameter. It is only a text search: with
    // "hold_status", a fragment holding "xhold_status=1" passes here, and the exact key lookup at
    // the end still returns an empty string.
    if (!fragment.contains(name + u'=')) {
        return {};
    }
    // The fragment is read as the path and query of an address of its own.
    const QUrl inner(
        u"https://return.invalid"_s + (fragment.startsWith(u'/') ? QString() : u"/"_s) + fragment,
        QUrl::StrictMode);
    if (!inner.isValid()) {
        return {};
    }
    return QUrlQuery(inner).queryItemValue(name, QUrl::FullyDecoded);
}

// Each return string counts for one status only: paymentStatus for pendingPayment, holdStatus for
// pendingCard. A confirmed booking opened with a "cancelled" parameter still left in its address
// therefore stays "Réservation confirmée !".
StatusVisual StatusVisual::from(ReservationStatus status, const QString& paymentStatus,
                                const QString& holdStatus) {
    using I = StatusVisualIcon;
    using T = StatusVisualTone;
    switch (status) {
        case ReservationStatus::pendingPayment:
            if (paymentStatus == u"cancelled") {
                return {I::cancelled, T::warning, u"Paiement annulé"_s,
                        u"Votre réservation n'est pas confirmée. L'acompte n'a pas été réglé."_s};
            }
            return {I::clock, T::warning, u"En attente de paiement"_s,
                    u"L'acompte n'a pas encore été confirmé."_s};
        case ReservationStatus::pendingApproval:
            return {I::hourglass, T::info, u"En attente de validation"_s,
                    u"Le restaurant doit confirmer votre demande. Vous serez recontacté."_s};
        case ReservationStatus::confirmed:
        case ReservationStatus::arrived:
        case ReservationStatus::honored:
            return {I::checkCircle, T::primary, u"Réservation confirmée !"_s,
                    u"Nous vous attendons. À très vite."_s};
        case ReservationStatus::noShow:
            return {I::personOff, T::error, u"Absence constatée"_s,
                    u"Cette réservation a été marquée comme non honorée."_s};
        case ReservationStatus::cancelled:
            return {I::cancelled, T::error, u"Réservation annulée"_s, u"Cette réservation a été annulée."_s};
        case ReservationStatus::rejected:
            return {I::blocked, T::error, u"Réservation refusée"_s,
                    u"Le restaurant n'a pas pu accepter votre demande."_s};
        case ReservationStatus::pendingCard:
            if (holdStatus == u"cancelled") {
                return {I::cancelled, T::warning, u"Enregistrement de la carte annulé"_s,
                        u"Votre réservation n'est pas confirmée : votre carte n'a pas été enregistrée. Aucun "
                        u"montant "
                        u"n'a été débité."_s};
            }
            // The guest is back from the card page before the server has moved the status on.
            // Without this branch they would be told that the card is not registered yet, just
            // after giving it. statusAwaitsWebhook tests the same pair of values, so change the
            // two together.
            if (holdStatus == u"success") {
                return {
                    I::hourglass, T::info, u"Confirmation en cours"_s,
                    u"Votre carte a bien été transmise. La confirmation arrive dans quelques instants. Aucun "
                    u"montant n'est débité."_s};
            }
            return {I::creditCard, T::warning, u"En attente d'empreinte bancaire"_s,
                    u"Votre carte n'a pas encore été enregistrée. Aucun montant n'est débité."_s};
        case ReservationStatus::expired:
            return {
                I::timerOff, T::muted, u"Réservation expirée"_s,
                u"Votre carte n'a pas été enregistrée dans le délai imparti. Aucun montant n'a été débité. "
                u"Rappelez le restaurant pour réserver à nouveau."_s};
        case ReservationStatus::unknown:
            break;
    }
    return {I::question, T::muted, u"Réservation"_s, u"Statut indisponible pour le moment."_s};
}

std::optional<QString> statusDepositLabel(std::optional<ReservationDepositStatus> status) {
    if (!status) {
        return std::nullopt;
    }
    switch (*status) {
        case ReservationDepositStatus::pending:
            return u"Acompte en attente de paiement"_s;
        case ReservationDepositStatus::paid:
            return u"Acompte réglé"_s;
        case ReservationDepositStatus::failed:
            return u"Paiement de l'acompte échoué"_s;
        case ReservationDepositStatus::expired:
            return u"Paiement de l'acompte expiré"_s;
        case ReservationDepositStatus::toRefund:
            return u"Acompte à rembourser"_s;
        case ReservationDepositStatus::refunded:
            return u"Acompte remboursé"_s;
        case ReservationDepositStatus::unknown:
            break;
    }
    return std::nullopt;
}

std::optional<QString> statusHoldLabel(std::optional<ReservationCardHoldStatus> status,
                                       std::optional<double> amount) {
    if (!status) {
        return std::nullopt;
    }
    // An absent amount is formatted as 0. The text is used only by the charged and refunded rows,
    // the two states where money has moved.
    const QString euros = formatPriceDoubleToFrench(amount.value_or(0));
    switch (*status) {
        case ReservationCardHoldStatus::pendingSetup:
            return u"Empreinte bancaire en attente d'enregistrement"_s;
        case ReservationCardHoldStatus::active:
            return u"Empreinte bancaire enregistrée — aucun débit sauf non-présentation"_s;
        case ReservationCardHoldStatus::released:
            return u"Empreinte bancaire libérée — aucun débit"_s;
        case ReservationCardHoldStatus::charged:
            return u"Débit de "_s + euros + u" effectué (absence)"_s;
        case ReservationCardHoldStatus::chargeFailed:
            return u"Débit d'absence non abouti"_s;
        case ReservationCardHoldStatus::expired:
            return u"Empreinte bancaire expirée — aucun débit"_s;
        case ReservationCardHoldStatus::refunded:
            return u"Débit de "_s + euros + u" remboursé"_s;
        case ReservationCardHoldStatus::unknown:
            break;
    }
    return std::nullopt;
}

bool statusAwaitsWebhook(ReservationStatus status, const QString& holdStatus) {
    return status == ReservationStatus::pendingCard && holdStatus == u"success";
}

// Narrower than the visual above: confirmed, arrived and honored look the same to the guest, but
// only confirmed can still be cancelled. An unknown status answers false.
bool statusCanCancel(ReservationStatus status) {
    return status == ReservationStatus::pendingPayment || status == ReservationStatus::pendingCard ||
           status == ReservationStatus::pendingApproval || status == ReservationStatus::confirmed;
}

// An empty optional never equals a state, so a booking without a hold answers false with no
// separate test.
bool statusHasLiveHold(std::optional<ReservationCardHoldStatus> status) {
    return status == ReservationCardHoldStatus::pendingSetup || status == ReservationCardHoldStatus::active;
}

QString statusCouverts(int partySize) {
    return QString::number(partySize) + (partySize > 1 ? u" couverts"_s : u" couvert"_s);
}

// Rethrows the stored failure to recover its type, the only standard way to look inside an
// exception_ptr. The pointer must not be null, since rethrowing a null one is undefined behaviour.
std::optional<LateCancelAckRequest> lateCancelAckRequestOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        if (e.code() != u"RESERVATION_LATE_CANCEL_ACK_REQUIRED") {
            return std::nullopt;
        }
        LateCancelAckRequest request;
        if (const std::optional<Json>& extra = e.extra()) {
            const JsonView details = extra->view();
            const JsonView deadline = details["deadline_at"];
            // Each detail is checked for its type before it is read, and a bad one keeps the
            // default of its field. The refusal is still recognised: an unreadable deadline with
            // an amount of 25 gives a request with no deadline and 25, and an amount sent as the
            // string "25" gives 0.
            if (deadline.type() == JsonType::String && !deadline.toString().isEmpty()) {
                const QDateTime at = QDateTime::fromString(deadline.toString(), Qt::ISODateWithMs);
                if (at.isValid()) {
                    request.deadline = at;
                }
            }
            const JsonView amount = details["amount_ttc"];
            if (amount.type() == JsonType::Number) {
                request.amount = amount.toDouble();
            }
        }
        return request;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace tavik::reservation_public
