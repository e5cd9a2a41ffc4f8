#pragma once

#include "core/api/error_texts.h"

#include <QString>

#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::settings {

// The French text of a failed settings request: the server's field messages of a 422 (one per
// line), a fixed text for 403, 404, 409 and 5xx, otherwise the error's own message.
QString settingsErrorMessage(const AppException& error);

// A settings action's failure as the runner shows it: `title` over the area's reading of the
// answer (settingsErrorMessage), a fault logged as `faultLine`, told as `faultText` when given.
FailureText settingsFailure(QString title, QString faultLine,
                            std::optional<QString> faultText = std::nullopt);

}  // namespace tavik::settings
