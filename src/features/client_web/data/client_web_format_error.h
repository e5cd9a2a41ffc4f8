#pragma once

#include <QString>

#include <stdexcept>

namespace tavik::client_web {

// The server answered a line-creating call without a usable line id. Not an AppException: the add
// flows treat it as an unexpected failure.
class ClientWebFormatError : public std::runtime_error {
  public:
    explicit ClientWebFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace tavik::client_web
