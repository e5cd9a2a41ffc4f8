#include "features/admin/editeur/models/editeur_qualification.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_json.h"

#include <QSet>

namespace tavik::editeur {

namespace {

bool estBlanc(const std::optional<QString>& texte) {
    return !texte || texte->trimmed().isEmpty();
}

std::optional<EditeurStatutQualification> statutAttenduDepuis(const JsonReader& r) {
    // An unexpected status reads as no expected status (the normalisation removes it already).
    const std::optional<QString> texte = r.optString("statut_attendu");
    return texte ? editeurDepuisWire<EditeurStatutQualification>(*texte) : std::nullopt;
}

// References deduced from (key, label) pairs, the first deduction of a key winning.
class ReferencesDeduites {
  public:
    void offrir(JsonView base, JsonView libelle) {
        if (!base.isString() || !libelle.isString()) {
            return;
        }
        const QString cle = base.toString();
        if (cle.isEmpty() || cles_.contains(cle)) {
            return;
        }
        cles_.insert(cle);
        table_.set(QStringView(cle), Json::object({{"cle", cle}, {"libelle", libelle.toString()}}));
    }
    bool estVide() const { return cles_.isEmpty(); }
    const Json& table() const { return table_; }

  private:
    QSet<QString> cles_;
    Json table_ = Json::object();
};

Json normaliserCategorie(JsonView element, ReferencesDeduites& deduites) {
    Json c = element.toJson();
    if (element["nature_taxable"].isAbsent()) {
        c.set("nature_taxable", element["taxable"].toJson());
    }
    if (element["statut_attendu"].isAbsent()) {
        c.set("statut_attendu", element["statut_qualification"].toJson());
    }
    const JsonView statut = c["statut_attendu"];
    if (!statut.isNull() && !(statut.isString() && (statut.toString() == u"QUALIFIEE" ||
                                                    statut.toString() == u"VERIFICATION_REQUISE"))) {
        c.remove("statut_attendu");
    }
    const JsonView cles = element["cles_juridiques"];
    const JsonView bases = element["bases_juridiques"];
    if (cles.isArray() && bases.isArray() && cles.size() == bases.size()) {
        for (qsizetype i = 0; i < cles.size(); ++i) {
            deduites.offrir(cles.at(i), bases.at(i));
        }
    }
    return c;
}

Json referencesDepuisListe(JsonView liste) {
    Json r = Json::object();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const JsonView e = liste.at(i);
        if (!e.isObject() || !e["cle"].isString() || e["cle"].toString().isEmpty()) {
            continue;
        }
        r.set(QStringView(e["cle"].toString()), e.toJson());
    }
    return r;
}

Json referencesDepuisObjet(JsonView objet) {
    Json r = Json::object();
    for (qsizetype i = 0; i < objet.size(); ++i) {
        const JsonView valeur = objet.valueAt(i);
        if (!valeur.isObject()) {
            continue;
        }
        const QString cle = objet.keyAt(i);
        Json copie = valeur.toJson();
        if (valeur["cle"].isAbsent()) {
            copie.set("cle", cle);
        }
        r.set(QStringView(cle), std::move(copie));
    }
    return r;
}

}  // namespace

// ---- records ----

QString EditeurReferenceLegale::libelleAffiche() const {
    if (!libelle.trimmed().isEmpty()) {
        return libelle;
    }
    QStringList parties;
    if (!code.trimmed().isEmpty()) {
        parties.append(code.trimmed());
    }
    if (!article.trimmed().isEmpty()) {
        parties.append(article.trimmed());
    }
    return parties.isEmpty() ? cle : parties.join(QStringLiteral(", "));
}

EditeurReferenceLegale EditeurReferenceLegale::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("cle"),
            r.stringOr("code"),
            r.stringOr("article"),
            r.stringOr("intitule"),
            r.stringOr("libelle"),
            editeurDateOptionnelle(r, "en_vigueur_le"),
            editeurDateOptionnelle(r, "abrogee_le"),
            r.optString("note")};
}

Json EditeurReferenceLegale::toJson() const {
    return Json::object({{"cle", cle},
                         {"code", code},
                         {"article", article},
                         {"intitule", intitule},
                         {"libelle", libelle},
                         {"en_vigueur_le", editeurDateNullableToJson(enVigueurLe)},
                         {"abrogee_le", editeurDateNullableToJson(abrogeeLe)},
                         {"note", note}});
}

QString EditeurCategorieServiceOption::libelleAffiche() const {
    return libelle.trimmed().isEmpty() ? valeur : libelle;
}

EditeurCategorieServiceOption EditeurCategorieServiceOption::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("valeur"),          r.stringOr("libelle"),  r.optString("explication"),
            r.optBool("nature_taxable"), statutAttenduDepuis(r), r.stringListOrEmpty("bases_juridiques")};
}

Json EditeurCategorieServiceOption::toJson() const {
    return Json::object({{"valeur", valeur},
                         {"libelle", libelle},
                         {"explication", explication},
                         {"nature_taxable", natureTaxable},
                         {"statut_attendu", statutAttendu ? Json(editeurWire(*statutAttendu)) : Json()},
                         {"bases_juridiques", basesJuridiques}});
}

QString EditeurMotifExonerationOption::libelleAffiche() const {
    return libelle.trimmed().isEmpty() ? valeur : libelle;
}

EditeurMotifExoneration EditeurMotifExonerationOption::motif() const {
    return editeurMotifExonerationDepuisJson(valeur);
}

bool EditeurMotifExonerationOption::exigeUnTexteLibre() const {
    return texteLibreRequis || motif() == EditeurMotifExoneration::autreVerificationRequise;
}

EditeurMotifExonerationOption EditeurMotifExonerationOption::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("valeur"), r.stringOr("libelle"), r.optString("explication"),
            r.boolOr("texte_libre_requis", false), r.optString("base_juridique")};
}

Json EditeurMotifExonerationOption::toJson() const {
    return Json::object({{"valeur", valeur},
                         {"libelle", libelle},
                         {"explication", explication},
                         {"texte_libre_requis", texteLibreRequis},
                         {"base_juridique", baseJuridique}});
}

std::optional<EditeurReferenceLegale> EditeurReferentielQualification::reference(const QString& cle) const {
    const auto it = referencesLegales.constFind(cle);
    return it == referencesLegales.cend() ? std::nullopt : std::optional(*it);
}

std::optional<QString> EditeurReferentielQualification::libelleBaseJuridique(
    const std::optional<QString>& cle) const {
    if (estBlanc(cle)) {
        return std::nullopt;
    }
    const std::optional<EditeurReferenceLegale> ref = reference(*cle);
    return ref ? ref->libelleAffiche() : *cle;
}

std::optional<EditeurMotifExonerationOption> EditeurReferentielQualification::motifPourValeur(
    const std::optional<QString>& valeur) const {
    if (valeur) {
        for (const EditeurMotifExonerationOption& m : motifsExoneration) {
            if (m.valeur == *valeur) {
                return m;
            }
        }
    }
    return std::nullopt;
}

std::optional<EditeurCategorieServiceOption> EditeurReferentielQualification::categoriePourValeur(
    const std::optional<QString>& valeur) const {
    if (valeur) {
        for (const EditeurCategorieServiceOption& c : categoriesService) {
            if (c.valeur == *valeur) {
                return c;
            }
        }
    }
    return std::nullopt;
}

EditeurReferentielQualification EditeurReferentielQualification::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurReferentielQualification q;
    q.categoriesService = r.listOrEmpty("categories_service", &EditeurCategorieServiceOption::fromJson);
    q.motifsExoneration = r.listOrEmpty("motifs_exoneration", &EditeurMotifExonerationOption::fromJson);
    if (!r.isAbsent("references_legales")) {
        const JsonView refs = r.object("references_legales");
        for (qsizetype i = 0; i < refs.size(); ++i) {
            try {
                q.referencesLegales.insert(refs.keyAt(i), EditeurReferenceLegale::fromJson(refs.valueAt(i)));
            } catch (JsonReadError& e) {
                e.prependKey(refs.keyUtf8At(i));
                e.prependKey("references_legales");
                throw;
            }
        }
    }
    return q;
}

Json EditeurReferentielQualification::toJson() const {
    Json refs = Json::object();
    for (auto it = referencesLegales.cbegin(); it != referencesLegales.cend(); ++it) {
        refs.set(QStringView(it.key()), it.value().toJson());
    }
    return Json::object({{"categories_service", categoriesService},
                         {"motifs_exoneration", motifsExoneration},
                         {"references_legales", std::move(refs)}});
}

// ---- normalisation ----

Json normaliserPayloadReferentielQualification(JsonView payload) {
    Json copie = payload.toJson();
    if (!payload.isObject()) {
        return copie;
    }
    static const struct {
        std::string_view canonique;
        std::string_view alias[2];
    } kAlias[] = {{"categories_service", {"categories", "categoriesService"}},
                  {"motifs_exoneration", {"motifs", "motifsExoneration"}},
                  {"references_legales", {"references", "referencesLegales"}}};
    for (const auto& a : kAlias) {
        if (!copie[a.canonique].isAbsent()) {
            continue;
        }
        for (std::string_view alias : a.alias) {
            if (!payload[alias].isAbsent()) {
                copie.set(a.canonique, payload[alias].toJson());
                break;
            }
        }
    }

    ReferencesDeduites deduites;
    if (const JsonView categories = copie["categories_service"]; categories.isArray()) {
        Json liste = Json::array();
        for (qsizetype i = 0; i < categories.size(); ++i) {
            const JsonView e = categories.at(i);
            liste.append(e.isObject() ? normaliserCategorie(e, deduites) : e.toJson());
        }
        copie.set("categories_service", std::move(liste));
    }
    if (const JsonView motifs = copie["motifs_exoneration"]; motifs.isArray()) {
        for (qsizetype i = 0; i < motifs.size(); ++i) {
            const JsonView m = motifs.at(i);
            if (m.isObject()) {
                deduites.offrir(m["base_juridique"], m["libelle_juridique"]);
            }
        }
    }
    if (copie["references_legales"].isAbsent() && !deduites.estVide()) {
        copie.set("references_legales", deduites.table());
    }
    const JsonView refs = copie["references_legales"];
    if (refs.isArray()) {
        copie.set("references_legales", referencesDepuisListe(refs));
    } else if (refs.isObject()) {
        copie.set("references_legales", referencesDepuisObjet(refs));
    }
    return copie;
}

// ---- the check ----

std::optional<QString> validateQualification(const std::optional<QString>& categorie,
                                             std::optional<bool> exonere,
                                             std::optional<EditeurMecanismeTva> mecanisme,
                                             const std::optional<QString>& motif,
                                             const std::optional<QString>& justification, bool partiel) {
    if (mecanisme == EditeurMecanismeTva::inconnu) {
        return QStringLiteral(
            "Ce mécanisme a été ajouté côté serveur et n’est pas encore géré par cette version "
            "de l’application.");
    }
    if (categorie == u"__INCONNU__") {
        return QStringLiteral(
            "Cette catégorie de service n’est pas reconnue par cette version de l’application.");
    }
    if (motif == u"__INCONNU__") {
        return QStringLiteral("Ce motif d’exonération n’est pas reconnu par cette version de l’application.");
    }
    if (exonere == true && !motif) {
        return QStringLiteral(
            "Une ligne déclarée exonérée doit porter son motif d’exonération : c’est une décision fiscale.");
    }
    if (motif && exonere != true && (!partiel || exonere.has_value())) {
        return QStringLiteral(
            "Un motif d’exonération ne peut pas accompagner une ligne qui n’est pas déclarée exonérée.");
    }
    const QString texte = justification ? justification->trimmed() : QString();
    if (motif == u"AUTRE_VERIFICATION_REQUISE" && texte.isEmpty()) {
        return QStringLiteral(
            "Le motif « autre — vérification nécessaire » exige une justification écrite en clair.");
    }
    if (!partiel && !texte.isEmpty() && !motif) {
        return QStringLiteral(
            "Une justification d’exonération ne se rattache à rien sans motif d’exonération.");
    }
    if (texte.size() > 1000) {
        return QStringLiteral("La justification d’exonération dépasse 1000 caractères.");
    }
    return std::nullopt;
}

bool EditeurLigneQualificationInput::estVide() const {
    return !mecanisme && !categorieService && !exonere && !motifExoneration && !motifExonerationTexte &&
           !confirmeeParUtilisateur && !retirerMecanisme && !retirerCategorie;
}

std::optional<QString> EditeurLigneQualificationInput::valider() const {
    if (retirerMecanisme && mecanisme) {
        return QStringLiteral("Choisissez un mécanisme, ou retirez-le — pas les deux.");
    }
    if (retirerCategorie && categorieService) {
        return QStringLiteral("Choisissez une catégorie de service, ou retirez-la — pas les deux.");
    }
    if (estVide()) {
        return QStringLiteral("Aucune modification à enregistrer.");
    }
    return validateQualification(categorieService, exonere, mecanisme, motifExoneration,
                                 motifExonerationTexte, true);
}

Json EditeurLigneQualificationInput::toJson() const {
    Json body = Json::object();
    if (retirerMecanisme) {
        body.set("mecanisme_tva", Json());
    } else if (mecanisme) {
        body.set("mecanisme_tva", editeurWire(*mecanisme));
    }
    if (retirerCategorie) {
        body.set("categorie_service", Json());
    } else if (categorieService) {
        body.set("categorie_service", *categorieService);
    }
    if (exonere) {
        body.set("exonere", *exonere);
    }
    if (exonere == false) {
        body.set("motif_exoneration", Json());
        body.set("motif_exoneration_texte", Json());
    } else {
        if (motifExoneration) {
            body.set("motif_exoneration", *motifExoneration);
        }
        if (motifExonerationTexte) {
            const QString t = motifExonerationTexte->trimmed();
            body.set("motif_exoneration_texte", t.isEmpty() ? Json() : Json(t));
        }
    }
    if (confirmeeParUtilisateur) {
        body.set("confirmee_par_utilisateur", true);
    }
    return body;
}

}  // namespace tavik::editeur
