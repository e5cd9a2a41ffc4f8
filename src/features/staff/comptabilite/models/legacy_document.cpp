/*
 * Describes archived documents and the pages that list them, together with the names of their
 * types. A table indexed by the enum value supplies the French label and the identifier of each
 * type, while a separate wire table supplies the code used in JSON. LegacyDocumentList::fromJson
 * builds its items through LegacyDocument::fromJson, and toJson and toString follow the same
 * nesting. Adding a type means updating the enum and both tables together.
 */
#include "features/staff/comptabilite/models/legacy_document.h"

#include "features/staff/comptabilite/models/compta_record_text.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// libelle is UTF-16 because the labels hold accented letters; name is read as Latin-1 and holds
// the enumerator's identifier.
struct LegacyTypeNames {
    LegacyDocumentType type;
    const char* name;
    const char16_t* libelle;
};

// The position of an entry must equal the numeric value of its enumerator, because namesOf indexes
// without searching: bilan stands at index 6, so its value must be 6. Swapping two rows would
// silently give both types the wrong label and name. The size is explicit, so a new row also needs
// 17 raised.
constexpr std::array<LegacyTypeNames, 17> kLegacyTypeNames{{
    {LegacyDocumentType::fec, "fec", u"FEC"},
    {LegacyDocumentType::archiveNf525, "archiveNf525", u"Archive fiscale (art. 286 CGI)"},
    {LegacyDocumentType::ticketZ, "ticketZ", u"Ticket Z"},
    {LegacyDocumentType::attestation286Cgi, "attestation286Cgi", u"Attestation 286 CGI"},
    {LegacyDocumentType::factureB2bEmise, "factureB2bEmise", u"Facture B2B émise"},
    {LegacyDocumentType::factureFournisseur, "factureFournisseur", u"Facture fournisseur"},
    {LegacyDocumentType::bilan, "bilan", u"Bilan"},
    {LegacyDocumentType::liasseFiscale, "liasseFiscale", u"Liasse fiscale"},
    {LegacyDocumentType::journalComptable, "journalComptable", u"Journal comptable"},
    {LegacyDocumentType::bulletinPaie, "bulletinPaie", u"Bulletin de paie"},
    {LegacyDocumentType::dsn, "dsn", u"DSN"},
    {LegacyDocumentType::ca3Declaration, "ca3Declaration", u"Déclaration CA3"},
    {LegacyDocumentType::relevePaiement, "relevePaiement", u"Relevé de paiement"},
    {LegacyDocumentType::avoirB2b, "avoirB2b", u"Avoir B2B"},
    {LegacyDocumentType::autre, "autre", u"Autre"},
    {LegacyDocumentType::ca3Recapitulatif, "ca3Recapitulatif", u"Récapitulatif de TVA"},
    {LegacyDocumentType::ca3AccuseReception, "ca3AccuseReception", u"Accusé de réception"},
}};

// Requires a declared enumerator, since the index is not checked against the table. The reference
// stays valid for the whole program because the table is static.
const LegacyTypeNames& namesOf(LegacyDocumentType type) {
    return kLegacyTypeNames[static_cast<std::size_t>(type)];
}

}  // namespace

// Types come out in table order, which is also enum order. "autre" is therefore not last: the two
// later CA3 types follow it.
QList<LegacyDocumentType> legacyDocumentTypes() {
    QList<LegacyDocumentType> out;
    for (const LegacyTypeNames& n : kLegacyTypeNames) {
        out.append(n.type);
    }
    return out;
}

QString libelle(LegacyDocumentType type) {
    return QString::fromUtf16(namesOf(type).libelle);
}

// Uses the same wire table as LegacyDocument::fromJson, so a type that was read is written back
// with the code it came with.
QString jsonCode(LegacyDocumentType type) {
    return enumWireText(kLegacyDocumentTypeWire, type);
}

QString toString(LegacyDocumentType type) {
    return u"LegacyDocumentType."_s + QString::fromLatin1(namesOf(type).name);
}

// ---- LegacyDocument ----

LegacyDocument LegacyDocument::fromJson(JsonView json) {
    const JsonReader r(json);
    // The type is matched against the wire table rather than kept as text. The period bounds and
    // the uploader are optional, while the upload time and the earliest deletion date are read as
    // plain dates. That deletion date is taken from the server, not computed from uploadedAt and
    // dureeLegaleAnnees.
    return {.id = r.string("id"),
            .idResto = r.string("id_resto"),
            .type = r.enumValue("type", kLegacyDocumentTypeWire),
            .editeurOrigine = r.optString("editeur_origine"),
            .periodeDebut = r.optDateTime("periode_debut"),
            .periodeFin = r.optDateTime("periode_fin"),
            .titre = r.string("titre"),
            .notes = r.optString("notes"),
            .filenameOrigine = r.string("filename_origine"),
            .mimeType = r.string("mime_type"),
            .sizeBytes = r.integer("size_bytes"),
            .sha256 = r.string("sha256"),
            .uploadedAt = r.dateTime("uploaded_at"),
            .uploadedByUserId = r.optString("uploaded_by_user_id"),
            .uploadedByNom = r.optString("uploaded_by_nom"),
            .dureeLegaleAnnees = r.integer("duree_legale_annees"),
            .peutEtreSupprimeLe = r.dateTime("peut_etre_supprime_le")};
}

Json LegacyDocument::toJson() const {
    // The enum is converted to its wire code explicitly; the label and the C++ name never go into
    // the JSON.
    return Json::object({{"id", id},
                         {"id_resto", idResto},
                         {"type", jsonCode(type)},
                         {"editeur_origine", editeurOrigine},
                         {"periode_debut", periodeDebut},
                         {"periode_fin", periodeFin},
                         {"titre", titre},
                         {"notes", notes},
                         {"filename_origine", filenameOrigine},
                         {"mime_type", mimeType},
                         {"size_bytes", sizeBytes},
                         {"sha256", sha256},
                         {"uploaded_at", uploadedAt},
                         {"uploaded_by_user_id", uploadedByUserId},
                         {"uploaded_by_nom", uploadedByNom},
                         {"duree_legale_annees", dureeLegaleAnnees},
                         {"peut_etre_supprime_le", peutEtreSupprimeLe}});
}

QString LegacyDocument::toString() const {
    // The call for the type is qualified because, inside this member, an unqualified toString
    // would find the member function and hide the free one. The two required dates are formatted
    // directly, in the same ISO form with milliseconds that comptaOptText gives the optional ones.
    return comptaRecordText("LegacyDocument",
                            {{"id", id},
                             {"idResto", idResto},
                             {"type", comptabilite::toString(type)},
                             {"editeurOrigine", comptaOptText(editeurOrigine)},
                             {"periodeDebut", comptaOptText(periodeDebut)},
                             {"periodeFin", comptaOptText(periodeFin)},
                             {"titre", titre},
                             {"notes", comptaOptText(notes)},
                             {"filenameOrigine", filenameOrigine},
                             {"mimeType", mimeType},
                             {"sizeBytes", QString::number(sizeBytes)},
                             {"sha256", sha256},
                             {"uploadedAt", uploadedAt.toString(Qt::ISODateWithMs)},
                             {"uploadedByUserId", comptaOptText(uploadedByUserId)},
                             {"uploadedByNom", comptaOptText(uploadedByNom)},
                             {"dureeLegaleAnnees", QString::number(dureeLegaleAnnees)},
                             {"peutEtreSupprimeLe", peutEtreSupprimeLe.toString(Qt::ISODateWithMs)}});
}

// ---- LegacyDocumentList ----

LegacyDocumentList LegacyDocumentList::fromJson(JsonView json) {
    const JsonReader r(json);
    // totalCount comes from the server and is not the size of items: a page of 20 documents out of
    // 45 keeps 20 items and a total of 45.
    return {.items = r.list("items", &LegacyDocument::fromJson),
            .totalCount = r.integer("total_count"),
            .offset = r.integer("offset"),
            .limit = r.integer("limit")};
}

Json LegacyDocumentList::toJson() const {
    return Json::object(
        {{"items", items}, {"total_count", totalCount}, {"offset", offset}, {"limit", limit}});
}

QString LegacyDocumentList::toString() const {
    // Each document is rendered in full and joined inside brackets, so an empty page gives "items:
    // []".
    QStringList docs;
    for (const LegacyDocument& d : items) {
        docs.append(d.toString());
    }
    return comptaRecordText("LegacyDocumentList", {{"items", u'[' + docs.join(u", "_s) + u']'},
                                                   {"totalCount", QString::number(totalCount)},
                                                   {"offset", QString::number(offset)},
                                                   {"limit", QString::number(limit)}});
}

}  // namespace tavik::comptabilite
