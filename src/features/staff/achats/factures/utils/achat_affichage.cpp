/*
 * Turns purchase amounts, enum values, counters and failures into French display text, without
 * keeping any state. Decimal texts pass through montantAchat before formatMontantAchatFr writes
 * them, and the duplicate tooltip builds on the score's label. The switches over purchase enums
 * have no default branch: values without their own text break out to a fallback after the switch.
 * The avoir flag selects the credit note's wording or sign and does not change a figure's size.
 */
#include "features/staff/achats/factures/utils/achat_affichage.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/utils/money.h"

namespace tavik::achats {

// Zero stays unsigned on a credit note, since the sign needs an amount strictly above zero.
QString formatMontantAchatFr(double montant, bool avoir) {
    const QString texte = formatPriceDoubleToFrench(montant);
    return avoir && montant > 0 ? QStringLiteral("\u2212") + texte : texte;
}

double montantAchat(const QString& montant) {
    bool ok = false;
    const double value = montant.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString formatMontantAchatFrDepuisTexte(const QString& montant, bool avoir) {
    return formatMontantAchatFr(montantAchat(montant), avoir);
}

// The unknown status has no text of its own and reads as validated through the last return. The
// wording also follows the document's gender, "Validé" for a credit note and "Validée" for an
// invoice.
QString achatStatutWorkflowLabelPourType(AchatStatutWorkflow statut, bool avoir) {
    switch (statut) {
        case AchatStatutWorkflow::aVerifier:
            return QStringLiteral("À vérifier");
        case AchatStatutWorkflow::aPayer:
            return avoir ? QStringLiteral("À utiliser") : QStringLiteral("À payer");
        case AchatStatutWorkflow::paiementProgramme:
            return avoir ? QStringLiteral("Remboursement programmé") : QStringLiteral("Paiement programmé");
        case AchatStatutWorkflow::soldeAPayer:
            return avoir ? QStringLiteral("Partiellement utilisé") : QStringLiteral("Solde à payer");
        case AchatStatutWorkflow::payee:
            return avoir ? QStringLiteral("Remboursé ou imputé") : QStringLiteral("Payée");
        case AchatStatutWorkflow::unknown:
            break;
    }
    return avoir ? QStringLiteral("Validé") : QStringLiteral("Validée");
}

// Only the invoice date choice depends on avoir. The due date choice has its label in the final
// return, which any value outside the named cases would share.
QString achatSearchSortLabel(AchatSearchSort tri, bool avoir) {
    switch (tri) {
        case AchatSearchSort::createdAtDesc:
            return QStringLiteral("Ajout récent");
        case AchatSearchSort::dateFactureDesc:
            return avoir ? QStringLiteral("Date de l'avoir") : QStringLiteral("Date de facture");
        case AchatSearchSort::montantTtcDesc:
            return QStringLiteral("Montant décroissant");
        case AchatSearchSort::echeanceAsc:
            break;
    }
    return QStringLiteral("Échéance proche");
}

// A counter at zero still gives the text "0"; an empty result means that there is no figure to
// show. "TOUS" is answered before the conversion to a workflow status, and a value that converts
// to unknown gets no badge.
std::optional<QString> badgeChipStatutAchat(const std::optional<AchatCounts>& counts, const QString& valeur) {
    if (!counts) {
        return std::nullopt;
    }
    if (valeur == QStringLiteral("TOUS")) {
        return QString::number(counts->total);
    }
    const std::optional<AchatStatutWorkflow> statut = achatStatutWorkflowDepuisFiltre(valeur);
    if (!statut) {
        return std::nullopt;
    }
    switch (*statut) {
        case AchatStatutWorkflow::aVerifier:
            return QString::number(counts->aVerifier);
        case AchatStatutWorkflow::aPayer:
            return QString::number(counts->aPayer);
        case AchatStatutWorkflow::paiementProgramme:
            return QString::number(counts->paiementProgramme);
        case AchatStatutWorkflow::soldeAPayer:
            return QString::number(counts->soldeAPayer);
        case AchatStatutWorkflow::payee:
            return QString::number(counts->payee);
        case AchatStatutWorkflow::unknown:
            break;
    }
    return std::nullopt;
}

// The test for an empty name matters: without it, a blank name and an empty search would compare
// equal and the shortcut would look active. The whole name must match, so typing only its
// beginning does not activate it.
bool pillFournisseurActif(const QString& nom, const QString& searchQuery) {
    const QString cle = nom.trimmed().toLower();
    return !cle.isEmpty() && cle == searchQuery.trimmed().toLower();
}

// An unknown score takes the mildest label, the same as possible.
QString doublonScoreLibelle(AchatDoublonScore score) {
    switch (score) {
        case AchatDoublonScore::certain:
            return QStringLiteral("Doublon quasi certain");
        case AchatDoublonScore::probable:
            return QStringLiteral("Doublon probable");
        case AchatDoublonScore::possible:
        case AchatDoublonScore::unknown:
            break;
    }
    return QStringLiteral("Doublon possible");
}

QString doublonBadgeLibelle(const DoublonSuspect& suspect) {
    return suspect.nbMatches < 2 ? QStringLiteral("Doublon ?")
                                 : QStringLiteral("Doublon ? (%1)").arg(suspect.nbMatches);
}

QString doublonBadgeInfobulle(const DoublonSuspect& suspect) {
    const QString motif = suspect.motif.trimmed();
    const QString libelle = doublonScoreLibelle(suspect.score);
    return motif.isEmpty() ? libelle : libelle + QStringLiteral(" · ") + motif;
}

QString libelleMontantStat(const QString& montant, bool minimum) {
    return minimum ? QStringLiteral("≥ ") + montant : montant;
}

// The unit is joined as received, with no agreement in number: 1 with "factures" gives "1
// factures".
QString libelleCompteStat(qint64 compte, bool minimum, const QString& unite) {
    return QString::number(compte) + (minimum ? QStringLiteral("+ ") : QStringLiteral(" ")) + unite;
}

// Only the refusal text depends on avoir. Among the kinds handled in describe, a server failure
// and an expired session have their own sentences, and the rest share the generic text also given
// as fault. The lambda holds its own copy of that text, so it does not refer to the local
// variable.
QString messageErreurListeAchats(const std::exception_ptr& error, bool avoir) {
    const QString generique = unexpectedFailureMessage();
    return failureMessage(
        error,
        {.describe =
             [generique](const AppException& e) {
                 switch (e.kind()) {
                     case AppErrorKind::server:
                         return QStringLiteral(
                             "Le service est momentanément indisponible. Réessayez dans un instant.");
                     case AppErrorKind::unauthorized:
                         return QStringLiteral("Votre session a expiré. Reconnectez-vous puis réessayez.");
                     default:
                         return generique;
                 }
             },
         .network = QStringLiteral("Connexion indisponible. Vérifiez votre réseau puis réessayez."),
         .forbidden =
             avoir ? QStringLiteral("Vous n'avez pas l'autorisation de consulter les avoirs.")
                   : QStringLiteral("Vous n'avez pas l'autorisation de consulter les factures d'achat."),
         .fault = generique});
}

}  // namespace tavik::achats
