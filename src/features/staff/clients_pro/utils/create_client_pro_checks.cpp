#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

#include "core/utils/decimal_text.h"
#include "core/utils/validators.h"

#include <QStringList>

#include <cmath>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

const QString kDelaiLabel = u"Délai de paiement"_s;
constexpr double kDelaiMax = 60;

struct FieldStep {
    const char* key;
    int etape;
    const char* label;  // in the summary of local faults; none for the keys without a local check
};

const FieldStep kFieldSteps[] = {
    {"raison_sociale", 1, "Raison sociale"},
    {"siret", 1, "SIRET"},
    {"siren", 1, "SIREN"},
    {"numero_tva_intracommunautaire", 1, nullptr},
    {"code_naf", 1, nullptr},
    {"adresse_ligne1", 2, "Adresse"},
    {"code_postal", 2, "Code postal"},
    {"ville", 2, "Ville"},
    {"pays", 2, nullptr},
    {"contact_nom", 2, nullptr},
    {"contact_email", 2, "E-mail"},
    {"contact_telephone", 2, "Téléphone"},
    {"facturation_adresse_ligne1", 2, nullptr},
    {"facturation_code_postal", 2, nullptr},
    {"facturation_ville", 2, nullptr},
    {"facturation_pays", 2, nullptr},
    {"facturation_email", 2, nullptr},
    {"encours_max_eur", 3, "Plafond de crédit"},
    {"delai_paiement_jours", 3, "Délai de paiement"},
    {"frequence_facturation", 3, nullptr},
    {"jour_facturation", 3, nullptr},
    {"moyen_paiement_prefere", 3, nullptr},
    {"notes_internes", 3, nullptr},
};

const FieldStep* stepOf(const QString& key) {
    for (const FieldStep& step : kFieldSteps) {
        if (key == QLatin1StringView(step.key)) {
            return &step;
        }
    }
    return nullptr;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    return digits;
}

std::optional<QString> required(const QString& text, const QString& message) {
    return text.trimmed().isEmpty() ? std::optional<QString>(message) : std::nullopt;
}

std::optional<QString> digitCount(const QString& text, qsizetype count, const QString& message) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && digitsOf(trimmed).size() != count ? std::optional<QString>(message)
                                                                   : std::nullopt;
}

// The range check first; a number of days with a fraction is refused rather than sent as no term,
// which the request would turn into 30 days.
std::optional<QString> delaiCheck(const QString& text) {
    if (std::optional<QString> message = Validators::plage(kDelaiLabel, kDelaiMax)(text)) {
        return message;
    }
    const std::optional<double> value = parseTypedDecimal(text);
    if (value && *value != std::floor(*value)) {
        return u"« "_s + kDelaiLabel + u" » doit être un nombre entier."_s;
    }
    return std::nullopt;
}

std::optional<QString> optionalText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

ClientProFieldErrors validateClientSide(const ClientProFormTexts& t) {
    const std::pair<QString, std::optional<QString>> checks[] = {
        {u"raison_sociale"_s,
         required(t.value(u"raison_sociale"_s), u"Le champ « Raison sociale » est requis."_s)},
        {u"siret"_s, digitCount(t.value(u"siret"_s), 14, u"Le SIRET doit contenir 14 chiffres."_s)},
        {u"siren"_s, digitCount(t.value(u"siren"_s), 9, u"Le SIREN doit contenir 9 chiffres."_s)},
        {u"adresse_ligne1"_s, required(t.value(u"adresse_ligne1"_s), u"Le champ « Adresse » est requis."_s)},
        {u"code_postal"_s, required(t.value(u"code_postal"_s), u"Le champ « Code postal » est requis."_s)},
        {u"ville"_s, required(t.value(u"ville"_s), u"Le champ « Ville » est requis."_s)},
        {u"contact_email"_s, Validators::chaine({Validators::requis(u"E-mail"_s), Validators::email()})(
                                 t.value(u"contact_email"_s))},
        {u"contact_telephone"_s, Validators::telephone()(t.value(u"contact_telephone"_s))},
        {u"encours_max_eur"_s, Validators::decimalPositif(false)(t.value(u"encours_max_eur"_s))},
        {u"delai_paiement_jours"_s, delaiCheck(t.value(u"delai_paiement_jours"_s))},
    };
    ClientProFieldErrors errors;
    for (const auto& [key, message] : checks) {
        if (message) {
            errors.append({key, *message});
        }
    }
    return errors;
}

std::optional<int> etapeForField(const QString& key) {
    const FieldStep* step = stepOf(key);
    return step ? std::optional<int>(step->etape) : std::nullopt;
}

QString globalErrorMessage(const ClientProFieldErrors& errors) {
    QStringList items;
    for (const auto& [key, message] : errors) {
        const FieldStep* step = stepOf(key);
        if (step && step->label) {
            items << QString::fromUtf8(step->label) + u" (étape "_s + QString::number(step->etape) + u')';
        }
    }
    return u"Champs à corriger : "_s + items.join(u", "_s);
}

ClientProCreation clientProCreationFrom(const ClientProFormTexts& t, const ClientProFormChoices& choices) {
    ClientProCreation c;
    c.raisonSociale = t.value(u"raison_sociale"_s);
    c.siret = optionalText(t.value(u"siret"_s));
    c.siren = optionalText(t.value(u"siren"_s));
    c.numeroTvaIntracommunautaire = optionalText(t.value(u"numero_tva_intracommunautaire"_s));
    c.codeNaf = optionalText(t.value(u"code_naf"_s));
    c.adresseLigne1 = t.value(u"adresse_ligne1"_s);
    c.codePostal = t.value(u"code_postal"_s);
    c.ville = t.value(u"ville"_s);
    c.pays = optionalText(t.value(u"pays"_s));
    c.contactNom = optionalText(t.value(u"contact_nom"_s));
    c.contactEmail = t.value(u"contact_email"_s);
    c.contactTelephone = optionalText(t.value(u"contact_telephone"_s));
    if (!choices.sameAddress) {
        c.facturationAdresseLigne1 = optionalText(t.value(u"facturation_adresse_ligne1"_s));
        c.facturationCodePostal = optionalText(t.value(u"facturation_code_postal"_s));
        c.facturationVille = optionalText(t.value(u"facturation_ville"_s));
        c.facturationPays = optionalText(t.value(u"facturation_pays"_s));
    }
    // The form has no billing e-mail of its own: invoices go to the contact.
    c.facturationEmail = optionalText(t.value(u"contact_email"_s));
    if (!t.value(u"encours_max_eur"_s).trimmed().isEmpty()) {
        c.encoursMaxEur = parseTypedDecimal(t.value(u"encours_max_eur"_s));
    }
    if (const std::optional<double> delai = parseTypedDecimal(t.value(u"delai_paiement_jours"_s));
        delai && *delai == std::floor(*delai)) {
        c.delaiPaiementJours = qint64(*delai);
    }
    c.frequenceFacturation = choices.frequence;
    if (choices.frequence != FrequenceFacturation::manuelle) {
        c.jourFacturation = choices.jour;
    }
    c.moyenPaiementPrefere = choices.moyen;
    c.notesInternes = optionalText(t.value(u"notes_internes"_s));
    return c;
}

}  // namespace tavik::clients_pro
