#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::clients_pro {

// What one professional customer owes now, as the server sums it (euros including VAT).
struct CompteCourantClientPro {
    QString clientProId{};
    QString raisonSociale{};
    double encoursNonFactureTtc = 0;
    double encoursFactureNonPayeTtc = 0;
    double soldeTotalTtc = 0;
    bool depassePlafond = false;  // decided by the server
    qint64 nbLignesNonFacturees = 0;
    QString statut{};                       // as the server spells it
    std::optional<double> encoursMaxEur{};  // none: no ceiling

    // The amounts must be JSON numbers: a decimal text fails.
    static CompteCourantClientPro fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const CompteCourantClientPro&) const = default;
};

size_t qHash(const CompteCourantClientPro& compte, size_t seed = 0);

}  // namespace tavik::clients_pro
