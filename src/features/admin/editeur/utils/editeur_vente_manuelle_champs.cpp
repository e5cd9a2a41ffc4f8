#include "features/admin/editeur/utils/editeur_vente_manuelle_champs.h"

#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

using namespace Qt::StringLiterals;

namespace {

using ClesVente = EditeurVenteManuelleSaisie::Cles;

std::optional<QString> libelleRequis(const QString& texte) {
    if (texte.trimmed().isEmpty()) {
        return u"Le libellé est obligatoire : c’est lui qui identifie la prestation dans la déclaration."_s;
    }
    return std::nullopt;
}

std::optional<QString> baseValide(const QString& texte) {
    const std::optional<QString> base = normaliserSaisieMontant(texte);
    if (!base) {
        return u"Le montant HT est obligatoire."_s;
    }
    if (montantEstNegatif(base)) {
        return u"Un avoir se saisit avec des montants POSITIFS et la case « Avoir » cochée : c’est le moteur "
               "qui inverse le sens."_s;
    }
    return std::nullopt;
}

// An empty amount is zero.
FieldValidator tvaValide(std::function<EditeurMecanismeVente()> mecanisme) {
    return [mecanisme = std::move(mecanisme)](const QString& texte) -> std::optional<QString> {
        const QString tva = normaliserSaisieMontant(texte).value_or(u"0"_s);
        if (mecanisme() != EditeurMecanismeVente::venteFrance && !montantEstNul(tva)) {
            return u"Ce mécanisme ne collecte AUCUNE TVA en France : le montant doit être nul. Si de la TVA "
                   u"a "
                   "bien été facturée, c’est le mécanisme qui est faux."_s;
        }
        if (montantEstNegatif(tva)) {
            return u"Le montant de TVA ne peut pas être négatif."_s;
        }
        return std::nullopt;
    };
}

constexpr Qt::InputMethodHints kChiffresVente = Qt::ImhFormattedNumbersOnly;

}  // namespace

QList<FieldSpec<EditeurVenteManuelle>> champsVenteManuelle(std::function<EditeurMecanismeVente()> mecanisme) {
    return {
        {.key = editeurCle(ClesVente::libelle),
         .caption = u"Libellé de la prestation"_s,
         .check = libelleRequis,
         .input = {.help = u"Ce texte identifie la vente dans la traçabilité de la déclaration."_s,
                   .maxLength = 255},
         .read = readMember(&EditeurVenteManuelle::libelle)},
        {.key = editeurCle(ClesVente::numeroFacture),
         .caption = u"N° de la facture émise (facultatif)"_s,
         .input = {.maxLength = 255},
         .read = readMember(&EditeurVenteManuelle::numeroFacture)},
        {.key = editeurCle(ClesVente::clientNom),
         .caption = u"Client (facultatif)"_s,
         .input = {.maxLength = 255},
         .read = readMember(&EditeurVenteManuelle::clientNom)},
        {.key = editeurCle(ClesVente::clientTvaIntra),
         .caption = u"N° de TVA intracommunautaire du client"_s,
         .input = {.help = u"Obligatoire pour justifier l’autoliquidation par un preneur établi dans l’Union "
                           "européenne, et pour la déclaration européenne de services."_s,
                   .maxLength = 20},
         .read = readMember(&EditeurVenteManuelle::clientTvaIntra)},
        {.key = editeurCle(ClesVente::montantHt),
         .caption = u"Montant HT"_s,
         .check = baseValide,
         .input = {.hints = kChiffresVente},
         .read = readMember(&EditeurVenteManuelle::montantHt)},
        {.key = editeurCle(ClesVente::taux),
         .caption = u"Taux (%)"_s,
         .input = {.hints = kChiffresVente},
         .read = readMember(&EditeurVenteManuelle::taux)},
        {.key = editeurCle(ClesVente::montantTva),
         .caption = u"Montant de TVA"_s,
         .check = tvaValide(std::move(mecanisme)),
         .input = {.help = u"Restitué tel quel dans la déclaration : Tavik ne le recalcule jamais."_s,
                   .hints = kChiffresVente},
         .read = readMember(&EditeurVenteManuelle::montantTva)},
        {.key = editeurCle(ClesVente::notes),
         .caption = u"Notes internes (facultatif)"_s,
         .input = {.maxLength = 5000, .maxLines = 2},
         .read = readMember(&EditeurVenteManuelle::notes)},
    };
}

EditeurVenteManuelle nouvelleVenteManuelle() {
    EditeurVenteManuelle nouvelle;
    nouvelle.montantHt = QString();
    nouvelle.montantTva = QString();
    nouvelle.taux = u"20"_s;
    return nouvelle;
}

}  // namespace tavik::editeur
