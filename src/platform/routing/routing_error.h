#pragma once

#include <QString>

#include <stdexcept>

namespace tavik {

// Why a navigation ends on the error page instead of a page of the table.
struct RoutingError {
    enum class Kind {
        NotFound,          // no entry matches the location
        InvalidLocation,   // not an absolute location
        UnknownName,       // navigation by a name the table does not hold, or without its parameters
        TooManyRedirects,  // the redirects kept sending elsewhere beyond the limit
        RedirectFailed,    // a redirect threw
        UnexpectedExtra,   // the extra object is not of the kind the entry accepts
        NoPage,            // the entry only redirects and its redirect let the location through
        PageFailed,        // the page builder threw or built nothing
    };

    Kind kind = Kind::NotFound;
    QString location;  // the location asked
    QString detail;    // one sentence for the user, in French

    // The heading of the error page, in French.
    QString title() const;

    bool operator==(const RoutingError&) const = default;
};

// A navigation request the table cannot serve (unknown name, missing parameter, an extra object of
// the wrong kind read by a page). The router turns it into its error page.
class RoutingException : public std::runtime_error {
  public:
    explicit RoutingException(RoutingError error);
    const RoutingError& error() const { return error_; }

  private:
    RoutingError error_;
};

// A route table that cannot be built (duplicate name, malformed pattern...): a programming error
// found when the table is built, before any navigation.
class RouteTableError : public std::invalid_argument {
  public:
    explicit RouteTableError(const QString& message);
};

}  // namespace tavik
