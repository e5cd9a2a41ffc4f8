#include "features/staff/qr_codes/models/qr_codes_pdf.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QrCodesPdf QrCodesPdf::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.filename = r.string("filename"), .pdfBase64 = r.string("pdf_base64")};
}

Json QrCodesPdf::toJson() const {
    return Json::object({{"filename", filename}, {"pdf_base64", pdfBase64}});
}

QString QrCodesPdf::toString() const {
    return u"QrCodesPdf(filename: "_s + filename + u", pdfBase64: "_s + pdfBase64 + u')';
}

size_t qHash(const QrCodesPdf& pdf, size_t seed) {
    return qHashMulti(seed, pdf.filename, pdf.pdfBase64);
}

}  // namespace tavik::qr_codes
