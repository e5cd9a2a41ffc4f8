/*
 * Turns raw query values into the optional, number or flag a page expects, with a fallback in
 * place of an error.
 */
#include "router/route_args.h"

namespace tavik::route_args {

std::optional<QString> query(const RouteState& state, const QString& key) {
    return state.queryValue(key);
}

std::optional<QString> nonEmptyQuery(const RouteState& state, const QString& key) {
    std::optional<QString> value = state.queryValue(key);
    if (value && value->isEmpty()) {
        return std::nullopt;
    }
    return value;
}

int intQuery(const RouteState& state, const QString& key) {
    const std::optional<QString> value = state.queryValue(key);
    bool ok = false;
    // "12" gives 12; "abc" and "3000000000", too large for an int, give 0 like an absent key.
    const int number = value ? value->toInt(&ok) : 0;
    return ok ? number : 0;
}

bool flagQuery(const RouteState& state, const QString& key, const QString& expected) {
    // An absent value equals no string, not even an empty one.
    return state.queryValue(key) == expected;
}

}  // namespace tavik::route_args
