#include "features/staff/clients_pro/utils/client_pro_fields.h"

#include "core/utils/decimal_text.h"

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

using Place = ClientProFieldPlace;
using Sending = ClientProFieldSending;
using ProfilePlace = ClientProProfilePlace;
using ProfileSending = ClientProProfileSending;
using Fiche = ClientProFiche;
using Read = std::function<QString(const Fiche&)>;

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
    return [count, message](const QString& text) {
        const QString trimmed = text.trimmed();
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
    const std::optional<double> value = parseTypedDecimal(text);
    if (value && *value != std::floor(*value)) {
        return u"« "_s + label + u" » doit être un nombre entier."_s;
    }
    return std::nullopt;
}

// The account's value a field starts with, as the profile shows it.
Read shown(QString Fiche::*member) {
    return [member](const Fiche& account) { return account.*member; };
}
Read shown(std::optional<QString> Fiche::*member) {
    return [member](const Fiche& account) { return (account.*member).value_or(QString()); };
}
Read shown(std::optional<double> Fiche::*member) {
    return [member](const Fiche& account) {
        const std::optional<double>& value = account.*member;
        return value ? plafondText(*value) : QString();
    };
}
Read shown(qint64 Fiche::*member) {
    return [member](const Fiche& account) { return QString::number(account.*member); };
}

FieldInput typing(Qt::InputMethodHints hints) {
    return {.hints = hints};
}

QList<ClientProField> rows() {
    const QString raisonSociale = u"Raison sociale"_s;
    return {
        {.spec = {.key = u"raison_sociale"_s,
                  .caption = u"RAISON SOCIALE"_s,
                  .check = Validators::requis(raisonSociale),
                  .read = shown(&Fiche::raisonSociale)},
         .summaryLabel = raisonSociale,
         .creation = ClientProCreationUse{.etape = 1,
                                          .place = Place::identite,
                                          .sending = Sending::asTyped,
                                          .caption = u"RAISON SOCIALE*"_s,
                                          .hint = u"SCI Immobilière du Parc"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::identite, .width = 600}},
        {.spec = {.key = u"siret"_s, .check = digitCount(14, u"Le SIRET doit contenir 14 chiffres."_s)},
         .summaryLabel = u"SIRET"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"SIRET"_s, .hint = u"73282932000054"_s}},
        {.spec = {.key = u"siren"_s, .check = digitCount(9, u"Le SIREN doit contenir 9 chiffres."_s)},
         .summaryLabel = u"SIREN"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"SIREN"_s, .hint = u"732829320"_s}},
        {.spec = {.key = u"numero_tva_intracommunautaire"_s},
         .creation = ClientProCreationUse{.etape = 1,
                                          .place = Place::identite,
                                          .caption = u"TVA INTRA"_s,
                                          .hint = u"FR44732829320"_s}},
        {.spec = {.key = u"code_naf"_s, .caption = u"CODE NAF"_s, .read = shown(&Fiche::codeNaf)},
         .creation =
             ClientProCreationUse{
                 .etape = 1, .place = Place::identite, .caption = u"CODE NAF"_s, .hint = u"7022Z"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::activite, .sending = ProfileSending::orNull}},
        {.spec = {.key = u"adresse_ligne1"_s, .caption = u"ADRESSE"_s, .read = shown(&Fiche::adresseLigne1)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .sending = Sending::asTyped,
                                          .caption = u"ADRESSE*"_s,
                                          .hint = u"14 rue de la paix"_s,
                                          .check = Validators::requis(u"Adresse"_s),
                                          .summaryLabel = u"Adresse"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600}},
        {.spec = {.key = u"adresse_ligne2"_s,
                  .caption = u"COMPLÉMENT D'ADRESSE"_s,
                  .read = shown(&Fiche::adresseLigne2)},
         .profile =
             ClientProProfileUse{
                 .place = ProfilePlace::adresses, .width = 600, .sending = ProfileSending::orNull}},
        {.spec = {.key = u"code_postal"_s, .caption = u"CODE POSTAL"_s, .read = shown(&Fiche::codePostal)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .sending = Sending::asTyped,
                                          .caption = u"CODE POSTAL*"_s,
                                          .hint = u"75002"_s,
                                          .check = Validators::requis(u"Code postal"_s),
                                          .summaryLabel = u"Code postal"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = u"ville"_s, .caption = u"VILLE"_s, .read = shown(&Fiche::ville)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .sending = Sending::asTyped,
                                          .caption = u"VILLE*"_s,
                                          .hint = u"Paris"_s,
                                          .check = Validators::requis(u"Ville"_s),
                                          .summaryLabel = u"Ville"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = u"pays"_s, .caption = u"PAYS"_s, .read = shown(&Fiche::pays)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adressePrincipale,
                                          .sending = Sending::countryOrFr,
                                          .caption = u"PAYS*"_s,
                                          .initial = u"France"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = u"contact_nom"_s, .caption = u"CONTACT"_s, .read = shown(&Fiche::contactNom)},
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::contact, .caption = u"NOM COMPLET"_s, .hint = u"Marie Dupont"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact}},
        {.spec = {.key = u"contact_email"_s,
                  .caption = u"EMAIL"_s,
                  .check = Validators::email(),
                  .input = typing(Qt::ImhEmailCharactersOnly),
                  .read = shown(&Fiche::contactEmail)},
         .summaryLabel = u"E-mail"_s,
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::contact,
                                          .sending = Sending::asTyped,
                                          .caption = u"EMAIL*"_s,
                                          .hint = u"contact@entreprise.fr"_s,
                                          .check = Validators::chaine(
                                              {Validators::requis(u"E-mail"_s), Validators::email()})},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact, .width = 600}},
        {.spec = {.key = u"contact_telephone"_s,
                  .caption = u"TÉLÉPHONE"_s,
                  .check = Validators::telephone(),
                  .input = typing(Qt::ImhDialableCharactersOnly),
                  .read = shown(&Fiche::contactTelephone)},
         .summaryLabel = u"Téléphone"_s,
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::contact, .caption = u"TÉLÉPHONE"_s, .hint = u"0712345678"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::contact}},
        {.spec = {.key = u"facturation_adresse_ligne1"_s,
                  .caption = u"ADRESSE DE FACTURATION"_s,
                  .read = shown(&Fiche::facturationAdresseLigne1)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adresseFacturation,
                                          .caption = u"ADRESSE*"_s,
                                          .hint = u"14 rue de la paix"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses, .width = 600}},
        {.spec = {.key = u"facturation_adresse_ligne2"_s,
                  .caption = u"COMPLÉMENT (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationAdresseLigne2)},
         .profile =
             ClientProProfileUse{
                 .place = ProfilePlace::adresses, .width = 600, .sending = ProfileSending::orNull}},
        {.spec = {.key = u"facturation_code_postal"_s,
                  .caption = u"CODE POSTAL (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationCodePostal)},
         .creation = ClientProCreationUse{.etape = 2,
                                          .place = Place::adresseFacturation,
                                          .caption = u"CODE POSTAL*"_s,
                                          .hint = u"75002"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = u"facturation_ville"_s,
                  .caption = u"VILLE (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationVille)},
         .creation =
             ClientProCreationUse{
                 .etape = 2, .place = Place::adresseFacturation, .caption = u"VILLE*"_s, .hint = u"Paris"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        {.spec = {.key = u"facturation_pays"_s,
                  .caption = u"PAYS (FACTURATION)"_s,
                  .read = shown(&Fiche::facturationPays)},
         .creation =
             ClientProCreationUse{.etape = 2, .place = Place::adresseFacturation, .caption = u"PAYS*"_s},
         .profile = ClientProProfileUse{.place = ProfilePlace::adresses}},
        // The form has no billing e-mail of its own: invoices go to the contact.
        {.spec = {.key = u"facturation_email"_s},
         .creation = ClientProCreationUse{.etape = 2, .copiedFrom = u"contact_email"_s}},
        {.spec = {.key = u"encours_max_eur"_s,
                  .caption = u"ENCOURS MAX"_s,
                  .check = Validators::decimalPositif(false),
                  .input = typing(Qt::ImhFormattedNumbersOnly),
                  .read = shown(&Fiche::encoursMaxEur)},
         .summaryLabel = u"Encours max"_s,
         .creation = ClientProCreationUse{.etape = 3,
                                          .place = Place::credit,
                                          .sending = Sending::amount,
                                          .caption = u"PLAFOND DE CRÉDIT (€)"_s,
                                          .hint = u"1500"_s,
                                          .summaryLabel = u"Plafond de crédit"_s},
         .profile =
             ClientProProfileUse{.place = ProfilePlace::conditions, .sending = ProfileSending::amount}},
        {.spec = {.key = u"delai_paiement_jours"_s,
                  .caption = u"DÉLAI DE PAIEMENT (JOURS)"_s,
                  .check = Validators::plage(u"Délai de paiement"_s, 60),
                  .input = typing(Qt::ImhDigitsOnly),
                  .read = shown(&Fiche::delaiPaiementJours)},
         .summaryLabel = u"Délai de paiement"_s,
         .creation = ClientProCreationUse{.etape = 3,
                                          .place = Place::credit,
                                          .sending = Sending::days,
                                          .caption = u"DÉLAI DE PAIEMENT EN JOURS"_s,
                                          .hint = u"30"_s,
                                          .help = u"Délai de paiement autorisé avant relance automatique."_s,
                                          .check = delaiCheck},
         .profile =
             ClientProProfileUse{.place = ProfilePlace::conditions, .sending = ProfileSending::wholeDays}},
        {.spec = {.key = u"frequence_facturation"_s}, .creation = ClientProCreationUse{.etape = 3}},
        {.spec = {.key = u"jour_facturation"_s},
         .creation = ClientProCreationUse{.etape = 3, .sending = Sending::number}},
        {.spec = {.key = u"moyen_paiement_prefere"_s}, .creation = ClientProCreationUse{.etape = 3}},
        {.spec = {.key = u"notes_internes"_s,
                  .caption = u"NOTES INTERNES"_s,
                  .read = shown(&Fiche::notesInternes)},
         .creation = ClientProCreationUse{.etape = 3, .place = Place::note},
         .profile = ClientProProfileUse{.place = ProfilePlace::notes, .width = 600}},
    };
}

}  // namespace

const QList<ClientProField>& clientProFields() {
    static const QList<ClientProField> table = rows();
    return table;
}

QString plafondText(double value) {
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value)) + u".0"_s;
    }
    return QString::number(value, 'g', 15);
}

}  // namespace tavik::clients_pro
