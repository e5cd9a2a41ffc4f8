#pragma once

// The new account form's rules beside its fields' own checks: the step of each request key and
// the summary of local faults.

#include "core/state/form_state.h"

#include <QMap>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// Messages by request key, in the order found (check order, or the server's).
using ClientProFieldErrors = OrderedFormFieldErrors;

// The texts of a form as typed, by request key ("raison_sociale", "siret"...).
using ClientProFormTexts = QMap<QString, QString>;

// The step (1 to 3) that holds a request key; none for a key of no step ("id_resto").
std::optional<int> etapeForField(const QString& key);

// "Champs à corriger : Raison sociale (étape 1), E-mail (étape 2)".
QString globalErrorMessage(const ClientProFieldErrors& errors);

}  // namespace tavik::clients_pro
