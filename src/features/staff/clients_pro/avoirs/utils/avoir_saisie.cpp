/*
 * Judges a credit note entry before it is sent and words the answers shown to the user.
 * blocageAvoir looks at the invoice alone and decides whether an entry makes sense at all;
 * validerSaisieAvoir then checks the reason and the part that belongs to the chosen mode.
 * Validation and montantAvoirEnvoye normalise the typed amount through the same helper, so the
 * figure checked is the figure used. The limits allow one cent above what remains creditable.
 */
#include "features/staff/clients_pro/avoirs/utils/avoir_saisie.h"

#include "core/api/app_exception.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

QString montantTexte(const AvoirSaisie& saisie) {
    return QString(saisie.montant).trimmed().replace(u',', u'.');
}

QString resteTexte(const FactureB2B& facture) {
    return formatPriceDoubleToFrench(double(resteAvoirableCentimes(facture)) / 100.0);
}

}  // namespace

std::optional<QString> blocageAvoir(const FactureB2B& facture) {
    // The type is tested before the status, so a credit note that is itself a draft gets the
    // message about credit notes.
    if (facture.type == TypeFactureB2B::avoir) {
        return u"Ce document est déjà un avoir : on n'avoire pas un avoir. Pour le corriger, il faut une "
               u"contre-passation comptable."_s;
    }
    if (facture.statut == StatutFactureB2B::brouillon ||
        facture.statut == StatutFactureB2B::brouillonAnnule) {
        return u"Cette facture n'est pas encore émise : il n'y a rien à corriger. Modifiez le brouillon, ou "
               u"émettez "
               u"la facture d'abord."_s;
    }
    // One cent or less left counts as wholly credited.
    if (resteAvoirableCentimes(facture) > 1) {
        return std::nullopt;
    }
    return u"Cette facture est déjà intégralement avoirée ("_s +
           formatPriceDoubleToFrench(facture.montantAvoirsTotal) +
           u" TTC). Aucun nouvel avoir ne peut être émis."_s;
}

AvoirSaisieErreurs validerSaisieAvoir(const FactureB2B& facture, const AvoirSaisie& saisie) {
    AvoirSaisieErreurs erreurs;
    // Surrounding blanks do not count: "  ok  " has length 2 and is refused, "avoir" has 5 and
    // passes.
    if (saisie.motif.trimmed().size() < 5) {
        erreurs.motif =
            u"Le motif est obligatoire : dites en quelques mots ce qui est corrigé (5 caractères minimum)."_s;
    }
    const qint64 reste = resteAvoirableCentimes(facture);
    if (saisie.mode == ModeAvoir::lignes) {
        if (saisie.lignesChoisies == 0) {
            // One cent of tolerance absorbs rounding between the lines and the total: with 1000
            // cents left, 10.01 passes and 10.02 is refused.
            erreurs.lignes = u"Choisissez au moins une ligne à annuler."_s;
        } else if (centimes(saisie.totalLignesChoisies) > reste + 1) {
            erreurs.lignes =
                u"Ces lignes dépassent ce qui reste avoirable ("_s + resteTexte(facture) + u" TTC)."_s;
        }
        // In line mode the typed amount is not looked at, so text left in the other part cannot
        // block the entry.
        return erreurs;
    }
    const QString t = montantTexte(saisie);
    // Empty text and unreadable text both end up as no value; the chain below tests for empty text
    // first to give each its own message, and reads the value only after both tests.
    const std::optional<double> montant = t.isEmpty() ? std::nullopt : parseTypedDecimal(t);
    if (!montantLibrePossible(facture)) {
        erreurs.montant =
            u"Le montant libre demande une facture à un seul taux de TVA. Celle-ci n'en a pas : elle ne "
            u"peut pas être avoirée depuis cet écran."_s;
    } else if (t.isEmpty()) {
        erreurs.montant = u"Indiquez le montant TTC de l'avoir."_s;
    } else if (!montant) {
        erreurs.montant = u"Montant invalide : saisissez un nombre, par exemple 24,50."_s;
    } else if (*montant <= 0) {
        erreurs.montant = u"Le montant doit être supérieur à 0."_s;
    } else if (centimes(*montant) > reste + 1) {
        // The limit is tested before the decimals, so an amount that breaks both rules is told
        // about the limit.
        erreurs.montant =
            u"Au maximum "_s + resteTexte(facture) + u" TTC restent avoirables sur cette facture."_s;
    } else if (const qsizetype point = t.indexOf(u'.'); point >= 0 && t.size() - point - 1 > 2) {
        erreurs.montant = u"Le montant d'un avoir s'arrête au centime : au plus deux décimales."_s;
    }
    return erreurs;
}

double montantAvoirEnvoye(const AvoirSaisie& saisie) {
    if (saisie.mode == ModeAvoir::lignes) {
        return saisie.totalLignesChoisies;
    }
    // An unreadable amount becomes 0, which validerSaisieAvoir refuses; call this after a valid
    // check.
    return parseTypedDecimal(montantTexte(saisie)).value_or(0);
}

QString messageRefusAvoir(const AppException& error) {
    // Server, session and network failures get fixed texts in place of the error's own message.
    // Other kinds show that message, or a general sentence when it is empty.
    switch (error.kind()) {
        case AppErrorKind::server:
            return u"Le serveur n'a pas pu émettre l'avoir. Réessayez ; si cela persiste, rien n'a été émis."_s;
        case AppErrorKind::unauthorized:
            return u"Session expirée, reconnectez-vous."_s;
        case AppErrorKind::network:
            return u"Connexion impossible. Vérifiez votre réseau et réessayez. L'avoir n'a pas été émis."_s;
        default:
            return error.message().isEmpty() ? u"L'avoir n'a pas pu être émis."_s : error.message();
    }
}

}  // namespace tavik::clients_pro
