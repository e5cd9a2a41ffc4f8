#pragma once

// A sheet of QR codes laid out by the server as a PDF.

#include "core/utils/json.h"

#include <QString>

namespace tavik::qr_codes {

// Reading fails (JsonReadError) when either key is missing or not text.
struct QrCodesPdf {
    // The file name the server proposes.
    QString filename{};
    // The whole PDF file in standard base64.
    QString pdfBase64{};

    static QrCodesPdf fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const QrCodesPdf&) const = default;
};

size_t qHash(const QrCodesPdf& pdf, size_t seed = 0);

}  // namespace tavik::qr_codes
