/*
 * Turns payment failures into French text for the cashier. Reader failures are matched by their
 * code, while server failures arrive as exception pointers that two helpers rethrow to learn the
 * code or the type. The order of the tests matters, because the text tells the cashier whether the
 * card may have been charged.
 */
#include "core/terminal/tap_to_pay_messages.h"

#include "core/api/app_exception.h"
#include "core/terminal/tap_to_pay_service_exception.h"

namespace tavik {
namespace {

// Rethrowing is how the type behind an exception_ptr is examined. The pointer must hold an
// exception, since rethrowing a null one is undefined. A failure that is not an AppException has
// no server code.
std::optional<QString> serverCodeOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.code();
    } catch (...) {
        return std::nullopt;
    }
}

// Matches by type, so classes derived from NetworkException count as well.
bool isNetworkFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

QString tapToPayMessageForSdkError(const QString& code) {
    if (code == QLatin1String(TapToPayServiceException::kReaderNotFound)) {
        return QStringLiteral("Lecteur Tap to Pay indisponible — vérifiez que le NFC est activé.");
    }
    if (code == QLatin1String(TapToPayServiceException::kCardDeclined)) {
        return QStringLiteral("Carte refusée. Essayez une autre carte.");
    }
    if (code == QLatin1String(TapToPayServiceException::kUnsupportedPlatform)) {
        return QStringLiteral("Tap to Pay n'est pas disponible sur cet appareil.");
    }
    // Codes not listed above get this general text, so a new reader code still yields a message.
    return QStringLiteral("Le paiement sans contact a échoué, réessayez.");
}

// Server codes are tested first, whatever the stage, because they name a precise cause. Only a
// failure without a known code is then judged by `confirming`, and last by its type.
QString tapToPayMessageForConfirmError(std::exception_ptr error, bool confirming) {
    const QString code = serverCodeOf(error).value_or(QString());
    if (code == QLatin1String("TAP_TO_PAY_NOT_SUCCEEDED")) {
        return QStringLiteral("Le paiement n'a pas été confirmé par Stripe.");
    }
    if (code == QLatin1String("TAP_TO_PAY_AMOUNT_MISMATCH")) {
        return QStringLiteral("Montant incohérent détecté — aucun ticket émis. Contactez le gérant.");
    }
    if (code == QLatin1String("TAP_TO_PAY_SESSION_CONFLICT") ||
        code == QLatin1String("TAP_TO_PAY_LINES_ALREADY_PAID")) {
        return QStringLiteral("Le paiement est capturé mais la note a changé — contactez le gérant.");
    }
    if (code == QLatin1String("TAP_TO_PAY_DISABLED")) {
        return QStringLiteral("Tap to Pay n'est pas activé pour cet établissement.");
    }
    if (code == QLatin1String("TAP_TO_PAY_NOT_READY")) {
        return QStringLiteral("L'onboarding Stripe de l'établissement n'est pas complété.");
    }
    // Must stay ahead of the network test. A NetworkException with `confirming` true says the card
    // was charged; the same exception with false says that no debit took place. In the other
    // order, a connection lost during confirmation would invite a second charge.
    if (confirming) {
        return QStringLiteral(
            "Carte débitée mais confirmation impossible (réseau). Le ticket sera scellé automatiquement — ne "
            "ré-encaissez pas cette note.");
    }
    if (isNetworkFailure(error)) {
        return QStringLiteral(
            "Pas de connexion réseau — aucun débit effectué. Vérifiez la connexion et réessayez.");
    }
    return QStringLiteral("La confirmation du paiement a échoué, réessayez.");
}

// Recognises two codes: one for a card already charged, one for a cancellation that could not be
// verified. Both texts tell the cashier not to collect by other means; another failure gives none
// and leaves the wording to the caller.
std::optional<QString> tapToPayCleanupRefusalMessage(std::exception_ptr error) {
    const QString code = serverCodeOf(error).value_or(QString());
    if (code == QLatin1String("PAIEMENT_CARTE_DEJA_DEBITE")) {
        return QStringLiteral(
            "Annulation impossible : la carte du client a déjà été débitée. Ne l'encaissez pas une seconde "
            "fois : "
            "le ticket sera émis dès que Stripe confirmera le paiement. S'il n'apparaît pas d'ici quelques "
            "minutes, prévenez le gérant.");
    }
    if (code == QLatin1String("PAIEMENT_CARTE_ANNULATION_INCERTAINE")) {
        return QStringLiteral(
            "Stripe ne répond pas : impossible de vérifier que le paiement par carte est bien annulé. "
            "N'encaissez pas cette note autrement pour le moment, réessayez dans un instant.");
    }
    return std::nullopt;
}

}  // namespace tavik
