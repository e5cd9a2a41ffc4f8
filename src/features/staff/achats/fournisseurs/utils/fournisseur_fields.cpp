/*
 * Declares the supplier form's fields as rows and holds the rules that go with them.
 * fournisseurFields builds the rows for one stored supplier, pairing each request key with the
 * functions that read, check and write its text. fournisseurSpecs strips the layout from them.
 * fournisseurClientErrors then takes the errors of the single fields and adds the one rule that
 * needs two of them, the BIC against the IBAN. The remaining helpers clean up text for the SIRET
 * and the company suggestions.
 */
#include "features/staff/achats/fournisseurs/utils/fournisseur_fields.h"

#include "core/utils/bank_details.h"
#include "core/utils/validators.h"

#include <QStringList>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

using Read = std::function<QString(const Fournisseur&)>;

// Turns a pointer to a member into a reader, so a row names its field once and needs no lambda of
// its own.
Read shown(QString Fournisseur::*member) {
    return [member](const Fournisseur& f) { return f.*member; };
}
// The overload for optional members: an absent value reads as an empty text. The member's type
// picks the overload, so rows look alike whether or not their field is optional.
Read shown(std::optional<QString> Fournisseur::*member) {
    return [member](const Fournisseur& f) { return (f.*member).value_or(QString()); };
}

// The check on the trimmed text.
FieldValidator trimmed(FieldValidator check) {
    // The blanks at both ends don't count against the wrapped check's length limits, as they
    // aren't sent either.
    return [check = std::move(check)](const QString& text) { return check(text.trimmed()); };
}

// The check once the compact form differs from the stored value's.
FieldValidator onceChanged(const std::optional<QString>& stored, FieldValidator check) {
    // The stored value is compacted once, when the row is built. Rows therefore belong to the
    // supplier they were built for and must be built again for another one.
    return [initial = Validators::compactBank(stored.value_or(QString())),
            check = std::move(check)](const QString& text) -> std::optional<QString> {
        // Both sides are compacted, so a mere change of layout isn't a change. Typing the stored
        // value back skips the check again.
        return Validators::compactBank(text) == initial ? std::nullopt : check(text);
    };
}

std::optional<QString> siretCheck(const QString& text) {
    const QString siret = text.trimmed();
    // A blank SIRET passes. Otherwise both tests are needed: "123 456 789 00012" has 17 characters
    // and fails on its size, while "1234567890001A" has 14 but loses its letter in digitsOnly and
    // so differs from itself.
    if (!siret.isEmpty() && (siret.size() != 14 || digitsOnly(siret) != siret)) {
        return u"Le SIRET doit faire exactement 14 chiffres, sans espaces."_s;
    }
    return std::nullopt;
}

}  // namespace

// The order of the rows and their places are independent: the description is the fifth row yet
// second on the form. The places run from 1 to 10 with each used once, so a row inserted in the
// middle of the form means renumbering those below it. The checks of the IBAN and BIC depend on
// the stored supplier, which is why the list is built by a function and isn't a constant.
QList<FournisseurField> fournisseurFields(const Fournisseur& stored) {
    return {
        {.spec = {.key = kFournisseurNomKey,
                  .caption = u"Nom"_s,
                  .check = Validators::requis(u"Nom"_s),
                  .read = shown(&Fournisseur::nom),
                  .write = writeTrimmed},
         .place = 1},
        {.spec = {.key = kFournisseurSiretKey,
                  .caption = u"SIRET"_s,
                  .check = siretCheck,
                  .read = shown(&Fournisseur::siret),
                  .write = writeTrimmedWhenPresent},
         .place = 3},
        {.spec = {.key = kFournisseurIbanKey,
                  .caption = u"IBAN"_s,
                  .check = onceChanged(stored.iban, Validators::iban()),
                  .read = shown(&Fournisseur::iban),
                  .write = writeTrimmedWhenPresent},
         .place = 5},
        {.spec = {.key = kFournisseurBicKey,
                  .caption = u"BIC"_s,
                  .check = onceChanged(stored.bic, Validators::bic()),
                  .read = shown(&Fournisseur::bic),
                  .write = writeTrimmedWhenPresent},
         .place = 6,
         .width = 300},
        {.spec = {.key = u"description"_s,
                  .caption = u"Description (Ex: Vins & Spiritueux, Viandes etc...)"_s,
                  .read = shown(&Fournisseur::description),
                  .write = writeTrimmedWhenPresent},
         .place = 2},
        {.spec = {.key = u"telephone"_s,
                  .caption = u"Tel."_s,
                  .check = Validators::telephone(),
                  .input = {.hints = Qt::ImhDialableCharactersOnly},
                  .read = shown(&Fournisseur::telephone),
                  .write = writeTrimmedWhenPresent},
         .place = 7,
         .width = 300},
        {.spec = {.key = u"email"_s,
                  .caption = u"Email"_s,
                  .check = Validators::email(),
                  .input = {.hints = Qt::ImhEmailCharactersOnly},
                  .read = shown(&Fournisseur::email),
                  .write = writeTrimmedWhenPresent},
         .place = 8},
        {.spec = {.key = u"tva_intra_communautaire"_s,
                  .caption = u"Num. TVA Intra communautaire"_s,
                  .check = trimmed(Validators::longueur(u"Num. TVA intracommunautaire"_s, 1, 15)),
                  .read = shown(&Fournisseur::tvaIntraCommunautaire),
                  .write = writeTrimmedWhenPresent},
         .place = 4},
        {.spec = {.key = u"rcs"_s,
                  .caption = u"RCS (Ex: Paris 552 044 992)"_s,
                  .check = trimmed(Validators::longueur(u"RCS"_s, 1, 50)),
                  .read = shown(&Fournisseur::rcs),
                  .write = writeTrimmedWhenPresent},
         .place = 10},
        {.spec = {.key = kFournisseurAdresseKey,
                  .caption = u"Adresse"_s,
                  .input = {.maxLines = 3},
                  .read = shown(&Fournisseur::adresse),
                  .write = writeTrimmedWhenPresent},
         .place = 9},
    };
}

// Copies the specs in row order, not by place, as that order is the request body's.
QList<FieldSpec<Fournisseur>> fournisseurSpecs(const QList<FournisseurField>& fields) {
    QList<FieldSpec<Fournisseur>> specs;
    for (const FournisseurField& field : fields) {
        specs.append(field.spec);
    }
    return specs;
}

OrderedFormFieldErrors fournisseurClientErrors(const OrderedFormFieldErrors& fieldErrors,
                                               const QMap<QString, QString>& texts,
                                               const Fournisseur& stored) {
    OrderedFormFieldErrors errors = fieldErrors;
    // The errors are an ordered list of pairs, not a map, so a key is found by going through them.
    const auto failing = [&errors](const QString& key) {
        return std::any_of(errors.cbegin(), errors.cend(),
                           [&key](const auto& error) { return error.first == key; });
    };
    // A key missing from the texts gives an empty string, so it is handled like an empty field.
    const QString iban = Validators::compactBank(texts.value(kFournisseurIbanKey));
    const QString bic = Validators::compactBank(texts.value(kFournisseurBicKey));
    // One change is enough: a new IBAN is compared with an untouched BIC too, even though that
    // BIC's own check was skipped. When neither has changed, a stored pair that disagrees doesn't
    // block the saving of other fields.
    const bool bankChanged = iban != Validators::compactBank(stored.iban.value_or(QString())) ||
                             bic != Validators::compactBank(stored.bic.value_or(QString()));
    // A BIC of another bank than the one the IBAN's bank code names.
    if (bankChanged && !failing(kFournisseurIbanKey) && !failing(kFournisseurBicKey)) {
        // Reached only when neither field has an error, so the BIC can't get a second message;
        // this one goes at the end of the list.
        if (const std::optional<QString> message = bank_details::erreurBicPourIban(bic, iban)) {
            errors.append({kFournisseurBicKey, *message});
        }
    }
    return errors;
}

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // The bounds are the plain digits 0 to 9, so digits of other scripts are dropped along
        // with letters and blanks: "12 a3" gives "123".
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

// The address wins when it isn't blank, and the code and town aren't added to it. Without it,
// "69002" and "Lyon" give "69002 Lyon", and a town alone gives "Lyon" with no stray blank.
std::optional<QString> adresseComplete(const EntrepriseSuggestion& s) {
    const QString adresse = s.adresse.value_or(QString()).trimmed();
    if (!adresse.isEmpty()) {
        return adresse;
    }
    QStringList parts;
    for (const QString& part :
         {s.codePostal.value_or(QString()).trimmed(), s.ville.value_or(QString()).trimmed()}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    // None, rather than an empty string, tells the caller that the suggestion holds nothing to
    // fill in.
    return parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(u' '));
}

}  // namespace tavik::achats
