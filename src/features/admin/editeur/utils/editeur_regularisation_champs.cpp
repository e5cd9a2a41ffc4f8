#include "features/admin/editeur/utils/editeur_regularisation_champs.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "features/admin/editeur/utils/editeur_montants.h"

namespace tavik::editeur {

using namespace Qt::StringLiterals;

namespace {

using ClesRegul = EditeurRegularisationDemande::Cles;
using TypeChoisi = std::function<std::optional<EditeurTypeRegularisation>()>;

constexpr int kLimiteTexteRegul = 5000;

FieldValidator choixRequis(QString message) {
    return [message = std::move(message)](const QString& texte) -> std::optional<QString> {
        if (texte.isEmpty()) {
            return message;
        }
        return std::nullopt;
    };
}

FieldValidator montantValide(TypeChoisi type) {
    return [type = std::move(type)](const QString& texte) -> std::optional<QString> {
        const std::optional<QString> montant = normaliserSaisieMontant(texte);
        if (montant && !montantEstNul(montant)) {
            return std::nullopt;
        }
        if (type() == EditeurTypeRegularisation::autoliquidationOmise) {
            return u"Indiquez la TVA brute de l’opération oubliée : c’est elle qui est portée au taux, puis "
                   "déduite en 19/20."_s;
        }
        return u"Indiquez le montant de TVA à régulariser."_s;
    };
}

FieldValidator natureValide(TypeChoisi type) {
    return [type = std::move(type)](const QString& texte) -> std::optional<QString> {
        const std::optional<EditeurTypeRegularisation> choisi = type();
        if (choisi && *choisi != EditeurTypeRegularisation::omissionTvaDeductible &&
            texte.trimmed().isEmpty()) {
            return u"La nature de l’erreur est reprise dans le cadre réservé à la correspondance : elle est "
                   "obligatoire pour cette ligne."_s;
        }
        return std::nullopt;
    };
}

std::optional<QString> baseHtValide(const QString& texte) {
    const std::optional<QString> base = normaliserSaisieMontant(texte);
    if (!base || montantEstNul(base)) {
        return u"Indiquez la base HT de l’opération oubliée : c’est elle qui repart au cadre A, et sans elle "
               "la déclaration ne mentionne pas l’opération auto-liquidée."_s;
    }
    if (montantEstNegatif(base)) {
        return u"La base HT se saisit en positif."_s;
    }
    return std::nullopt;
}

// An absent value passes; a negative one or one above the maximum is refused; an unreadable one is
// left to the server.
FieldValidator borne(QString maximum, QString unite) {
    return [maximum = std::move(maximum),
            unite = std::move(unite)](const QString& texte) -> std::optional<QString> {
        const std::optional<QString> valeur = normaliserSaisieMontant(texte);
        if (!valeur) {
            return std::nullopt;
        }
        if (montantEstNegatif(valeur)) {
            return u"Cette valeur se saisit en positif."_s;
        }
        if (montantSuperieurA(*valeur, maximum)) {
            return u"La valeur maximale est "_s + maximum + unite + u"."_s;
        }
        return std::nullopt;
    };
}

constexpr Qt::InputMethodHints kChiffresRegul = Qt::ImhFormattedNumbersOnly;

}  // namespace

QList<FieldSpec<>> champsRegularisation(TypeChoisi type) {
    return {
        {.key = editeurCle(ClesRegul::type),
         .caption = u"Nature du rattrapage"_s,
         .check =
             choixRequis(u"Choisissez la voie de régularisation : Tavik présente les voies possibles et leur "
                         "source, il n’en retient aucune à votre place."_s)},
        {.key = editeurCle(ClesRegul::periodeRattrapageId),
         .caption = u"Période de rattrapage"_s,
         .check = choixRequis(u"Choisissez la période sur laquelle porter le rattrapage."_s)},
        {.key = editeurCle(ClesRegul::mecanismeOrigine),
         .caption = u"Mécanisme de l’opération oubliée"_s,
         .check = choixRequis(
             u"Choisissez le mécanisme de l’opération oubliée : c’est lui qui désigne la ligne du "
             "cadre A (A3, B4, B2 ou A4)."_s)},
        {.key = editeurCle(ClesRegul::baseHtOrigine),
         .caption = u"Base HT (€)"_s,
         .check = baseHtValide,
         .input = {.help = u"Repart au cadre A."_s, .hints = kChiffresRegul}},
        {.key = editeurCle(ClesRegul::tauxOrigine),
         .caption = u"Taux (%)"_s,
         .check = borne(u"100"_s, u" %"_s),
         .input = {.hints = kChiffresRegul}},
        {.key = editeurCle(ClesRegul::coefficientDeductionOrigine),
         .caption = u"Coef. déduction"_s,
         .check = borne(u"1"_s, QString()),
         .input = {.help = u"1 = déductible en totalité."_s, .hints = kChiffresRegul}},
        {.key = editeurCle(ClesRegul::montant),
         .caption = u"Montant de TVA à régulariser (€)"_s,
         .check = montantValide(type),
         .input = {.hints = kChiffresRegul}},
        {.key = editeurCle(ClesRegul::natureErreur),
         .caption = u"Nature de l’erreur (facultatif)"_s,
         .check = natureValide(type),
         .input = {.maxLength = kLimiteTexteRegul, .maxLines = 2}},
        {.key = editeurCle(ClesRegul::notes),
         .caption = u"Notes internes (facultatif)"_s,
         .input = {.maxLength = kLimiteTexteRegul, .maxLines = 2}},
    };
}

QStringList clesOperationRejouee() {
    return {editeurCle(ClesRegul::mecanismeOrigine), editeurCle(ClesRegul::baseHtOrigine),
            editeurCle(ClesRegul::tauxOrigine), editeurCle(ClesRegul::coefficientDeductionOrigine)};
}

}  // namespace tavik::editeur
