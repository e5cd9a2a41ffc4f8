#pragma once

// The one French sentence the group's screens show for a failed request: by the server's error
// code, then a 422's field messages, then the HTTP status. The server's own message is never
// shown.

#include <QString>

#include <exception>

namespace tavik {
class AppException;
}

namespace tavik::groupe {

QString groupeErrorMessage(const AppException& error);
// The message of a failure when it is an AppException, `fallback` for any other failure.
QString groupeErrorMessageOr(const std::exception_ptr& error, const QString& fallback);

}  // namespace tavik::groupe
