#pragma once

// A company offered while a supplier is being created: from the publisher's shared supplier
// reference (source "banque") or from the official company directory (any other source).

#include "core/models/value_record.h"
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

    TAVIK_VALUE_RECORD(EntrepriseSuggestion, source, nom, siret, tvaIntra, adresse, codePostal, ville,
                       telephone, email)
};

}  // namespace tavik::achats
