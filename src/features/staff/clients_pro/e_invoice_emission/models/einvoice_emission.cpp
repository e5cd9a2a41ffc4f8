/*
 * Converts a transmission between the server's JSON and the struct, and derives its text and hash
 * from that same JSON. fromJson and toJson name the same keys, so a new field has to be added to
 * both: one missing from toJson would also be missing from toString and qHash. Status codes pass
 * through the wire tables in both directions.
 */
#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"

#include "core/models/record_text.h"

namespace tavik::clients_pro {

EInvoiceEmission EInvoiceEmission::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order of the struct's fields, or this does not
    // compile. A missing error_count becomes 0, and toJson then writes 0, so the JSON written can
    // hold a value that the JSON read did not.
    return {
        .id = r.string("id"),
        .idFactureB2b = r.string("id_facture_b2b"),
        .idResto = r.string("id_resto"),
        .provider = r.string("provider"),
        .statut = r.enumValue("statut", kEInvoiceEmissionStatutWire),
        .createdAt = r.string("created_at"),
        .updatedAt = r.string("updated_at"),
        .numeroFacture = r.optString("numero_facture"),
        .lifecycleStatus = r.optEnum("lifecycle_status", kEInvoiceLifecycleStatusWire),
        .providerFlowId = r.optString("provider_flow_id"),
        .sha256 = r.optString("sha256"),
        .flowSyntax = r.optString("flow_syntax"),
        .processingRule = r.optString("processing_rule"),
        .submittedAt = r.optString("submitted_at"),
        .acknowledgedAt = r.optString("acknowledged_at"),
        .lastLifecycleAt = r.optString("last_lifecycle_at"),
        .archivedDocumentId = r.optString("archived_document_id"),
        .errorCount = r.integerOr("error_count", 0),
        .lastError = r.optString("last_error"),
        .lastErrorCode = r.optString("last_error_code"),
    };
}

Json EInvoiceEmission::toJson() const {
    // The key lifecycle_status is written even when the status is unset, with an empty Json as its
    // value; the test also keeps wireCode from being called on an optional that holds nothing.
    return Json::object({
        {"id", id},
        {"id_facture_b2b", idFactureB2b},
        {"id_resto", idResto},
        {"provider", provider},
        {"statut", wireCode(statut)},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"numero_facture", numeroFacture},
        {"lifecycle_status", lifecycleStatus ? Json(wireCode(*lifecycleStatus)) : Json()},
        {"provider_flow_id", providerFlowId},
        {"sha256", sha256},
        {"flow_syntax", flowSyntax},
        {"processing_rule", processingRule},
        {"submitted_at", submittedAt},
        {"acknowledged_at", acknowledgedAt},
        {"last_lifecycle_at", lastLifecycleAt},
        {"archived_document_id", archivedDocumentId},
        {"error_count", errorCount},
        {"last_error", lastError},
        {"last_error_code", lastErrorCode},
    });
}

QString EInvoiceEmission::toString() const {
    return recordText(u"EInvoiceEmission", toJson());
}

// Equality compares all the fields and the JSON is built from the same ones, so equal records hash
// alike, as QHash and QSet need. Each hash costs a full toJson.
size_t qHash(const EInvoiceEmission& emission, size_t seed) {
    return recordHash(u"EInvoiceEmission", emission.toJson(), seed);
}

}  // namespace tavik::clients_pro
