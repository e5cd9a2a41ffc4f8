#include "features/staff/clients_pro/utils/client_pro_form_fields.h"

#include "core/utils/decimal_text.h"

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

using Place = ClientProFieldPlace;
using Sending = ClientProFieldSending;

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

QList<ClientProFormField> fields() {
    const QString raisonSociale = u"Raison sociale"_s;
    return {
        {.key = u"raison_sociale"_s,
         .etape = 1,
         .place = Place::identite,
         .sending = Sending::asTyped,
         .caption = u"RAISON SOCIALE*"_s,
         .hint = u"SCI Immobilière du Parc"_s,
         .summaryLabel = raisonSociale,
         .check = Validators::requis(raisonSociale)},
        {.key = u"siret"_s,
         .etape = 1,
         .place = Place::identite,
         .caption = u"SIRET"_s,
         .hint = u"73282932000054"_s,
         .summaryLabel = u"SIRET"_s,
         .check = digitCount(14, u"Le SIRET doit contenir 14 chiffres."_s)},
        {.key = u"siren"_s,
         .etape = 1,
         .place = Place::identite,
         .caption = u"SIREN"_s,
         .hint = u"732829320"_s,
         .summaryLabel = u"SIREN"_s,
         .check = digitCount(9, u"Le SIREN doit contenir 9 chiffres."_s)},
        {.key = u"numero_tva_intracommunautaire"_s,
         .etape = 1,
         .place = Place::identite,
         .caption = u"TVA INTRA"_s,
         .hint = u"FR44732829320"_s},
        {.key = u"code_naf"_s, .etape = 1, .place = Place::identite, .caption = u"CODE NAF"_s, .hint = u"7022Z"_s},
        {.key = u"adresse_ligne1"_s,
         .etape = 2,
         .place = Place::adressePrincipale,
         .sending = Sending::asTyped,
         .caption = u"ADRESSE*"_s,
         .hint = u"14 rue de la paix"_s,
         .summaryLabel = u"Adresse"_s,
         .check = Validators::requis(u"Adresse"_s)},
        {.key = u"code_postal"_s,
         .etape = 2,
         .place = Place::adressePrincipale,
         .sending = Sending::asTyped,
         .caption = u"CODE POSTAL*"_s,
         .hint = u"75002"_s,
         .summaryLabel = u"Code postal"_s,
         .check = Validators::requis(u"Code postal"_s)},
        {.key = u"ville"_s,
         .etape = 2,
         .place = Place::adressePrincipale,
         .sending = Sending::asTyped,
         .caption = u"VILLE*"_s,
         .hint = u"Paris"_s,
         .summaryLabel = u"Ville"_s,
         .check = Validators::requis(u"Ville"_s)},
        {.key = u"pays"_s,
         .etape = 2,
         .place = Place::adressePrincipale,
         .sending = Sending::countryOrFr,
         .caption = u"PAYS*"_s,
         .initial = u"France"_s},
        {.key = u"contact_nom"_s,
         .etape = 2,
         .place = Place::contact,
         .caption = u"NOM COMPLET"_s,
         .hint = u"Marie Dupont"_s},
        {.key = u"contact_email"_s,
         .etape = 2,
         .place = Place::contact,
         .sending = Sending::asTyped,
         .caption = u"EMAIL*"_s,
         .hint = u"contact@entreprise.fr"_s,
         .inputHints = Qt::ImhEmailCharactersOnly,
         .summaryLabel = u"E-mail"_s,
         .check = Validators::chaine({Validators::requis(u"E-mail"_s), Validators::email()})},
        {.key = u"contact_telephone"_s,
         .etape = 2,
         .place = Place::contact,
         .caption = u"TÉLÉPHONE"_s,
         .hint = u"0712345678"_s,
         .inputHints = Qt::ImhDialableCharactersOnly,
         .summaryLabel = u"Téléphone"_s,
         .check = Validators::telephone()},
        {.key = u"facturation_adresse_ligne1"_s,
         .etape = 2,
         .place = Place::adresseFacturation,
         .caption = u"ADRESSE*"_s,
         .hint = u"14 rue de la paix"_s},
        {.key = u"facturation_code_postal"_s,
         .etape = 2,
         .place = Place::adresseFacturation,
         .caption = u"CODE POSTAL*"_s,
         .hint = u"75002"_s},
        {.key = u"facturation_ville"_s,
         .etape = 2,
         .place = Place::adresseFacturation,
         .caption = u"VILLE*"_s,
         .hint = u"Paris"_s},
        {.key = u"facturation_pays"_s, .etape = 2, .place = Place::adresseFacturation, .caption = u"PAYS*"_s},
        // The form has no billing e-mail of its own: invoices go to the contact.
        {.key = u"facturation_email"_s, .etape = 2, .copiedFrom = u"contact_email"_s},
        {.key = u"encours_max_eur"_s,
         .etape = 3,
         .place = Place::credit,
         .sending = Sending::amount,
         .caption = u"PLAFOND DE CRÉDIT (€)"_s,
         .hint = u"1500"_s,
         .inputHints = Qt::ImhFormattedNumbersOnly,
         .summaryLabel = u"Plafond de crédit"_s,
         .check = Validators::decimalPositif(false)},
        {.key = u"delai_paiement_jours"_s,
         .etape = 3,
         .place = Place::credit,
         .sending = Sending::days,
         .caption = u"DÉLAI DE PAIEMENT EN JOURS"_s,
         .hint = u"30"_s,
         .help = u"Délai de paiement autorisé avant relance automatique."_s,
         .inputHints = Qt::ImhDigitsOnly,
         .summaryLabel = u"Délai de paiement"_s,
         .check = delaiCheck},
        {.key = u"frequence_facturation"_s, .etape = 3},
        {.key = u"jour_facturation"_s, .etape = 3, .sending = Sending::number},
        {.key = u"moyen_paiement_prefere"_s, .etape = 3},
        {.key = u"notes_internes"_s, .etape = 3, .place = Place::note},
    };
}

}  // namespace

const QList<ClientProFormField>& clientProFormFields() {
    static const QList<ClientProFormField> rows = fields();
    return rows;
}

const ClientProFormField* clientProFormField(const QString& key) {
    for (const ClientProFormField& row : clientProFormFields()) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace tavik::clients_pro
