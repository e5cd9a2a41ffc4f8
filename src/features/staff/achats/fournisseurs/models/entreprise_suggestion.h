#pragma once

// A company offered while a supplier is being created: from the publisher's shared supplier
// reference (source "banque") or from the official company directory (any other source).

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::achats {

struct EntrepriseSuggestion {
    QString source{};
    QString nom{};
    std::optional<QString> siret{};
    std::optional<QString> tvaIntra{};
    std::optional<QString> adresse{};
    std::optional<QString> codePostal{};
    std::optional<QString> ville{};
    std::optional<QString> telephone{};
    std::optional<QString> email{};

    static EntrepriseSuggestion fromJson(JsonView json);
    // The nine keys, absent values as null.
    Json toJson() const;
    QString toString() const;
    bool operator==(const EntrepriseSuggestion&) const = default;
};

size_t qHash(const EntrepriseSuggestion& suggestion, size_t seed = 0);

}  // namespace tavik::achats
