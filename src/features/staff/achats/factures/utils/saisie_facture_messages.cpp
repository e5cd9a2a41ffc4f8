/*
 * Turns a failed save of a purchase invoice or credit note into the French sentence to show the
 * user, and prepares the account and supplier lists to pick from. The two failure functions branch
 * on the error's kind, then hand validation and conflict errors to helpers that word the detail.
 * The document kind chooses between invoice and credit-note wording, and the VAT period is
 * rendered as a month before it reaches those helpers. Nothing is remembered between calls, and
 * the list functions return a list without altering the one they are given.
 */
#include "features/staff/achats/factures/utils/saisie_facture_messages.h"

#include "features/staff/achats/factures/utils/montants_proclames.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

bool estAvoir(AchatDocumentKind kind) {
    return kind == AchatDocumentKind::avoir;
}

}  // namespace

// Looks the server's field key up by exact match. A key without an entry still gives something
// readable, since its underscores become spaces: "date_facture" reads "date facture". A new server
// field therefore works without an entry here, but shows no accents or capitals until it gets one.
QString libelleChampServeur(const QString& cle) {
    static const QList<QPair<QString, QString>> libelles{
        {u"lignes_tva"_s, u"lignes de TVA"_s},         {u"montant_ht"_s, u"montant HT"_s},
        {u"montant_ttc"_s, u"montant TTC"_s},          {u"periode_tva"_s, u"période de TVA"_s},
        {u"numero_facture"_s, u"numéro de facture"_s}, {u"date_echeance"_s, u"date d'échéance"_s},
        {u"document_id"_s, u"pièce jointe"_s}};
    for (const auto& [key, label] : libelles) {
        if (key == cle) {
            return label;
        }
    }
    return QString(cle).replace(u'_', u' ');
}

QString messageValidationSaisie(const ValidationException& error) {
    if (error.fieldErrors().isEmpty()) {
        return u"Certaines valeurs ont été refusées. Vérifiez les taux de TVA et les montants."_s;
    }
    // Labels, not keys, are compared, so a field reported several times is named once, at its
    // first position. Errors on montant_ht, lignes_tva and montant_ht again give "montant HT,
    // lignes de TVA".
    QStringList libelles;
    for (const auto& champ : error.fieldErrors()) {
        const QString libelle = libelleChampServeur(champ.first);
        if (!libelles.contains(libelle)) {
            libelles << libelle;
        }
    }
    return u"Valeurs refusées : "_s + libelles.join(u", "_s) + u". Vérifiez la saisie."_s;
}

// The two kinds get different ways out: a credit note is sent to the current month, an invoice to
// a VAT period in an open year. `mois` goes into the sentence as it stands, so it must already be
// in display form.
QString messageExerciceClos(AchatDocumentKind kind, const QString& mois) {
    if (estAvoir(kind)) {
        return u"L'exercice comptable de "_s + mois +
               u" est clôturé : cet avoir ne peut plus y être rattaché. Rattachez-le au mois courant — la "
               u"TVA "
               u"d’un avoir se reverse en ligne 15 « TVA antérieurement déduite à reverser » de la prochaine "
               u"CA3, jamais par une déclaration rectificative."_s;
    }
    return u"L'exercice comptable de "_s + mois +
           u" est clôturé : cette facture ne peut plus y être rattachée. Choisissez une période de TVA dans "
           u"un exercice ouvert — la correction admise se fait sur la déclaration du mois courant."_s;
}

// Used on creation for a conflict whose code is not "EXERCICE_CLOS". The exact cause is not known
// at that point, so the sentence offers two possible ones, each with its remedy, and asserts
// neither.
QString messageConflitGenerique(AchatDocumentKind kind, const QString& mois) {
    if (estAvoir(kind)) {
        return u"Enregistrement refusé. Causes possibles : la période de TVA ("_s + mois +
               u") appartient à une déclaration déjà déposée — rattachez l'avoir au mois courant ; ou la "
               u"pièce "
               u"jointe est déjà rattachée à une autre pièce — reprenez l'import."_s;
    }
    return u"Enregistrement refusé. Causes possibles : la période de TVA ("_s + mois +
           u") appartient à une déclaration déjà déposée — choisissez un autre mois ; ou la pièce jointe est "
           u"déjà rattachée à une autre facture — reprenez l'import."_s;
}

// Counterpart of the generic conflict for a correction: the attachment cause gives way to a
// validation that happened in the meantime, because posted entries are no longer rewritten.
QString messageConflitModification(AchatDocumentKind kind, const QString& mois) {
    if (estAvoir(kind)) {
        return u"Modification refusée. Causes possibles : l’avoir vient d’être validé (ses écritures sont "
               u"posées et ne se réécrivent plus) ; ou la période de TVA ("_s +
               mois + u") appartient à une déclaration déjà déposée — rattachez l'avoir au mois courant."_s;
    }
    return u"Modification refusée. Causes possibles : la facture vient d’être validée (ses écritures sont "
           u"posées — la correction passe alors par un avoir) ; ou la période de TVA ("_s +
           mois + u") appartient à une déclaration déjà déposée — choisissez un autre mois."_s;
}

QString messageEchecCreation(const AppException& error, AchatDocumentKind kind, const QDate& periodeTva) {
    const bool avoir = estAvoir(kind);
    switch (error.kind()) {
        case AppErrorKind::validation:
            // The cast is unchecked: it relies on an error of kind `validation` always being a
            // ValidationException. Giving that kind to another exception class would make this
            // read undefined.
            return messageValidationSaisie(static_cast<const ValidationException&>(error));
        case AppErrorKind::conflict:
            return error.code() == u"EXERCICE_CLOS"_s
                       ? messageExerciceClos(kind, libelleMois(periodeTva))
                       : messageConflitGenerique(kind, libelleMois(periodeTva));
        case AppErrorKind::forbidden:
            return avoir ? u"Vous n'avez pas l'autorisation d'enregistrer un avoir fournisseur."_s
                         : u"Vous n'avez pas l'autorisation d'enregistrer une facture d'achat."_s;
        case AppErrorKind::network:
            return u"Connexion impossible. Votre saisie est conservée : réessayez."_s;
        default:
            // Kinds without a case of their own, `notFound` among them, share the text of a
            // failure that is no server answer.
            return messageEchecCreationInattendu();
    }
}

QString messageEchecModification(const AppException& error, AchatDocumentKind kind, const QDate& periodeTva) {
    const bool avoir = estAvoir(kind);
    switch (error.kind()) {
        case AppErrorKind::validation:
            return messageValidationSaisie(static_cast<const ValidationException&>(error));
        case AppErrorKind::conflict:
            return error.code() == u"EXERCICE_CLOS"_s
                       ? messageExerciceClos(kind, libelleMois(periodeTva))
                       : messageConflitModification(kind, libelleMois(periodeTva));
        case AppErrorKind::notFound:
            return avoir ? u"Avoir introuvable."_s : u"Facture introuvable."_s;
        case AppErrorKind::forbidden:
            return avoir ? u"Vous n'avez pas l'autorisation de modifier un avoir fournisseur."_s
                         : u"Vous n'avez pas l'autorisation de modifier une facture d'achat."_s;
        case AppErrorKind::network:
            return u"Connexion impossible. Vos modifications sont conservées à l’écran : réessayez."_s;
        default:
            // Leaves the switch without returning, so that the status code can still refine the
            // answer below. Kinds handled above have already returned, even if their status is
            // 400.
            break;
    }
    // A 400 that was not classified as a validation error names no field, so the text lists the
    // values worth checking for this kind of document.
    if (error.statusCode() == 400) {
        return avoir
                   ? u"Modification refusée : certaines valeurs ne sont pas compatibles entre elles. "
                     u"Vérifiez "
                     u"la mention « net de taxe » (un avoir qui porte de la TVA ne peut pas la recevoir), la "
                     u"facture d’origine et la période de TVA."_s
                   : u"Modification refusée : certaines valeurs ne sont pas compatibles entre elles. "
                     u"Vérifiez "
                     u"le fournisseur, la catégorie de dépense et la période de TVA."_s;
    }
    return messageEchecModificationInattendu();
}

QString messageEchecCreationInattendu() {
    return u"L'enregistrement a échoué. Votre saisie est conservée : réessayez."_s;
}

QString messageEchecModificationInattendu() {
    return u"La modification a échoué. Vos modifications sont conservées à l’écran : réessayez."_s;
}

// The current account is recognised by id and kept only if it is present in `comptes`; it is not
// added when missing. With 6063, 6511, 641 and 658 as input, the first two pass, and 641 stays
// only if it is the current account.
QList<LigneCompte> comptesImputablesAchat(const QList<LigneCompte>& comptes,
                                          const std::optional<LigneCompte>& compteActuel) {
    static const QStringList prefixes{u"60"_s, u"61"_s, u"62"_s, u"63"_s, u"651"_s};
    QList<LigneCompte> gardes;
    for (const LigneCompte& compte : comptes) {
        const bool imputable = std::any_of(prefixes.begin(), prefixes.end(),
                                           [&](const QString& p) { return compte.numero.startsWith(p); });
        if (imputable || (compteActuel && compte.id == compteActuel->id)) {
            gardes << compte;
        }
    }
    // Numbers compare as text, which keeps sub-accounts next to their parent: 606, 6063, 607, 61.
    // Accounts with equal numbers keep their input order because the sort is stable.
    std::stable_sort(gardes.begin(), gardes.end(),
                     [](const LigneCompte& a, const LigneCompte& b) { return a.numero < b.numero; });
    return gardes;
}

// Matches keep the order of `comptes`, so a list sorted beforehand stays sorted. The search may
// match anywhere in the number: "06" finds 6063 as well as 706.
QList<LigneCompte> filterComptes(const QList<LigneCompte>& comptes, const QString& recherche) {
    const QString q = recherche.trimmed().toLower();
    if (q.isEmpty()) {
        return comptes;
    }
    QList<LigneCompte> out;
    for (const LigneCompte& compte : comptes) {
        if (compte.libelle.toLower().contains(q) || compte.numero.toLower().contains(q)) {
            out << compte;
        }
    }
    return out;
}

QList<Fournisseur> filterFournisseursByNom(const QList<Fournisseur>& fournisseurs, const QString& recherche) {
    const QString q = recherche.trimmed().toLower();
    // Tested after trimming, so a search made of blanks alone also returns the full list.
    if (q.isEmpty()) {
        return fournisseurs;
    }
    QList<Fournisseur> out;
    for (const Fournisseur& f : fournisseurs) {
        if (f.nom.toLower().contains(q)) {
            out << f;
        }
    }
    return out;
}

}  // namespace tavik::achats
