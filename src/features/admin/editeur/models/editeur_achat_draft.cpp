#include "features/admin/editeur/models/editeur_achat_draft.h"

#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_montants.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QString pourChampEditeur(const std::optional<QString>& valeur) {
    return valeur ? affichageSaisieEditeur(*valeur) : QString();
}

std::optional<QString> texteOuNul(const QString& texte) {
    const QString t = texte.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

bool coefficientReduit(const QString& texte) {
    const std::optional<QString> n = normaliserSaisieMontant(texte);
    return n && decimalNormalise(n) != u"1";
}

}  // namespace

void EditeurAchatDraft::fill(const EditeurAchat& a) {
    numero = a.numero;
    montantHt = pourChampEditeur(a.montantHtEur);
    montantTva = pourChampEditeur(a.montantTvaEur);
    montantTtc = pourChampEditeur(a.montantTtcEur);
    montantHtDevise = pourChampEditeur(a.montantHtDevise);
    tauxChange = pourChampEditeur(a.tauxChange);
    coefficientAdmission = pourChampEditeur(a.coefficientAdmission);
    coefficientAssujettissement = pourChampEditeur(a.coefficientAssujettissement);
    motifExclusion = a.motifExclusion.value_or(QString());
    motifAssujettissement = a.motifAssujettissement.value_or(QString());
    motifExoneration = a.motifExoneration.value_or(QString());
    notes = a.notes.value_or(QString());
    dateFacture = a.dateFacture;
    dateReception = a.dateReception;
    dateReceptionPreRemplie = false;
    dateFaitGenerateur = a.dateFaitGenerateur;
    dateLivraison = a.dateLivraison;
    dateImport = a.dateImport;
    dateTauxChange = a.dateTauxChange;
    sourceTaux = a.sourceTaux;
    devise = a.devise;
    mecanisme = a.mecanisme;
    nature = a.nature;
    mentionOptionDebits = a.mentionOptionDebits;
    estFactureAcompte = a.estFactureAcompte;
    immobilisationEstUnService = a.immobilisationEstUnService;
    serviceTaxableEnFrance = a.serviceTaxableEnFrance;
    fournisseurId = a.fournisseurId;
    achatOrigineId = a.achatOrigineId;
    lignes.clear();
    for (const EditeurAchatLigneTva& l : a.lignesTva) {
        lignes.append(EditeurLigneTvaDraft::depuis(l));
    }
}

bool EditeurAchatDraft::proposeDateReception(const EditeurAchat& a) {
    if (dateReception || a.statutSaisie != EditeurStatutSaisie::brouillon) {
        return false;
    }
    // A SaaS invoice is received the day it is issued; the user corrects it when it came later.
    dateReception = a.dateFacture;
    dateReceptionPreRemplie = true;
    return true;
}

void EditeurAchatDraft::addLigne() {
    ++compteurNouvellesLignes_;
    const EditeurRegimeLigneTva regime =
        mecanisme == EditeurMecanismeTva::achatFrance ? EditeurRegimeLigneTva::standard
        : mecanisme == EditeurMecanismeTva::horsChamp ? EditeurRegimeLigneTva::aucune
                                                      : EditeurRegimeLigneTva::autoliquidee;
    lignes.append(
        EditeurLigneTvaDraft(u"nouvelle-"_s + QString::number(compteurNouvellesLignes_), nature, regime));
}

bool EditeurAchatDraft::removeLigne(int position) {
    if (position < 0 || position >= lignes.size()) {
        return false;
    }
    lignes.removeAt(position);
    return true;
}

QString EditeurAchatDraft::sommeHtLignes() const {
    QList<MontantTexte> bases;
    for (const EditeurLigneTvaDraft& l : lignes) {
        bases << l.baseHt();
    }
    return sommeMontants(bases);
}

QString EditeurAchatDraft::sommeTvaLignes() const {
    QList<MontantTexte> tvas;
    for (const EditeurLigneTvaDraft& l : lignes) {
        tvas << l.montantTva();
    }
    return sommeMontants(tvas);
}

void EditeurAchatDraft::carryOverTotaux() {
    const QString ht = sommeHtLignes();
    const QString tva = sommeTvaLignes();
    montantHt = affichageSaisieEditeur(ht);
    montantTva = affichageSaisieEditeur(tva);
    montantTtc = affichageSaisieEditeur(additionnerMontants(ht, tva).value_or(u"0"_s));
}

void EditeurAchatDraft::chooseFournisseur(const EditeurFournisseur& f) {
    fournisseurId = f.id;
    fournisseurNom = f.nom;
    // The supplier's currency only replaces the euro, never a currency the user chose.
    if (devise == u"EUR" && !f.deviseDefaut.isEmpty()) {
        devise = f.deviseDefaut;
    }
}

void EditeurAchatDraft::unlinkFactureOrigine() {
    achatOrigineId.reset();
    achatOrigineNumero.reset();
}

void EditeurAchatDraft::typeTauxChange() {
    sourceTaux = EditeurSourceTauxChange::saisieManuelle;
    if (!dateTauxChange) {
        dateTauxChange = dateFacture;
    }
}

void EditeurAchatDraft::applyConversion(const EditeurConversionDevise& c) {
    tauxChange = affichageSaisieEditeur(c.taux);
    dateTauxChange = c.dateTaux;
    sourceTaux = EditeurSourceTauxChange::bce;
    montantHt = affichageSaisieEditeur(c.montantEur);
}

bool EditeurAchatDraft::faitGenerateurObligatoire(bool avoir) const {
    return !avoir && mecanisme == EditeurMecanismeTva::autoliqServiceEtranger;
}

std::optional<QString> EditeurAchatDraft::firstLigneError() const {
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (const std::optional<QString> message = lignes[i].valider()) {
            return u"Ligne "_s + QString::number(i + 1) + u" : "_s + *message;
        }
    }
    return std::nullopt;
}

int EditeurAchatDraft::confirmationsCount() const {
    int confirmees = 0;
    for (const EditeurLigneTvaDraft& l : lignes) {
        confirmees += l.confirmeeParUtilisateur() ? 1 : 0;
    }
    return confirmees;
}

std::optional<EditeurEcartAddition> EditeurAchatDraft::ecartAddition() const {
    const std::optional<QString> somme =
        additionnerMontants(normaliserSaisieMontant(montantHt), normaliserSaisieMontant(montantTva));
    const std::optional<QString> ttc = normaliserSaisieMontant(montantTtc);
    const std::optional<int> signe = somme && ttc ? comparerMontants(ttc, somme) : std::nullopt;
    if (!signe || *signe == 0) {
        return std::nullopt;
    }
    return EditeurEcartAddition{*somme, ecartAbsolu(somme, ttc)};
}

bool EditeurAchatDraft::ecartAvecLignes() const {
    const std::optional<QString> ht = normaliserSaisieMontant(montantHt);
    const std::optional<QString> tva = normaliserSaisieMontant(montantTva);
    const std::optional<int> dHt = ht ? comparerMontants(ht, sommeHtLignes()) : std::nullopt;
    const std::optional<int> dTva = tva ? comparerMontants(tva, sommeTvaLignes()) : std::nullopt;
    return (dHt && *dHt != 0) || (dTva && *dTva != 0);
}

bool EditeurAchatDraft::motifExclusionRequis() const {
    return coefficientReduit(coefficientAdmission);
}

bool EditeurAchatDraft::motifAssujettissementRequis() const {
    return coefficientReduit(coefficientAssujettissement);
}

std::optional<EditeurMecanismeTva> EditeurAchatDraft::mecanismeAEnvoyer(const EditeurAchat& stocke) const {
    if (mecanisme == stocke.mecanisme || mecanisme == EditeurMecanismeTva::inconnu) {
        return std::nullopt;
    }
    return mecanisme;
}

std::optional<QString> EditeurAchatDraft::chuteConfirmations(const EditeurAchat& stocke) const {
    return chuteConfirmationsPiece(stocke.fournisseurId, fournisseurId, stocke.immobilisationEstUnService,
                                   immobilisationEstUnService, mecanismeAEnvoyer(stocke));
}

EditeurAchatModification EditeurAchatDraft::modification(const EditeurAchat& stocke,
                                                         bool ignorerDoublon) const {
    EditeurAchatModification m;
    m.numero = numero.trimmed();
    m.fournisseurId = fournisseurId;
    m.effacerFournisseur = !fournisseurId;
    m.achatOrigineId = achatOrigineId;
    m.effacerAchatOrigine = !achatOrigineId;
    m.dateFacture = dateFacture;
    m.dateReception = dateReception;
    m.effacerDateReception = !dateReception;
    m.dateFaitGenerateur = dateFaitGenerateur;
    m.effacerDateFaitGenerateur = !dateFaitGenerateur;
    m.dateLivraison = dateLivraison;
    m.effacerDateLivraison = !dateLivraison;
    m.dateImport = dateImport;
    m.effacerDateImport = !dateImport;
    m.estFactureAcompte = estFactureAcompte;
    m.immobilisationEstUnService = immobilisationEstUnService;
    m.serviceTaxableEnFrance = serviceTaxableEnFrance;
    m.motifExoneration = texteOuNul(motifExoneration);
    m.effacerMotifExoneration = !m.motifExoneration;
    m.coefficientAssujettissement = normaliserSaisieMontant(coefficientAssujettissement).value_or(u"1"_s);
    m.motifAssujettissement = texteOuNul(motifAssujettissement);
    m.effacerMotifAssujettissement = !m.motifAssujettissement;
    m.devise = devise;
    if (devise.toUpper() == u"EUR") {
        m.effacerDevise = true;
    } else {
        m.montantHtDevise = normaliserSaisieMontant(montantHtDevise);
        m.tauxChange = normaliserSaisieMontant(tauxChange);
        m.dateTauxChange = dateTauxChange;
        m.sourceTaux = sourceTaux;
    }
    m.montantHtEur = normaliserSaisieMontant(montantHt).value_or(u"0"_s);
    m.montantTvaEur = normaliserSaisieMontant(montantTva).value_or(u"0"_s);
    m.montantTtcEur = normaliserSaisieMontant(montantTtc).value_or(u"0"_s);
    m.mecanisme = mecanismeAEnvoyer(stocke);
    m.nature = nature;
    m.mentionOptionDebits = mentionOptionDebits;
    m.coefficientAdmission = normaliserSaisieMontant(coefficientAdmission).value_or(u"1"_s);
    m.motifExclusion = texteOuNul(motifExclusion);
    m.effacerMotifExclusion = !m.motifExclusion;
    m.notes = texteOuNul(notes);
    m.effacerNotes = !m.notes;
    const bool caduque = chuteConfirmations(stocke).has_value();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        m.lignesTva.append(lignes[i].toInput(i, caduque));
    }
    m.ignorerDoublon = ignorerDoublon;
    return m;
}

}  // namespace tavik::editeur
