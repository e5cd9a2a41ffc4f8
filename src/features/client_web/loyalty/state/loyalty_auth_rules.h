#pragma once

// The rules of the loyalty sign-in page: what an e-mail and a new password must be, which message
// a refused sign-in or registration gives under which field, and where a signed-in guest goes.

#include <QMap>
#include <QString>

#include <exception>

namespace tavik::client_web {

// Trimmed, at least 5 characters, holding "@" and ".".
bool isLoyaltyEmailValid(const QString& email);
// As typed: at least 12 characters, with A-Z, a-z, 0-9 and a character that is none of these.
bool isLoyaltyPasswordValid(const QString& password);

// The message key of a refused sign-in (always shown under the password).
const char* loyaltyLoginErrorKey(std::exception_ptr error);
// The inline errors of a refused registration: field key ("email", "password", "consent") to its
// message key; empty when the failure is not about the form.
QMap<QString, const char*> loyaltyRegisterErrors(std::exception_ptr error);

// Where the guest goes once signed in: the return path when it is a customer location
// ("/client/..."), none otherwise (the account page). A staff page, another site or a bare name
// is never followed.
QString loyaltyReturnLocation(const QString& redirect);

}  // namespace tavik::client_web
