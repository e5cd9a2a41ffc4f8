#include "features/staff/clients_pro/utils/client_pro_profile_fields.h"

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

using ProfilePlace = ClientProProfilePlace;
using ProfileSending = ClientProProfileSending;
using Fiche = ClientProFiche;

}  // namespace

const QList<ClientProProfileField>& clientProProfileFields() {
    static const QList<ClientProProfileField> fields{
        {.key = u"raison_sociale"_s,
         .place = ProfilePlace::identite,
         .caption = u"RAISON SOCIALE"_s,
         .width = 600,
         .value = &Fiche::raisonSociale,
         .summaryLabel = u"Raison sociale"_s,
         .check = Validators::requis(u"Raison sociale"_s)},
        {.key = u"code_naf"_s,
         .place = ProfilePlace::activite,
         .caption = u"CODE NAF"_s,
         .width = 300,
         .value = &Fiche::codeNaf,
         .sending = ProfileSending::orNull},
        {.key = u"adresse_ligne1"_s,
         .place = ProfilePlace::adresses,
         .caption = u"ADRESSE"_s,
         .width = 600,
         .value = &Fiche::adresseLigne1},
        {.key = u"adresse_ligne2"_s,
         .place = ProfilePlace::adresses,
         .caption = u"COMPLÉMENT D'ADRESSE"_s,
         .width = 600,
         .value = &Fiche::adresseLigne2,
         .sending = ProfileSending::orNull},
        {.key = u"code_postal"_s,
         .place = ProfilePlace::adresses,
         .caption = u"CODE POSTAL"_s,
         .width = 300,
         .value = &Fiche::codePostal},
        {.key = u"ville"_s,
         .place = ProfilePlace::adresses,
         .caption = u"VILLE"_s,
         .width = 300,
         .value = &Fiche::ville},
        {.key = u"pays"_s,
         .place = ProfilePlace::adresses,
         .caption = u"PAYS"_s,
         .width = 300,
         .value = &Fiche::pays},
        {.key = u"facturation_adresse_ligne1"_s,
         .place = ProfilePlace::adresses,
         .caption = u"ADRESSE DE FACTURATION"_s,
         .width = 600,
         .value = &Fiche::facturationAdresseLigne1},
        {.key = u"facturation_adresse_ligne2"_s,
         .place = ProfilePlace::adresses,
         .caption = u"COMPLÉMENT (FACTURATION)"_s,
         .width = 600,
         .value = &Fiche::facturationAdresseLigne2,
         .sending = ProfileSending::orNull},
        {.key = u"facturation_code_postal"_s,
         .place = ProfilePlace::adresses,
         .caption = u"CODE POSTAL (FACTURATION)"_s,
         .width = 300,
         .value = &Fiche::facturationCodePostal},
        {.key = u"facturation_ville"_s,
         .place = ProfilePlace::adresses,
         .caption = u"VILLE (FACTURATION)"_s,
         .width = 300,
         .value = &Fiche::facturationVille},
        {.key = u"facturation_pays"_s,
         .place = ProfilePlace::adresses,
         .caption = u"PAYS (FACTURATION)"_s,
         .width = 300,
         .value = &Fiche::facturationPays},
        {.key = u"contact_nom"_s,
         .place = ProfilePlace::contact,
         .caption = u"CONTACT"_s,
         .width = 300,
         .value = &Fiche::contactNom},
        {.key = u"contact_email"_s,
         .place = ProfilePlace::contact,
         .caption = u"EMAIL"_s,
         .width = 600,
         .value = &Fiche::contactEmail,
         .inputHints = Qt::ImhEmailCharactersOnly,
         .summaryLabel = u"E-mail"_s,
         .check = Validators::email()},
        {.key = u"contact_telephone"_s,
         .place = ProfilePlace::contact,
         .caption = u"TÉLÉPHONE"_s,
         .width = 300,
         .value = &Fiche::contactTelephone,
         .inputHints = Qt::ImhDialableCharactersOnly,
         .summaryLabel = u"Téléphone"_s,
         .check = Validators::telephone()},
        {.key = u"encours_max_eur"_s,
         .place = ProfilePlace::conditions,
         .caption = u"ENCOURS MAX"_s,
         .width = 300,
         .value = &Fiche::encoursMaxEur,
         .sending = ProfileSending::amount,
         .inputHints = Qt::ImhFormattedNumbersOnly,
         .summaryLabel = u"Encours max"_s,
         .check = Validators::decimalPositif(false)},
        {.key = u"delai_paiement_jours"_s,
         .place = ProfilePlace::conditions,
         .caption = u"DÉLAI DE PAIEMENT (JOURS)"_s,
         .width = 300,
         .value = &Fiche::delaiPaiementJours,
         .sending = ProfileSending::wholeDays,
         .inputHints = Qt::ImhDigitsOnly,
         .summaryLabel = u"Délai de paiement"_s,
         .check = Validators::plage(u"Délai de paiement"_s, 60)},
        {.key = u"notes_internes"_s,
         .place = ProfilePlace::notes,
         .caption = u"NOTES INTERNES"_s,
         .width = 600,
         .value = &Fiche::notesInternes},
    };
    return fields;
}

QString plafondText(double value) {
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value)) + u".0"_s;
    }
    return QString::number(value, 'g', 15);
}

QString clientProProfileText(const ClientProFiche& account, const ClientProProfileField& field) {
    struct Shown {
        const ClientProFiche& account;
        QString operator()(QString Fiche::*member) const { return account.*member; }
        QString operator()(std::optional<QString> Fiche::*member) const {
            return (account.*member).value_or(QString());
        }
        QString operator()(std::optional<double> Fiche::*member) const {
            const std::optional<double>& value = account.*member;
            return value ? plafondText(*value) : QString();
        }
        QString operator()(qint64 Fiche::*member) const { return QString::number(account.*member); }
    };
    return std::visit(Shown{account}, field.value);
}

}  // namespace tavik::clients_pro
