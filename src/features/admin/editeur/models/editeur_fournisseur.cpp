#include "features/admin/editeur/models/editeur_fournisseur.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::editeur {

namespace {

Json texteOuNull(const std::optional<QString>& texte) {
    return texte ? Json(*texte) : Json();
}

}  // namespace

EditeurFournisseur EditeurFournisseur::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurFournisseur f;
    f.id = r.string("id");
    f.nom = r.string("nom");
    f.pays = r.string("pays");
    f.zone = editeurEnumRequis<EditeurZoneFournisseur>(r, "zone");
    f.deviseDefaut = r.string("devise_defaut");
    f.mentionOptionDebits = r.boolean("mention_option_debits");
    f.natureDefaut = editeurEnumRequis<EditeurNatureAchat>(r, "nature_defaut");
    f.actif = r.boolean("actif");
    f.createdAt = r.dateTime("created_at");
    f.updatedAt = r.dateTime("updated_at");
    f.tvaIntra = r.optString("tva_intra");
    f.siret = r.optString("siret");
    f.siren = r.optString("siren");
    f.adresse = r.optString("adresse");
    f.notes = r.optString("notes");
    return f;
}

Json EditeurFournisseur::toJson() const {
    return Json::object({{"id", id},
                         {"nom", nom},
                         {"pays", pays},
                         {"zone", editeurWire(zone)},
                         {"devise_defaut", deviseDefaut},
                         {"mention_option_debits", mentionOptionDebits},
                         {"nature_defaut", editeurWire(natureDefaut)},
                         {"actif", actif},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"tva_intra", texteOuNull(tvaIntra)},
                         {"siret", texteOuNull(siret)},
                         {"siren", texteOuNull(siren)},
                         {"adresse", texteOuNull(adresse)},
                         {"notes", texteOuNull(notes)}});
}

EditeurFournisseurListe EditeurFournisseurListe::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.listOrEmpty("items", &EditeurFournisseur::fromJson), r.lenientInteger("total", 0),
            r.lenientInteger("offset", 0), r.lenientInteger("limit", 0)};
}

Json EditeurFournisseurListe::toJson() const {
    return Json::object({{"items", items}, {"total", total}, {"offset", offset}, {"limit", limit}});
}

EditeurFournisseurMutation EditeurFournisseurMutation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.record("fournisseur", &EditeurFournisseur::fromJson),
            r.listOrEmpty("avertissements", &EditeurAvertissement::fromJson)};
}

Json EditeurFournisseurMutation::toJson() const {
    return Json::object({{"fournisseur", fournisseur}, {"avertissements", avertissements}});
}

QString EditeurEntrepriseSuggestion::libelleSource() const {
    return source == u"banque" ? QStringLiteral("Banque Tavik") : QStringLiteral("Annuaire officiel");
}

EditeurEntrepriseSuggestion EditeurEntrepriseSuggestion::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("source"),       r.string("nom"),          r.optString("siret"),
            r.optString("tva_intra"), r.optString("adresse"),   r.optString("code_postal"),
            r.optString("ville"),     r.optString("telephone"), r.optString("email")};
}

Json EditeurEntrepriseSuggestion::toJson() const {
    return Json::object({{"source", source},
                         {"nom", nom},
                         {"siret", texteOuNull(siret)},
                         {"tva_intra", texteOuNull(tvaIntra)},
                         {"adresse", texteOuNull(adresse)},
                         {"code_postal", texteOuNull(codePostal)},
                         {"ville", texteOuNull(ville)},
                         {"telephone", texteOuNull(telephone)},
                         {"email", texteOuNull(email)}});
}

EditeurRechercheEntreprises EditeurRechercheEntreprises::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.listOrEmpty("items", &EditeurEntrepriseSuggestion::fromJson)};
}

EditeurFournisseursFiltre EditeurFournisseursFiltre::copyWith(qint64 nouvelOffset,
                                                              const Copie& changement) const {
    EditeurFournisseursFiltre f = *this;
    f.offset = nouvelOffset;
    if (changement.q) {
        f.q = *changement.q;
    }
    if (changement.zone) {
        f.zone = *changement.zone;
    }
    if (changement.actif) {
        f.actif = *changement.actif;
    }
    return f;
}

bool EditeurFournisseursFiltre::aUnFiltre() const {
    return (q && !q->trimmed().isEmpty()) || zone.has_value() || actif.has_value();
}

size_t qHash(const EditeurFournisseursFiltre& f, size_t seed) {
    return qHashMulti(seed, f.q.value_or(QString()), f.q.has_value(), f.zone ? static_cast<int>(*f.zone) : -1,
                      f.actif ? static_cast<int>(*f.actif) : -1, f.offset, f.limit);
}

}  // namespace tavik::editeur
