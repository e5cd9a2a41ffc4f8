/*
 * Converts the document models from and to the server's JSON. Each fromJson() has a toJson() with
 * the same keys, so a key changed in one must be changed in the other. DocumentStock nests a
 * FacturXUploadPreview, which may in turn nest a DoublonEinvoiceRef, and conversion goes down the
 * same path in both directions.
 */
#include "features/staff/achats/documents/models/document_stock.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

// Also passed by address to optRecord(), so its signature has to stay that of a plain function
// from JsonView to the record.
DoublonEinvoiceRef DoublonEinvoiceRef::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .statut = r.string("statut")};
}

Json DoublonEinvoiceRef::toJson() const {
    return Json::object({{"id", id}, {"statut", statut}});
}

// The opt readers fill optional fields, which stay empty when the server gives no value. A missing
// "has_tva_breakdown" reads as false and missing warnings as an empty list, whereas "has_lines"
// has no such default. The designated initialisers must follow the order of the fields in the
// struct, or the code does not compile.
FacturXUploadPreview FacturXUploadPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.numeroFacture = r.string("numero_facture"),
            .dateFacture = json::preciseDateTime(r, "date_facture"),
            .fournisseurNom = r.string("fournisseur_nom"),
            .fournisseurSiret = r.optString("fournisseur_siret"),
            .montantHt = r.number("montant_ht"),
            .montantTva = r.number("montant_tva"),
            .montantTtc = r.number("montant_ttc"),
            .devise = r.string("devise"),
            .profile = r.string("profile"),
            .hasLines = r.boolean("has_lines"),
            .typeDocument = r.optString("type_document"),
            .typeCode = r.optString("type_code"),
            .typeWarning = r.optString("type_warning"),
            .hasTvaBreakdown = r.boolOr("has_tva_breakdown", false),
            .warnings = r.stringListOrEmpty("warnings"),
            .doublonEinvoice = r.optRecord("doublon_einvoice", &DoublonEinvoiceRef::fromJson)};
}

// The date needs the qualified tavik::toJson because the plain name would find this member
// function first. Without a duplicate the key is still written, with a default Json() as its
// value.
Json FacturXUploadPreview::toJson() const {
    return Json::object({{"numero_facture", numeroFacture},
                         {"date_facture", tavik::toJson(dateFacture)},
                         {"fournisseur_nom", fournisseurNom},
                         {"fournisseur_siret", fournisseurSiret},
                         {"montant_ht", montantHt},
                         {"montant_tva", montantTva},
                         {"montant_ttc", montantTtc},
                         {"devise", devise},
                         {"profile", profile},
                         {"has_lines", hasLines},
                         {"type_document", typeDocument},
                         {"type_code", typeCode},
                         {"type_warning", typeWarning},
                         {"has_tva_breakdown", hasTvaBreakdown},
                         {"warnings", Json(warnings)},
                         {"doublon_einvoice", doublonEinvoice ? doublonEinvoice->toJson() : Json()}});
}

// The Factur-X flag defaults to false when missing. It is read independently of the preview and
// neither is checked against the other, so code that needs the preview must test the optional
// itself and not rely on the flag.
DocumentStock DocumentStock::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .type = r.string("type"),
            .nomOriginal = r.string("nom_original"),
            .nomFichier = r.string("nom_fichier"),
            .mimeType = r.string("mime_type"),
            .tailleOctets = r.integer("taille_octets"),
            .receptionId = r.optString("reception_id"),
            .achatId = r.optString("achat_id"),
            .idResto = r.string("id_resto"),
            .idUser = r.optString("id_user"),
            .userNom = r.optString("user_nom"),
            .createdAt = json::preciseDateTime(r, "created_at"),
            .isFacturx = r.boolOr("is_facturx", false),
            .facturxPreview = r.optRecord("facturx_preview", &FacturXUploadPreview::fromJson),
            .facturxExistingAchatId = r.optString("facturx_existing_achat_id")};
}

// The "facturx_preview" key stays in the object even when there is no preview, then holding a
// default Json().
Json DocumentStock::toJson() const {
    return Json::object({{"id", id},
                         {"type", type},
                         {"nom_original", nomOriginal},
                         {"nom_fichier", nomFichier},
                         {"mime_type", mimeType},
                         {"taille_octets", tailleOctets},
                         {"reception_id", receptionId},
                         {"achat_id", achatId},
                         {"id_resto", idResto},
                         {"id_user", idUser},
                         {"user_nom", userNom},
                         {"created_at", tavik::toJson(createdAt)},
                         {"is_facturx", isFacturx},
                         {"facturx_preview", facturxPreview ? facturxPreview->toJson() : Json()},
                         {"facturx_existing_achat_id", facturxExistingAchatId}});
}

// The content and the link are both optional and nothing here requires one of them, so the caller
// has to choose. ReceptionBcTile::download() tries a non-empty link first and falls back on the
// Base64 content.
DocumentStockDownload DocumentStockDownload::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .nomOriginal = r.string("nom_original"),
            .nomFichier = r.string("nom_fichier"),
            .mimeType = r.string("mime_type"),
            .tailleOctets = r.integer("taille_octets"),
            .fileBase64 = r.optString("file_base64"),
            .downloadUrl = r.optString("download_url"),
            .downloadUrlExpiresIn = r.optInteger("download_url_expires_in")};
}

// Writes both forms of the content side by side, without choosing between them.
Json DocumentStockDownload::toJson() const {
    return Json::object({{"id", id},
                         {"nom_original", nomOriginal},
                         {"nom_fichier", nomFichier},
                         {"mime_type", mimeType},
                         {"taille_octets", tailleOctets},
                         {"file_base64", fileBase64},
                         {"download_url", downloadUrl},
                         {"download_url_expires_in", downloadUrlExpiresIn}});
}

}  // namespace tavik::achats
