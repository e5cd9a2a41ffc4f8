/*
 * Describes the fields of an account once, in a single table, and derives from it the field lists
 * of the creation wizard and of the profile form. Each row holds what both forms share, plus an
 * optional part for each form; a row without that part doesn't appear in that form.
 * clientProCreationSpecs keeps the table's order and prefers the wizard's own captions and checks,
 * while clientProProfileSpecs groups the rows by place and trims texts before checking them. Small
 * helpers supply the checks and the starting texts that the rows refer to.
 */
#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include "core/utils/decimal_text.h"

#include <algorithm>
#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

using Place = ClientProFieldPlace;
using ProfilePlace = ClientProProfilePlace;
using Fiche = ClientProFiche;
using Read = std::function<QString(const Fiche&)>;

// Keeps the digits in their order and drops the rest: "732 829 320" gives "732829320", and a text
// without digits gives an empty string.
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    return digits;
}

// Blank passes; otherwise exactly `count` digits once everything else is removed.
FieldValidator digitCount(qsizetype count, const QString& message) {
    // Captures copies, since the validator is stored in the table and outlives this call and its
    // reference argument.
    return [count, message](const QString& text) {
        const QString trimmed = text.trimmed();
        // Returns the message on a fault and nullopt when the text passes. With a count of 9, "732
        // 829 320" passes since its spaces are not counted, "73282932" fails with 8 digits, and a
        // text of spaces alone passes as blank. Letters are dropped as well, so they neither count
        // nor cause a refusal.
        return !trimmed.isEmpty() && digitsOf(trimmed).size() != count ? std::optional<QString>(message)
                                                                       : std::nullopt;
    };
}

// The range check first; a number of days with a fraction is refused rather than sent as no term,
// which the request would turn into 30 days.
std::optional<QString> delaiCheck(const QString& text) {
    const QString label = u"Délai de paiement"_s;
    if (std::optional<QString> message = Validators::plage(label, 60)(text)) {
        return message;
    }
    // A blank or unreadable text gives no value here and is not refused by this step; the range
    // check above has already had its say.
    const std::optional<double> value = parseTypedDecimal(text);
    // A whole number equals its own floor: 30 passes, while 30.5 has a floor of 30 and is refused.
    if (value && *value != std::floor(*value)) {
        return u"« "_s + label + u" » doit être un nombre entier."_s;
    }
    return std::nullopt;
}

// The account's value a field starts with, as the profile shows it.
Read shown(QString Fiche::*member) {
    // Captures a pointer to a member of the account, so one function serves any field of that
    // type. The overloads below are picked by the field's type, which lets a row write
    // shown(&Fiche::ville) whether or not the value is optional.
    return [member](const Fiche& account) { return account.*member; };
}
Read shown(std::optional<QString> Fiche::*member) {
    // An absent value shows as an empty field, just like a stored empty text.
    return [member](const Fiche& account) { return (account.*member).value_or(QString()); };
}
Read shown(std::optional<double> Fiche::*member) {
    return [member](const Fiche& account) {
        const std::optional<double>& value = account.*member;
        // Goes through plafondText, so a ceiling of 1500 starts as "1500.0"; no ceiling leaves the
        // field empty, which keeps it distinct from a ceiling of 0, shown as "0.0".
        return value ? plafondText(*value) : QString();
    };
}
Read shown(qint64 Fiche::*member) {
    // This type has no absent case, so a 0 is shown as "0" rather than as an empty field.
    return [member](const Fiche& account) { return QString::number(account.*member); };
}

// Sets the keyboard hints alone; the wizard's hint and info texts are added later from the row's
// creation part.
FieldInput typing(Qt::InputMethodHints hints) {
    return {.hints = hints};
}

// Builds the table. The order of the rows matters twice: the wizard's specs follow it as it
// stands, and the profile's follow it within each place. A row's spec holds the shared key, check,
// input and read; its creation and profile parts each decide whether and how that form uses the
// field. The siret row, for example, has no profile part and so is left out of the profile, while
// adresseLigne2 has no creation part and is left out of the wizard.
QList<ClientProField> rows() {
    // Used for both the required-field check and the summary label, so the two name the field
    // alike.
    const QString raisonSociale = u"Raison sociale"_s;
    // Two rows show how checks are chosen. The ceiling's check sits in the spec and the wizard
    // gives none of its own, so both forms use it. The payment delay has delaiCheck for the
    // wizard, which adds the whole-number test, while the profile keeps the plain range check of
    // the spec. In each row the members must stay in the order of their declaration, as C++
    // requires of designated initializers.
    return {
        {.spec = {.key = ficheKey<&Fiche::raisonSociale>(),
                  .caption = u"RAISON SOCIALE"_s,
                  .check = Validators::requis(raisonSociale),
                  .read = shown(&Fiche::raisonSociale)},
         .summaryLabel = raisonSociale,
         .creation = ClientProCreationUse{.etape = 1,
                                          .place = Place::identite,
                                          .write = writeAsTyped,
                                          .caption = u"RAISON SOCIALE*"_s,
                                          .hint = u"SCI Immobilière du Parc"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::identite, .width = 600}},
        {.spec = {.key = ficheKey<&Fiche::siret>(),
                  .check = digitCount(14, u"Le SIRET doit contenir 14 chiffres."_s)},
         .summaryLabel = u"SIRET"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"SIRET"_s, .hint = u"73282932000054"_s}},
        {.spec = {.key = ficheKey<&Fiche::siren>(),
                  .check = digitCount(9, u"Le SIREN doit contenir 9 chiffres."_s)},
         .summaryLabel = u"SIREN"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"SIREN"_s, .hint = u"732829320"_s}},
        {.spec = {.key = ficheKey<&Fiche::numeroTvaIntracommunautaire>()},
         .creation = ClientProCreationUse{.etape = 1,
                                          .place = Place::identite,
                                          .caption = u"TVA INTRA"_s,
                                          .hint = u"FR44732829320"_s}},
        {.spec = {.key = ficheKey<&Fiche::codeNaf>(),
                  .caption = u"CODE NAF"_s,
                  .read = shown(&Fiche::codeNaf)},
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"CODE NAF"_s, .hint = u"7022Z"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::activite, .write = writeTrimmedOrNull}},
        {.spec = {.key = ficheKey<&Fiche::adresseLigne1>(),
                  .caption = u"ADRESSE"_s,
                  .read = shown(&Fiche::adresseLigne1)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .write = writeAsTyped,
                                          .caption = u"ADRESSE*"_s,
                                          .hint = u"14 rue de la paix"_s,
                                          .check = Validators::requis(u"Adresse"_s),
                                          .summaryLabel = u"Adresse"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600}},
        {.spec = {.key = ficheKey<&Fiche::adresseLigne2>(),
                  .caption = u"COMPLÉMENT D'ADRESSE"_s,
                  .read = shown(&Fiche::adresseLigne2)},
         .profile =
             ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600, .write = writeTrimmedOrNull}},
        {.spec = {.key = ficheKey<&Fiche::codePostal>(),
                  .caption = u"CODE POSTAL"_s,
                  .read = shown(&Fiche::codePostal)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .write = writeAsTyped,
                                          .caption = u"CODE POSTAL*"_s,
                                          .hint = u"75002"_s,
                                          .check = Validators::requis(u"Code postal"_s),
                                          .summaryLabel = u"Code postal"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = ficheKey<&Fiche::ville>(), .caption = u"VILLE"_s, .read = shown(&Fiche::ville)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .write = writeAsTyped,
                                          .caption = u"VILLE*"_s,
                                          .hint = u"Paris"_s,
                                          .check = Validators::requis(u"Ville"_s),
                                          .summaryLabel = u"Ville"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = ficheKey<&Fiche::pays>(), .caption = u"PAYS"_s, .read = shown(&Fiche::pays)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .write = writeTrimmedOr(u"FR"_s),
                                          .caption = u"PAYS*"_s,
                                          .initial = u"France"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = ficheKey<&Fiche::contactNom>(),
                  .caption = u"CONTACT"_s,
                  .read = shown(&Fiche::contactNom)},
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::contact, .caption = u"NOM COMPLET"_s, .hint = u"Marie Dupont"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact}},
        {.spec = {.key = ficheKey<&Fiche::contactEmail>(),
                  .caption = u"EMAIL"_s,
                  .check = Validators::email(),
                  .input = typing(Qt::ImhEmailCharactersOnly),
                  .read = shown(&Fiche::contactEmail)},
         .summaryLabel = u"E-mail"_s,
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::contact,
                                          .write = writeAsTyped,
                                          .caption = u"EMAIL*"_s,
                                          .hint = u"contact@entreprise.fr"_s,
                                          .check = Validators::chaine(
                                              {Validators::requis(u"E-mail"_s), Validators::email()})},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact, .width = 600}},
        {.spec = {.key = ficheKey<&Fiche::contactTelephone>(),
                  .caption = u"TÉLÉPHONE"_s,
                  .check = Validators::telephone(),
                  .input = typing(Qt::ImhDialableCharactersOnly),
                  .read = shown(&Fiche::contactTelephone)},
         .summaryLabel = u"Téléphone"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::contact, .caption = u"TÉLÉPHONE"_s, .hint = u"0712345678"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact}},
        {.spec = {.key = ficheKey<&Fiche::facturationAdresseLigne1>(),
                  .caption = u"ADRESSE DE FACTURATION"_s,
                  .read = shown(&Fiche::facturationAdresseLigne1)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adresseFacturation,
                                          .caption = u"ADRESSE*"_s,
                                          .hint = u"14 rue de la paix"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600}},
        {.spec = {.key = ficheKey<&Fiche::facturationAdresseLigne2>(),
                  .caption = u"COMPLÉMENT (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationAdresseLigne2)},
         .profile =
             ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600, .write = writeTrimmedOrNull}},
        {.spec = {.key = ficheKey<&Fiche::facturationCodePostal>(),
                  .caption = u"CODE POSTAL (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationCodePostal)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adresseFacturation,
                                          .caption = u"CODE POSTAL*"_s,
                                          .hint = u"75002"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = ficheKey<&Fiche::facturationVille>(),
                  .caption = u"VILLE (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationVille)},
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::adresseFacturation, .caption = u"VILLE*"_s, .hint = u"Paris"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = ficheKey<&Fiche::facturationPays>(),
                  .caption = u"PAYS (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationPays)},
         .creation =
             ClientProCreationUse{.etape = 2, .place = Place::adresseFacturation, .caption = u"PAYS*"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        // The form has no billing e-mail of its own: invoices go to the contact.
        {.spec = {.key = ficheKey<&Fiche::facturationEmail>()},
         .copiedFrom = ficheKey<&Fiche::contactEmail>(),
         .creation = ClientProCreationUse{.etape = 2}},
        {.spec = {.key = ficheKey<&Fiche::encoursMaxEur>(),
                  .caption = u"ENCOURS MAX"_s,
                  .check = Validators::decimalPositif(false),
                  .input = typing(Qt::ImhFormattedNumbersOnly),
                  .read = shown(&Fiche::encoursMaxEur)},
         .summaryLabel = u"Encours max"_s,
         .creation = ClientProCreationUse{.etape = 3,
                                          .place = Place::credit,
                                          .write = writeDecimalWhenPresent,
                                          .caption = u"PLAFOND DE CRÉDIT (€)"_s,
                                          .hint = u"1500"_s,
                                          .summaryLabel = u"Plafond de crédit"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::conditions, .write = writeDecimalWhenPresent}},
        {.spec = {.key = ficheKey<&Fiche::delaiPaiementJours>(),
                  .caption = u"DÉLAI DE PAIEMENT (JOURS)"_s,
                  .check = Validators::plage(u"Délai de paiement"_s, 60),
                  .input = typing(Qt::ImhDigitsOnly),
                  .read = shown(&Fiche::delaiPaiementJours)},
         .summaryLabel = u"Délai de paiement"_s,
         .creation = ClientProCreationUse{.etape = 3,
                                          .place = Place::credit,
                                          .write = writeWholeOr(30),
                                          .caption = u"DÉLAI DE PAIEMENT EN JOURS"_s,
                                          .hint = u"30"_s,
                                          .info = u"Délai de paiement autorisé avant relance automatique."_s,
                                          .check = delaiCheck},
         .profile = ClientProProfileUse{.place = ProfilePlace::conditions, .write = writeWholeWhenPresent}},
        // The lists carry their choice's wire code, the day its number.
        {.spec = {.key = kFrequenceFacturationKey,
                  .read = [](const Fiche& account) { return wireCode(account.frequenceFacturation); }},
         .creation = ClientProCreationUse{.etape = 3},
         .profile = ClientProProfileUse{.place = ProfilePlace::listes}},
        {.spec = {.key = kJourFacturationKey,
                  .read =
                      [](const Fiche& account) {
                          // The day is optional: 5 becomes "5" and no day becomes an empty text.
                          return account.jourFacturation ? QString::number(*account.jourFacturation)
                                                         : QString();
                      }},
         .creation = ClientProCreationUse{.etape = 3, .write = writeWholeWhenPresent},
         .profile = ClientProProfileUse{.place = ProfilePlace::listes, .write = writeWholeWhenPresent}},
        {.spec = {.key = kMoyenPaiementKey,
                  .read = [](const Fiche& account) { return wireCode(account.moyenPaiementPrefere); }},
         .creation = ClientProCreationUse{.etape = 3},
         .profile = ClientProProfileUse{.place = ProfilePlace::listes}},
        {.spec = {.key = kNotesInternesKey,
                  .caption = u"NOTES INTERNES"_s,
                  .read = shown(&Fiche::notesInternes)},
         .creation = ClientProCreationUse{.etape = 3, .place = Place::note},
         .profile = ClientProProfileUse{.place = ProfilePlace::notes, .width = 600}},
    };
}

}  // namespace

// Built at the first call and kept until the program ends. The language makes that first
// initialization happen once even with several threads, and nothing here changes the table
// afterwards, so references and pointers to its rows remain usable.
const QList<ClientProField>& clientProFields() {
    static const QList<ClientProField> table = rows();
    return table;
}

// Searches row by row, which suits such a short table. The pointer leads into the shared table, so
// the caller doesn't own it; an unknown key gives null, which the caller has to test for.
const ClientProField* clientProField(const QString& key) {
    for (const ClientProField& row : clientProFields()) {
        if (row.spec.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Turns the rows that have a creation part into the wizard's field specs, in the table's order.
// Each spec is put together from both parts of the row, so a change to a shared check can alter
// the wizard as well as the profile.
QList<FieldSpec<ClientProFiche>> clientProCreationSpecs() {
    QList<FieldSpec<ClientProFiche>> specs;
    for (const ClientProField& row : clientProFields()) {
        if (!row.creation) {
            continue;
        }
        // Safe to dereference because rows without a creation part were skipped just above.
        const ClientProCreationUse& use = *row.creation;
        // The wizard's own check wins and the shared one is the fallback: the e-mail takes its
        // chain of required and well-formed, while the SIRET, without one, gets the shared
        // 14-digit check. The keyboard hints come from the shared spec, the other texts from the
        // creation part. The read function ignores the account it is given and returns the initial
        // text, "France" for the country and an empty text for a row that sets none.
        specs.append({.key = row.spec.key,
                      .caption = use.caption,
                      .check = use.check ? use.check : row.spec.check,
                      .input = {.hint = use.hint, .info = use.info, .hints = row.spec.input.hints},
                      .read = [initial = use.initial](const Fiche&) { return initial; },
                      .write = use.write});
    }
    return specs;
}

// Collects the rows that have a profile part, sorts them by place, then copies each shared spec
// and adapts its check and write for the profile. The caption, input and read function are used as
// the table gives them.
QList<FieldSpec<ClientProFiche>> clientProProfileSpecs() {
    // Pointers keep the sort from moving whole rows about; they stay valid because the table lives
    // on and is not changed.
    QList<const ClientProField*> shown;
    for (const ClientProField& row : clientProFields()) {
        if (row.profile) {
            shown.append(&row);
        }
    }
    // Places follow the order of their enum. The sort has to be stable to keep the table's order
    // within a place: the billing address rows come after the contact rows in the table, yet they
    // end up behind the main address rows, in the same sequence as written. The comparison
    // dereferences the profile part, which the filter above guarantees to be there.
    std::stable_sort(shown.begin(), shown.end(), [](const ClientProField* a, const ClientProField* b) {
        return a->profile->place < b->profile->place;
    });
    QList<FieldSpec<ClientProFiche>> specs;
    for (const ClientProField* row : shown) {
        // A copy, because the check and the write are replaced below and the table is shared with
        // the wizard.
        FieldSpec<ClientProFiche> spec = row->spec;
        // The profile checks what it will send: the texts trimmed.
        if (spec.check) {
            // The lambda holds its own copy of the original check, so assigning over spec.check
            // doesn't lose it. A field without a check keeps none: wrapping an empty one would
            // give a check that looks set but has nothing to call.
            spec.check = [check = spec.check](const QString& text) { return check(text.trimmed()); };
        }
        // Comes from the profile part because the two forms may send the same field differently:
        // codeNaf names writeTrimmedOrNull here and leaves the wizard's write at its default.
        spec.write = row->profile->write;
        specs.append(std::move(spec));
    }
    return specs;
}

// Writes a whole amount with one decimal and others with up to 15 significant digits: 1500 gives
// "1500.0" and 1234.56 gives "1234.56".
QString plafondText(double value) {
    // The bound keeps the conversion to qint64 well within range, as converting a larger double
    // than the type can hold is undefined. Infinity fails the bound and NaN fails the equality, so
    // neither reaches the conversion.
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value)) + u".0"_s;
    }
    // Fifteen significant digits hide the binary rounding of a double, so 0.1 stays "0.1". Whole
    // values from 1e15 up also land here and come out in exponent form, such as "1e+15".
    return QString::number(value, 'g', 15);
}

}  // namespace tavik::clients_pro
