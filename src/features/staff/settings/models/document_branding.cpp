/*
 * Converts the document branding settings and the sample document between JSON and their records.
 * Reading and writing use the same keys, so a key renamed on one side must be renamed on the
 * other.
 */
#include "features/staff/settings/models/document_branding.h"

#include "core/utils/json_reader.h"

namespace tavik::settings {

DocumentBrandingConfig DocumentBrandingConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .bcLogoEnabled = r.optBool("bc_logo_enabled").value_or(false),
        .bcFooterText = r.optString("bc_footer_text"),
        .ticketLogoEnabled = r.optBool("ticket_logo_enabled").value_or(false),
        .ticketFooterMessage = r.optString("ticket_footer_message"),
        .ticketFooterMessageTransliteration = r.optString("ticket_footer_message_transliteration"),
        .logoEffectifPath = r.optString("logo_effectif_path"),
        .ticketLogoBitmap384 = r.optString("ticket_logo_bitmap_384"),
        .ticketLogoBitmap576 = r.optString("ticket_logo_bitmap_576"),
    };
}

// An empty object read and written back does not stay empty: it gives both switches as false and
// the six texts as null. The values derived by the server are written too, which makes this a full
// copy of the record rather than a list of changes.
Json DocumentBrandingConfig::toJson() const {
    return Json::object({
        {"bc_logo_enabled", bcLogoEnabled},
        {"bc_footer_text", bcFooterText},
        {"ticket_logo_enabled", ticketLogoEnabled},
        {"ticket_footer_message", ticketFooterMessage},
        {"ticket_footer_message_transliteration", ticketFooterMessageTransliteration},
        {"logo_effectif_path", logoEffectifPath},
        {"ticket_logo_bitmap_384", ticketLogoBitmap384},
        {"ticket_logo_bitmap_576", ticketLogoBitmap576},
    });
}

// Unlike the configuration, neither key has a fallback here. The PDF stays base64 text; decoding
// is left to the user of the record.
DocumentBrandingPreview DocumentBrandingPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.filename = r.string("filename"), .pdfBase64 = r.string("pdf_base64")};
}

Json DocumentBrandingPreview::toJson() const {
    return Json::object({{"filename", filename}, {"pdf_base64", pdfBase64}});
}

}  // namespace tavik::settings
