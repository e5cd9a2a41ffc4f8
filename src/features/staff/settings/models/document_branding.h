#pragma once

// What an establishment prints on its own documents besides their fixed content: its logo and a
// text on purchase orders and receipts, as the server keeps them. The server also derives what the
// receipt printer needs: the closing message as the printer will print it and the logo as two
// one-bit rasters (384 dots for narrow paper, 576 for wide).
//
// Switches absent or null read as off; texts absent or null read as none; a value of another JSON
// type fails the reading.

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::settings {

struct DocumentBrandingConfig {
    bool bcLogoEnabled = false;
    std::optional<QString> bcFooterText{};
    bool ticketLogoEnabled = false;
    std::optional<QString> ticketFooterMessage{};
    // Computed by the server from the saved message; never sent.
    std::optional<QString> ticketFooterMessageTransliteration{};
    std::optional<QString> logoEffectifPath{};
    std::optional<QString> ticketLogoBitmap384{};
    std::optional<QString> ticketLogoBitmap576{};
    TAVIK_VALUE_RECORD(DocumentBrandingConfig, bcLogoEnabled, bcFooterText, ticketLogoEnabled,
                       ticketFooterMessage, ticketFooterMessageTransliteration, logoEffectifPath,
                       ticketLogoBitmap384, ticketLogoBitmap576)

    static DocumentBrandingConfig fromJson(JsonView json);
    // All eight keys, absent values as null.
    Json toJson() const;
};

// A sample purchase order laid out by the server with unsaved values.
struct DocumentBrandingPreview {
    QString filename{};
    QString pdfBase64{};
    TAVIK_VALUE_RECORD(DocumentBrandingPreview, filename, pdfBase64)

    static DocumentBrandingPreview fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::settings
