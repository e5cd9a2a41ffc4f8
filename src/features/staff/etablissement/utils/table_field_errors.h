#pragma once

// What a refused save of a location says about its fields, by the keys of its number, floor and
// seats fields ("numero", "etage", "nb_places"): a number another location holds, or the
// server's 422 messages (its counter number shown under the number). The form shows each under
// its field as well as its toast.

#include "core/api/app_exception.h"
#include "core/state/form_state.h"

namespace tavik::etablissement {

namespace table_keys {
inline const QString numero = QStringLiteral("numero");
inline const QString etage = QStringLiteral("etage");
inline const QString nbPlaces = QStringLiteral("nb_places");
}  // namespace table_keys

// The message a number another location of the restaurant holds shows under the number.
inline const QString kTableNumeroTaken = QStringLiteral("Un emplacement porte déjà ce numéro.");

// The refusal's messages by field key; none when it is about no field.
FormFieldErrors tableFieldErrors(const AppException& error);

}  // namespace tavik::etablissement
