/*
 * Checks all the supplier form's texts in one pass and returns the failing keys with their
 * messages; an empty map means that nothing was refused. The single-field checks come first
 * because the rule between BIC and IBAN looks at their results. The text helpers for the SIRET and
 * the suggested address stand beside it.
 */
#include "features/staff/achats/fournisseurs/utils/fournisseur_form_checks.h"

#include "core/utils/bank_details.h"
#include "core/utils/validators.h"

#include <QStringList>

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // Compares with the characters 0 to 9 themselves, so a digit of another script is removed
        // like a letter.
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

// The result is ordered by key and not by place on the form: an error on "email" comes before one
// on "nom".
QMap<QString, QString> fournisseurClientErrors(const FournisseurFormTexts& texts, const QString& initialIban,
                                               const QString& initialBic) {
    QMap<QString, QString> errors;
    // Adds an entry only when the check returned a message, so a key present in the map means a
    // refused field.
    const auto check = [&errors](const QString& key, const std::optional<QString>& message) {
        if (message) {
            errors.insert(key, *message);
        }
    };
    check(u"nom"_s, Validators::requis(u"Nom"_s)(texts.nom));
    const QString siret = texts.siret.trimmed();
    // The size alone would let 14 characters with a letter through, and the digits alone would let
    // any length through. An empty text is accepted.
    if (!siret.isEmpty() && (siret.size() != 14 || digitsOnly(siret) != siret)) {
        errors.insert(u"siret"_s, u"Le SIRET doit faire exactement 14 chiffres, sans espaces."_s);
    }
    check(u"tva_intra_communautaire"_s, Validators::longueur(u"Num. TVA intracommunautaire"_s, 1,
                                                             15)(texts.tvaIntraCommunautaire.trimmed()));
    // Only a changed IBAN is checked, so a supplier whose old IBAN would be refused can still have
    // its other fields edited.
    if (Validators::compactBank(texts.iban) != Validators::compactBank(initialIban)) {
        check(u"iban"_s, Validators::iban()(texts.iban));
    }
    // Either change calls for the comparison, since a new IBAN can stop matching a BIC that nobody
    // touched.
    const bool bankChanged = Validators::compactBank(texts.iban) != Validators::compactBank(initialIban) ||
                             Validators::compactBank(texts.bic) != Validators::compactBank(initialBic);
    if (Validators::compactBank(texts.bic) != Validators::compactBank(initialBic)) {
        check(u"bic"_s, Validators::bic()(texts.bic));
    }
    // A BIC of another bank than the one the IBAN's bank code names.
    if (bankChanged && !errors.contains(u"iban"_s) && !errors.contains(u"bic"_s)) {
        // Runs only while neither key has an error, so it can't replace the message of the BIC's
        // own check.
        check(u"bic"_s, bank_details::erreurBicPourIban(Validators::compactBank(texts.bic),
                                                        Validators::compactBank(texts.iban)));
    }
    check(u"rcs"_s, Validators::longueur(u"RCS"_s, 1, 50)(texts.rcs.trimmed()));
    check(u"telephone"_s, Validators::telephone()(texts.telephone));
    check(u"email"_s, Validators::email()(texts.email));
    return errors;
}

std::optional<QString> adresseComplete(const EntrepriseSuggestion& s) {
    const QString adresse = s.adresse.value_or(QString()).trimmed();
    if (!adresse.isEmpty()) {
        return adresse;
    }
    // Used only when the address is blank; an empty part is skipped, so the join never leaves a
    // blank at either end.
    QStringList parts;
    for (const QString& part :
         {s.codePostal.value_or(QString()).trimmed(), s.ville.value_or(QString()).trimmed()}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(u' '));
}

}  // namespace tavik::achats
