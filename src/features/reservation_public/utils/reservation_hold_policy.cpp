/*
 * Computes the card hold asked for a booking, words it for the guest and explains a failed
 * creation. The configuration and party size give an amount and its breakdown, from which the
 * charge sentences are built; the consent texts take the amount and ready-made labels as
 * arguments. Errors go from the exception through appFeedback to a message with an optional wizard
 * step and two flags. All amounts in the texts are formatted by one helper, so the same sum reads
 * alike wherever it appears.
 */
#include "features/reservation_public/utils/reservation_hold_policy.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

QString euros(double amount) {
    return formatPriceDoubleToFrench(amount, true);
}

// The step uses the wizard's numbering, 1 for the slot and 2 for the contact details; nullopt
// names no step to return to.
ReservationCreateErrorFeedback feedback(std::optional<int> step, bool clearConsent, const QString& message,
                                        bool refresh) {
    return ReservationCreateErrorFeedback{
        .backToStep = step, .clearHoldConsent = clearConsent, .message = message, .refreshConfig = refresh};
}

const QString kGenericError = u"Une erreur est survenue. Réessayez plus tard."_s;

ReservationCreateErrorFeedback appFeedback(const AppException& e) {
    if (e.kind() == AppErrorKind::network) {
        return feedback(std::nullopt, false, u"Connexion impossible. Vérifiez votre réseau et réessayez."_s,
                        false);
    }
    // Known codes are tried before the HTTP status, so a 422 with RESERVATION_HOLD_AMOUNT_MISMATCH
    // keeps its own text and does not send the guest back to the contact step.
    const QString code = e.code().value_or(QString());
    if (code == u"RESERVATION_HOLD_AMOUNT_MISMATCH") {
        return feedback(
            std::nullopt, true,
            u"Le montant de l'empreinte a changé. Vérifiez le nouveau montant, puis validez à nouveau."_s,
            true);
    }
    // The hold may be new to this guest, so the configuration is refreshed to bring the amount,
    // and the consent must be given afresh.
    if (code == u"RESERVATION_HOLD_CONSENT_REQUIRED") {
        return feedback(
            std::nullopt, true,
            u"Ce restaurant demande désormais une empreinte bancaire. Vérifiez le montant, cochez la "
            "case, puis validez à nouveau."_s,
            true);
    }
    if (code == u"RESERVATION_HOLD_EMAIL_REQUIRED") {
        return feedback(
            2, false,
            u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire : elle sert à "
            "vous envoyer un reçu en cas de débit."_s,
            true);
    }
    if (code == u"RESERVATION_HOLD_NOT_AVAILABLE") {
        return feedback(
            std::nullopt, false,
            u"L'empreinte bancaire n'est pas disponible pour ce restaurant. Réessayez plus tard."_s, false);
    }
    switch (e.statusCode().value_or(0)) {
        case 409:
            return feedback(1, false, u"Ce créneau n'est plus disponible. Choisissez-en un autre."_s, false);
        case 422:
            return feedback(
                2, false,
                u"Certaines informations sont invalides. Vérifiez votre saisie (nom, e-mail, téléphone)."_s,
                false);
        case 403:
            return feedback(std::nullopt, false, u"Réservation indisponible pour ce restaurant."_s, false);
        default:
            return feedback(std::nullopt, false, kGenericError, false);
    }
}

QString couverts(int partySize) {
    // French keeps the singular up to one: 1 gives "1 couvert", 2 gives "2 couverts".
    return QString::number(partySize) + (partySize > 1 ? u" couverts"_s : u" couvert"_s);
}

}  // namespace

double holdAmountFor(const ReservationPublicConfig& config, int partySize) {
    // Per guest, 12.50 for 4 people makes 50; in another mode the amount is flat and the party
    // size has no effect.
    const double raw =
        config.holdMode == ReservationHoldMode::perGuest ? config.holdAmount * partySize : config.holdAmount;
    // Rounding to cents removes binary residue: 0.1 for 3 guests is computed as
    // 0.30000000000000004 and returned as 0.3.
    return toFixedHalfAwayFromZero(raw, 2).toDouble();
}

HoldAmountBreakdown holdAmountBreakdownFor(const ReservationPublicConfig& config, int partySize) {
    // unitAmount is set only in per-guest mode, and its presence is what later makes the charge
    // sentence show the multiplication.
    return HoldAmountBreakdown{.amountTtc = holdAmountFor(config, partySize),
                               .partySize = partySize,
                               .unitAmount = config.holdMode == ReservationHoldMode::perGuest
                                                 ? std::optional(config.holdAmount)
                                                 : std::nullopt};
}

bool holdRequiredFor(const ReservationPublicConfig& config, int partySize) {
    // The minimum is inclusive: with a minimum of 6, a party of 6 needs a hold and a party of 5
    // does not.
    return config.holdEnabled && partySize >= config.holdMinPartySize;
}

bool onlinePaymentBlockedFor(const ReservationPublicConfig& config, int partySize) {
    // Readiness for online payment counts only when a deposit or a hold is due; otherwise the
    // booking is not blocked by it.
    if (config.depositEnabled || holdRequiredFor(config, partySize)) {
        return !config.onlinePaymentReady;
    }
    return false;
}

bool needsStripeRedirect(const std::optional<QString>& checkoutUrl, bool requiresCardHold,
                         bool requiresPayment) {
    // Needs both a reason to pay or register a card and an address to go to; an absent or empty
    // address gives false.
    return (requiresPayment || requiresCardHold) && checkoutUrl && !checkoutUrl->isEmpty();
}

ReservationCreateErrorFeedback reservationPublicCreateError(const std::exception_ptr& error) {
    try {
        // A null error skips the rethrow and, like an exception of another type, reaches the
        // generic message at the end.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppException& e) {
        return appFeedback(e);
    } catch (...) {
    }
    return feedback(std::nullopt, false, kGenericError, false);
}

QString holdSlotLabel(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    // " h " is joined outside the format strings because a bare h in a QDateTime format stands for
    // the hour. 09:05 local time ends as "09 h 05".
    return formatJourLongFr(local.date(), false) + u" à "_s + local.toString(u"HH"_s) + u" h "_s +
           local.toString(u"mm"_s);
}

HoldChargeSentenceParts holdChargeSentencePartsFrom(const HoldAmountBreakdown& breakdown) {
    QString after;
    if (breakdown.unitAmount) {
        // With a unit amount of 20 and 3 guests, the brackets hold the price of one, then "× 3
        // couverts".
        after = u" ("_s + euros(*breakdown.unitAmount) + u" × "_s + couverts(breakdown.partySize) + u")"_s;
    }
    after += u" seront prélevés."_s;
    return HoldChargeSentenceParts{
        .before = u"En cas d'absence non annulée, "_s, .amount = euros(breakdown.amountTtc), .after = after};
}

HoldChargeSentenceParts holdChargeSentencePartsLateCancelFrom(const HoldAmountBreakdown& breakdown,
                                                              const QString& deadlineLabel) {
    // Only the opening clause is replaced, so amount and ending stay identical to the sentence
    // without a late-cancellation charge.
    HoldChargeSentenceParts parts = holdChargeSentencePartsFrom(breakdown);
    parts.before = u"En cas d'absence non annulée ou d'annulation après le "_s + deadlineLabel + u", "_s;
    return parts;
}

QString holdConsentLabel(const QString& restoName, const QString& slotLabel, double amount) {
    return u"J'autorise "_s + restoName + u" à enregistrer ma carte et à prélever "_s + euros(amount) +
           u" sur celle-ci uniquement si je ne me présente pas à ma réservation du "_s + slotLabel +
           u" sans l'avoir annulée au préalable."_s;
}

QString holdConsentLabelLateCancel(const QString& deadlineLabel, const QString& restoName,
                                   const QString& slotLabel, double amount) {
    // Differs from holdConsentLabel in its last clause: here the guest also authorises the charge
    // for cancelling after the deadline, so the label must match the rule applied.
    return u"J'autorise "_s + restoName + u" à enregistrer ma carte et à prélever "_s + euros(amount) +
           u" sur celle-ci uniquement si je ne me présente pas à ma réservation du "_s + slotLabel +
           u" ou si je l'annule après le "_s + deadlineLabel + u"."_s;
}

QString holdLegalMentionsLateCancel(const QString& deadlineLabel) {
    // The text speaks of "le montant ci-dessus", so it has to be placed below the displayed
    // amount.
    return u"Réservation à date déterminée : pas de droit de rétractation (art. L221-28 12° du code de la "
           "consommation). Annulation gratuite jusqu'au "_s +
           deadlineLabel +
           u" depuis le lien de votre confirmation ; passé cette limite, le montant ci-dessus est prélevé. "
           u"Aucun "
           "prélèvement si le restaurant annule ou modifie votre réservation. Votre carte est conservée au "
           "plus 7 "
           "jours après la date de la réservation, puis supprimée."_s;
}

QString holdLateCancelConfirmCta(double amount) {
    return u"Annuler et accepter le prélèvement de "_s + euros(amount);
}

QString reservationDataControllerName(const QString& nom, const std::optional<QString>& raisonSociale) {
    // A blank legal name is treated as missing and falls back to nom, which is returned untrimmed.
    const QString legal = raisonSociale.value_or(QString()).trimmed();
    return legal.isEmpty() ? nom : legal;
}

QString reservationConditionsAcceptSentence(const QString& restoName) {
    return u"En réservant, vous acceptez les conditions de vente et de réservation de "_s + restoName +
           u"."_s;
}

QString reservationPrivacyNoticePurpose(const QString& controllerName) {
    return u"Les informations de ce formulaire (nom, téléphone, e-mail, message) sont enregistrées par "_s +
           controllerName +
           u" dans le seul but de gérer votre réservation et de vous contacter à son sujet. Cet "
           u"établissement est "
           "responsable de ces données ; Tavik héberge le service de réservation pour son compte, en qualité "
           "de "
           "sous-traitant, et n'est pas partie à votre réservation."_s;
}

}  // namespace tavik::reservation_public
