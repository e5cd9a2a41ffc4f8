#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// The signed-in customer of the web pages' loyalty account (separate from the staff session).
// It holds tokens: never log it.
struct CustomerSession {
    QString accessToken{};
    QString refreshToken{};
    // Empty until the profile is known.
    QString accountId{};
    QString email{};
    bool emailVerified = false;
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};

    // Both tokens present.
    bool isValid() const { return !accessToken.isEmpty() && !refreshToken.isEmpty(); }

    // The stored form (camel-case keys). Missing or null texts read as empty, a missing
    // "emailVerified" as false, missing names stay absent.
    static CustomerSession fromStoredJson(JsonView json);
    Json toStoredJson() const;

    bool operator==(const CustomerSession&) const = default;
};

// What copyWith changes; a field left out (or given as absent) keeps its value, so a copy never
// clears a name.
struct CustomerSessionChanges {
    std::optional<QString> accessToken{};
    std::optional<QString> refreshToken{};
    std::optional<QString> accountId{};
    std::optional<QString> email{};
    std::optional<bool> emailVerified{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
};

CustomerSession copyWith(const CustomerSession& session, const CustomerSessionChanges& changes);

}  // namespace tavik
