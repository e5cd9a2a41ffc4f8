#pragma once

#include "platform/routing/location.h"
#include "platform/routing/routing_error.h"

#include <QString>
#include <QtGlobal>

#include <any>
#include <optional>

namespace tavik {

class Router;

// What a redirect and a page builder are given about one navigation.
struct RouteState {
    QString location;         // path and query, as the router records it
    QString matchedLocation;  // the path alone
    QString name;             // the matched entry's name; empty when nothing matched
    QString pattern;          // the matched entry's path pattern
    PathParams pathParams;    // percent-decoded
    QueryItems query;         // decoded, in order
    std::any extra;           // the object passed by the code that navigated, if any
    quint64 screenId = 0;     // the screen built from this state; 0 while redirects run
    Router* router = nullptr;

    // The path parameter of that name; empty when the pattern has none.
    QString param(const QString& name) const { return pathParams.value(name); }
    // The first value of a query parameter; nothing when absent.
    std::optional<QString> queryValue(const QString& key) const;

    // The extra object when it is a T, otherwise null.
    template <typename T>
    const T* extraIf() const {
        return std::any_cast<T>(&extra);
    }
    // The extra object, which must be a T: throws RoutingException otherwise (the page view turns
    // it into the error page).
    template <typename T>
    const T& extraAs() const {
        if (const T* value = extraIf<T>()) {
            return *value;
        }
        throw RoutingException(unexpectedExtra());
    }

  private:
    RoutingError unexpectedExtra() const;
};

}  // namespace tavik
