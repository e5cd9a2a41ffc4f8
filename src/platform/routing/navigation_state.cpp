/*
 * Converts a navigation to JSON and back, keeping only locations and accepting only absolute ones.
 */
#include "platform/routing/navigation_state.h"

#include <QJsonArray>

namespace tavik {

QStringList NavigationState::paths() const {
    QStringList paths;
    paths.reserve(screens.size());
    for (const SavedScreen& screen : screens) {
        // "/a?b=1" gives "/a"; a location without "?" comes back whole.
        paths.append(screen.location.section(u'?', 0, 0));
    }
    return paths;
}

QJsonObject NavigationState::toJson() const {
    QJsonArray list;
    for (const SavedScreen& screen : screens) {
        list.append(screen.location);
    }
    return {{QStringLiteral("location"), location}, {QStringLiteral("screens"), list}};
}

std::optional<NavigationState> NavigationState::fromJson(const QJsonObject& json) {
    const QJsonValue location = json.value(QStringLiteral("location"));
    const QJsonValue screens = json.value(QStringLiteral("screens"));
    if (!location.isString() || !screens.isArray()) {
        return std::nullopt;
    }
    NavigationState state;
    state.location = location.toString();
    for (const QJsonValue& value : screens.toArray()) {
        // One bad entry rejects the whole state: skipping it would restore a different stack of
        // screens.
        if (!value.isString() || !value.toString().startsWith(u'/')) {
            return std::nullopt;
        }
        // The extra object and error message are not in the JSON, so hasError() is false for a
        // state read back.
        state.screens.append({value.toString(), {}, {}});
    }
    // A state needs at least its base screen.
    if (state.screens.isEmpty() || !state.location.startsWith(u'/')) {
        return std::nullopt;
    }
    return state;
}

}  // namespace tavik
