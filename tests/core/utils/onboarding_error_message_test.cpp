/*
 * Checks that an exception carrying a known server code gets the matching French message, and one
 * without a code the generic text.
 */
#include "core/utils/onboarding_error_message.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

// Leaves the other details at their defaults, so the code alone can decide the message.
AppErrorDetails withCode(const QString& code) {
    AppErrorDetails details;
    details.code = code;
    return details;
}

}  // namespace

TEST(OnboardingErrorMessage, ByTheServersCodeThenTheGenericText) {
    EXPECT_EQ(onboardingErrorMessage(UnauthorizedException(u"Jeton"_s, withCode(u"CREDENTIALS_INVALID"_s))),
              u"Votre session a expiré, reconnectez-vous."_s);
    EXPECT_EQ(onboardingErrorMessage(ConflictException(std::nullopt, withCode(u"STRIPE_NOT_READY"_s))),
              u"La configuration Stripe de l'établissement n'est pas finalisée."_s);
    EXPECT_EQ(onboardingErrorMessage(ServerException(u"Boom"_s)), u"Une erreur est survenue, réessayez."_s);
}
