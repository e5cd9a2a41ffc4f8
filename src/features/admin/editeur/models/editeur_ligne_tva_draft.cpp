#include "features/admin/editeur/models/editeur_ligne_tva_draft.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_montants.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

std::optional<QString> EditeurEntreesQualification::premiereDivergence(
    const EditeurEntreesQualification& autres) const {
    if (nature != autres.nature) {
        return u"la nature de la ligne (bien, service ou immobilisation)"_s;
    }
    if (categorieService != autres.categorieService) {
        return u"la catégorie de service"_s;
    }
    if (exonere != autres.exonere) {
        return u"l’exonération déclarée"_s;
    }
    if (motifExoneration != autres.motifExoneration) {
        return u"le motif d’exonération"_s;
    }
    if (mecanismeTva != autres.mecanismeTva) {
        return u"le mécanisme de TVA retenu à la main"_s;
    }
    return std::nullopt;
}

QString affichageSaisieEditeur(const QString& montant) {
    QString r = montant;
    return r.replace(u'.', u',');
}

EditeurLigneTvaDraft::EditeurLigneTvaDraft(QString id, EditeurNatureAchat nature,
                                           EditeurRegimeLigneTva regime)
    : id(std::move(id)), regime(regime), nature(nature) {}

EditeurLigneTvaDraft EditeurLigneTvaDraft::depuis(const EditeurAchatLigneTva& ligne) {
    EditeurLigneTvaDraft d(ligne.id, ligne.nature, ligne.regime);
    d.cadenasFerme = !ligne.tvaSaisieManuellement;
    d.tauxTexte = ligne.taux ? affichageSaisieEditeur(*ligne.taux) : QString();
    d.baseHtTexte = affichageSaisieEditeur(ligne.baseHt);
    d.montantTvaTexte = affichageSaisieEditeur(ligne.montantTva);
    // A mechanism the engine chose, or one resting on a legal basis, is not the user's own.
    if (ligne.origineDecision != EditeurOrigineDecision::automatique && !ligne.baseJuridique) {
        d.mecanismeTva = ligne.mecanismeTva;
    }
    d.categorieService = ligne.categorieServiceValeur;
    d.motifExoneration = ligne.motifExonerationValeur;
    d.exonere = ligne.exonere;
    d.motifExonerationTexte = ligne.motifExonerationTexte;
    d.confirmationInitiale = ligne.origineDecision == EditeurOrigineDecision::confirmeeUtilisateur;
    d.entreesInitiales = d.entrees();
    return d;
}

std::optional<QString> EditeurLigneTvaDraft::taux() const {
    return normaliserSaisieMontant(tauxTexte);
}
std::optional<QString> EditeurLigneTvaDraft::baseHt() const {
    return normaliserSaisieMontant(baseHtTexte);
}
std::optional<QString> EditeurLigneTvaDraft::montantTva() const {
    return normaliserSaisieMontant(montantTvaTexte);
}

EditeurEntreesQualification EditeurLigneTvaDraft::entrees() const {
    return {nature, categorieService, exonere, motifExoneration, mecanismeTva};
}

std::optional<QString> EditeurLigneTvaDraft::tvaProposeePourLigne() const {
    if (regime == EditeurRegimeLigneTva::aucune) {
        return u"0"_s;
    }
    return tvaProposee(baseHt(), taux());
}

std::optional<QString> EditeurLigneTvaDraft::ecartAvecProposition() const {
    const std::optional<QString> proposee = tvaProposeePourLigne();
    const std::optional<QString> saisie = montantTva();
    if (!proposee || !saisie) {
        return std::nullopt;
    }
    return ecartAbsolu(saisie, proposee);
}

void EditeurLigneTvaDraft::refreshTvaAuto() {
    if (!cadenasFerme) {
        return;
    }
    if (regime == EditeurRegimeLigneTva::aucune) {
        montantTvaTexte = u"0"_s;
        return;
    }
    const std::optional<QString> proposee = tvaProposeePourLigne();
    montantTvaTexte = proposee ? affichageSaisieEditeur(*proposee) : QString();
}

bool EditeurLigneTvaDraft::confirmationTombera() const {
    return confirmationInitiale && entreesInitiales && entrees() != *entreesInitiales;
}

bool EditeurLigneTvaDraft::confirmeeParUtilisateur() const {
    return confirmationInitiale && !confirmationTombera();
}

std::optional<QString> EditeurLigneTvaDraft::raisonChuteConfirmation() const {
    if (!confirmationInitiale || !entreesInitiales) {
        return std::nullopt;
    }
    return entreesInitiales->premiereDivergence(entrees());
}

std::optional<QString> EditeurLigneTvaDraft::valider() const {
    const std::optional<QString> base = baseHt();
    if (!base) {
        return u"Base HT manquante ou illisible."_s;
    }
    if (base->startsWith(u'-')) {
        return u"La base HT ne peut pas être négative."_s;
    }
    const std::optional<QString> tva = montantTva();
    if (regime == EditeurRegimeLigneTva::aucune) {
        if (tva && !montantEstNul(tva)) {
            return u"Régime « Sans TVA » : le montant de TVA doit être zéro."_s;
        }
    } else {
        const std::optional<QString> t = taux();
        if (!t) {
            return u"Taux de TVA manquant."_s;
        }
        if (t->startsWith(u'-')) {
            return u"Le taux ne peut pas être négatif."_s;
        }
        if (montantSuperieurA(t, u"100"_s)) {
            return u"Le taux de TVA doit être compris entre 0 et 100 %."_s;
        }
        if (!tva) {
            return u"Montant de TVA manquant ou illisible."_s;
        }
        if (tva->startsWith(u'-')) {
            return u"Le montant de TVA ne peut pas être négatif."_s;
        }
    }
    return toInput(0).validateQualification();
}

EditeurLigneTvaInput EditeurLigneTvaDraft::toInput(qint64 ordre, bool confirmationCaduque) const {
    const bool sansTva = regime == EditeurRegimeLigneTva::aucune;
    EditeurLigneTvaInput input;
    input.taux = sansTva ? std::nullopt : taux();
    input.baseHt = baseHt().value_or(u"0"_s);
    input.montantTva = sansTva ? u"0"_s : montantTva().value_or(u"0"_s);
    input.regime = regime;
    input.nature = nature;
    input.tvaSaisieManuellement = !cadenasFerme;
    input.ordre = ordre;
    input.mecanisme = mecanismeTva;
    input.categorieService = categorieService;
    input.exonere = exonere;
    input.motifExoneration = motifExoneration;
    input.motifExonerationTexte = motifExonerationTexte;
    input.confirmeeParUtilisateur = confirmationCaduque ? false : confirmeeParUtilisateur();
    return input;
}

std::optional<QString> chuteConfirmationsPiece(const std::optional<QString>& fournisseurStocke,
                                               const std::optional<QString>& fournisseurChoisi,
                                               bool immobilisationServiceStockee,
                                               bool immobilisationServiceChoisie,
                                               const std::optional<EditeurMecanismeTva>& mecanismeAEnvoyer) {
    if (fournisseurStocke != fournisseurChoisi) {
        return u"le fournisseur de la pièce"_s;
    }
    if (immobilisationServiceStockee != immobilisationServiceChoisie) {
        return u"la nature de l’immobilisation (corporelle ou incorporelle)"_s;
    }
    if (mecanismeAEnvoyer) {
        return u"le mécanisme de TVA de la pièce"_s;
    }
    return std::nullopt;
}

}  // namespace tavik::editeur
