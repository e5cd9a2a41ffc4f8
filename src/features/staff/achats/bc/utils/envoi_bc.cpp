/*
 * Turns the e-mail fields of a saved order into the French wording shown to the user. The question
 * and the card's mark both look at emailSendErrors first, so a failed attempt takes precedence
 * over an earlier successful sending.
 */
#include "features/staff/achats/bc/utils/envoi_bc.h"

#include "core/utils/date_format.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString toString(VerdictEnvoiEmail verdict) {
    switch (verdict) {
        case VerdictEnvoiEmail::nonDemande:
            return u"VerdictEnvoiEmail.nonDemande"_s;
        case VerdictEnvoiEmail::parti:
            return u"VerdictEnvoiEmail.parti"_s;
        // Leaves the switch for the final return, which also gives every path a value.
        case VerdictEnvoiEmail::nonParti:
            break;
    }
    return u"VerdictEnvoiEmail.nonParti"_s;
}

VerdictEnvoiEmail verdictEnvoiEmail(bool doSendMail, const BonCommande& saved) {
    if (!doSendMail) {
        return VerdictEnvoiEmail::nonDemande;
    }
    // Any recorded sending date counts, even one from before this save.
    return saved.lastEmailSentAt ? VerdictEnvoiEmail::parti : VerdictEnvoiEmail::nonParti;
}

QString phraseEnvoisBc(qint64 count) {
    // A count of 0 also reads as one sending; questionNouvelEnvoiBc avoids this by asking for the
    // phrase from 1 up.
    if (count < 2) {
        return u"1 envoi effectué"_s;
    }
    return QString::number(count) + u" envois effectués"_s;
}

QString phraseLignesBc(qint64 count) {
    return QString::number(count) + (count > 1 ? u" lignes"_s : u" ligne"_s);
}

QuestionNouvelEnvoiBc questionNouvelEnvoiBc(const BonCommande& bon) {
    if (!bon.emailSendErrors) {
        QString message = u"Ce bon a déjà été envoyé par email"_s;
        // The date and the count are added independently, so the sentence stays complete when
        // either is absent.
        if (bon.lastEmailSentAt) {
            message += u" le "_s + formatFRDateHourMin(bon.lastEmailSentAt->toIso());
        }
        if (bon.emailSendCount >= 1) {
            message += u" ("_s + phraseEnvoisBc(bon.emailSendCount) + u")"_s;
        }
        message += u". Le fournisseur recevra le même bon une fois de plus."_s;
        return {u"Renvoyer ce bon au fournisseur ?"_s, message, u"Renvoyer"_s};
    }
    // With an error recorded, the outcome is told as uncertain rather than failed, and the user is
    // warned of a possible duplicate.
    QString message = bon.lastEmailErrorAt
                          ? u"La tentative du "_s + formatFRDateHourMin(bon.lastEmailErrorAt->toIso()) +
                                u" n'a pas pu être confirmée."_s
                          : u"La dernière tentative n'a pas pu être confirmée."_s;
    message +=
        u" Il se peut que le fournisseur l'ait déjà reçu : un nouvel envoi lui en enverrait un second."_s;
    return {u"Réessayer l'envoi ?"_s, message, u"Réessayer"_s};
}

PastilleEnvoiBc pastilleEnvoiBc(const BonCommande& bon, bool narrow) {
    if (bon.emailSendErrors) {
        return {true, true, narrow ? u"Non confirmé"_s : u"Envoi non confirmé"_s, u"Envoi non confirmé"_s};
    }
    if (!bon.lastEmailSentAt) {
        return {};
    }
    // Converted to local time before formatting, otherwise a sending near midnight could show the
    // wrong day.
    const QDateTime local = bon.lastEmailSentAt->moment().toLocalTime();
    const QString longue = formatDateNumeriqueFr(local);
    QString texte = narrow ? formatJourMoisFr(local) : u"Envoyé le "_s + longue;
    QString label = u"Envoyé le "_s + longue;
    // With 3 sendings the text ends in " ×3" and the accessible label in ", 3 envois"; a single
    // sending adds nothing. The label keeps the long date even when narrow.
    if (bon.emailSendCount >= 2) {
        texte += u" ×"_s + QString::number(bon.emailSendCount);
        label += u", "_s + QString::number(bon.emailSendCount) + u" envois"_s;
    }
    return {true, false, texte, label};
}

}  // namespace tavik::achats
