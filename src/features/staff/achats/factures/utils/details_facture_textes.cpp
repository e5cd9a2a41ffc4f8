/*
 * Prepares what is shown of a purchase in detail: VAT rates and tags, line amounts, which cards
 * appear, and the messages of failed actions. Line amounts go from decimal text through
 * montantAchat to arrondiCentimes, so both figures of a line are rounded by the same rule. The
 * failure helpers rethrow the exception they receive in order to sort it by type, then by HTTP
 * status. Wording follows the document type, "AVOIR" against everything else.
 */
#include "features/staff/achats/factures/utils/details_facture_textes.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

// Read once during static initialisation, then shared by both failure helpers.
const QString kErreurGenerique = unexpectedFailureMessage();

// Rounding to cents the way the server's figures are written: two fixed decimals, read back.
// Below 10^13 the same figure is reckoned without the text (an invoice's page does it twice for
// each of its lines): the exact product by 100 (its rounding error recovered by a fused
// multiply-add) rounded half away from zero, then divided by 100, which gives the double nearest
// the two-decimal figure, as reading its text does.
double arrondiCentimes(double value) {
    const double magnitude = std::fabs(value);
    // Written as a negation so that NaN, for which every comparison is false, takes the text path
    // along with infinities and large figures.
    if (!(magnitude < 1e13)) {
        return toFixedHalfAwayFromZero(value, 2).toDouble();
    }
    const double product = magnitude * 100.0;
    // The error decides cases the product alone would get wrong. The double written 2.675 lies
    // just below that figure, yet its product rounds to 267.5; the error is then slightly
    // negative, the half is not reached, and the result is 2.67. With 0.125 the product is exactly
    // 12.5 and the error 0, so it rounds up to 0.13.
    const double error = std::fma(magnitude, 100.0, -product);
    double cents = std::floor(product);
    // The exact product's fraction is (product - cents) + error, each step exact: half or more
    // rounds up.
    if ((product - cents) - 0.5 >= -error) {
        cents += 1.0;
    }
    const double rounded = cents / 100.0;
    // The text of a negative figure keeps its sign, even rounded to zero.
    return value < 0 ? -rounded : rounded;
}

}  // namespace

// Trailing zeros go, but only after the point: 20 passes through "20.00", "20.0" and "20." to give
// "20 %", keeping its own zero because the loop stops at the point. 5.5 gives "5,5 %". The comma
// is put in last, since the tests before it look for a point.
QString formatTauxTva(double taux) {
    QString text = toFixedHalfAwayFromZero(taux, 2);
    while (text.contains(u'.') && text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    text.replace(u'.', u',');
    return text + u" %"_s;
}

QString regimeTvaLibelle(AchatRegimeTva regime) {
    switch (regime) {
        case AchatRegimeTva::standard:
            return u"TVA déductible"_s;
        case AchatRegimeTva::aucune:
            return u"Sans TVA"_s;
        case AchatRegimeTva::intracom:
            return u"Achat UE — TVA autoliquidée"_s;
        case AchatRegimeTva::extracom:
            return u"Import hors UE — TVA autoliquidée"_s;
        case AchatRegimeTva::autoliquidation:
            return u"Autoliquidation"_s;
    }
    return {};
}

// The presence of a rate counts, not its value: a rate of 0 is written "0 %", and the regime's
// label appears only when no rate is held.
QString ligneTvaTexte(const AchatLigneTva& ligne) {
    return ligne.taux ? formatTauxTva(*ligne.taux) : regimeTvaLibelle(ligne.regime);
}

// The tags keep a fixed order: regime, nature, manual adjustment. The standard regime adds none,
// so an ordinary line can give an empty list.
QStringList ligneTvaEtiquettes(const AchatLigneTva& ligne) {
    QStringList tags;
    if (ligne.regime != AchatRegimeTva::standard) {
        tags << regimeTvaLibelle(ligne.regime);
    }
    if (ligne.nature == AchatNatureTva::immobilisation) {
        tags << u"Immobilisation"_s;
    }
    if (ligne.tvaSaisieManuellement) {
        tags << u"TVA ajustée à la main"_s;
    }
    return tags;
}

MontantsLigneAchat montantsLigneAchat(const LigneAchat& ligne) {
    const double quantite = montantAchat(ligne.quantity);
    const double prix = montantAchat(ligne.prixUnitaireHt);
    const double taux = montantAchat(ligne.tvaAchatTaux.value_or(QString()));
    const double produit = quantite * prix;
    return {arrondiCentimes(produit), arrondiCentimes((taux / 100.0) * produit)};
}

QString tauxLigneAchatTexte(const LigneAchat& ligne) {
    // The server's "5.5" written the French way, as the rate pickers write it: "5,5%".
    const QString taux = ligne.tvaAchatTaux.value_or(u"0"_s);
    // A text that does not parse is shown as received, followed by the percent sign, rather than
    // replaced by a zero.
    const std::optional<double> lu = parseTypedDecimal(taux.trimmed());
    return (lu ? formatNombreFr(*lu, 2) : taux) + u"%"_s;
}

// The net-of-tax mention wins over any mode, so it is tested first. A missing mode, or one that is
// neither of the two named, ends at the last text.
MentionReversement mentionReversement(std::optional<AchatTvaReversementMode> mode, bool netDeTaxe) {
    if (netDeTaxe) {
        return {MentionReversementIcone::marteau, u"Net de taxe — aucune TVA à reverser"_s,
                u"La pièce porte la mention « net de taxe » (BOI-TVA-DECLA-30-20-20-20 § 220) : votre TVA "
                u"déductible n'est pas touchée."_s};
    }
    if (mode == AchatTvaReversementMode::reversementLigne15) {
        return {MentionReversementIcone::retour, u"TVA à reverser (ligne 15)"_s,
                u"La TVA de cet avoir part en ligne 15 « TVA antérieurement déduite à reverser » (case 0600) "
                u"de la CA3 de la période. Aucune déclaration passée n'est rouverte."_s};
    }
    if (mode == AchatTvaReversementMode::netLigne20) {
        return {MentionReversementIcone::moinsUn, u"TVA déduite en net (ligne 20)"_s,
                u"La TVA de cet avoir vient en MOINS de votre TVA déductible du mois — la facture corrigée "
                u"relève de la même période, non encore déclarée."_s};
    }
    return {MentionReversementIcone::aide, u"Mode de reversement non renseigné"_s,
            u"Cet avoir a été enregistré avant la mise en place du suivi du reversement : sa TVA suit le "
            u"comportement historique (imputation en net)."_s};
}

// One element is enough to show the card. A missing avoirNetDeTaxe counts as false.
bool carteTvaProclameeVisible(const Facture& facture) {
    return !facture.lignesTva.isEmpty() || facture.periodeTva || facture.coherenceWarning ||
           facture.avoirNetDeTaxe.value_or(false) || reversementModeFromWire(facture.tvaReversementMode);
}

// The card can show with no line at all: it is hidden only when the list is empty and the entry
// mode is montantsProclames.
bool carteLignesVisible(const Facture& facture) {
    return !facture.lignes.isEmpty() || facture.saisieMode != AchatSaisieMode::montantsProclames;
}

bool estAvoir(const Facture& facture) {
    return facture.type == u"AVOIR"_s;
}

QString documentAchatNom(const Facture& facture) {
    return estAvoir(facture) ? u"l'avoir"_s : u"la facture"_s;
}

// The invoice's document type is "FACTURE_FOURNISSEUR", not the "FACTURE" found in Facture::type,
// so the two must not be swapped.
QString documentTypeAchat(const Facture& facture) {
    return estAvoir(facture) ? u"AVOIR"_s : u"FACTURE_FOURNISSEUR"_s;
}

// The error must hold an exception, since rethrowing a null pointer is undefined. The catch
// clauses are tried in order, which gives a network failure its own text before the AppException
// clause is considered.
ToastEchec echecActionAchat(const std::exception_ptr& error, ActionAchat action, bool avoir) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return {u"Erreur réseau"_s, u"Connexion impossible. Vérifiez votre réseau et réessayez."_s};
    } catch (const AppException& e) {
        // The e-invoice refusal is looked for before the status is read, so its precise message
        // wins over the general 409 or 404 text.
        if (action == ActionAchat::suppression) {
            if (auto interdit = messageSuppressionEinvoiceInterditeFr(e)) {
                return {u"Suppression impossible"_s, *interdit};
            }
        }
        // An exception without a status counts as 0, matches neither test below and gets the
        // generic message.
        const int status = e.statusCode().value_or(0);
        if (status == 409) {
            if (action == ActionAchat::validation) {
                return {u"Erreur"_s,
                        avoir ? u"Cet avoir est déjà validé."_s : u"Cette facture est déjà validée."_s};
            }
            return {u"Erreur"_s, avoir ? u"Impossible de supprimer un avoir validé."_s
                                       : u"Impossible de supprimer une facture validée."_s};
        }
        if (status == 404) {
            return {u"Erreur"_s, avoir ? u"Avoir introuvable."_s : u"Facture introuvable."_s};
        }
        return {u"Erreur"_s, kErreurGenerique};
    } catch (...) {
        // Only an exception of neither type above reaches this point, and only here is the third
        // field set to true.
        return {u"Erreur"_s, kErreurGenerique, true};
    }
}

// The same null rule applies here as in echecActionAchat. The chosen title serves AppException
// failures, with a missing status falling to the default branch.
ToastEchec echecDocumentAchat(const std::exception_ptr& error, bool telechargement) {
    const QString titre = telechargement ? u"Erreur téléchargement"_s : u"Erreur"_s;
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        switch (e.statusCode().value_or(0)) {
            case 403:
                return {titre, u"Action non autorisée pour ce document."_s};
            case 404:
                return {titre, u"Document introuvable."_s};
            case 413:
                return {titre, u"Fichier trop volumineux (10 Mo max)."_s};
            case 422:
                return {titre, u"Fichier invalide."_s};
            default:
                return {titre, kErreurGenerique};
        }
    } catch (...) {
        return {u"Erreur"_s, kErreurGenerique, true};
    }
}

// Nothing here checks whether the purchase can be edited: every mode but lignesProduits gets the
// text about updating the application, so the caller must settle that first.
QString messageModificationImpossible(AchatSaisieMode mode, bool avoir) {
    if (mode == AchatSaisieMode::lignesProduits) {
        return avoir
                   ? u"Les montants de cet avoir se déduisent de ses lignes de produits : ils ne se "
                     u"corrigent "
                     u"pas ici. Comme il est encore au statut « À vérifier », supprimez-le et ressaisissez-le."_s
                   : u"Les montants de cette facture se déduisent de ses lignes de produits : ils ne se "
                     u"corrigent pas ici. Comme elle est encore au statut « À vérifier », supprimez-la et "
                     u"ressaisissez-la."_s;
    }
    return avoir ? u"Cet avoir a été saisi d’une façon que votre version de l’application ne sait pas encore "
                   u"modifier. Mettez Tavik à jour, ou supprimez-le et ressaisissez-le."_s
                 : u"Cette facture a été saisie d’une façon que votre version de l’application ne sait pas "
                   u"encore modifier. Mettez Tavik à jour, ou supprimez-la et ressaisissez-la."_s;
}

}  // namespace tavik::achats
