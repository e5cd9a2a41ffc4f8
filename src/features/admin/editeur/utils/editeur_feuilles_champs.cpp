#include "features/admin/editeur/utils/editeur_feuilles_champs.h"

#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "features/admin/editeur/models/editeur_json.h"

namespace tavik::editeur {

using namespace Qt::StringLiterals;

namespace {

FieldValidator requis(QString message) {
    return [message = std::move(message)](const QString& texte) -> std::optional<QString> {
        if (texte.trimmed().isEmpty()) {
            return message;
        }
        return std::nullopt;
    };
}

std::optional<QString> montantRegle(const QString& texte) {
    const std::optional<QString> montant = normaliserSaisieMontant(texte);
    if (!montant) {
        return u"Saisissez le montant réglé."_s;
    }
    if (montantEstNul(montant) || montant->startsWith(u'-')) {
        return u"Un règlement de 0 € n’existe pas. Un remboursement se saisit comme un avoir."_s;
    }
    return std::nullopt;
}

std::optional<QString> bornesPeriode(const QString& texte) {
    const QStringList jours = texte.split(u'/');
    const QDate debut = QDate::fromString(jours.value(0), Qt::ISODate);
    const QDate fin = QDate::fromString(jours.value(1), Qt::ISODate);
    if (!debut.isValid() || !fin.isValid()) {
        return u"Choisissez les bornes de la période."_s;
    }
    if (fin < debut) {
        return u"La date de fin doit être postérieure ou égale au début."_s;
    }
    return std::nullopt;
}

FieldInput notesLongues(int lignes) {
    return {.maxLength = 5000, .maxLines = lignes};
}

}  // namespace

QList<FieldSpec<>> champsAcquittement() {
    return {
        {.key = editeurCle(EditeurCorrection::Cles::motifAcquittement),
         .caption = u"Motif de l’acquittement (obligatoire)"_s,
         .check = requis(u"Le motif est obligatoire : dites pourquoi cette correction n’appelle pas de "
                         "régularisation."_s),
         .input = {.help = u"Ex. « écart nul sur la ligne 20, déduction intégrale des deux côtés » — ce "
                           "qu’un contrôle lira."_s,
                   .maxLength = 5000,
                   .maxLines = 3}},
    };
}

QList<FieldSpec<>> champsPaiement() {
    using Cles = EditeurPaiementInput::Cles;
    return {
        {.key = editeurCle(Cles::montant),
         .caption = u"Montant réglé"_s,
         .check = montantRegle,
         .input = {.hints = Qt::ImhFormattedNumbersOnly}},
        {.key = editeurCle(Cles::reference), .caption = u"Référence (relevé, virement…)"_s},
        {.key = editeurCle(Cles::notes), .caption = u"Notes"_s, .input = {.maxLines = 2}},
    };
}

QList<FieldSpec<EditeurPeriodeTva>> champsPeriode() {
    using Cles = EditeurPeriodeTva::Cles;
    return {
        {.key = editeurCle(Cles::dateDebut),
         .caption = u"Bornes de la période"_s,
         .check = bornesPeriode,
         .read = [](const EditeurPeriodeTva& p) { return texteBornesPeriode(p.dateDebut, p.dateFin); }},
        {.key = editeurCle(Cles::notes),
         .caption = u"Notes internes (facultatif)"_s,
         .input = notesLongues(2),
         .read = [](const EditeurPeriodeTva& p) { return p.notes.value_or(QString()); }},
    };
}

QList<FieldSpec<>> champsDepotCoffre() {
    using Cles = EditeurDocumentFiscal::Cles;
    return {
        {.key = editeurCle(Cles::fichier),
         .caption = u"Fichier"_s,
         .check = requis(u"Choisissez un fichier."_s)},
        {.key = editeurCle(Cles::titre),
         .caption = u"Titre"_s,
         .check = requis(u"Donnez un titre à ce document."_s),
         .input = {.maxLength = 255}},
        {.key = editeurCle(Cles::notes), .caption = u"Notes (facultatif)"_s, .input = notesLongues(2)},
    };
}

QString texteBornesPeriode(const std::optional<QDate>& debut, const std::optional<QDate>& fin) {
    if (!debut || !fin || !debut->isValid() || !fin->isValid()) {
        return QString();
    }
    return debut->toString(Qt::ISODate) + u'/' + fin->toString(Qt::ISODate);
}

}  // namespace tavik::editeur
