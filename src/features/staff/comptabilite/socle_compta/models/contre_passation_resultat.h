#pragma once

// The server's answer to the reversal of an entry.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct ContrePassationResultat {
    QString newEcritureId;
    QString newNumeroEcriture;  // shown to the user; "" when the server gave none
    QString originalEcritureId;
    std::optional<QString> originalNumeroEcriture;
    QString motif;

    static ContrePassationResultat fromJson(JsonView json);
    bool operator==(const ContrePassationResultat&) const = default;
};

}  // namespace tavik::comptabilite
