#pragma once

// How the forms that create or change an account or a consumer read a failed submission: a 422
// becomes messages by field (in the server's order), the other kinds one message for the form.

#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

#include <QString>

#include <exception>
#include <optional>

namespace tavik::clients_pro {

struct ClientProFormFailure {
    ClientProFieldErrors fieldErrors;
    std::optional<QString> globalError;
};

// A ValidationException gives its fields; ForbiddenException "Action non autorisée";
// NetworkException "Erreur de connexion, réessayez"; another AppException its message; anything
// else "Une erreur est survenue, réessayez", after logging "Unhandled exception in <submitName>"
// under "tavik".
// The text form and hash of a form state: "<name>(isSubmitting: false, fieldErrors: {…}, globalError: null)".
QString clientProFormStateText(const QString& name, bool isSubmitting,
                               const ClientProFieldErrors& fieldErrors,
                               const std::optional<QString>& globalError);
size_t clientProFormStateHash(size_t seed, bool isSubmitting, const ClientProFieldErrors& fieldErrors,
                              const std::optional<QString>& globalError);

ClientProFormFailure clientProFormFailure(const std::exception_ptr& error, const QString& submitName);

}  // namespace tavik::clients_pro
