#pragma once

#include "core/api/app_exception.h"

#include <QString>

namespace tavik {

// The text under "Erreur" for a failed action of the first-run flow (its steps and the fields it
// saves), by the server's code only; any other failure gets the generic retry text.
QString onboardingErrorMessage(const AppException& error);

}  // namespace tavik
