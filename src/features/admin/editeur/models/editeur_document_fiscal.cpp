#include "features/admin/editeur/models/editeur_document_fiscal.h"

#include "features/admin/editeur/models/editeur_json.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::editeur {

namespace {

// An integer that may arrive as 2048.0: its fraction is dropped.
qint64 entierRequis(const JsonReader& r, std::string_view key) {
    return static_cast<qint64>(r.number(key));
}

qint64 entierOuZero(const JsonReader& r, std::string_view key) {
    return r.isAbsent(key) ? 0 : entierRequis(r, key);
}

Json texteOuNullDocument(const std::optional<QString>& texte) {
    return texte ? Json(*texte) : Json();
}

Json typesEnJson(const QList<EditeurDocumentFiscalType>& types) {
    QList<Json> r;
    for (EditeurDocumentFiscalType t : types) {
        r.append(Json(editeurWire(t)));
    }
    return Json(r);
}

}  // namespace

bool EditeurDocumentFiscal::estImage() const {
    return mime.toLower().startsWith(u"image/");
}

EditeurDocumentFiscal EditeurDocumentFiscal::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurDocumentFiscal d;
    d.id = r.string("id");
    d.type = editeurEnumRequis<EditeurDocumentFiscalType>(r, "type");
    d.titre = r.string("titre");
    d.nomOrigine = r.string("nom_origine");
    d.mime = r.string("mime");
    d.tailleOctets = entierRequis(r, "taille_octets");
    d.sha256 = r.string("sha256");
    d.uploadedAt = r.dateTime("uploaded_at");
    d.dureeLegaleAnnees = entierRequis(r, "duree_legale_annees");
    d.createdAt = r.dateTime("created_at");
    d.updatedAt = r.dateTime("updated_at");
    d.periodeId = r.optString("periode_id");
    d.notes = r.optString("notes");
    d.peutEtreSupprimeLe = editeurDateOptionnelle(r, "peut_etre_supprime_le");
    return d;
}

Json EditeurDocumentFiscal::toJson() const {
    return Json::object({{"id", id},
                         {"type", editeurWire(type)},
                         {"titre", titre},
                         {"nom_origine", nomOrigine},
                         {"mime", mime},
                         {"taille_octets", tailleOctets},
                         {"sha256", sha256},
                         {"uploaded_at", uploadedAt},
                         {"duree_legale_annees", dureeLegaleAnnees},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"periode_id", texteOuNullDocument(periodeId)},
                         {"notes", texteOuNullDocument(notes)},
                         {"peut_etre_supprime_le", editeurDateNullableToJson(peutEtreSupprimeLe)}});
}

EditeurDocumentFiscalPeriodeGroupe EditeurDocumentFiscalPeriodeGroupe::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurDocumentFiscalPeriodeGroupe g;
    g.periodeLibelle = r.string("periode_libelle");
    g.periodeId = r.optString("periode_id");
    g.periodeStatut = editeurEnumOptionnel<EditeurStatutPeriodeTva>(r, "periode_statut");
    g.documents = r.listOrEmpty("documents", &EditeurDocumentFiscal::fromJson);
    g.typesManquants = editeurEnumListe<EditeurDocumentFiscalType>(r, "types_manquants");
    return g;
}

Json EditeurDocumentFiscalPeriodeGroupe::toJson() const {
    return Json::object({{"periode_libelle", periodeLibelle},
                         {"periode_id", texteOuNullDocument(periodeId)},
                         {"periode_statut", editeurWireOuNull(periodeStatut)},
                         {"documents", documents},
                         {"types_manquants", typesEnJson(typesManquants)}});
}

EditeurDocumentFiscalAnneeGroupe EditeurDocumentFiscalAnneeGroupe::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurDocumentFiscalAnneeGroupe a;
    a.annee = static_cast<int>(entierRequis(r, "annee"));
    a.nbDocuments = entierRequis(r, "nb_documents");
    a.periodes = r.listOrEmpty("periodes", &EditeurDocumentFiscalPeriodeGroupe::fromJson);
    return a;
}

Json EditeurDocumentFiscalAnneeGroupe::toJson() const {
    return Json::object({{"annee", annee}, {"nb_documents", nbDocuments}, {"periodes", periodes}});
}

EditeurDocumentFiscalListe EditeurDocumentFiscalListe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {entierOuZero(r, "total"), r.listOrEmpty("annees", &EditeurDocumentFiscalAnneeGroupe::fromJson)};
}

Json EditeurDocumentFiscalListe::toJson() const {
    return Json::object({{"total", total}, {"annees", annees}});
}

EditeurChecklistLigne EditeurChecklistLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurChecklistLigne l;
    l.periodeId = r.string("periode_id");
    l.periodeLibelle = r.string("periode_libelle");
    l.periodeStatut = editeurEnumRequis<EditeurStatutPeriodeTva>(r, "periode_statut");
    l.dateLimiteDepot = editeurDateRequise(r, "date_limite_depot");
    l.complete = r.boolean("complete");
    l.typesAttendus = editeurEnumListe<EditeurDocumentFiscalType>(r, "types_attendus");
    l.typesPresents = editeurEnumListe<EditeurDocumentFiscalType>(r, "types_presents");
    l.typesManquants = editeurEnumListe<EditeurDocumentFiscalType>(r, "types_manquants");
    l.messages = r.stringListOrEmpty("messages");
    return l;
}

Json EditeurChecklistLigne::toJson() const {
    QList<Json> textes;
    for (const QString& m : messages) {
        textes.append(Json(m));
    }
    return Json::object({{"periode_id", periodeId},
                         {"periode_libelle", periodeLibelle},
                         {"periode_statut", editeurWire(periodeStatut)},
                         {"date_limite_depot", editeurDateNullableToJson(dateLimiteDepot)},
                         {"complete", complete},
                         {"types_attendus", typesEnJson(typesAttendus)},
                         {"types_presents", typesEnJson(typesPresents)},
                         {"types_manquants", typesEnJson(typesManquants)},
                         {"messages", Json(textes)}});
}

EditeurChecklist EditeurChecklist::fromJson(JsonView json) {
    const JsonReader r(json);
    return {entierOuZero(r, "total"), r.listOrEmpty("lignes", &EditeurChecklistLigne::fromJson)};
}

Json EditeurChecklist::toJson() const {
    return Json::object({{"total", total}, {"lignes", lignes}});
}

size_t qHash(const EditeurCoffreCle& cle, size_t seed) {
    return qHashMulti(seed, cle.type ? static_cast<int>(*cle.type) : -1);
}

}  // namespace tavik::editeur
