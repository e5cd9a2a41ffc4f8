#pragma once

// The new account form's rules: the local check run before sending, the step of each request key,
// the summary of local faults, and the values read from what was typed.

#include "core/state/form_state.h"
#include "features/staff/clients_pro/data/clients_pro_api.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// Messages by request key, in the order found (check order, or the server's).
using ClientProFieldErrors = OrderedFormFieldErrors;

// The texts of the form as typed, by request key ("raison_sociale", "siret"...).
using ClientProFormTexts = QHash<QString, QString>;

// The faulty keys with their messages: each field's check (`clientProFormFields`), in the fields'
// order: company name, SIRET (14 digits once everything else is removed), SIREN (9), address,
// postcode, town, e-mail, telephone, credit ceiling (0 or more) and payment term (0 to 60, whole
// days).
ClientProFieldErrors validateClientSide(const ClientProFormTexts& texts);

// The step (1 to 3) that holds a request key; none for a key of no step ("id_resto").
std::optional<int> etapeForField(const QString& key);

// "Champs à corriger : Raison sociale (étape 1), E-mail (étape 2)".
QString globalErrorMessage(const ClientProFieldErrors& errors);

// The choices of the third step.
struct ClientProFormChoices {
    bool sameAddress = false;
    std::optional<FrequenceFacturation> frequence;
    std::optional<qint64> jour;
    std::optional<MoyenPaiementB2BPref> moyen;
};

// The account to create from a form that passed the local check (the establishment left empty):
// the billing address left out when it is the same, the billing e-mail taken from the contact's,
// the lists' choices by their wire codes, no day for a manual frequency.
ClientProCreation clientProCreationFrom(const ClientProFormTexts& texts, const ClientProFormChoices& choices);

}  // namespace tavik::clients_pro
