#pragma once

// The PDF of one purchase order as the server builds it.

#include "core/utils/json.h"

#include <QString>

namespace tavik::achats {

struct BonCommandePdf {
    QString bcId{};
    QString bcNumero{};
    QString filename{};
    QString pdfBase64{};  // the document's bytes in standard Base64

    static BonCommandePdf fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const BonCommandePdf&) const = default;
};

size_t qHash(const BonCommandePdf& pdf, size_t seed = 0);

}  // namespace tavik::achats
