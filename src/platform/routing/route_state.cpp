#include "platform/routing/route_state.h"

namespace tavik {

std::optional<QString> RouteState::queryValue(const QString& key) const {
    for (const auto& [k, v] : query) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

RoutingError RouteState::unexpectedExtra() const {
    const QString detail =
        extra.has_value()
            ? QStringLiteral("La page « %1 » a reçu un objet de navigation d'un type inattendu.")
            : QStringLiteral("La page « %1 » attend un objet de navigation qu'elle n'a pas reçu.");
    return {RoutingError::Kind::UnexpectedExtra, location, detail.arg(name)};
}

}  // namespace tavik
