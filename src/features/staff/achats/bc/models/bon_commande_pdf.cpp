#include "features/staff/achats/bc/models/bon_commande_pdf.h"

#include "core/models/record_text.h"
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

QString BonCommandePdf::toString() const {
    // The document itself is no use in a log line: its size says enough.
    return recordText(u"BonCommandePdf",
                      toJson().set("pdf_base64", u"<%1 caractères>"_s.arg(pdfBase64.size())));
}

size_t qHash(const BonCommandePdf& pdf, size_t seed) {
    return recordHash(u"BonCommandePdf", pdf.toJson(), seed);
}

}  // namespace tavik::achats
