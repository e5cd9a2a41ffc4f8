#pragma once

#include <QString>

#include <stdexcept>

namespace tavik {

// Thrown when a value cannot stand as one segment of a server path: it is empty, "." or "..",
// any of which would make the path name another resource than the one asked for.
class InvalidPathSegment : public std::invalid_argument {
  public:
    explicit InvalidPathSegment(const QString& value);

    // The refused value, for logs and messages.
    const QString& value() const { return value_; }

  private:
    QString value_;
};

// The value percent-encoded (UTF-8) as exactly one path segment: every byte but the unreserved
// characters A-Z a-z 0-9 - . _ ~ is encoded, so "/", "?", "#", "%" and blanks cannot change the
// path. Throws InvalidPathSegment for an empty value, "." and "..".
QString encodePathSegment(const QString& value);

}  // namespace tavik
