/*
 * Reads, writes, prints and hashes the two sales invoice answers. Text forms are built from
 * `toJson`, so a key added there also shows up in `toString`, while the hashes list their fields
 * by hand.
 */
#include "core/models/facture_vente.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHashFunctions>

namespace tavik {

FactureVenteCreated FactureVenteCreated::fromJson(JsonView json) {
    const JsonReader r(json);
    return FactureVenteCreated{r.string("id")};
}

Json FactureVenteCreated::toJson() const {
    return Json::object({{"id", id}});
}

QString FactureVenteCreated::toString() const {
    return recordText(u"FactureVenteCreated", toJson());
}

size_t qHash(const FactureVenteCreated& value, size_t seed) {
    return qHash(value.id, seed);
}

FactureVentePdf FactureVentePdf::fromJson(JsonView json) {
    const JsonReader r(json);
    // Values are matched by position, so they must follow the declaration order: swapping the two
    // leading strings would still compile. Only the PDF content may be absent.
    return FactureVentePdf{r.string("facture_id"), r.string("filename"), r.optString("pdf_base64")};
}

Json FactureVentePdf::toJson() const {
    return Json::object({{"facture_id", factureId}, {"filename", filename}, {"pdf_base64", Json(pdfBase64)}});
}

QString FactureVentePdf::toString() const {
    return recordText(u"FactureVentePdf", toJson());
}

size_t qHash(const FactureVentePdf& value, size_t seed) {
    // An absent PDF and an empty one hash alike though they compare unequal, which a hash allows.
    return qHashMulti(seed, value.factureId, value.filename, value.pdfBase64.value_or(QString()));
}

}  // namespace tavik
