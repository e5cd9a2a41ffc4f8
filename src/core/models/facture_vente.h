#pragma once

// A sales invoice issued to a customer for a paid bill ticket, and its PDF: what the till's and the
// guests' invoice calls answer.

#include "core/utils/json.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace tavik {

struct FactureVenteCreated {
    QString id{};

    static FactureVenteCreated fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FactureVenteCreated&) const = default;
};
size_t qHash(const FactureVenteCreated& value, size_t seed = 0);

struct FactureVentePdf {
    QString factureId{};
    // As the server names it: reduce it to a safe base name before writing anything.
    QString filename{};
    std::optional<QString> pdfBase64{};

    static FactureVentePdf fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const FactureVentePdf&) const = default;
};
size_t qHash(const FactureVentePdf& value, size_t seed = 0);

}  // namespace tavik
