/*
 * Maps an error's server code to a French message by exact, case-sensitive comparison; an error
 * without a code is treated as an empty one, matches no case and falls through to the generic text
 * at the end.
 */
#include "core/utils/onboarding_error_message.h"
#include "core/api/error_texts.h"

namespace tavik {

using namespace Qt::StringLiterals;

QString onboardingErrorMessage(const AppException& error) {
    const QString code = error.code().value_or(QString());
    if (code == u"STRIPE_NOT_READY"_s) {
        return u"La configuration Stripe de l'établissement n'est pas finalisée."_s;
    }
    if (code == u"ONBOARDING_NO_RESTO"_s) {
        return u"Aucun établissement n'est associé à votre compte."_s;
    }
    if (code == u"CREDENTIALS_REQUIRED"_s || code == u"CREDENTIALS_INVALID"_s) {
        return u"Votre session a expiré, reconnectez-vous."_s;
    }
    return unexpectedFailureMessage();
}

}  // namespace tavik
