/*
 * Checks sign-in input, maps failures to message keys and filters the return path, each as a
 * function of its arguments alone. The two error functions rethrow the exception they receive so
 * that its type picks the handler, which means the pointer must hold an exception. They return
 * keys, not display text.
 */
#include "features/client_web/loyalty/state/loyalty_auth_rules.h"

#include "core/api/app_exception.h"

#include <QUrl>

namespace tavik::client_web {

bool isLoyaltyEmailValid(const QString& email) {
    const QString trimmed = email.trimmed();
    return trimmed.size() >= 5 && trimmed.contains(u'@') && trimmed.contains(u'.');
}

bool isLoyaltyPasswordValid(const QString& password) {
    if (password.size() < 12) {
        return false;
    }
    bool upper = false;
    bool lower = false;
    bool digit = false;
    bool other = false;
    for (const QChar ch : password) {
        const char16_t u = ch.unicode();
        // The ranges are ASCII only, so an accented letter such as "é" counts as the other
        // character, as does a space.
        if (u >= u'A' && u <= u'Z') {
            upper = true;
        } else if (u >= u'a' && u <= u'z') {
            lower = true;
        } else if (u >= u'0' && u <= u'9') {
            digit = true;
        } else {
            other = true;
        }
    }
    return upper && lower && digit && other;
}

const char* loyaltyLoginErrorKey(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // The lock is tested before the credentials, so a lock code carried by an
        // UnauthorizedException still gives the lock message.
        if (e.code() == u"CUSTOMER_ACCOUNT_LOCKED" || e.statusCode() == 429) {
            return "clientWebLoyaltyErrorLocked";
        }
        if (e.code() == u"CUSTOMER_CREDENTIALS_INVALID" || dynamic_cast<const UnauthorizedException*>(&e)) {
            return "clientWebLoyaltyErrorCredentials";
        }
        if (dynamic_cast<const NetworkException*>(&e)) {
            return "clientWebLoyaltyErrorNetwork";
        }
    } catch (...) {
    }
    // Reached by any other AppException and by exceptions of other types, so the caller gets a key
    // in each case.
    return "clientWebLoyaltyErrorGeneric";
}

QMap<QString, const char*> loyaltyRegisterErrors(std::exception_ptr error) {
    QMap<QString, const char*> errors;
    try {
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        if (e.code() == u"CUSTOMER_CONSENT_REQUIRED") {
            errors.insert(QStringLiteral("consent"), "clientWebLoyaltyConsentRequired");
            return errors;
        }
        // No field is named, so the empty map tells the caller that the failure belongs to no
        // input.
        if (e.fieldErrors().isEmpty()) {
            return errors;
        }
        for (const auto& [field, messages] : e.fieldErrors()) {
            Q_UNUSED(messages);
            if (field == u"email") {
                errors.insert(QStringLiteral("email"), "clientWebLoyaltyErrorEmailInvalid");
            } else if (field == u"password") {
                errors.insert(QStringLiteral("password"), "clientWebLoyaltyErrorPasswordPolicy");
            } else if (field == u"consent_accepted") {
                errors.insert(QStringLiteral("consent"), "clientWebLoyaltyConsentRequired");
            }
        }
        // Fields were refused but none is known here, for example only "first_name". A general
        // message goes under the e-mail, since an empty map would read as a failure unrelated to
        // the form.
        if (errors.isEmpty()) {
            errors.insert(QStringLiteral("email"), "clientWebLoyaltyErrorGeneric");
        }
    } catch (const AppException& e) {
        if (e.code() == u"CUSTOMER_CONSENT_REQUIRED") {
            errors.insert(QStringLiteral("consent"), "clientWebLoyaltyConsentRequired");
        }
    } catch (...) {
    }
    return errors;
}

QString loyaltyReturnLocation(const QString& redirect) {
    // The slash in the prefix matters: "/clientele" is refused, while "/client" alone is accepted.
    if (!redirect.startsWith(u"/client/") && redirect != u"/client") {
        return {};
    }
    // A path only: "//host" or a scheme would leave the customer pages.
    const QUrl url(redirect);
    // Refusing ".." stops "/client/../x", which has the right prefix but resolves outside it.
    if (!url.scheme().isEmpty() || !url.host().isEmpty() || redirect.contains(u"..")) {
        return {};
    }
    return redirect;
}

}  // namespace tavik::client_web
