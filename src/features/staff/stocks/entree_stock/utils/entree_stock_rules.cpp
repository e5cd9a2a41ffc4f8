/*
 * Decides what may be picked and what comes next from the arguments alone, without a widget or a
 * request. The pickers call these rules for each row at each refill.
 */
#include "features/staff/stocks/entree_stock/utils/entree_stock_rules.h"

namespace tavik::stocks {

bool eFactureEstEligible(const achats::EInvoiceSummary& facture) {
    if (facture.statut == u"EN_ATTENTE") {
        return facture.fournisseurId && !facture.fournisseurId->isEmpty();
    }
    if (facture.statut == u"RECEPTION_CREE") {
        return facture.receptionId && !facture.receptionId->isEmpty();
    }
    return false;
}

// Eligible invoices leave first, so "EN_ATTENTE" below can only mean a missing supplier; other
// refusals share the last message.
std::optional<QString> motifNonEligibilite(const achats::EInvoiceSummary& facture) {
    if (eFactureEstEligible(facture)) {
        return std::nullopt;
    }
    if (facture.statut == u"EN_ATTENTE") {
        return QStringLiteral(
            "Fournisseur non reconnu : cette facture ne peut pas alimenter le stock. Créez sa fiche "
            "fournisseur "
            "avec son SIRET — les prochains documents de ce fournisseur seront rattachés automatiquement.");
    }
    return QStringLiteral("Cette facture n'a pas d'entrée de stock reprenable.");
}

// For 3 units at 2.50 and 4 units without a price, the total is 7.50.
double totalEstimeHt(const achats::BonCommande& bon) {
    double total = 0.0;
    for (const achats::LigneBonCommande& ligne : bon.lignes) {
        total += ligne.quantiteCommandee * ligne.prixUnitaireEstime.value_or(0.0);
    }
    return total;
}

// An empty query matches everything. A capital left in `query` would match nothing, as only the
// texts are lower-cased here.
bool correspondALaRecherche(const QString& query, std::initializer_list<QString> textes) {
    if (query.isEmpty()) {
        return true;
    }
    for (const QString& texte : textes) {
        if (texte.toLower().contains(query)) {
            return true;
        }
    }
    return false;
}

// Closing the dialog without an answer counts as cancelling. `reutiliser` and `sansIa` both reach
// the last return, as neither starts an analysis.
SuiteMatchingIa suiteApresChoixIa(std::optional<AiMatchingChoix> choix, bool analyseExistante) {
    if (!choix || *choix == AiMatchingChoix::annuler) {
        return SuiteMatchingIa::abandonner;
    }
    if (*choix == AiMatchingChoix::lancer) {
        return analyseExistante ? SuiteMatchingIa::demanderConfirmation : SuiteMatchingIa::lancer;
    }
    return SuiteMatchingIa::poursuivreSansLancer;
}

}  // namespace tavik::stocks
