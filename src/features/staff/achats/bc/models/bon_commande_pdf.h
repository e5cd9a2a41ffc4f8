#pragma once

// The PDF of one purchase order as the server builds it.

#include "core/models/value_record.h"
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

    TAVIK_VALUE_RECORD(BonCommandePdf, bcId, bcNumero, filename, pdfBase64)
};

}  // namespace tavik::achats
