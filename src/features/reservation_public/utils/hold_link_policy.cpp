/*
 * Decides what the guest's link page shows and says. Reservation status, card hold, link status
 * and the return parameter are reduced to one HoldLinkScreen, and that value then selects the
 * texts and whether the restaurant's contact appears. Failures take a separate path: the exception
 * is rethrown to learn its type, then its code, and last its HTTP status, picks a message and
 * tells the page what to reset or reload. Nothing is kept between calls, and the current time is
 * passed in.
 */
#include "features/reservation_public/utils/hold_link_policy.h"

#include "core/api/app_exception.h"
#include "core/utils/reservation_rules.h"
#include "core/utils/validators.h"

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

// Shared by the notFound screen and by the error message for an unknown link, so both carry the
// same title.
const QString kHoldLinkUnknownTitle = u"Lien inconnu"_s;

// The two flags come last, consent first: (true, false) unticks the box without reloading the
// link.
HoldLinkErrorMessage holdLinkMessage(const QString& title, const QString& description, bool clearConsent,
                                     bool refetch) {
    return {.clearConsent = clearConsent, .description = description, .refetch = refetch, .title = title};
}

}  // namespace

QString toString(HoldLinkScreen screen) {
    // Indexed by the enum's numeric value, so the order must match HoldLinkScreen exactly:
    // linkExpired is 4 and reads names[4]. A screen added to the enum needs its name at the same
    // position, or later names shift and the last index runs past the array.
    static const char* const names[] = {"consent",
                                        "awaitingWebhook",
                                        "confirmed",
                                        "pendingApproval",
                                        "linkExpired",
                                        "linkRevoked",
                                        "reservationCancelled",
                                        "reservationRejected",
                                        "reservationExpired",
                                        "reservationNoShow",
                                        "notFound",
                                        "unavailable"};
    return u"HoldLinkScreen."_s + QString::fromLatin1(names[static_cast<int>(screen)]);
}

// The checks run from the strongest fact to the weakest, and the first match wins: a settled
// reservation, an active hold, a successful return, a dead link, then a finished hold. Moving one
// changes the screen for links that match several.
HoldLinkScreen holdLinkScreenFor(std::optional<ReservationCardHoldStatus> holdStatus,
                                 ReservationHoldLinkStatus linkStatus, ReservationStatus reservationStatus,
                                 const QString& returnStatus) {
    using R = ReservationStatus;
    using H = ReservationCardHoldStatus;
    using L = ReservationHoldLinkStatus;
    // The reservation outranks link and hold: a cancelled reservation whose link has also expired
    // shows reservationCancelled, not linkExpired.
    switch (reservationStatus) {
        case R::pendingApproval:
            return HoldLinkScreen::pendingApproval;
        case R::confirmed:
        case R::arrived:
        case R::honored:
            return HoldLinkScreen::confirmed;
        case R::noShow:
            return HoldLinkScreen::reservationNoShow;
        case R::cancelled:
            return HoldLinkScreen::reservationCancelled;
        case R::rejected:
            return HoldLinkScreen::reservationRejected;
        case R::expired:
            return HoldLinkScreen::reservationExpired;
        // Statuses not listed here settle nothing yet, so the hold and the link decide below.
        default:
            break;
    }
    // Tested before the link status, so a guest whose card is registered sees the confirmation
    // even after the link has expired. An absent hold compares unequal and goes on.
    if (holdStatus == H::active) {
        return HoldLinkScreen::confirmed;
    }
    // A consumed link counts as usable: with no hold and no successful return it still leads to
    // the consent screen.
    const bool usable = linkStatus == L::ok || linkStatus == L::consumed;
    // The return may arrive before the hold turns active. With "success", no hold and an ok link,
    // the page waits; with "success", no hold and an expired link, it goes on to linkExpired.
    // Another return value, or an empty one, does not wait.
    if (returnStatus == u"success" && (holdStatus || usable)) {
        return HoldLinkScreen::awaitingWebhook;
    }
    if (linkStatus == L::expired) {
        return HoldLinkScreen::linkExpired;
    }
    if (linkStatus == L::revoked) {
        return HoldLinkScreen::linkRevoked;
    }
    // Reached with a link that is neither expired nor revoked; the lapsed or released hold alone
    // then gives the expired screen.
    if (holdStatus == H::expired || holdStatus == H::released) {
        return HoldLinkScreen::linkExpired;
    }
    if (holdStatus == H::charged || holdStatus == H::chargeFailed || holdStatus == H::refunded) {
        return HoldLinkScreen::unavailable;
    }
    return usable ? HoldLinkScreen::consent : HoldLinkScreen::unavailable;
}

HoldLinkScreen holdLinkScreenOf(const ReservationHoldLinkPublic& link, const QString& returnStatus) {
    const HoldLinkScreen screen =
        holdLinkScreenFor(link.holdStatus, link.linkStatus, link.reservationStatus, returnStatus);
    // The condition groups as (consent and no reservedAt), so the other screens pass through even
    // when the reserved moment is missing.
    return screen == HoldLinkScreen::consent && !link.reservedAt ? HoldLinkScreen::unavailable : screen;
}

// cardRegistered matters for just two screens, confirmed and pendingApproval, where it decides
// whether the text speaks of a registered card.
std::optional<HoldLinkScreenCopy> holdLinkScreenCopy(HoldLinkScreen screen, bool cardRegistered) {
    // Used for both an expired link and an expired reservation; only their titles differ.
    const QString expiredText =
        u"Votre carte n'a pas été enregistrée dans le délai imparti. Aucun montant n'a été "
        u"débité. Rappelez le restaurant pour réserver à nouveau."_s;
    switch (screen) {
        case HoldLinkScreen::consent:
            return std::nullopt;
        case HoldLinkScreen::awaitingWebhook:
            return HoldLinkScreenCopy{
                u"Confirmation en cours…"_s,
                u"Votre carte a bien été transmise. La confirmation arrive dans quelques "
                u"instants. Aucun montant n'est débité."_s};
        case HoldLinkScreen::confirmed:
            return HoldLinkScreenCopy{
                u"Votre réservation est confirmée"_s,
                cardRegistered
                    ? u"Nous vous attendons. Aucun montant n'a été débité."_s
                    : u"Nous vous attendons. Aucune carte n'est enregistrée pour cette réservation, et "
                      u"aucun montant ne sera débité."_s};
        case HoldLinkScreen::pendingApproval:
            return HoldLinkScreenCopy{
                u"En attente de validation par le restaurant"_s,
                cardRegistered
                    ? u"Votre carte est enregistrée. Le restaurant confirme votre réservation sous peu. "
                      u"Aucun montant n'a été débité."_s
                    : u"Le restaurant confirme votre réservation sous peu. Aucune carte n'est "
                      u"enregistrée, et aucun montant ne sera débité."_s};
        case HoldLinkScreen::linkExpired:
            return HoldLinkScreenCopy{u"Ce lien a expiré"_s, expiredText};
        case HoldLinkScreen::linkRevoked:
            return HoldLinkScreenCopy{
                u"Ce lien n'est plus valide"_s,
                u"Un nouveau lien vous a été envoyé, ou la réservation a été annulée. Aucun "
                u"montant n'a été débité."_s};
        case HoldLinkScreen::reservationCancelled:
            return HoldLinkScreenCopy{u"Réservation annulée"_s,
                                      u"Cette réservation a été annulée. Aucun montant n'a été débité."_s};
        case HoldLinkScreen::reservationRejected:
            return HoldLinkScreenCopy{
                u"Réservation refusée"_s,
                u"Le restaurant n'a pas pu accepter cette réservation. Aucun montant n'a été débité."_s};
        case HoldLinkScreen::reservationExpired:
            return HoldLinkScreenCopy{u"Réservation expirée"_s, expiredText};
        case HoldLinkScreen::reservationNoShow:
            return HoldLinkScreenCopy{u"Absence constatée"_s,
                                      u"Cette réservation a été marquée comme non honorée."_s};
        case HoldLinkScreen::notFound:
            return HoldLinkScreenCopy{
                kHoldLinkUnknownTitle,
                u"Ce lien ne correspond à aucune réservation. Vérifiez le lien reçu par SMS, "
                u"ou rappelez le restaurant."_s};
        // Leaves the switch for the return below, which also serves as the result for a value
        // outside the enum. With no default label, compilers can warn when a new screen has no
        // case.
        case HoldLinkScreen::unavailable:
            break;
    }
    return HoldLinkScreenCopy{u"Réservation indisponible"_s,
                              u"Nous ne parvenons pas à afficher l'état de cette réservation. Rappelez le "
                              u"restaurant."_s};
}

bool holdLinkShowsRestoContact(HoldLinkScreen screen) {
    switch (screen) {
        case HoldLinkScreen::linkExpired:
        case HoldLinkScreen::linkRevoked:
        case HoldLinkScreen::reservationCancelled:
        case HoldLinkScreen::reservationRejected:
        case HoldLinkScreen::reservationExpired:
        case HoldLinkScreen::reservationNoShow:
        case HoldLinkScreen::unavailable:
            return true;
        // Covers consent, awaitingWebhook, confirmed, pendingApproval and notFound. A new screen
        // hides the contact until it is listed above.
        default:
            return false;
    }
}

// Expects a non-null error, as std::rethrow_exception requires one. An exception of a type not
// caught by name gets the generic text, with neither a reset nor a reload.
HoldLinkErrorMessage holdLinkErrorMessage(const std::exception_ptr& error) {
    const HoldLinkErrorMessage generic =
        holdLinkMessage(u"Une erreur est survenue"_s, u"Réessayez dans quelques instants."_s, false, false);
    const QString notFoundText = u"Ce lien ne correspond à aucune réservation. Rappelez le restaurant."_s;
    try {
        // Handlers are tried from the top, so a network failure gets its own text before the
        // AppException handler can take it.
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return holdLinkMessage(u"Connexion impossible"_s, u"Vérifiez votre réseau, puis réessayez."_s, false,
                               false);
    } catch (const AppException& e) {
        // Codes are compared before the HTTP status because they are more precise: a 409 with
        // RESERVATION_HOLD_LINK_EXPIRED gets the expired text, not the general 409 one. A missing
        // code becomes empty, matches none of them and falls to the status.
        const QString code = e.code().value_or(QString());
        if (code == u"RESERVATION_HOLD_LINK_NOT_FOUND") {
            return holdLinkMessage(kHoldLinkUnknownTitle, notFoundText, false, false);
        }
        if (code == u"RESERVATION_HOLD_LINK_EXPIRED") {
            return holdLinkMessage(
                u"Ce lien a expiré"_s,
                u"Le délai est dépassé. Aucun montant n'a été débité : rappelez le restaurant "
                u"pour réserver à nouveau."_s,
                true, true);
        }
        if (code == u"RESERVATION_HOLD_LINK_REVOKED") {
            return holdLinkMessage(u"Ce lien n'est plus valide"_s,
                                   u"Un nouveau lien vous a été envoyé, ou la réservation a été annulée."_s,
                                   true, true);
        }
        // The consent is left as it is; the reload brings the current link, from which the screen
        // can be chosen again.
        if (code == u"RESERVATION_HOLD_LINK_ALREADY_CONFIRMED") {
            return holdLinkMessage(u"Réservation déjà confirmée"_s,
                                   u"Votre carte est déjà enregistrée : il n'y a rien de plus à faire."_s,
                                   false, true);
        }
        // The tick was given for the former amount, so it is removed, and the link is reloaded to
        // show the new amount before the guest agrees again.
        if (code == u"RESERVATION_HOLD_AMOUNT_MISMATCH") {
            return holdLinkMessage(
                u"Le montant a changé"_s,
                u"Le montant de l'empreinte a été mis à jour. Vérifiez le nouveau montant, cochez "
                u"à nouveau la case, puis validez."_s,
                true, true);
        }
        if (code == u"RESERVATION_HOLD_CONSENT_VERSION_MISMATCH") {
            return holdLinkMessage(
                u"Conditions mises à jour"_s,
                u"Le texte d'autorisation a changé. Relisez-le, cochez la case, puis validez à "
                u"nouveau."_s,
                true, true);
        }
        if (code == u"RESERVATION_HOLD_NOT_AVAILABLE") {
            return holdLinkMessage(u"Enregistrement indisponible"_s,
                                   u"Le restaurant n'a pas terminé la configuration de son établissement. "
                                   u"Rappelez-le pour confirmer votre réservation."_s,
                                   false, false);
        }
        if (code == u"RESERVATION_HOLD_CONSENT_REQUIRED") {
            return holdLinkMessage(u"Autorisation requise"_s,
                                   u"Cochez la case d'autorisation avant de valider."_s, true, false);
        }
        if (code == u"RESERVATION_HOLD_EMAIL_REQUIRED") {
            return holdLinkMessage(
                u"Adresse e-mail requise"_s,
                u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire : "
                u"elle sert à vous envoyer un reçu en cas de débit."_s,
                false, false);
        }
        // A missing status becomes 0, which matches none of the tests below and ends in the
        // generic message.
        const int status = e.statusCode().value_or(0);
        if (status == 404) {
            return holdLinkMessage(kHoldLinkUnknownTitle, notFoundText, false, false);
        }
        // Reached only with a code not handled above. The reservation may have moved on, so the
        // link is reloaded and consent asked again.
        if (status == 409 || status == 422) {
            return holdLinkMessage(
                u"Enregistrement impossible"_s,
                u"L'état de votre réservation a changé. Rechargez la page, puis réessayez."_s, true, true);
        }
        if (status == 429) {
            return holdLinkMessage(u"Trop de tentatives"_s, u"Patientez une minute avant de réessayer."_s,
                                   false, false);
        }
        return generic;
    } catch (...) {
        return generic;
    }
}

bool holdLinkIsNotFound(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // Either sign is enough, and an absent code or status compares as false. A 404 counts here
        // whatever its code, whereas holdLinkErrorMessage lets a code it knows win over the
        // status.
        return e.code() == u"RESERVATION_HOLD_LINK_NOT_FOUND" || e.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

bool holdLinkEmailValid(const QString& email) {
    // Length and shape are judged on the trimmed text, so surrounding spaces do not make an
    // address invalid.
    const QString value = email.trimmed();
    return !value.isEmpty() && value.size() <= kEmailLongueurMax && aLaFormeEmail(value);
}

std::optional<QString> holdLinkEmailError(const QString& email, bool touched) {
    if (!touched) {
        return std::nullopt;
    }
    // Tested first so that an empty or blank field is reported as required; without this it would
    // fail the validity check and read as invalid.
    if (email.trimmed().isEmpty()) {
        return u"Une adresse e-mail est requise."_s;
    }
    if (!holdLinkEmailValid(email)) {
        return u"Adresse e-mail invalide."_s;
    }
    return std::nullopt;
}

bool holdLinkCanSubmit(bool consent, const QString& email, bool submitting) {
    // Does not depend on the field having been touched: an untouched empty e-mail shows no error
    // yet still blocks the submission.
    return !submitting && consent && holdLinkEmailValid(email);
}

QString holdLinkDeadlineSentence(const QDateTime& moment) {
    return u"À faire avant "_s + holdLinkHourLabel(moment);
}

bool holdLinkLateCancelDeadlinePassed(const ReservationHoldLinkPublic& link, const QDateTime& now) {
    return link.lateCancelChargeEnabled && isLateCancellationAt(link.lateCancelDeadlineAt, now);
}

bool holdLinkLateCancelInWindow(const ReservationHoldLinkPublic& link, const QDateTime& now) {
    // With the deadline at 18:00, now at 18:01 and late charges enabled, an active hold gives
    // true. Without a hold the deadline has still passed, but this gives false.
    return holdLinkLateCancelDeadlinePassed(link, now) &&
           link.holdStatus == ReservationCardHoldStatus::active;
}

}  // namespace tavik::reservation_public
