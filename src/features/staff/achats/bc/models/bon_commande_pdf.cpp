/*
 * Reads and writes the PDF answer under the same four keys, leaving the document as Base64 text:
 * nothing here decodes or checks it, so the caller must decode it before use.
 */
#include "features/staff/achats/bc/models/bon_commande_pdf.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

BonCommandePdf BonCommandePdf::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .bcId = r.string("bc_id"),
        .bcNumero = r.string("bc_numero"),
        .filename = r.string("filename"),
        .pdfBase64 = r.string("pdf_base64"),
    };
}

Json BonCommandePdf::toJson() const {
    return Json::object({
        {"bc_id", bcId},
        {"bc_numero", bcNumero},
        {"filename", filename},
        {"pdf_base64", pdfBase64},
    });
}

}  // namespace tavik::achats
