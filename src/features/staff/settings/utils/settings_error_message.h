#pragma once

#include <QString>

namespace tavik {
class AppException;
}

namespace tavik::settings {

// The French text of a failed settings request: the server's field messages of a 422 (one per
// line), a fixed text for 403, 404, 409 and 5xx, otherwise the error's own message.
QString settingsErrorMessage(const AppException& error);

}  // namespace tavik::settings
