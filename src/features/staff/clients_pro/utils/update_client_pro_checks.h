#pragma once

// The profile form of an account's page: the local check run before saving, the toast's list of
// faulty fields, and the update built from what was typed.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"

namespace tavik::clients_pro {

// In the form's order, at most one message a key: the checks of `clientProProfileFields` (company
// name required, e-mail, telephone, ceiling 0 or more, payment term 0 to 60).
ClientProFieldErrors validateClientProProfile(const ClientProFormTexts& texts);
// "Champs à corriger : Raison sociale, E-mail".
QString profileErrorsSummary(const ClientProFieldErrors& errors);

struct ClientProProfileChoices {
    std::optional<FrequenceFacturation> frequence;
    std::optional<qint64> jour;
    std::optional<MoyenPaiementB2BPref> moyen;
};
// Every field's text as typed (the request trims them and reads the ceiling and the term); no
// day for a manual frequency.
ClientProUpdate clientProUpdateFrom(const ClientProFormTexts& texts, const ClientProProfileChoices& choices);

}  // namespace tavik::clients_pro
