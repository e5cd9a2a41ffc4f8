/*
 * Converts a credit note between its server JSON and the typed record, and builds the record's
 * text and hash on that same JSON form. A field added to the struct needs a line in both
 * conversions, or it is lost on a round trip and absent from the text and the hash.
 */
#include "features/staff/clients_pro/avoirs/models/avoir_b2b.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

AvoirB2B AvoirB2B::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the struct declares its fields.
    // Fields read through the opt readers may be missing, so a draft with no date_emission is
    // still accepted.
    return {
        .id = r.string("id"),
        .numeroFacture = r.string("numero_facture"),
        .statut = r.enumValue("statut", kStatutFactureB2BWire),
        .montantHt = r.number("montant_ht"),
        .montantTva = r.number("montant_tva"),
        .montantTtc = r.number("montant_ttc"),
        .createdAt = r.dateTime("created_at"),
        .type = r.optEnum("type", kTypeFactureB2BWire).value_or(TypeFactureB2B::avoir),
        .idFactureReferencee = r.optString("id_facture_referencee"),
        .motifAvoir = r.optString("motif_avoir"),
        .dateEmission = r.optDateTime("date_emission"),
        .lignesSnapshot = r.objectListOrEmpty("lignes_snapshot"),
        .tvaSummary = r.objectListOrEmpty("tva_summary"),
    };
}

// Status and type go out as their wire codes and the dates as text, the forms fromJson reads back;
// a note not yet issued writes date_emission as null.
Json AvoirB2B::toJson() const {
    return Json::object({
        {"id", id},
        {"numero_facture", numeroFacture},
        {"statut", wireCode(statut)},
        {"montant_ht", montantHt},
        {"montant_tva", montantTva},
        {"montant_ttc", montantTtc},
        {"created_at", json::formatInstant(createdAt)},
        {"type", wireCode(type)},
        {"id_facture_referencee", idFactureReferencee},
        {"motif_avoir", motifAvoir},
        {"date_emission", dateEmission ? Json(json::formatInstant(*dateEmission)) : Json()},
        {"lignes_snapshot", Json(lignesSnapshot)},
        {"tva_summary", Json(tvaSummary)},
    });
}

QString AvoirB2B::toString() const {
    return recordText(u"AvoirB2B", toJson());
}

size_t qHash(const AvoirB2B& avoir, size_t seed) {
    return recordHash(u"AvoirB2B", avoir.toJson(), seed);
}

}  // namespace tavik::clients_pro
