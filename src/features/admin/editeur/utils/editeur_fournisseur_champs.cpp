#include "features/admin/editeur/utils/editeur_fournisseur_champs.h"

#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

using namespace Qt::StringLiterals;

namespace {

using ClesFournisseur = EditeurFournisseurSaisie::Cles;

std::optional<QString> nomRequis(const QString& texte) {
    if (texte.trimmed().isEmpty()) {
        return u"Le nom du fournisseur est obligatoire."_s;
    }
    return std::nullopt;
}

// Written in groups or not: only its digits count.
std::optional<QString> siretValide(const QString& texte) {
    const QString chiffres = chiffresDe(texte);
    if (!chiffres.isEmpty() && chiffres.size() != 14) {
        return u"Le SIRET doit comporter exactement 14 chiffres."_s;
    }
    return std::nullopt;
}

std::optional<QString> codePays(const QString& texte) {
    if (texte.trimmed().size() != 2) {
        return u"Le code pays doit comporter deux lettres."_s;
    }
    return std::nullopt;
}

std::optional<QString> codeDevise(const QString& texte) {
    if (texte.trimmed().size() != 3) {
        return u"La devise doit comporter trois lettres."_s;
    }
    return std::nullopt;
}

}  // namespace

QList<FieldSpec<EditeurFournisseur>> champsFournisseurEditeur() {
    return {
        {.key = editeurCle(ClesFournisseur::nom),
         .caption = u"Nom"_s,
         .check = nomRequis,
         .input = {.maxLength = 255},
         .read = readMember(&EditeurFournisseur::nom)},
        {.key = editeurCle(ClesFournisseur::siret),
         .caption = u"SIRET (fournisseurs français)"_s,
         .check = siretValide,
         .input = {.hints = Qt::ImhDigitsOnly},
         .read = readMember(&EditeurFournisseur::siret)},
        {.key = editeurCle(ClesFournisseur::pays),
         .caption = u"Pays"_s,
         .check = codePays,
         .read = readMember(&EditeurFournisseur::pays)},
        {.key = editeurCle(ClesFournisseur::tvaIntra),
         .caption = u"N° de TVA intracommunautaire"_s,
         .input = {.help = u"Jamais calculé automatiquement : une donnée fiscale se restitue, elle ne se "
                           "fabrique pas."_s,
                   .maxLength = 20},
         .read = readMember(&EditeurFournisseur::tvaIntra)},
        {.key = editeurCle(ClesFournisseur::adresse),
         .caption = u"Adresse"_s,
         .input = {.maxLength = 500, .maxLines = 2},
         .read = readMember(&EditeurFournisseur::adresse)},
        {.key = editeurCle(ClesFournisseur::deviseDefaut),
         .caption = u"Devise par défaut"_s,
         .check = codeDevise,
         .read = readMember(&EditeurFournisseur::deviseDefaut)},
        {.key = editeurCle(ClesFournisseur::notes),
         .caption = u"Notes internes"_s,
         .input = {.maxLength = 5000, .maxLines = 3},
         .read = readMember(&EditeurFournisseur::notes)},
    };
}

EditeurFournisseur nouveauFournisseurEditeur() {
    EditeurFournisseur nouveau;
    nouveau.pays = u"FR"_s;
    nouveau.deviseDefaut = u"EUR"_s;
    return nouveau;
}

QString chiffresDe(const QString& texte) {
    QString chiffres;
    for (const QChar ch : texte) {
        if (ch >= u'0' && ch <= u'9') {
            chiffres.append(ch);
        }
    }
    return chiffres;
}

}  // namespace tavik::editeur
