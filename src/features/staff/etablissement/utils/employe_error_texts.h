#pragma once

// The texts the employee screens show for a refused request, chosen by the server's error code.

#include <QString>

namespace tavik {
class AppException;
}

namespace tavik::etablissement {

// "FORBIDDEN"/"USERS_FORBIDDEN": no right; "USER_NOT_FOUND": unknown employee; "VALIDATION_ERROR"
// (when `withValidation`): check the form; anything else: the exception's own message.
QString employeErrorDescription(const AppException& error, bool withValidation = true);

}  // namespace tavik::etablissement
